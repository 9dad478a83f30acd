/*
 * Runs an animator-driven package of pages and shows the page whose object name equals the tag of
 * the state just entered. Activate makes the package visible and plays the start state; OnUpdate
 * waits until the animator is there, fires the start trigger, subscribes to state changes through
 * Listen and calls back. Later states pass from the animator's behaviour through a subject to
 * PageSwitch, which sets or fades the pages' alpha. Inactivate undoes this, also while the start
 * is still awaited.
 */
#include "shell/performers/AnimePackage.h"

#include "base/AppDebug.h"
#include "engine/tween/Tweens.h"
#include "ui/performer/PerformerBase.h"

namespace Performances {

void AnimePackageStateMachineController::OnStateEnter(Animator&, const AnimatorStateInfo& state, int32_t) {
    onChangeStateSubject.OnNext(state);
}

void AnimePackagePageBase::Initialize(int32_t asset, int32_t page) {
    assetId = asset;
    pageId = page;
    canvasGroup = object()->GetOrAddComponent<CanvasGroup>();
}

std::string AnimePackageBase::StartStatePath() const {
    std::string path = LAYER_PATH;
    // LAYER_PATH must contain "{0}" and fixState an entry for START; otherwise replace or at
    // throws.
    path.replace(path.find("{0}"), 3, fixState.at(PACKAGE_STATE::START));
    return path;
}

void AnimePackageBase::Initialize(int32_t /*id*/) {
    for (AnimePackagePageBase* page : pageList) {
        if (page->canvasGroup != nullptr) page->canvasGroup->SetAlpha(0);
        page->object()->SetActive(false);
    }
}

void AnimePackageBase::Activate(std::function<void()> callback) {
    isFirstSwitch = true;
    if (canvasGroup != nullptr) canvasGroup->SetAlpha(1);
    if (!object()->activeSelf()) object()->SetActive(true);
    if (effectLayer != nullptr) effectLayer->SetActive(true);
    // Without an animator the package stays visible, but the callback is neither stored nor
    // called.
    if (stateMachine == nullptr) {
        AppDebug::LogError("AnimePackageBase: no animator to activate");
        return;
    }
    stateMachine->SetEnabled(true);
    stateMachine->Play(StartStatePath(), 0);
    // Checked every frame until the animator stands in the start state.
    pendingActivate_ = std::move(callback);
    waitingForStart_ = true;
}

void AnimePackageBase::OnUpdate() {
    if (!waitingForStart_ || stateMachine == nullptr) return;
    if (stateMachine->GetCurrentAnimatorStateInfo(0).fullPath != StartStatePath()) return;
    // Cleared first so that the start sequence runs once per Activate.
    waitingForStart_ = false;
    stateMachine->SetTrigger(stateTrigger.at(PACKAGE_STATE::START));
    Listen();
    // Moved into a local before the call, so a callback that calls Activate again can store a new
    // one without destroying the function being run.
    if (auto cb = std::move(pendingActivate_)) cb();
}

void AnimePackageBase::Listen() {
    // The earlier subscription goes first; otherwise a second Activate would make each state
    // change switch the pages twice.
    if (pageStateDisposer) pageStateDisposer->Dispose();
    pageStateDisposer = nullptr;
    auto* hook = stateMachine->GetBehaviour<AnimePackageStateMachineController>();
    if (hook == nullptr) {
        AppDebug::LogError("AnimePackageBase: the animator has no state hook; the pages stay as they are");
        return;
    }
    // The handle lets a late event find the package gone and do nothing.
    Handle<AnimePackageBase> self(this);
    pageStateDisposer = hook->onChangeStateObservable().Subscribe([self](const AnimatorStateInfo& state) {
        AnimePackageBase* p = self.Get();
        if (p == nullptr) return;
        p->currentStateInfo = state;
        // A copy: a page switch may not change the list, but a clip event may.
        const std::vector<AnimePackagePageBase*> pages = p->pageList;
        for (AnimePackagePageBase* page : pages) p->PageSwitch(state, page);
    });
}

void AnimePackageBase::PageSwitch(const AnimatorStateInfo& state, AnimePackagePageBase* page) {
    if (page == nullptr || page->canvasGroup == nullptr) return;
    // Pages are matched by name, so renaming a page object without changing the state's tag keeps
    // it hidden.
    const bool shown = state.tag == page->object()->name();
    const float target = shown ? 1.0f : 0.0f;
    if (pageSwitchSetting.pageSwitchType == PAGE_SWITCH_TYPE::NORMAL) {
        page->canvasGroup->SetAlpha(target);
        return;
    }
    // On a first switch with pages A, B, C and tag B, A is set to 0 and B to 1 at once; B clears
    // the flag, so C already takes the fade branch.
    if (isFirstSwitch) {
        page->canvasGroup->SetAlpha(target);
    } else {
        // A fade still running would write the same alpha as the new one, so it is stopped first.
        Tweens::Kill(page->canvasGroup);
        // Targeted at the group itself, so that Inactivate can stop it.
        Tweens::DoFade(page->canvasGroup, target, pageSwitchSetting.pageSwitchTime)
            ->SetEase(::Ease::Linear)
            .SetTarget(page->canvasGroup);
    }
    // Pages after this one are then handled as a cross-fade already.
    if (shown) isFirstSwitch = false;
}

void AnimePackageBase::Inactivate(std::function<void()> callback) {
    // Cancels a start still being awaited; its callback is dropped without being called.
    waitingForStart_ = false;
    pendingActivate_ = nullptr;
    if (canvasGroup != nullptr) canvasGroup->SetAlpha(0);
    if (effectLayer != nullptr) effectLayer->SetActive(false);
    if (stateMachine != nullptr) {
        stateMachine->Play(fixState.at(PACKAGE_STATE::START), 0, 0);
        stateMachine->SetEnabled(false);
    }
    if (pageStateDisposer) pageStateDisposer->Dispose();
    pageStateDisposer = nullptr;
    for (AnimePackagePageBase* page : pageList) {
        if (page->canvasGroup == nullptr) continue;
        // Killed before the alpha is set, or a running fade would raise the page again.
        Tweens::Kill(page->canvasGroup);
        page->canvasGroup->SetAlpha(0);
    }
    // Runs last, after the reset above, so it may call Activate straight away.
    if (callback) callback();
}

void AnimePackageBase::APPlaySe(const std::string& cueName) { PerformerBase::PlaySe(cueName); }
void AnimePackageBase::APPlayBgm(const std::string& cueName) { PerformerBase::PlayBgm(cueName); }

// Returns false for a function name other than these three, leaving the event unhandled here.
bool AnimePackageBase::OnAnimationEvent(const AnimationEvent& e) {
    if (e.functionName == "APAnimationEnd") APAnimationEnd();
    else if (e.functionName == "APPlaySe") APPlaySe(e.stringParameter);
    else if (e.functionName == "APPlayBgm") APPlayBgm(e.stringParameter);
    else return false;
    return true;
}

namespace {

// Depth first over every node, inactive ones included.
SceneObject* FindNamed(SceneObject* o, const std::string& name) {
    // The starting node itself can match, and the first match in child order wins.
    if (o->name() == name) return o;
    for (size_t c = 0; c < o->childCount(); ++c)
        if (SceneObject* found = FindNamed(o->GetChild(c), name)) return found;
    return nullptr;
}

}  // namespace

void AnimePackageBase::FindEffectLayer() {
    effectLayer = FindNamed(object(), EFFECT_LAYER);
    if (effectLayer == nullptr) AppDebug::LogError(NO_EFFECT_LAYER);
}

const FieldTable& AnimePackagePageBase::Fields() {
    static const auto table = FieldTableOf<AnimePackagePageBase>("AnimePackagePageBase")
                                  .Add("assetId", &AnimePackagePageBase::assetId)
                                  .Add("pageId", &AnimePackagePageBase::pageId)
                                  .Add("canvasGroup", &AnimePackagePageBase::canvasGroup);
    return table;
}

const FieldTable& AnimePackageBase::PageSwitchSetting::Fields() {
    static const auto table = FieldTableOf<PageSwitchSetting>("PageSwitchSetting")
                                  .Add("pageSwitchType", &PageSwitchSetting::pageSwitchType)
                                  .Add("pageSwitchTime", &PageSwitchSetting::pageSwitchTime);
    return table;
}

const FieldTable& AnimePackageBase::Fields() {
    static const auto table =
        FieldTableOf<AnimePackageBase>("AnimePackageBase")
            .Add("assetId", &AnimePackageBase::assetId)
            .Add("pageList", &AnimePackageBase::pageList)
            .Add("pageParent", &AnimePackageBase::pageParent)
            .Add("stateMachine", &AnimePackageBase::stateMachine)
            .Add("canvasGroup", &AnimePackageBase::canvasGroup)
            .Add("effectLayer", &AnimePackageBase::effectLayer)
            .Add("pageSwitchSetting", &AnimePackageBase::pageSwitchSetting)
            .AfterRead([](AnimePackageBase& p) {
                Animator* a = p.stateMachine;
                // Listen needs this hook to receive states, so an animator read without one is
                // given one, and an existing hook is kept.
                if (a != nullptr && a->GetBehaviour<AnimePackageStateMachineController>() == nullptr)
                    a->AddStateMachineBehaviour(std::make_shared<AnimePackageStateMachineController>());
            });
    return table;
}

void AnimePackageBase::LogNotAPackage(const std::string& templateName) {
    AppDebug::Log("the template " + templateName + " carries no package; it is left out", AppDebug::LogType::Develop);
}

void AnimePackageBase::OnDestroyed() {
    if (pageStateDisposer) pageStateDisposer->Dispose();
    pageStateDisposer = nullptr;
}

}  // namespace Performances
