/*
 * Runs the main menu: builds its window, binds its buttons and carries out what they ask for. A
 * button handler first asks Refused(), then hides the open modals and moves to a page or panel,
 * opens something over the menu, or calls a service. The bulk download is a chain of callbacks:
 * StartBulkDownload clears the local files, BulkFirstDownload and BulkSecondDownload queue the
 * requests, and BulkDone or BulkFailed ends it. The process count raised at the start is lowered
 * in those two endings. Callbacks hold a Handle and look the controller up again when they run,
 * since the menu may be gone by then.
 */
#include "shell/menu/MenuModal.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "base/util/UtilSystem.h"
#include "data/define/DefineAppFile.h"
#include "data/kvs/AppKvsOption.h"
#include "data/tree/AppData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/cache/Cache.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/ITutorial.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/DisplayOption.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/EventOptions.h"
#include "frame/options/ShellOptions.h"
#include "frame/sound/AppAudioManager.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/badge/BadgeManager.h"
#include "net/download/ResourceDownLoad.h"
#include "net/file/FileManager.h"
#include "net/resource/ResourceDataPack.h"
#include "net/resource/ResourceFileData.h"
#include "shell/ShellServices.h"
#include "shell/menukit/MenuViewKit.h"
#include "shell/services/LinkUtilities.h"
#include "shell/settings/ConfigModal.h"
#include "shell/startup/AgreementModal.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

// ---- the bulk download's pieces ----

