/*
 * Puts the header a panel asks for on screen and routes the header's taps.
 * HeaderController::UpdateHeader picks a component by the panel's header type, has it set its
 * texts and start its appear tween, then stores it in currentHeaderHandle. SetHeaderActive,
 * isProcess and UpdateCurrent later act on that stored header. Setup has to run first, as it binds
 * the buttons and the parameter views. The tweens raise a process counter while they run, and the
 * tap handlers return early when IsProcess reports busy.
 */
#include "shell/header/HeaderController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/DisplayOption.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/ShellOptions.h"
#include "model/user/UserDataPack.h"
#include "shell/ShellServices.h"
#include "shell/param/UserParamDataView.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// Without a running engine the step is 0, so the countdown in OnUpdate stands still.
float FrameDelta() {
    Engine* engine = Engine::current();
    return engine != nullptr ? engine->time().deltaTime() : 0;
}

// A missing page manager counts as not being on the home page.
bool IsHomePage() {
    PageMonoManager* page = AppMgrs::page();
    return page != nullptr && page->currentPageId() == DEFINE_APP::PAGE_ID::HOME;
}

// The footer and the sidebar are hidden before the profile opens.
void HideFooter() {
    // The footer and the sidebar are looked up separately, so a scene that has just one of them
    // still gets that one hidden.
    SceneMonoManager* scene = AppMgrs::scene();
    if (IFooterController* footer = scene != nullptr ? scene->footerCtrl() : nullptr)
        footer->SetFotterActive(false, {});
    if (ISidebarController* sidebar = scene != nullptr ? scene->sidebarCtrl() : nullptr)
        sidebar->SetSidebarActive(false, {});
}

// The fade and the slide share this duration, so both end together and one OnComplete serves the
// pair.
constexpr float kShowSeconds = 0.25f;
constexpr float kSlide = 40;

}  // namespace

// ---- HeaderComponent ----

void HeaderComponent::Setup() {
    // Each binding is optional, because the header kinds differ: BuildSimple makes no stamina
    // button and leaves userParamDataView unset, so those two steps do nothing there. The tap
    // lambdas hold a plain this; the templates create the buttons under the header's own object.
    if (ButtonComponent* b = btnPurchase.Get()) b->BtnInit([this] { OnBuy(); });
    if (ButtonComponent* b = btnStaminaRecovery.Get()) b->BtnInit([this] { OnStaminaRecovery(); });
    if (UserParamDataView* view = userParamDataView.Get()) view->Init(&UserDataPack::instance().param());
}

// A null panel leaves the present texts in place; any other goes on to the overload that takes two
// strings, where the login test is made.
void HeaderComponent::UpdateHeader(const std::shared_ptr<PanelDisplayOption>& panel) {
    if (panel == nullptr) return;
    UpdateHeader(panel->panelTitle(), panel->panelSubTitle());
}

void HeaderComponent::UpdateHeader(const std::string& title, const std::string& subTitle) {
    // Before login the texts stay as they were.
    if (!UserDataPack::instance().isLogined()) return;
    if (Text* t = txtPanelTile.Get()) t->SetText(title);
    if (Text* t = txtSubPanelTile.Get()) t->SetText(subTitle);
    UpdateParSec();
}

// Shows or hides this header and runs the callback at the end. With no CanvasGroup the switch
// happens at once and the counter is not touched. With one, the callback waits for the 0.25 second
// tween and is dropped if the header has gone by then.
void HeaderComponent::SetHeaderActive(bool isActive, std::function<void()> callback) {
    CanvasGroup* group = appearTweenGroup.Get();
    if (group == nullptr) {
        object()->SetActive(isActive);
        if (callback) callback();
        return;
    }
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->CheckFrontActive(isActive);
    // The count goes up before the old tween is killed. If one is still running, the count goes
    // from 1 to 2 and returns to 1 when the old OnKill releases its share, so the header does not
    // look idle between the two.
    ProcessIncrement();
    Transform* tr = group->object()->transform();
    Tweens::Kill(this);
    SequencePtr seq = Tweens::CreateSequence();
    seq->SetTarget(this);
    // The tween callbacks hold a handle instead of this, so they can tell when the header has been
    // destroyed before they run.
    Handle<HeaderComponent> self(this);
    if (isActive) {
        object()->SetActive(true);
        // The start state is set by hand on each show: transparent and 40 units above the resting
        // place, whatever an interrupted tween left behind.
        group->SetAlpha(0);
        tr->SetLocalPosition({0, kSlide, 0});
        seq->Append(Tweens::DoFade(group, 1, kShowSeconds));
        seq->Join(Tweens::DoLocalMove(tr, {0, 0, 0}, kShowSeconds));
        seq->OnComplete([self, callback] {
            HeaderComponent* h = self.Get();
            if (h == nullptr) return;
            h->ProcessDecrement();
            if (callback) callback();
        });
    } else {
        seq->Append(Tweens::DoFade(group, 0, kShowSeconds));
        seq->Join(Tweens::DoLocalMove(tr, {0, kSlide, 0}, kShowSeconds));
        seq->OnComplete([self, callback] {
            HeaderComponent* h = self.Get();
            if (h == nullptr) return;
            h->ProcessDecrement();
            // The object stays active until the fade has finished, since switching it off earlier
            // would cut the animation short. The callback comes last and finds the header already
            // inactive.
            h->object()->SetActive(false);
            if (SceneMonoManager* scene = AppMgrs::scene()) scene->CheckFrontActive(false);
            if (callback) callback();
        });
    }
    // A kill (the header destroyed mid-way) still releases the counter.
    seq->OnKill([self] {
        // The test for a positive count keeps a kill that follows OnComplete from taking the
        // counter below zero.
        if (HeaderComponent* h = self.Get(); h != nullptr && h->processCount > 0) h->ProcessDecrement();
    });
    seq->SetLink(object());
}

