#include "net/access/NetServices.h"

#include <sys/utsname.h>

#include <algorithm>
#include <fstream>

#include "base/AppDebug.h"
#include "data/security/UtilSecurity.h"
#include "engine/platform/AppPreferences.h"
#include "engine/web/WebRequest.h"
#include "net/access/AccessErrorModal.h"
#include "net/access/AccessMonoManager.h"
#include "net/download/DownloadPlanSource.h"
#include "net/download/ResourceDownLoad.h"
#include "net/notice/NoticeSources.h"
#include "net/sound/CriFileManager.h"
#include "frame/sound/AppCriAtom.h"

namespace {

// One filling's stand-ins; a reset makes new ones, so nothing recorded
// carries over.
struct Standins {
    StandinUserData user;
    StandinFileStore fileStore;
    StandinBadgeFeed badge;
    StandinNoticeFeed notice;
    StandinLoadingOverlay overlay;
    StandinTutorialHook tutorial;
    StandinAppControl app;
    StandinModals modals;
    RealTimeTicker timer;
    NoLocalStore localStore;
};

// A file that cannot be opened gives an empty string, for which FromPlatform puts in its fallback.
std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return line;
}

}  // namespace

void NetServices::FillDefaults(NetServices& s) {
    auto d = std::make_shared<Standins>();
    s.user = &d->user;
    s.fileStore = &d->fileStore;
    s.badge = &d->badge;
    s.notice = &d->notice;
    s.overlay = &d->overlay;
    s.tutorial = &d->tutorial;
    s.app = &d->app;
    s.modals = &d->modals;
    s.timer = &d->timer;
    s.localStore = &d->localStore;
    s.device = AccessDeviceInfo::FromPlatform();
    // Moving the pointer leaves the block where it is, so the addresses above stay valid. It is
    // assigned last so that the block of an earlier filling is released only after the slots have
    // left it.
    s.standins = std::move(d);
}

std::vector<ServiceSlotInfo> NetServices::Slots() const {
    return {DescribeSlot("net.user", user),
            DescribeSlot("net.fileStore", fileStore),
            DescribeSlot("net.badge", badge),
            DescribeSlot("net.notice", notice),
            DescribeSlot("net.overlay", overlay),
            DescribeSlot("net.tutorial", tutorial),
            DescribeSlot("net.app", app),
            DescribeSlot("net.modals", modals),
            DescribeSlot("net.timer", timer),
            DescribeSlot("net.localStore", localStore),
            DescribeHook("net.worker", worker, "the worker thread (frame/core)"),
            DescribeHook("net.isFileSizeModalHidden", isFileSizeModalHidden, "the local file store (net/file)"),
            DescribeSlot("net.accessFactory", accessFactory, "the media and sound accesses (net/image, net/sound)"),
            DescribeSlot("net.downloadPlans", downloadPlans, "the game data's download plans (app)"),
            DescribeSlot("net.noticeSources", noticeSources, ""),
            DescribeSlot("net.criAtom", criAtom, ""),
            DescribeSlot("net.criFiles", criFiles, "")};
}

// RealTimeTicker::Every takes its first due time from this clock, so the time handed to Poll must
// come from the same one.
double NetServices::Now() const { return realTime ? realTime() : Web().Now(); }

WebRequestManager& NetServices::Web() const { return web ? *web : WebRequestManager::Default(); }

AccessDeviceInfo AccessDeviceInfo::FromPlatform() {
    AccessDeviceInfo d;
    struct utsname u {};
    // If uname fails, deviceOs and deviceModel keep their defaults.
    if (uname(&u) == 0) {
        d.deviceOs = std::string(u.sysname) + " " + u.release;
        d.deviceModel = u.machine;
    }
    // These entries come from the firmware tables and do not exist on every Linux machine, hence
    // the fallbacks.
    std::string product = ReadFirstLine("/sys/class/dmi/id/product_name");
    d.deviceName = product.empty() ? "linux" : product;
    std::string vendor = ReadFirstLine("/sys/class/dmi/id/sys_vendor");
    d.manufacturer = vendor.empty() ? "unknown" : vendor;
    d.appVersion = "1.0.0";
    return d;
}

