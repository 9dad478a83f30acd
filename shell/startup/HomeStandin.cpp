/*
 * Shows the player's name and game id on a simple panel registered as HOME_TOP, and raises a flag
 * once it has appeared. In the tutorial the same appearance also asks the tutorial for its next
 * command.
 */
#include "shell/startup/HomeStandin.h"

#include "data/prefs/UserPrefs.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/options/ShellOptions.h"
#include "model/user/UserDataPack.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"

// One flag for the whole process, not one per panel. Nothing here resets it, so it stays true
// after the first appearance.
bool& HomeStandinPanelController::reached() {
    static bool flag = false;
    return flag;
}

void HomeStandinPanelController::ViewActionInstantiate() {
    if (Text* t = txtPlayer.Get()) {
        UserParamData& p = UserDataPack::instance().param();
        t->SetText("プレイヤー: " + p.userName() + "    ID:" + UserPrefs::gameId());
    }
    PanelController::ViewActionInstantiate();
}

void HomeStandinPanelController::ViewActionDidAppear() {
    reached() = true;
    PanelController::ViewActionDidAppear();
}

void HomeStandinPanelController::TutorialViewActionDidAppear() {
    // The normal appearance is completed first, since NextCommand may already act on the panel.
    ViewActionDidAppear();
    AppMgrs::tutorial().NextCommand();
}

namespace {

using namespace StartupViews;

SceneObject* BuildHomePanel(SceneObject* parent) {
    SceneObject* root = Fill("HomeTopPanel", parent);
    auto* ctrl = root->AddComponent<HomeStandinPanelController>();
    Art("Background", root, "home_bg.png", {0, 0}, {kWidth, kHeight}, Rgb(60, 110, 90));
    Board("Sign", root, {0, 20}, {980, 220}, Rgb(255, 255, 255, 220));
    Label("Text", root, HomeStandinPanelController::kText, 32, Rgb(40, 40, 60), {0, 60}, {940, 80});
    ctrl->txtPlayer = Label("TxtPlayer", root, "", 26, Rgb(60, 60, 80), {0, -20}, {940, 60});
    return root;
}

}  // namespace

void RegisterHomeStandinTemplates() { StartupPages::RegisterPanel(DEFINE_APP::PANEL_ID::HOME_TOP, BuildHomePanel); }