void HeaderComponent::PlayCoinAnimation() {
    for (const Handle<ParticleSystem>& h : coinParticles) {
        ParticleSystem* ps = h.Get();
        // A particle system that no longer exists is skipped and the others still play.
        if (ps == nullptr) continue;
        ps->Simulate(0, true, true);
        // BuildDefault creates the burst with its emission off, so it has to be switched on before
        // Play.
        ps->emission.enabled = true;
        ps->Play();
    }
}

// Changes whether the button is enabled; the button object itself stays active.
void HeaderComponent::SetPurchaseActive(bool active) {
    if (ButtonComponent* b = btnPurchase.Get()) b->SetEnabled(active);
}

void HeaderComponent::OnBuy() {
    // Either a running process or a cleared canOpenShop refuses the tap without any message.
    if (IsProcess(true, true, true) || !canOpenShop) return;
    FrameServices::Get().purchase->ShowPurchaseItemListModal({}, {});
}

void HeaderComponent::OnStaminaRecovery() {
    if (IsProcess(true, true, true) || !canOpenStaminaRecoveryModal) return;
    ShellServices::Get().staminaRecovery->Show();
}

void HeaderComponent::OnUpdate() {
    // Counts down and calls UpdateParSec about once a second. timeLeft starts at 0, so the first
    // update fires at once. The overshoot is not carried over: with steps of 0.4 the value goes 1,
    // 0.6, 0.2, -0.2, and the call comes after 1.2 seconds.
    timeLeft -= FrameDelta();
    if (timeLeft > 0) return;
    timeLeft = 1;
    UpdateParSec();
}

// ---- HeaderDefaultComponent ----

void HeaderDefaultComponent::Setup() {
    // The base binds the shared buttons first; this kind then adds the profile button and starts
    // with the experience box closed.
    HeaderComponent::Setup();
    if (SceneObject* box = objExpDetail.Get()) box->SetActive(false);
    if (ButtonComponent* b = btnProfile.Get()) b->BtnInit([this] { OnProfile(); });
}

void HeaderDefaultComponent::UpdateHeader(const std::shared_ptr<PanelDisplayOption>& panel) {
    if (SceneObject* title = objTitleParent.Get()) title->SetActive(false);
    HeaderComponent::UpdateHeader(panel);
    // The button needs both the home page and a panel of the DEFAULT header type. It is set on
    // each update, even before login, when the base leaves the texts alone.
    const bool show =
        panel != nullptr && IsHomePage() && panel->headerType() == PanelDisplayOption::headerTypeEnum::DEFAULT;
    if (ButtonComponent* b = btnProfile.Get()) b->object()->SetActive(show);
}

void HeaderDefaultComponent::OnProfile() {
    // The page is tested again at the tap, because the button's visibility was decided at the last
    // UpdateHeader.
    if (!IsHomePage()) return;
    if (IsProcess(true, true, true)) return;
    if (PageMonoManager* page = AppMgrs::page()) {
        // The panel on the page can be busy while the header is idle, so it is asked as well. A
        // panel that is not a ContentsBehaviour does not hold the tap back.
        if (auto* panel = dynamic_cast<ContentsBehaviour*>(page->currentPanelCtrl());
            panel != nullptr && panel->IsProcess(true, true, true))
            return;
    }
    // Comes after all the guards, so that a refused tap leaves the footer and the sidebar as they
    // were.
    HideFooter();
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->NextCheckDate(
            std::static_pointer_cast<PanelDisplayOption>(std::make_shared<HomeUserProfilePanelDisplayOption>()));
}

// ---- HeaderSimpleComponent ----

void HeaderSimpleComponent::Setup() {
    HeaderComponent::Setup();
    if (ButtonComponent* b = btnHome.Get()) b->BtnInit([this] { OnHome(); });
    // This kind shows its parameters through userParamView, a separate handle from the one the
    // base Setup fills.
    if (UserParamDataView* view = userParamView.Get()) view->Init(&UserDataPack::instance().param());
}

