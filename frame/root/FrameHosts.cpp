/*
 * Adapters that let the date checks and the cache clearing work through narrow interfaces instead
 * of naming the frame's managers. The date context answers from the player service, the cache, the
 * master config and the login bonus hooks, and Boot installs its single instance. The cache clear
 * host maps each step to the cache, the file services, the modal manager or the root object.
 */
#include "frame/root/FrameHosts.h"

#include <exception>
#include <utility>

#include "base/AppDebug.h"
#include "data/define/DefineAppFile.h"
#include "data/master/MstConfig.h"
#include "data/security/UtilFile.h"
#include "frame/cache/Cache.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/FrameServices.h"
#include "frame/modal/ModalMonoManager.h"

namespace {
// Returns a reference, so the hook in FrameServices is tested and called in place and one set
// later is picked up on the next call.
auto& BonusRows() { return FrameServices::Get().loginBonusRows; }
auto& BonusStart() { return FrameServices::Get().loginBonusStart; }
}  // namespace

// The instance lives until the program ends, so the pointer that Boot hands to GameDateTimeCheck
// stays valid.
FrameDateTimeContext& FrameDateTimeContext::instance() {
    static FrameDateTimeContext context;
    return context;
}

bool FrameDateTimeContext::isLogined() { return FrameServices::Get().player->isLogined(); }
bool FrameDateTimeContext::isTutorial() { return FrameServices::Get().player->isTutorial(); }
DateTime FrameDateTimeContext::lastLoginDate() { return Cache::lastLoginDate; }
DateTime FrameDateTimeContext::lastCheckLoginBounusDate() { return Cache::lastCheckLoginBounusDate; }

// A config value that cannot be read is logged and becomes 0, so callers get a number and not an
// exception derived from std::exception.
int64_t FrameDateTimeContext::resetDateTimestamp() {
    try {
        return MST_CONFIG::RESET_DATE_TIMESTAMP();
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string("RESET_DATE_TIMESTAMP: ") + e.what(), AppDebug::LogType::Develop);
        return 0;
    }
}

std::vector<IGameDateTimeContext::LoginBonusRow> FrameDateTimeContext::loginBonusRows() {
    // The first pair of parentheses fetches the hook, the second calls it; an unset hook gives an
    // empty list.
    return BonusRows() ? BonusRows()() : std::vector<LoginBonusRow>{};
}

void FrameDateTimeContext::ShowDayChangeModal(const DayChangeModal& modal) {
    ModalMonoManager* modals = AppMgrs::modal();
    if (modals == nullptr) return;
    auto button = std::make_shared<ModalBtnOption>(
        modal.button, DEFINE_APP::SE_ID::DONE,
        [](const std::shared_ptr<ModalDisplayOption>&) {
            // The root object is looked up when the button is pressed, not when the modal is
            // shown, so no pointer is held while the modal is open.
            if (AppMonoManager* app = AppMgrs::app()) app->Reboot();
        },
        true);
    modals->ShowOneBtnModal(modal.title, modal.message, button, ModalDisplayOption::MODAL_TYPE::NORMAL, true);
}

// The flow goes on either way: a set hook takes over endAction, and without one endAction runs at
// once, before this method returns.
void FrameDateTimeContext::StartLoginBonus(std::function<void()> endAction) {
    if (BonusStart()) {
        BonusStart()(std::move(endAction));
    } else if (endAction) {
        endAction();
    }
}

void FrameCacheClearHost::ResetAppCache() { Cache::ResetAppCache(); }

std::vector<std::string> FrameCacheClearHost::DeleteLocalDataFolders() {
    std::vector<std::string> out;
    // The names are string views, so each is copied into a string that the caller owns.
    for (std::string_view name : DEFINE_APP::FILE::DELETE_LOCAL_DATA) out.emplace_back(name);
    return out;
}

std::string FrameCacheClearHost::TemporaryRoot() { return DEFINE_APP::FILE::TEMP_PATH(); }

bool FrameCacheClearHost::DirDelete(const std::string& path) { return UtilFile::DirDelete(path); }

void FrameCacheClearHost::ResetFileManager() { FrameServices::Get().file->ResetFileManager(); }

void FrameCacheClearHost::ShowOneButtonModal(const std::string& title, const std::string& message,
                                             std::function<void()> onButton) {
    if (ModalMonoManager* modals = AppMgrs::modal())
        modals->ShowOneBtnModal(title, message, std::move(onButton), ModalDisplayOption::MODAL_TYPE::NORMAL, true);
}

// Restarts through RebootSplash, while the day change button uses Reboot; without a root object
// nothing happens.
void FrameCacheClearHost::RebootSplash() {
    if (AppMonoManager* app = AppMgrs::app()) app->RebootSplash();
}