namespace MenuBulkDownload {

// The answer holds only what was removed completely. A directory that fails is logged and left out
// of it, though part of its contents may already be gone, and the loop goes on with the next one.
std::vector<std::string> DeleteResourceDirectories(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> deleted;
    std::error_code ec;
    // This overload reports a missing or unreadable root through `ec` instead of throwing, so such
    // a root ends in a warning and an empty answer.
    fs::directory_iterator it(root, ec);
    if (ec) {
        AppDebug::LogWarning("the temporary root cannot be listed: " + ec.message(), AppDebug::LogType::File);
        return deleted;
    }
    // The iterator lists one level only; nested directories are not compared with the kept names
    // and go with their parent.
    for (const fs::directory_entry& entry : it) {
        std::error_code statusError;
        // symlink_status: a link is not a directory here, so nothing it
        // points at is ever deleted.
        if (!fs::is_directory(entry.symlink_status(statusError))) continue;
        const std::string name = entry.path().filename().string();
        const auto& kept = DEFINE_APP::FILE::DELETE_LOCAL_DATA;
        // Names are compared whole, so a directory whose name merely begins like a kept one is
        // still deleted.
        if (std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
        if (removeError) {
            AppDebug::LogWarning("the directory " + name + " could not be deleted: " + removeError.message(),
                                 AppDebug::LogType::File);
            continue;
        }
        deleted.push_back(name);
    }
    // Directory iteration has no defined order; sorting gives the same answer for the same set of
    // names.
    std::sort(deleted.begin(), deleted.end());
    return deleted;
}

// Null rows and sizes of zero or less add nothing. The test comes before the cast because a
// negative size turned into uint64_t would become a huge number: sizes 300, -1 and 500 add up to
// 800. Without a list the total is 0.
uint64_t TotalFileSize() {
    uint64_t total = 0;
    if (const auto* list = ResourceDataPack::instance().fileAllList())
        for (const auto& row : *list)
            if (row != nullptr && row->fileSize() > 0) total += static_cast<uint64_t>(row->fileSize());
    return total;
}

// The size goes into the {0} slot as the text CalcFileSize makes of it. The closing color tag is
// split over two adjacent literals, which the language joins, so both halves must stay next to
// each other.
std::string ConfirmMessage(uint64_t total) {
    return Format(
        "データを一括ダウンロードします。\nよろしいですか？\n\n<color=red><size=30>ファイルサイズ：{0}</size></"
        "color>\n\n※Wi-Fi環境でのダウンロードをおすすめします。",
        UtilSystem::CalcFileSize(total));
}

}  // namespace MenuBulkDownload

// ---- the controller ----

std::array<MenuModalController::MenuModalButtonParam*, 15> MenuModalController::buttons() {
    // ViewActionPrep walks this array to hide the badges and to initialise the buttons, so a
    // button missing here would get no tap action. The pointers lead into this controller and are
    // valid only while it lives. The order differs from the one on screen, which BuildMenuModal's
    // table sets.
    return {&btnParamItem,     &btnParamFriend,          &btnParamConfig,           &btnParamHelp,
            &btnParamTakeOver, &btnParamSupport,         &btnParamProtocol,         &btnParamTitle,
            &btnParamDownload, &btnParamOfficialTwitter, &btnParamOfficialHomePage, &btnParamModalClose,
            &btnParamMission,  &btnParamPresentBox,      &btnParamInfoModal};
}

// The actions are stored in the params first, then the loop hands them to the buttons, so a new
// button needs its binding above the loop and its place in buttons().
void MenuModalController::ViewActionPrep() {
    Handle<MenuModalController> self(this);
    // Turns a member function into a callback without arguments. The controller is looked up at
    // each tap, and a tap that arrives after it is gone does nothing.
    auto bind = [self](void (MenuModalController::*action)()) {
        return [self, action] {
            if (MenuModalController* m = self.Get()) (m->*action)();
        };
    };
    btnParamItem.onPushBtn = bind(&MenuModalController::OnItem);
    btnParamFriend.onPushBtn = bind(&MenuModalController::OnFriend);
    btnParamConfig.onPushBtn = bind(&MenuModalController::OnConfig);
    btnParamHelp.onPushBtn = bind(&MenuModalController::OnHelp);
    btnParamTakeOver.onPushBtn = bind(&MenuModalController::OnTakeOver);
    btnParamSupport.onPushBtn = bind(&MenuModalController::OnSupport);
    btnParamProtocol.onPushBtn = bind(&MenuModalController::OnProtocol);
    btnParamTitle.onPushBtn = bind(&MenuModalController::OnTitle);
    btnParamDownload.onPushBtn = bind(&MenuModalController::OnDownload);
    btnParamOfficialTwitter.onPushBtn = bind(&MenuModalController::OnOfficialTwitter);
    btnParamOfficialHomePage.onPushBtn = bind(&MenuModalController::OnOfficialHomePage);
    btnParamModalClose.onPushBtn = bind(&MenuModalController::OnModalClose);
    btnParamMission.onPushBtn = bind(&MenuModalController::OnMission);
    btnParamPresentBox.onPushBtn = bind(&MenuModalController::OnPresentBox);
    btnParamInfoModal.onPushBtn = bind(&MenuModalController::OnInfoModal);
    // Hides the badges of all fifteen. Only four of them can be shown again by UpdateButtonBadge;
    // the other eleven stay hidden. A param without a view is passed over.
    for (MenuModalButtonParam* p : buttons()) {
        if (SceneObject* badge = p->objBadge.Get()) badge->SetActive(false);
        if (ButtonComponent* b = p->btn.Get()) b->BtnInit(p->onPushBtn);
    }
    // Has to follow the loop, which would otherwise hide the badges this call has just shown.
    UpdateButtonBadge();
    ModalController::ViewActionPrep();
}

// Sets each of the four badges both on and off, so it can be called again whenever the flags
// change. A badge needs its own flag as well as a logged-in user and no running tutorial: with a
// friend badge pending during the tutorial, the dot stays hidden.
void MenuModalController::UpdateButtonBadge() {
    const bool enabled = UserDataPack::instance().isLogined() && !ITutorialState::IsTutorialRunning();
    const BadgeManager& b = BadgeManager::instance();
    const std::pair<MenuModalButtonParam*, bool> rows[] = {
        {&btnParamFriend, b.IsBadgeFriend()},
        {&btnParamMission, b.IsBadgeMission()},
        {&btnParamPresentBox, b.IsBadgePresentBox()},
        {&btnParamInfoModal, b.IsBadgeInfo()},
    };
    for (const auto& [param, on] : rows)
        if (SceneObject* badge = param->objBadge.Get()) badge->SetActive(enabled && on);
}

// The cast answers null for a null modal as well as for another kind of modal; both give false and
// nothing is redrawn.
bool MenuModalController::UpdateBadgeOf(ModalController* modal) {
    auto* menu = dynamic_cast<MenuModalController*>(modal);
    if (menu == nullptr) return false;
    menu->UpdateButtonBadge();
    return true;
}

// The callback is not lost when there is nothing to switch: it then runs at once, before this
// method returns. Otherwise it is handed to the footer controller together with the new state.
void MenuModalController::FotterActive(bool isActive, std::function<void()> callback) {
    PageMonoManager* page = AppMgrs::page();
    std::shared_ptr<PanelDisplayOption> panel = page != nullptr ? page->currentPanelOpt() : nullptr;
    SceneMonoManager* scene = AppMgrs::scene();
    IFooterController* footer = scene != nullptr ? scene->footerCtrl() : nullptr;
    // Three cases leave the footer alone: no current panel, a panel whose isFooter() is true, and
    // a scene without a footer controller.
    if (panel == nullptr || panel->isFooter() || footer == nullptr) {
        if (callback) callback();
        return;
    }
    footer->SetFotterActive(isActive, std::move(callback));
}

// Asked first by every button handler; a true answer drops the tap without a message.
bool MenuModalController::Refused() const {
    // Open modals do not count: the menu is one.
    return IsProcess(false, true, true);
}

// A tap that leads to the panel already shown changes nothing, and the menu stays open. Otherwise
// the modals are told to hide before the option is passed on, so the new panel does not come up
// behind the menu.
void MenuModalController::NextPage(std::shared_ptr<PanelDisplayOption> panel) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr || panel == nullptr) return;
    if (PageMonoManager* page = AppMgrs::page(); page != nullptr && page->currentPanelId() == panel->panelId()) return;
    scene->HideModalAll([] {});
    scene->NextCheckDate(std::move(panel));
}

