#pragma once
// Tap feedback on screens:
// - TapViewController: a short-lived tap view that removes itself 0.7
//   seconds after it appeared, unless a drag holds it.
// - Performances::TapScreenAnimation: the pulsing prompt asking the player
//   to tap the screen.
// - Performances::ObservableGestureTrigger::TapAsObservable: one value for
//   each frame in which the primary pointer went down, for presentations
//   that a tap skips ahead.

#include "engine/core/Handle.h"
#include "engine/reactive/Observable.h"
#include "engine/tween/Tween.h"
#include "frame/nav/PanelController.h"
#include "ui/basic/TimeMeasurement.h"

class Animator;
class CanvasGroup;
class Component;
class ParticleSystem;
class Transform;

class TapViewController : public PanelController {
public:
    static constexpr const char* TIMER_KEY = "tap";
    static constexpr float LIFE_TIME = 0.7f;

    Handle<Animator> anim;
    Handle<Transform> tapWave;
    Handle<ParticleSystem> particle;
    bool draggingFlg = false;
    TimeMeasurement timeMeasurement;

    void DragStart();
    // Looping off, so the particles finish their cycle; the timer runs again.
    void DragEnd();

    // The animator, wave and particle it plays; the drag flag and the timer
    // are state.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(TapViewController)

protected:
    void OnUpdate() override;
};

namespace Performances {

class TapScreenAnimation : public Component {
public:
    static constexpr float MAIN_FADE_TIME = 1.0f;
    static constexpr float TEXT_PULSE_TIME = 1.0f;
    static constexpr float TEXT_LOW_ALPHA = 0.7f;

    bool isVisibleAndPlaying = true;
    Handle<CanvasGroup> mainCanvasGroup;
    Handle<CanvasGroup> textCanvasGroup;
    SequencePtr textAnimSequence;

    // Fades the whole prompt in (true) or out over a second; while visible
    // the text pulses between 0.7 and 1 for ever.
    void SetIsVisibleAndPlaying(bool isVisibleAndPlaying);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(TapScreenAnimation)

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;
};

namespace ObservableGestureTrigger {
// Values while the component is active and enabled; completes when it is
// destroyed. A missing or destroyed component gives a stream that completes
// at once.
Observable<Unit> TapAsObservable(Component* component);
// Whether the primary pointer (the left mouse button or the first touch)
// went down this frame.
bool PrimaryPointerDown();
}  // namespace ObservableGestureTrigger

}  // namespace Performances
