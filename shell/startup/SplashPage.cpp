/*
 * Plays the notice and the logo in turn as one routine, SplashAnim, which starts when the view
 * appears and ends by asking for the title page. SwitchSplash changes screens behind the page
 * curtain, Transition moves the curtain and WaitSwitch holds a screen. They share isPushed, which
 * a press sets and each fade or wait clears, so one tap ends one phase. The step value picks the
 * screen to show and also decides whether taps count on a first start.
 */
#include "shell/startup/SplashPage.h"

#include "data/kvs/AppKvsLocal.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Graphic.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/options/ShellOptions.h"
#include "frame/transition/TransitionComponent.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"

namespace {

TransitionComponent* PageCurtain() {
    SceneMonoManager* scene = AppMgrs::scene();
    return scene ? scene->pageTransition.Get() : nullptr;
}

float RealTime() {
    Engine* e = Engine::current();
    return e ? e->time().realtimeSinceStartup() : 0.0f;
}

}  // namespace

// On a first start step becomes LOGO_ORSKA once the notice is revealed and END once the logo is,
// so taps count only from the logo's wait onward.
bool SplashTopPanelController::AcceptsTaps() const {
    return AppKvsUser::instance().isStartUp() || step > STEP::LOGO_ORSKA;
}

void SplashTopPanelController::OnPointerDown(PointerEventData&) {
    if (AcceptsTaps()) isPushed = true;
}

// Copies the curtain's alpha, on a scale of 0 to 255, into the picture: 255 gives 1.0 and an
// opaque cover. Without a curtain the alpha is 0 and the screens stay visible.
void SplashTopPanelController::OnLateUpdate() {
    if (Image* img = curtainView.Get()) {
        TransitionComponent* curtain = PageCurtain();
        const float a = curtain ? curtain->alpha() / 255.0f : 0.0f;
        img->SetColor(StartupViews::Rgb(30, 30, 30, static_cast<int>(a * 255)));
    }
}

void SplashTopPanelController::ViewActionPrep() {
    // The curtain is closed over the page at once, so nothing shows before the first fade in
    // SplashAnim.
    if (TransitionComponent* curtain = PageCurtain()) curtain->ForceSet(true);
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->CheckFrontActive(true);
    PanelController::ViewActionPrep();
}

void SplashTopPanelController::ViewActionWillAppear() {
    PanelController::ViewActionWillAppear();
    StartRoutine(SplashAnim());
}

Routine SplashTopPanelController::SplashAnim() {
    isPushed = false;
    if (IsProcess(false, true, true)) co_await NextFrame{};
    // Both screens are still inactive, so this first fade uncovers only the white board behind
    // them.
    Routine reveal = Transition(false);
    co_await std::move(reveal);
    Routine note = SwitchSplash();
    co_await std::move(note);
    Routine waitNote = WaitSwitch(kNoteSeconds);
    co_await std::move(waitNote);
    auto atNote = [this] { return step == STEP::NOTE; };
    co_await WaitWhile(atNote);
    Routine logo = SwitchSplash();
    co_await std::move(logo);
    Routine waitLogo = WaitSwitch(kLogoSeconds);
    co_await std::move(waitLogo);
    auto atLogo = [this] { return step == STEP::LOGO_ORSKA; };
    co_await WaitWhile(atLogo);
    // Set only after both screens have run. A first start broken off earlier leaves the flag
    // unset.
    AppKvsUser::instance().setIsStartUp(true);
    handedOver = true;
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<TitlePageDisplayOption>(), true);
}

// True covers the page and false uncovers it. The curtain is looked up again each frame, as it may
// go away during the fade; in that case the routine just ends.
Routine SplashTopPanelController::Transition(bool isOpen) {
    if (TransitionComponent* curtain = PageCurtain()) {
        if (isOpen) curtain->Open();
        else curtain->Close();
    }
    co_await WaitSeconds{0.1};
    // Drops presses made during the first 0.1 s, so a tap meant for the previous phase cannot cut
    // this fade short.
    isPushed = false;
    while (true) {
        TransitionComponent* curtain = PageCurtain();
        if (isPushed || curtain == nullptr || !curtain->isTween()) {
            // Puts the curtain in its final state, which matters when a tap interrupts the tween
            // halfway.
            if (curtain) curtain->ForceSet(isOpen);
            isPushed = false;
            co_return;
        }
        co_await NextFrame{};
    }
}

Routine SplashTopPanelController::WaitSwitch(float interval) {
    isPushed = false;
    const float start = RealTime();
    while (!isPushed && RealTime() - start < interval) co_await NextFrame{};
    isPushed = false;
}

Routine SplashTopPanelController::SwitchSplash() {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->CheckFrontActive(true);
    Routine cover = Transition(true);
    co_await std::move(cover);
    // The curtain is fully closed here, so the exchange is not seen. All screens go off first,
    // then the one numbered by step comes on; a step past the list shows none.
    for (auto& node : objSplashes)
        if (SceneObject* o = node.Get()) o->SetActive(false);
    const auto index = static_cast<size_t>(step);
    if (index < objSplashes.size())
        if (SceneObject* o = objSplashes[index].Get()) o->SetActive(true);
    Routine reveal = Transition(false);
    co_await std::move(reveal);
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->CheckFrontActive(false);
    // Advanced only after the reveal, so during the wait that follows step already names the next
    // screen.
    step = static_cast<STEP>(static_cast<int32_t>(step) + 1);
}

namespace {

using namespace StartupViews;

SceneObject* BuildSplashPanel(SceneObject* parent) {
    SceneObject* root = Fill("SplashTopPanel", parent);
    auto* ctrl = root->AddComponent<SplashTopPanelController>();
    // Takes the taps on the splash (a dialog above it keeps its own).
    FillBoard("Back", root, Color::white())->SetRaycastTarget(true);

    SceneObject* note = Fill("SplashNote", root);
    FillBoard("NoteBack", note, Rgb(250, 250, 246));
    Label("NoteTitle", note, "ご注意", 40, Rgb(60, 60, 70), {0, 200}, {900, 60});
    Label("NoteText", note,
          "このゲームはフィクションです。\n実在の人物・団体・事件などには一切関係ありません。\n\n"
          "長時間のプレイは避け、適度に休憩をとってお楽しみください。\n"
          "通信環境の良い場所でプレイしてください。",
          26, Rgb(60, 60, 70), {0, -20}, {1000, 300});
    note->SetActive(false);

    SceneObject* logo = Fill("SplashLogo", root);
    FillBoard("LogoBack", logo, Color::white());
    Art("Logo", logo, "splash_logo.png", {0, 30}, {560, 280}, Rgb(210, 60, 90));
    Label("LogoText", logo, "開発スタジオ", 30, Rgb(90, 90, 100), {0, -170}, {600, 50});
    logo->SetActive(false);

    // The order must match the STEP values, because SwitchSplash uses step as the index: note at
    // 0, logo at 1.
    ctrl->objSplashes = {note, logo};
    ctrl->curtainView = FillBoard("Curtain", root, Rgb(30, 30, 30));
    return root;
}

}  // namespace

void RegisterSplashTemplates() { StartupPages::RegisterPanel(DEFINE_APP::PANEL_ID::SPLASH_TOP, BuildSplashPanel); }