// The page counts as already shown only when both its id and the id of its first panel match the
// current ones. On the same page but a different panel the move goes ahead, back to the first
// panel. A page option without a first panel is never taken as already shown.
void MenuModalController::NextPage(std::shared_ptr<PageDisplayOption> page) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr || page == nullptr) return;
    if (PageMonoManager* current = AppMgrs::page()) {
        std::shared_ptr<PanelDisplayOption> first = page->firstPnlDispOpt();
        if (current->currentPageId() == page->pageId() && first != nullptr &&
            current->currentPanelId() == first->panelId())
            return;
    }
    scene->HideModalAll([] {});
    scene->NextCheckDate(std::move(page), true);
}

void MenuModalController::OnItem() {
    if (Refused()) return;
    // The cast names the overload of NextPage that is meant, the one for panels; OnFriend picks
    // the one for pages in the same way.
    NextPage(std::static_pointer_cast<PanelDisplayOption>(std::make_shared<ItemListPanelDisplayOption>()));
}

void MenuModalController::OnFriend() {
    if (Refused()) return;
    NextPage(std::static_pointer_cast<PageDisplayOption>(std::make_shared<FriendPageDisplayOption>()));
}

// The settings open over the menu, which is not hidden and is there again once they close.
void MenuModalController::OnConfig() {
    if (Refused()) return;
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(ConfigModalDisplayOption::Make());
}

void MenuModalController::OnHelp() {
    if (Refused()) return;
    NextPage(std::static_pointer_cast<PanelDisplayOption>(std::make_shared<HelpTopPanelDisplayOption>()));
}

// The move is given to HideModal as its callback instead of going through NextPage, so there is no
// check for a panel that is already shown. The callback captures nothing of the controller and so
// does not depend on the menu still existing.
void MenuModalController::OnTakeOver() {
    if (Refused()) return;
    HideModal([] {
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->NextCheckDate(std::make_shared<TransferTopPanelDisplayOption>(true));
    });
}

void MenuModalController::OnSupport() {
    if (Refused()) return;
    UtilMain::OpenFaqUrl();
}

void MenuModalController::OnProtocol() {
    if (Refused()) return;
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(AgreementModalDisplayOption::Create({}, true));
}

// Asks first; only the confirming button reboots. The cancel handler is empty, so the menu simply
// stays. Without a modal manager the question cannot be shown and nothing happens.
void MenuModalController::OnTitle() {
    if (Refused()) return;
    ModalMonoManager* modal = AppMgrs::modal();
    if (modal == nullptr) return;
    Handle<MenuModalController> self(this);
    auto back = std::make_shared<ModalBtnOption>(
        "戻る", DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            auto reboot = [] {
                if (AppMonoManager* app = AppMgrs::app()) app->Reboot();
            };
            // While the menu exists it is hidden first and the reboot is its callback. If it has
            // gone in the meantime the reboot runs directly, so a confirmed question leads to it
            // either way.
            if (MenuModalController* m = self.Get()) m->HideModal(reboot);
            else reboot();
        },
        true);
    auto cancel = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    modal->ShowTwoBtnModal("タイトルへ", "タイトルに戻りますか？", back, cancel, ModalMonoManager::ModalType::NORMAL,
                           true);
}

