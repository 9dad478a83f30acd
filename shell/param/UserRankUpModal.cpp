/*
 * Builds the rank-up dialog from drawn parts and fills it from the display option it was opened
 * with. Register ties Build to the option's prefab path; Build creates the window and stores its
 * labels in the controller; ViewActionInstantiate later writes the numbers into those labels.
 * Captions are fixed at build time, and only the values and the reward group's visibility depend
 * on the option.
 */
#include "shell/param/UserRankUpModal.h"

#include "base/text/Format.h"
#include "frame/core/FrameServices.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/DrawnParts.h"
#include "frame/modal/ModalWidgets.h"
#include "net/notice/options/NoticeModalOptions.h"
#include "shell/startup/StartupPages.h"

namespace {

// Puts commas between thousands, so 1234 reads "1,234".
std::string Grouped(int32_t v) { return Format("{0:#,0}", v); }

void Set(const Handle<ModalLabel>& t, const std::string& text) {
    if (ModalLabel* label = t.Get()) label->SetText(text);
}

constexpr Color kCaption(0.42f, 0.42f, 0.5f, 1);
constexpr Color kValue(0.15f, 0.15f, 0.18f, 1);
constexpr Color kRaised(0.86f, 0.36f, 0.3f, 1);

// One "caption  before → after" line of the window.
void Row(SceneObject* window, float y, const char* name, const char* caption, Handle<ModalLabel>& before,
         Handle<ModalLabel>& after) {
    DrawnParts::Label(std::string(name) + "Caption", window, -230, y, 220, 44, 24, kCaption)->SetText(caption);
    // The two value labels get no text here and go back through the reference parameters, so the
    // controller can fill them later; name keeps the objects of different rows apart.
    before = DrawnParts::Label(std::string(name) + "Before", window, 20, y, 160, 44, 28, kValue);
    DrawnParts::Label(std::string(name) + "Arrow", window, 120, y, 40, 44, 26, kCaption)->SetText("→");
    after = DrawnParts::Label(std::string(name) + "After", window, 230, y, 160, 44, 30, kRaised);
}

}  // namespace

SceneObject* UserRankUpModalViews::Build(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("UserRankUpModal", parent);
    auto* ctrl = root->AddComponent<UserRankUpModalController>();
    SceneObject* window = DrawnModal::Fill(*ctrl, root, false);
    if (ModalLabel* title = ctrl->txtTitle.Get()) title->SetText("ランクアップ");
    if (ModalLabel* message = ctrl->txtMessage.Get()) message->object()->SetActive(false);
    Row(window, 110, "Rank", "ランク", ctrl->textBeforeRank, ctrl->textAfterRank);
    Row(window, 55, "Stamina", "最大スタミナ", ctrl->textBeforeMaxStamina, ctrl->textAfterMaxStamina);
    Row(window, 0, "Friend", "フレンド上限", ctrl->textBeforeFriendCount, ctrl->textAfterFriendCount);
    SceneObject* reward = DrawnParts::Panel("RewardCountGroup", window, 0, -70, 620, 60, Color(1, 0.95f, 0.8f, 1));
    // The caption and count are children of the panel, so switching the panel off hides both.
    DrawnParts::Label("RewardCaption", reward, -110, 0, 360, 50, 22, kCaption)->SetText("ランクアップ報酬 ジュエル");
    ctrl->textRewardCount = DrawnParts::Label("TxtRewardCount", reward, 200, 0, 180, 50, 28, kRaised);
    ctrl->rewardCountGroup = reward;
    return root;
}

void UserRankUpModalController::ViewActionInstantiate() {
    // An option of another type, or none, leaves the labels as built; the sound and the base step
    // still run.
    if (auto o = std::dynamic_pointer_cast<UserRankUpModalDisplayOption>(modalDispOpt())) {
        Set(textBeforeRank, Grouped(o->beforeRank));
        Set(textAfterRank, Grouped(o->afterRank));
        Set(textBeforeMaxStamina, Grouped(o->beforeStaminaMax));
        Set(textAfterMaxStamina, Grouped(o->afterStaminaMax));
        Set(textBeforeFriendCount, std::to_string(o->beforeFriendMax));
        Set(textAfterFriendCount, std::to_string(o->afterFriendMax));
        Set(textRewardCount, std::to_string(o->bonusCrystal) + "個");
        // A rank-up without a bonus hides the whole group rather than showing "0個".
        if (SceneObject* g = rewardCountGroup.Get()) g->SetActive(o->bonusCrystal > 0);
    }
    FrameServices::Get().audio->PlaySeName(kSe);
    ModalController::ViewActionInstantiate();
}

namespace UserRankUpModalViews {
void Register() {
    StartupPages::RegisterTemplate(UserRankUpModalDisplayOption::kPrefabPath, UserRankUpModalViews::Build);
}
}  // namespace UserRankUpModalViews