void HeaderSimpleComponent::SetEnabledHomeButton(bool enabled) {
    if (ButtonComponent* b = btnHome.Get()) b->SetEnabled(enabled);
}

bool HeaderSimpleComponent::GetEnabledHomeButton() const {
    ButtonComponent* b = btnHome.Get();
    // A missing button reads as disabled.
    return b != nullptr && b->GetEnabled();
}

void HeaderSimpleComponent::OnHome() {
    if (IsProcess(true, true, true)) return;
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<HomePageDisplayOption>(), true);
}

// ---- HeaderController ----

void HeaderController::Setup() {
    if (ButtonComponent* b = btnBack.Get()) {
        b->seId = DEFINE_APP::SE_ID::CANCEL;
        b->BtnInit([this] { OnBack(); });
    }
    // Setup is virtual, so each header binds its own extra buttons. BuildHeader stores both
    // headers and the back button before calling this, as the handles are read here.
    for (HeaderComponent* h : {headerDefualt.Get(), headerSimple.Get()})
        if (h != nullptr) h->Setup();
}

// Reaches the header through the scene and does nothing if any link is missing. It changes the
// texts alone: the selection, the back button and the animation stay as they are.
void HeaderController::UpdateCurrent(const std::string& title, const std::string& subTitle) {
    SceneMonoManager* scene = AppMgrs::scene();
    auto* header = scene != nullptr ? dynamic_cast<HeaderController*>(scene->headerCtrl()) : nullptr;
    if (HeaderComponent* current = header != nullptr ? header->currentHeader() : nullptr)
        current->UpdateHeader(title, subTitle);
}

// Selects and shows the header for a panel. A null panel counts as NONE: both headers go inactive,
// the back button is hidden and the current header is cleared.
void HeaderController::UpdateHeader(const std::shared_ptr<PanelDisplayOption>& panel) {
    using Kind = PanelDisplayOption::headerTypeEnum;
    const Kind kind = panel != nullptr ? panel->headerType() : Kind::NONE;
    HeaderComponent* selected = nullptr;
    if (kind == Kind::DEFAULT) selected = headerDefualt.Get();
    if (kind == Kind::SIMPLE) selected = headerSimple.Get();
    // For SIMPLE the default header compares unequal and goes inactive while the simple one goes
    // active. With nothing selected, both comparisons are false.
    for (HeaderComponent* h : {headerDefualt.Get(), headerSimple.Get()})
        if (h != nullptr) h->object()->SetActive(h == selected);
    SetActiveBackButton(panel != nullptr && panel->isDisplayBackButton());
    if (selected != nullptr) {
        selected->UpdateHeader(panel);
        selected->SetHeaderActive(true, {});
    }
    currentHeaderHandle = selected;
    if (SceneMonoManager* scene = AppMgrs::scene()) {
        // The scene gets the new header object, or null, before CheckFrontActive runs, so the
        // check does not work from the previous one.
        scene->headerObject = selected != nullptr ? selected->object() : nullptr;
        scene->CheckFrontActive(false);
    }
}

void HeaderController::SetHeaderActive(bool isActive, std::function<void()> done) {
    if (HeaderComponent* h = currentHeader()) {
        h->SetHeaderActive(isActive, std::move(done));
        return;
    }
    // With no header shown there is nothing to animate, so the caller's continuation runs at once
    // and is not left waiting.
    if (done) done();
}

bool HeaderController::isProcess() const {
    // While a header is shown its answer replaces the controller's own, which is how a running
    // appear tween makes the controller busy.
    if (HeaderComponent* h = currentHeader()) return h->isProcess();
    return PrefabBehaviour::isProcess();
}

void HeaderController::SetActiveBackButton(bool active) {
    if (ButtonComponent* b = btnBack.Get()) b->object()->SetActive(active);
}

void HeaderController::SetEnabledBackButton(bool enabled) {
    if (ButtonComponent* b = btnBack.Get()) b->SetEnabled(enabled);
}

bool HeaderController::GetEnabledBackButton() const {
    ButtonComponent* b = btnBack.Get();
    return b != nullptr && b->GetEnabled();
}

void HeaderController::SetPurchaseActive(bool active) {
    // Both kinds are set, including the hidden one, so the state holds when the next panel
    // switches headers.
    for (HeaderComponent* h : {headerDefualt.Get(), headerSimple.Get()})
        if (h != nullptr) h->SetPurchaseActive(active);
}

void HeaderController::OnBack() {
    if (IsProcess(true, true, true)) return;
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->OnBackPanel();
}

void HeaderController::OnUpdate() {
    // No touch reaches the screen while the parameters count up.
    SceneMonoManager* scene = AppMgrs::scene();
    if (SceneObject* block = scene != nullptr ? scene->objTouchBlock() : nullptr) {
        const bool counting = UserDataPack::instance().param().isViewParamsAnim();
        // This runs on every update, so SetActive is called just when the state changes.
        if (block->activeSelf() != counting) block->SetActive(counting);
    }
}