// The size in the question is added up at the moment of the tap, before anything is deleted.
// Nothing is cleared until the player confirms, and unlike the way back to the title, the
// confirmation does nothing once the menu is gone.
void MenuModalController::OnDownload() {
    if (Refused()) return;
    ModalMonoManager* modal = AppMgrs::modal();
    if (modal == nullptr) return;
    Handle<MenuModalController> self(this);
    auto start = std::make_shared<ModalBtnOption>(
        "ダウンロード", DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            if (MenuModalController* m = self.Get()) m->StartBulkDownload();
        },
        true);
    auto cancel = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    modal->ShowTwoBtnModal("確認", MenuBulkDownload::ConfirmMessage(MenuBulkDownload::TotalFileSize()), start, cancel,
                           ModalMonoManager::ModalType::NORMAL, true);
}

void MenuModalController::OnOfficialTwitter() {
    if (Refused()) return;
    UtilMain::OpenTwitterUrl();
}

void MenuModalController::OnOfficialHomePage() {
    if (Refused()) return;
    UtilMain::OpenOfficialUrl();
}

void MenuModalController::OnModalClose() {
    if (Refused()) return;
    CallCancelAction();
}

// The current panel is checked here by hand because this handler does not use NextPage. The check
// stands before HideModal, so a tap while the missions are already shown leaves the menu open.
void MenuModalController::OnMission() {
    if (Refused()) return;
    if (PageMonoManager* page = AppMgrs::page();
        page != nullptr && page->currentPanelId() == DEFINE_APP::PANEL_ID::MISSION_TOP)
        return;
    HideModal([] {
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->NextCheckDate(
                std::static_pointer_cast<PanelDisplayOption>(std::make_shared<MissionTopPanelDisplayOption>()));
    });
}

void MenuModalController::OnPresentBox() {
    if (Refused()) return;
    ShellServices::Get().rewards->ShowPresentBox();
}

void MenuModalController::OnInfoModal() {
    if (Refused()) return;
    ShellServices::Get().news->Show({});
}

// ---- the bulk download ----

void MenuModalController::GraphicClear() {
    // The two versions are copied into a map of their own before anything is reset, because the
    // file manager that holds them is itself reset further down.
    FileManager& files = FileManager::instance();
    TreeDataPtr versions = TreeData::Map();
    versions->SetItem("master_version", AppValue(files.versionMaster));
    versions->SetItem("resource_version", AppValue(files.versionResource));
    Cache::ResetAppCache();
    // A directory that could not be deleted does not stop the download; the log line counts only
    // those that went.
    const std::vector<std::string> deleted = MenuBulkDownload::DeleteResourceDirectories(FileManager::TempRoot());
    AppDebug::Log("bulk download: cleared " + std::to_string(deleted.size()) + " resource directories",
                  AppDebug::LogType::File);
    FileManager::ResetFileManager();
    // Asks for the instance again instead of using `files`, which was taken before the reset.
    // Without this call the versions noted above would not be carried over.
    FileManager::instance().SetVersion(versions);
}

// The order matters: the music is noted and stopped, the local files are cleared, the process
// count is raised, and only then are the preset files copied and the first request queued. Copying
// the presets before the clear would expose them to the deletion.
void MenuModalController::StartBulkDownload() {
    // The desktop has no sleep time-out to lift while the files come in.
    if (AppAudioManager* audio = AppMgrs::audio()) {
        // The cue name is read before StopBgm, while the source still has the music that BulkDone
        // will start again. Without a source the field keeps what it held.
        if (AppCriAtomSourse* bgm = audio->sourceBgm.Get()) playingBgm = bgm->source().cueName();
        audio->StopBgm();
    }
    GraphicClear();
    // Keeps Refused() answering true for the menu's buttons while the files come in. BulkDone and
    // BulkFailed each lower the count once, so a new way out of the chain must do the same.
    ProcessIncrement();
    FileManager::instance().CopyPresetFileNow();
    BulkFirstDownload();
}