// ---------------------------------------------------------------- user data

std::string StandinUserData::GetUuid() {
    AppPreferences& prefs = AppPreferences::instance();
    std::string uuid = prefs.GetString("uuid", "");
    if (!uuid.empty()) return uuid;
    // The cuts below need 32 characters, split 8-4-4-4-12 at offsets 0, 8, 12, 16 and 20. A token
    // shorter than 20 would make the last substr throw.
    std::string hex = UtilSecurity::CreateToken(16);
    uuid = hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20, 12);
    prefs.SetString("uuid", uuid);
    // A failed save is logged and goes no further: the caller still gets its uuid, and it still
    // counts as new.
    try {
        prefs.Save();
    } catch (const std::exception& e) {
        AppDebug::LogError(std::string("the uuid could not be stored: ") + e.what(), AppDebug::LogType::Develop);
    }
    newUuidFlg_ = 1;
    return uuid;
}

void StandinUserData::UpdateUserData(const AppDataPtr& userData, bool) {
    // Without a user_param entry the last one received stays.
    if (userData && userData->isMap() && userData->ContainsKey("user_param"))
        lastUserParam = userData->Item("user_param");
}

void StandinUserData::UpdateUserTableData(const AppDataPtr& tables, bool isClear, std::vector<std::string>& toFetch) {
    if (!tables || !tables->isMap()) return;
    // With isClear the names are noted as held; otherwise the names not held are appended to
    // toFetch, which is not emptied first. With "item" held, a call naming "item" and "deck"
    // appends "deck", and does so again until a clearing call brings it.
    for (const AppDataItem& item : *tables) {
        if (isClear) held.insert(item.key);
        else if (!held.count(item.key)) toFetch.push_back(item.key);
    }
}

// ---------------------------------------------------------------- file store

void StandinFileStore::SetVersion(const AppDataPtr& common) {
    if (!common || !common->isMap()) return;
    // Both versions start from the current ones, because they are set together: with 5 and 9 in
    // force, an answer holding only resource_version 10 sets 5 and 10.
    int32_t master = DEFINE_APP::ACCESS::versionMaster(), resource = DEFINE_APP::ACCESS::versionResource();
    if (common->IsInt("master_version")) master = common->GetInt("master_version", master);
    if (common->IsInt("resource_version")) resource = common->GetInt("resource_version", resource);
    DEFINE_APP::ACCESS::SetContentVersions(master, resource);
}

// Updates nothing; it records the call and reports success before returning. A missing name list
// is recorded as missing, not as an empty one.
void StandinFileStore::UpdateDatabase(std::function<void(std::optional<AppError>)> callback, bool enabled,
                                      DEFINE_APP::ACCESS::LOADER_TYPE,
                                      std::optional<std::vector<std::string>> needResourceNames) {
    ++updateCalls;
    lastNeedResourceNames = std::move(needResourceNames);
    if (enabled) ++enabledCalls;
    if (callback) callback(std::nullopt);
}

// ---------------------------------------------------------------- feeds

void StandinNoticeFeed::ShowNotice(std::function<void()> callback) {
    // The state is reset before the callback, which therefore already sees an empty notice list.
    stopped = false;
    notices.clear();
    if (callback) callback();
}

// A type registered without a keeper still counts as showing, and a later call can supply its
// keeper.
void StandinLoadingOverlay::Init(DEFINE_APP::ACCESS::LOADER_TYPE type, IAccessProgress* keeper) {
    auto it = registered.find(static_cast<int32_t>(type));
    if (it != registered.end() && !keeper) return;  // keeps the old keeper
    registered[static_cast<int32_t>(type)] = keeper;
}

// Registrations are not counted: one Hide ends the type however often Init was called for it.
void StandinLoadingOverlay::Hide(DEFINE_APP::ACCESS::LOADER_TYPE type) { registered.erase(static_cast<int32_t>(type)); }

