/*
 * Connects the shell's screens to the frame at start-up by registering their templates and handing
 * callbacks to the player data and the badge manager. The callbacks capture nothing and look up
 * the scene when they run, so Install needs no scene and a later scene change is followed.
 */
#include "shell/ShellChrome.h"

#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "model/user/UserParamData.h"
#include "shell/footer/FooterController.h"
#include "shell/header/HeaderController.h"
#include "shell/home/HomeTopPanel.h"
#include "shell/home/HomeViews.h"
#include "shell/profile/ProfilePanels.h"
#include "shell/explain/ExplainModal.h"
#include "shell/friend/FriendPanels.h"
#include "shell/help/HelpPanels.h"
#include "shell/menu/MenuModal.h"
#include "shell/news/InfoModal.h"
#include "shell/notice/NoticeViews.h"
#include "shell/settings/ConfigModal.h"
#include "shell/sidebar/SidebarController.h"
#include "shell/transfer/TransferPanels.h"
#include "net/badge/BadgeManager.h"
#include "shell/param/UserParamDataView.h"
#include "shell/param/UserRankUpModal.h"

namespace ShellChrome {

// Does its work by side effect on shared registries and hooks; the two player-data hooks are
// replaced by assignment.
void Install() {
    RegisterHeaderTemplate();
    RegisterFooterTemplate();
    RegisterSidebarTemplate();
    MenuModalController::RegisterTemplate();
    ConfigModalController::RegisterTemplate();
    NoticeViews::Register();
    ExplainModalController::RegisterTemplates();
    HelpViews::Register();
    InfoViews::Register();
    FriendViews::Register();
    TransferViews::Register();
    HomeViews::Register();
    RegisterProfileTemplates();
    UserRankUpModalViews::Register();
    UserParamViewHooks::updateUserParamData = [] { UserParamDataView::UpdateUserParamData(); };
    UserParamViewHooks::playCoinAnimation = [] {
        SceneMonoManager* scene = AppMgrs::scene();
        // A missing scene, a header controller of another type or no current header each lead to
        // null, and the animation is then skipped.
        auto* header = scene != nullptr ? dynamic_cast<HeaderController*>(scene->headerCtrl()) : nullptr;
        if (HeaderComponent* current = header != nullptr ? header->currentHeader() : nullptr)
            current->PlayCoinAnimation();
    };
    // Badge changes redraw the sidebar, the home screen and an open main menu.
    BadgeManager::ChromeHooks hooks;
    hooks.sidebar = [] {
        if (SceneMonoManager* scene = AppMgrs::scene())
            if (ISidebarController* sidebar = scene->sidebarCtrl()) sidebar->UpdateButtonBadge();
    };
    // The panel may be of any kind; the cast lets only the home top panel redraw.
    hooks.homeTop = [](PanelController* panel) {
        if (auto* home = dynamic_cast<HomeTopPanelController*>(panel)) home->UpdateButtonBadge();
    };
    hooks.menuModal = MenuModalController::UpdateBadgeOf;
    // The hooks are moved away here, so each one must be set before this line.
    BadgeManager::instance().SetChromeHooks(std::move(hooks));
}

}  // namespace ShellChrome