// Fetches a small set first, the loading characters and two sound sheets, and queues the full list
// only when that has arrived. Success leads to BulkSecondDownload, an error to BulkFailed.
void MenuModalController::BulkFirstDownload() {
    Handle<MenuModalController> self(this);
    auto set = ResourceDownLoad::Create(
        [self](const std::shared_ptr<ResourceDownLoad>&) {
            if (MenuModalController* m = self.Get()) m->BulkSecondDownload();
        },
        [self](const std::shared_ptr<Access>& access) {
            // A failed request must still be dealt with when the menu is gone, so the static error
            // handler takes over then. BulkFailed cannot be used in that case, as it lowers the
            // count on the controller.
            if (MenuModalController* m = self.Get()) m->BulkFailed(access);
            else ResourceDownLoad::AccessErrorCallbackReboot(access);
        },
        false);
    set->loaderType = DEFINE_APP::ACCESS::LOADER_TYPE::Normal;
    set->AddCharaLoading();
    set->AddAcb(std::vector<std::string>{"preset_general", "bgm_general"}, CRI_BIND_TYPE::TEMP, true);
    // With no queue neither callback would ever run. BulkFailed(nullptr) ends the download on the
    // spot, so the process count does not stay raised.
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(set), set->loaderType, false, {});
    else BulkFailed(nullptr);
}

void MenuModalController::BulkSecondDownload() {
    // Plays the main music chosen in the options while the long stage runs; the cue noted at the
    // start returns in BulkDone.
    if (AppAudioManager* audio = AppMgrs::audio())
        audio->PlayBgm(AppKvsOption::instance().mainBgmCueName(), {}, Cache::CACHE_TYPE::SCENE);
    Handle<MenuModalController> self(this);
    auto set = ResourceDownLoad::Create(
        [self](const std::shared_ptr<ResourceDownLoad>&) {
            if (MenuModalController* m = self.Get()) m->BulkDone();
        },
        [self](const std::shared_ptr<Access>& access) {
            if (MenuModalController* m = self.Get()) m->BulkFailed(access);
            else ResourceDownLoad::AccessErrorCallbackReboot(access);
        },
        false);
    // The loader changes from Normal to CHARA only in this stage, after the set with
    // AddCharaLoading has come in.
    set->loaderType = DEFINE_APP::ACCESS::LOADER_TYPE::CHARA;
    // Takes the same list that TotalFileSize adds up, so the size shown in the question is the
    // size of this stage.
    set->AddResourceFileList(ResourceDataPack::instance().fileAllList());
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(set), set->loaderType, false, {});
    else BulkFailed(nullptr);
}

// Lowers the process count before the closing dialog appears. The restart waits for the dialog's
// button; without a modal manager it happens at once, so the game does not go on with its caches
// and file manager reset.
void MenuModalController::BulkDone() {
    ProcessDecrement();
    if (AppAudioManager* audio = AppMgrs::audio()) audio->PlayBgm(playingBgm, {}, Cache::CACHE_TYPE::SCENE);
    ModalMonoManager* modal = AppMgrs::modal();
    // Captures nothing, so it works even if the menu is gone when the dialog is answered.
    auto restart = [] {
        if (AppMonoManager* app = AppMgrs::app()) app->RebootSplash();
    };
    if (modal == nullptr) {
        restart();
        return;
    }
    modal->ShowOneBtnModal("データ一括ダウンロード", "データのダウンロードが完了しました。\nタイトル画面へ移動します。",
                           restart, ModalMonoManager::ModalType::NORMAL, true);
}

// Tells two cases apart by `access`. A failed request goes to the shared error handler. Null comes
// from this class itself, when there was no queue to send to; it is logged and the app reboots
// directly.
void MenuModalController::BulkFailed(const std::shared_ptr<Access>& access) {
    ProcessDecrement();
    if (access != nullptr) {
        ResourceDownLoad::AccessErrorCallbackReboot(access);
        return;
    }
    AppDebug::LogError("bulk download: no request queue; restarting from the title", AppDebug::LogType::File);
    if (AppMonoManager* app = AppMgrs::app()) app->Reboot();
}

// ---- the drawn template ----