// The map is ordered by the type's number, so the highest registered one wins: with 1 and 3
// registered the answer is 3, and 1 once 3 is hidden.
DEFINE_APP::ACCESS::LOADER_TYPE StandinLoadingOverlay::currentLoaderType() const {
    if (registered.empty()) return DEFINE_APP::ACCESS::LOADER_TYPE::None;
    return static_cast<DEFINE_APP::ACCESS::LOADER_TYPE>(registered.rbegin()->first);
}

// ---------------------------------------------------------------- app

void StandinAppControl::Reboot() {
    ++rebootCount;
    AppDebug::Log("stand-in: reboot to the title requested", AppDebug::LogType::Develop);
}

void StandinAppControl::OpenURL(const std::string& url) { openedUrls.push_back(url); }

void StandinAppControl::LoadMaintenancePage(const std::string& message) {
    maintenanceMessage = message;
    AppDebug::Log("stand-in: maintenance page requested", AppDebug::LogType::Develop);
}

// ---------------------------------------------------------------- modals

int32_t StandinModals::Show(const AccessModalSpec& modalSpec) {
    Open entry{nextId_++, modalSpec, nullptr};
    if (modalSpec.retryOption) {
        entry.controller = std::make_shared<AccessErrorRetryCancelModalController>();
        // The controller is set up before it is told that it will appear; without a timer service
        // that second step is left out.
        entry.controller->ViewActionInstantiate(*modalSpec.retryOption);
        if (auto& timer = NetServices::Get().timer)
            entry.controller->ViewActionWillAppear(*modalSpec.retryOption, *timer);
    }
    // history keeps every dialog ever shown, while open holds those not yet hidden, the newest
    // last.
    history.push_back(modalSpec);
    open.push_back(std::move(entry));
    return open.back().id;
}

void StandinModals::Hide(int32_t id) {
    auto it = std::find_if(open.begin(), open.end(), [id](const Open& o) { return o.id == id; });
    if (it == open.end()) return;
    // The entry leaves the list before its controller is told, so a controller that calls back
    // here finds the dialog already gone. The copy keeps the controller alive past the erase.
    auto controller = it->controller;
    open.erase(it);
    if (controller) controller->OnDestroyed();
}

bool StandinModals::Press(Slot slot) {
    if (open.empty()) return false;
    // Only the newest dialog takes presses. A press does not close it; that is left to the
    // button's action.
    const Open& o = open.back();
    const std::optional<AccessModalButton>& button = slot == Slot::Done     ? o.modalSpec.done
                                                     : slot == Slot::Cancel ? o.modalSpec.cancel
                                                                            : o.modalSpec.curtain;
    if (!button || !button->action) return false;
    // A retry dialog refuses Done until its controller enables the button; Cancel and the curtain
    // are not held back.
    if (slot == Slot::Done && o.controller && !o.controller->btnRetryInteractable) return false;
    // The action is copied because it may hide this very dialog, which destroys the entry that o
    // and button refer to.
    auto action = button->action;
    action();
    return true;
}

// ---------------------------------------------------------------- timer

std::function<void()> RealTimeTicker::Every(double seconds, std::function<void()> tick) {
    auto e = std::make_shared<Entry>();
    e->id = nextId_++;
    e->interval = seconds;
    e->next = NetServices::Get().Now() + seconds;
    e->tick = std::move(tick);
    entries_.push_back(e);
    // The stop function holds the entry weakly, so calling it after the entry or the whole ticker
    // is gone does nothing. It only sets a flag; Poll removes the entry.
    std::weak_ptr<Entry> weak = e;
    return [weak] {
        if (auto p = weak.lock()) p->stopped = true;
    };
}

void RealTimeTicker::Poll(double now) {
    // Looping over a copy lets a tick call Every, which may reallocate entries_. Such a new entry
    // waits for the next poll, while one stopped by an earlier tick is skipped in this one.
    auto entries = entries_;
    for (auto& e : entries) {
        // One tick per poll at most, as a timer on the frame loop fires.
        if (!e->stopped && now >= e->next) {
            // The due time moves by one interval, not to now plus one, so late ticks are made up
            // one per poll. With interval 1 and next at 10, polls at 12.5 fire three times, until
            // next is 13.
            e->next += e->interval;
            auto tick = e->tick;
            tick();
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->stopped; }),
                   entries_.end());
}
