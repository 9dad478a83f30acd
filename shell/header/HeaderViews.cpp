// The header drawn in code at the 1200 x 750 base: a dark bar along the top
// with the title on the left and the player's parameters on the right. Both
// kinds share the back button; the default kind adds the profile button
// below the bar.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/SceneMonoManager.h"
#include "shell/header/HeaderController.h"
#include "shell/param/UserParamDataView.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using namespace StartupViews;

constexpr float kBarY = 335;
constexpr int kHeaderOrder = 30;
// The jewel purchase button, the row's last: a little clear of the screen's
// edge, which would cut a button flush with it.
constexpr float kPurchaseX = 572;

// One labelled value box of the parameter row; answers the value's text.
Text* ValueBox(const char* name, SceneObject* parent, const char* caption, float x, float width) {
    SceneObject* box = StartupViews::Rect(name, parent, {x, kBarY}, {width, 56});
    Board("Back", box, {0, 0}, {width, 56}, Rgb(255, 255, 255, 40));
    Label("Caption", box, caption, 18, Rgb(255, 220, 150), {-width / 2 + 40, 0}, {76, 50});
    return Label("Value", box, "", 22, Color::white(), {30, 0}, {width - 70, 50}, TextAnchor::MiddleRight);
}

SceneObject* Bar(const char* name, SceneObject* parent) {
    SceneObject* root = Fill(name, parent);
    root->AddComponent<CanvasGroup>();
    Board("Bar", root, {0, kBarY}, {kWidth, 80}, Rgb(28, 30, 48, 235));
    Board("Line", root, {0, kBarY - 41}, {kWidth, 3}, Rgb(240, 120, 140));
    return root;
}

HeaderDefaultComponent* BuildDefault(SceneObject* parent) {
    SceneObject* root = Bar("HeaderDefault", parent);
    auto* h = root->AddComponent<HeaderDefaultComponent>();
    h->appearTweenGroup = root->GetComponent<CanvasGroup>();
    SceneObject* title = StartupViews::Rect("TitleParent", root, {-400, kBarY}, {240, 70});
    h->objTitleParent = title;
    h->txtPanelTile = Label("TxtPanelTitle", root, "", 30, Color::white(), {-400, kBarY + 8}, {240, 44});
    h->txtSubPanelTile = Label("TxtSubPanelTitle", root, "", 16, Rgb(200, 200, 220), {-400, kBarY - 22}, {240, 24});

    SceneObject* params = Fill("UserParamDataView", root);
    auto* view = params->AddComponent<UserParamDataView>();
    view->txtRank = ValueBox("Rank", params, "ランク", -170, 150);
    view->txtStaminaFraction = ValueBox("Stamina", params, "スタミナ", 40, 220);
    // The time until stamina is full reads as part of its box: the value
    // moves up and the time sits under it with its caption (a bare "00:00"
    // on the bar's edge tells the player nothing).
    SceneObject* stamina = view->txtStaminaFraction.Get()->object()->parent();
    view->txtStaminaFraction.Get()->object()->rect()->SetAnchoredPosition({30, 10});
    view->txtStaminaFraction.Get()->object()->rect()->SetSizeDelta({150, 30});
    Label("TxtStaminaLimitCaption", stamina, "全回復まで", 13, Rgb(190, 230, 255), {5, -16}, {100, 20},
          TextAnchor::MiddleLeft);
    view->txtStaminaLimit =
        Label("TxtStaminaLimit", stamina, "", 14, Rgb(190, 230, 255), {60, -16}, {90, 20}, TextAnchor::MiddleRight);
    // Clear of the recovery and purchase buttons on the boxes' right.
    view->txtMoney = ValueBox("Money", params, "コイン", 290, 190);
    view->txtStone = ValueBox("Stone", params, "ジュエル", 470, 160);
    h->userParamDataView = view;
    h->coinPlace = view->txtMoney.Get()->object()->parent();

    h->btnStaminaRecovery = Button("BtnStaminaRecovery", root, "+", {170, kBarY}, {40, 48}, Rgb(90, 170, 90));
    h->btnPurchase = Button("BtnPurchase", root, "+", {kPurchaseX, kBarY}, {32, 48}, Rgb(220, 90, 120));

    ButtonComponent* profile = Button("BtnProfile", root, "プロフィール", {-510, 258}, {170, 52}, Rgb(80, 110, 190));
    profile->object()->SetActive(false);
    h->btnProfile = profile;
    SceneObject* exp = StartupViews::Rect("ExpDetail", root, {-170, 270}, {260, 40});
    Board("Back", exp, {0, 0}, {260, 40}, Rgb(0, 0, 0, 180));
    h->txtExp = Label("TxtExp", exp, "", 18, Color::white(), {0, 0}, {250, 36});
    h->objExpDetail = exp;

    // A burst of coins where the money counter sits.
    SceneObject* burst = StartupViews::Rect("CoinParticle", h->coinPlace.Get(), {0, 0}, {10, 10});
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->emission.enabled = false;
    h->coinParticles.push_back(ps);
    return h;
}

HeaderSimpleComponent* BuildSimple(SceneObject* parent) {
    SceneObject* root = Bar("HeaderSimple", parent);
    auto* h = root->AddComponent<HeaderSimpleComponent>();
    h->appearTweenGroup = root->GetComponent<CanvasGroup>();
    h->txtPanelTile = Label("TxtPanelTitle", root, "", 30, Color::white(), {-400, kBarY + 8}, {240, 44});
    h->txtSubPanelTile = Label("TxtSubPanelTitle", root, "", 16, Rgb(200, 200, 220), {-400, kBarY - 22}, {240, 24});
    SceneObject* params = Fill("UserParamView", root);
    auto* view = params->AddComponent<UserParamDataView>();
    view->txtMoney = ValueBox("Money", params, "コイン", 265, 200);
    view->txtStone = ValueBox("Stone", params, "ジュエル", 462, 176);
    h->userParamView = view;
    h->btnPurchase = Button("BtnPurchase", root, "+", {kPurchaseX, kBarY}, {32, 48}, Rgb(220, 90, 120));
    h->btnHome = Button("BtnHome", root, "ホーム", {80, kBarY}, {120, 52}, Rgb(80, 110, 190));
    return h;
}

SceneObject* BuildHeader(SceneObject* parent) {
    SceneObject* root = Fill("HeaderController", parent);
    MakeCanvas(root, kHeaderOrder);
    auto* ctrl = root->AddComponent<HeaderController>();
    HeaderDefaultComponent* def = BuildDefault(root);
    HeaderSimpleComponent* simple = BuildSimple(root);
    def->object()->SetActive(false);
    simple->object()->SetActive(false);
    ctrl->headerDefualt = def;
    ctrl->headerSimple = simple;
    ButtonComponent* back = Button("BtnBack", root, "戻る", {-555, kBarY}, {80, 56}, Rgb(70, 70, 100));
    back->object()->SetActive(false);
    ctrl->btnBack = back;
    ctrl->Setup();
    return root;
}

}  // namespace

void RegisterHeaderTemplate() { StartupPages::RegisterTemplate(SceneMonoManager::kHeaderPrefab, BuildHeader); }