namespace {

using namespace StartupViews;

// Draws one button with its badge and stores handles to both in `param`, which is how
// ViewActionPrep and UpdateButtonBadge find them later. The badge is a child of the button, so it
// moves and hides with it, and it starts hidden.
void MenuButton(MenuModalController::MenuModalButtonParam& param, SceneObject* parent, const char* name,
                const std::string& caption, Vector2 pos, Color color) {
    ButtonComponent* btn = StartupViews::Button(name, parent, caption, pos, {170, 96}, color);
    if (Text* t = btn->txtName.Get()) t->SetFontSize(22);
    SceneObject* dot = Board("ObjBadge", btn->object(), {70, 34}, {28, 28}, Rgb(230, 40, 60))->object();
    Label("Mark", dot, "!", 18, Color::white(), {0, 0}, {28, 28});
    dot->SetActive(false);
    param.btn = btn;
    param.objBadge = dot;
}

// The controller is added before the frame and the buttons because both write into it: ModalFrame
// fills in its animator and button table, MenuButton its params.
SceneObject* BuildMenuModal(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("MenuModal", parent);
    // Just under the other dialogs: what the menu opens (settings, the
    // present box, its questions) is drawn and touched over it.
    if (auto* canvas = root->GetComponent<Canvas>()) canvas->SetSortingOrder(canvas->sortingOrder() - 10);
    auto* ctrl = root->AddComponent<MenuModalController>();
    // The last argument leaves out the frame's own close button, since the menu has one among its
    // fifteen.
    SceneObject* w = MenuViewKit::ModalFrame(*ctrl, root, 1000, 500, "メニュー", false);
    struct Entry {
        MenuModalController::MenuModalButtonParam* param;
        const char* name;
        const char* caption;
        Color color;
    };
    const Color game = Rgb(90, 120, 200), info = Rgb(200, 110, 140), system = Rgb(110, 110, 140),
                link = Rgb(80, 160, 150);
    // The order here is the order on screen, row by row with five to a row. Each line ties a param
    // to its object name, caption and group colour, so a button can be moved by moving its line.
    const Entry entries[] = {
        {&ctrl->btnParamItem, "BtnItem", "アイテム", game},
        {&ctrl->btnParamFriend, "BtnFriend", "フレンド", game},
        {&ctrl->btnParamPresentBox, "BtnPresentBox", "プレゼント", info},
        {&ctrl->btnParamMission, "BtnMission", "ミッション", info},
        {&ctrl->btnParamInfoModal, "BtnInfo", "お知らせ", info},
        {&ctrl->btnParamConfig, "BtnConfig", "設定", system},
        {&ctrl->btnParamHelp, "BtnHelp", "ヘルプ", system},
        {&ctrl->btnParamTakeOver, "BtnTakeOver", "データ引継ぎ", system},
        {&ctrl->btnParamDownload, "BtnDownload", "一括DL", system},
        {&ctrl->btnParamTitle, "BtnTitle", "タイトルへ", system},
        {&ctrl->btnParamSupport, "BtnSupport", "お問い合わせ", link},
        {&ctrl->btnParamProtocol, "BtnProtocol", "利用規約", link},
        {&ctrl->btnParamOfficialTwitter, "BtnOfficialTwitter", "公式SNS", link},
        {&ctrl->btnParamOfficialHomePage, "BtnOfficialHomePage", "公式サイト", link},
        {&ctrl->btnParamModalClose, "BtnModalClose", "閉じる", Rgb(70, 70, 90)},
    };
    // The count has to match the table above. Entry 7, the account transfer, has 7 % 5 = 2 and 7 /
    // 5 = 1, so x = -380 + 380 = 0 and y = 110 - 125 = -15: the middle of the second row. The
    // columns run from -380 to 380, and with buttons 170 wide they reach 465 of the window's half
    // width of 500.
    for (size_t i = 0; i < 15; ++i) {
        const float x = -380 + 190.0f * static_cast<float>(i % 5);
        // The division is done on integers before the cast, so the five entries of a row share one
        // y.
        const float y = 110 - 125.0f * static_cast<float>(i / 5);
        MenuButton(*entries[i].param, w, entries[i].name, entries[i].caption, {x, y}, entries[i].color);
    }
    return root;
}

}  // namespace

// Ties the builder to the prefab path. BuildMenuModal is local to this file, so loading that path
// is the only way to reach it.
void MenuModalController::RegisterTemplate() { StartupPages::RegisterTemplate(kPrefabPath, BuildMenuModal); }
