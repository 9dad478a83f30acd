/*
 * Gives visible feedback for taps and turns pointer presses into a stream of values. The tap view
 * measures its life in its own update and destroys its object when the time is up, while a drag
 * suspends the countdown. The prompt fades as a whole through one canvas group, and a looping
 * sequence pulses the alpha of a second one. The stream holds no input state of its own: it asks
 * PrimaryPointerDown on updates of the given component.
 */
#include "ui/basic/TapView.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reactive/ObservableScheduler.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

// ---- TapViewController ----

void TapViewController::OnUpdate() {
    PanelController::OnUpdate();
    if (draggingFlg) return;
    // CheckTime creates a missing timer, so the first pass reads about 0 and the countdown starts
    // there.
    if (timeMeasurement.CheckTime(TIMER_KEY) > LIFE_TIME) {
        timeMeasurement.Reset(TIMER_KEY);
        object()->Destroy();
    }
}

void TapViewController::DragStart() {
    draggingFlg = true;
    // OnUpdate makes no new timer while the flag is set, so the view gets a fresh 0.7 seconds
    // after DragEnd, whatever had passed before.
    timeMeasurement.Reset(TIMER_KEY);
}

void TapViewController::DragEnd() {
    if (ParticleSystem* p = particle.Get()) p->main.loop = false;
    draggingFlg = false;
}

// ---- TapScreenAnimation ----

namespace Performances {

void TapScreenAnimation::OnFirstFrame() {
    if (CanvasGroup* g = mainCanvasGroup.Get()) g->SetAlpha(0);
    if (CanvasGroup* g = textCanvasGroup.Get()) g->SetAlpha(0);
    SetIsVisibleAndPlaying(isVisibleAndPlaying);
}

void TapScreenAnimation::SetIsVisibleAndPlaying(bool visible) {
    isVisibleAndPlaying = visible;
    if (CanvasGroup* g = mainCanvasGroup.Get()) Tweens::DoFade(g, visible ? 1.0f : 0.0f, MAIN_FADE_TIME);
    if (textAnimSequence) {
        // The old pulse has to end before a new one starts, or two sequences would drive the same
        // alpha.
        textAnimSequence->Kill(true);
        textAnimSequence.reset();
    }
    CanvasGroup* text = textCanvasGroup.Get();
    if (!visible || !text) return;
    // The pulse starts at its low value so that the loop has no jump: 0.7 to 1 in one second, back
    // to 0.7 in the next, and again.
    text->SetAlpha(TEXT_LOW_ALPHA);
    textAnimSequence = Tweens::CreateSequence();
    textAnimSequence->Append(Tweens::DoFade(text, 1.0f, TEXT_PULSE_TIME));
    textAnimSequence->Append(Tweens::DoFade(text, TEXT_LOW_ALPHA, TEXT_PULSE_TIME));
    textAnimSequence->SetLoops(-1);
}

void TapScreenAnimation::OnDestroyed() {
    // The pulse loops without end, so it would not finish by itself.
    if (textAnimSequence) textAnimSequence->Kill();
    textAnimSequence.reset();
    Component::OnDestroyed();
}

// ---- TapAsObservable ----

bool ObservableGestureTrigger::PrimaryPointerDown() {
    Input& in = Input::instance();
    if (Engine* e = Engine::current()) in.BeginFrame(e->time().frameCount(), e->time().unscaledDeltaTime());
    if (in.GetMouseButtonDown(0)) return true;
    // The count is checked first because GetTouch(0) needs a touch to return.
    return in.touchCount() > 0 && in.GetTouch(0).phase == TouchPhase::Began;
}

Observable<Unit> ObservableGestureTrigger::TapAsObservable(Component* component) {
    if (component == nullptr || component->isDestroyed()) {
        return Observable<Unit>([](const std::shared_ptr<Observer<Unit>>& o) -> Disposable {
            o->Completed();
            return EmptyDisposable();
        });
    }
    return ObservableScheduler::UpdateAsObservable(component).Where([](const Unit&) { return PrimaryPointerDown(); });
}

}  // namespace Performances

const FieldTable& TapViewController::Fields() {
    static const FieldTable table = FieldTableOf<TapViewController>("TapViewController")
                                        .Add("anim", &TapViewController::anim)
                                        .Add("tapWave", &TapViewController::tapWave)
                                        .Add("particle", &TapViewController::particle);
    return table;
}

namespace Performances {

const FieldTable& TapScreenAnimation::Fields() {
    // The sequence is left out because OnFirstFrame builds it again from isVisibleAndPlaying.
    static const FieldTable table = FieldTableOf<TapScreenAnimation>("TapScreenAnimation")
                                        .Add("isVisibleAndPlaying", &TapScreenAnimation::isVisibleAndPlaying)
                                        .Add("mainCanvasGroup", &TapScreenAnimation::mainCanvasGroup)
                                        .Add("textCanvasGroup", &TapScreenAnimation::textCanvasGroup);
    return table;
}

}  // namespace Performances
