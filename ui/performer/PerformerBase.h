#pragma once
// The base of the presentation performers: one main timeline whose time
// scale is the speed, a hot completion observable (one value per completed
// run; a killed run pushes nothing), subscriptions that live for the run,
// parameter records from which subclasses describe their tweens, and the
// tween-building operations that turn a record into an unplaced tween.
// Disabling or destroying the performer disposes the subscriptions and
// kills the main timeline without completing it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class Animator;
class CanvasGroup;
class Sequence;
class Image;
class RectLayout;
class Transform;

namespace Performances {

class PerformerBase : public Component {
public:
    template <class V>
    struct Record {
        Record() = default;
        Record(V value, float duration, float delay, ::Ease ease)
            : Value(value), Duration(duration), Delay(delay), Ease(ease) {}
        V Value{};
        float Duration = 0;
        float Delay = 0;
        ::Ease Ease = ::Ease::Linear;

        static const FieldTable& Fields() {
            static const auto table = FieldTableOf<Record>("PerformerRecord")
                                          .Add("Value", &Record::Value)
                                          .Add("Duration", &Record::Duration)
                                          .Add("Delay", &Record::Delay)
                                          .Add("Ease", &Record::Ease);
            return table;
        }
    };
    using DoFade = Record<float>;
    using DoPosition = Record<float>;
    using DoScale = Record<float>;
    using DoRotate = Record<float>;
    using DoVector = Record<Vector3>;
    using DoFillAmount = Record<float>;
    using DoAnchorVector = Record<Vector2>;

    Subject<Unit> onComplete;
    CompositeDisposable disposables;
    SequencePtr mainSequence;
    Animator* mainAnimator = nullptr;
    // Fades shared by the performers that show and hide a whole group.
    DoFade groupFixedFade{0, 0, 0, ::Ease::Linear};
    DoFade groupStartFade{1, 0.5f, 0, ::Ease::OutCubic};
    DoFade groupEndFade{0, 0.5f, 0, ::Ease::InCubic};

    virtual Observable<Unit> Initialize() { return onComplete.AsObservable(); }
    virtual void SetSpeed(float speed);

    static TweenPtr GoFade(CanvasGroup* group, const DoFade& p);
    static TweenPtr GoScale(Transform* t, const DoScale& p);
    static TweenPtr GoScaleY(Transform* t, const DoScale& p);
    static TweenPtr GoLocalMove(Transform* t, const DoVector& p);
    static TweenPtr GoLocalMoveX(Transform* t, const DoPosition& p);
    static TweenPtr GoLocalMoveY(Transform* t, const DoPosition& p);
    static TweenPtr GoMove(Transform* t, const DoVector& p);
    static TweenPtr GoLocalRotateX(Transform* t, const DoRotate& p, RotateMode mode = RotateMode::Fast);
    static TweenPtr GoLocalRotateY(Transform* t, const DoRotate& p, RotateMode mode = RotateMode::Fast);
    static TweenPtr GoLocalRotateZ(Transform* t, const DoRotate& p, RotateMode mode = RotateMode::Fast);
    static TweenPtr GoFillAmount(Image* image, const DoFillAmount& p);
    static TweenPtr GoAnchorVector(RectLayout* rect, const DoAnchorVector& p);

    static void PlaySe(const std::string& id);
    static void StopSe();
    static void PlayBgm(const std::string& id);
    // Runs `action` after `seconds` on a timeline of its own (the speed does
    // not act on it); at once when seconds <= 0.
    static void Wait(float seconds, TweenCallback action);
    void KillSequence();

protected:
    // The run every subclass follows: kills the previous main sequence
    // (without completing it) and makes a new one, killed automatically at
    // its end, that resets the views through InitializeSettings when it
    // starts (then runs `onStarted`) and, when it completes, restores their
    // resting state through FinalizeSettings and then pushes one value into
    // onComplete. The caller fills the returned sequence; it starts at the
    // next tween update.
    Sequence& BeginRun(TweenCallback onStarted = {});
    // Like BeginRun without the completion: the end is the subclass's own
    // affair (a button, an animator event, a second stage, Report()).
    Sequence& BeginSilentRun(TweenCallback onStarted = {});
    // An action that pushes one value into onComplete while the performer
    // lives.
    TweenCallback Report();
    virtual void InitializeSettings() {}
    virtual void FinalizeSettings() {}

    // A disabled performer may be shown and run again, so its bag stays
    // usable; a destroyed one disposes it for good.
    void OnDisabled() override { EndStep(false); }
    void OnDestroyed() override { EndStep(true); }
    void EndStep(bool destroyed);
};

}  // namespace Performances
