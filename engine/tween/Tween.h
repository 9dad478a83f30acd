#pragma once
// Tweens: values driven over time in the frame's tween phase.
//
// A tween is held by std::shared_ptr (TweenPtr); the manager holds every
// playing root tween, and a holder's pointer stays valid after the tween is
// killed (IsActive() then answers false). Settings return the tween itself,
// so they chain: `Tweens::DoScale(t, 2, 0.5f)->SetEase(Ease::OutBack).SetDelay(0.1f);`
//
// Timing rules
// - A new tween (or sequence) starts at the next tween update: its delay
//   counts from then, and when the delay is over its start values are read,
//   its on-start action runs, and it advances by what is left of that
//   update's time. Tweens created during an update wait for the next one.
// - Duration 0 completes in that first update (start, update and complete
//   actions in one go).
// - Loops: 1 by default; -1 plays for ever. Restart jumps back to the start
//   at each loop, Yoyo plays every second loop backwards. A zero-duration
//   tween completes once whatever its loops.
// - Auto-kill (the default): a completed root tween is killed and dropped.
//   Without it the tween stays, complete, until Restart or Kill.
// - Kill stops at once; the on-complete action does not run unless asked
//   (Kill(true) completes first). Killing, completing or restarting a tween
//   from inside one of its own actions is safe: the running update stops
//   where it is and the new state holds.
// - The time of a step: the frame's scaled delta (or the unscaled one with
//   SetUpdate(true)) times the tween's time scale times the manager's global
//   time scale.
// - A tween placed in a sequence is driven by the sequence: its own
//   controls (play, pause, time scale) do nothing while it is nested.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/curve/AnimationCurve.h"
#include "engine/tween/Ease.h"

class EngineObject;
class Sequence;
class TweenManager;

enum class LoopType : int32_t { Restart = 0, Yoyo = 1 };
// Rotation tweens: the shortest way (each angle difference taken within
// half a turn) or the full difference (-360 from 0 makes one whole turn).
enum class RotateMode : int32_t { Fast = 0, FastBeyond360 = 1 };

class Tween;
using TweenPtr = std::shared_ptr<Tween>;
using TweenCallback = std::function<void()>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings.
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    // A custom curve, read over its key range (first to last key) as
    // normalised time 0 to 1.
    Tween& SetEase(AnimationCurve curve);
    Tween& SetAutoKill(bool autoKill);
    // True: advance by unscaled (real frame) time, ignoring the time scale.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetTimeScale(float scale);
    // The target that Tweens::Kill(target) and friends match.
    Tween& SetTarget(const void* target);
    // A tween linked to an object is killed (without completing) when the
    // object is destroyed.
    Tween& SetLink(EngineObject* object);
    // Value tweens: the end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);

    Tween& OnStart(TweenCallback cb);
    Tween& OnUpdate(TweenCallback cb);
    Tween& OnStepComplete(TweenCallback cb);
    Tween& OnComplete(TweenCallback cb);
    Tween& OnKill(TweenCallback cb);

    // Controls.
    void Play();
    void Pause();
    void TogglePause();
    // Back to the start (values included) and playing; with includeDelay the
    // delay runs again.
    void Restart(bool includeDelay = true);
    // Jumps to the end (the end of the current loop for endless loops), with
    // the completion actions; an auto-kill tween is then killed.
    void Complete();
    void Kill(bool complete = false);

    // Queries.
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsNested() const { return parent_ != nullptr; }
    bool hasStarted() const { return started_; }
    float duration() const { return duration_; }
    // Duration with loops; infinity for endless loops.
    float fullDuration() const;
    float delay() const { return delay_; }
    float elapsed() const { return elapsed_; }
    int32_t loops() const { return loops_; }
    int32_t completedLoops() const { return completedLoops_; }
    float timeScale() const { return timeScale_; }
    bool isIndependentUpdate() const { return unscaled_; }
    const void* target() const { return target_; }
    bool autoKill() const { return autoKill_; }

protected:
    Tween();
    // Reads start values; called once, when the tween first starts.
    virtual void Startup() {}
    // Shows the timeline at `to` (0..duration, yoyo already applied), coming
    // from `from`. Answers false when the tween was stopped meanwhile.
    virtual bool Apply(float from, float to, bool fireCallbacks);
    // The eased fraction of a position within one loop.
    float EasedFraction(float position) const;
    // Sets the value for an eased fraction (value tweens).
    virtual void SetFraction(float /*eased*/) {}
    // A new loop of a Restart tween begins (sequences rewind their items).
    virtual void LoopRestart() {}
    // Shows the start again (Restart, or a sequence rewinding its items).
    virtual void RewindShown();
    // True when the linked object is gone (the tween is then killed).
    bool LinkLost() const;
    // Raised by every control that moves the timeline from outside, so that
    // a running update notices and stops.
    uint32_t generation_ = 0;

    float duration_ = 0;
    bool relative_ = false;

private:
    friend class Sequence;
    friend class TweenManager;

    // Moves to `elapsed` (0..fullDuration) with the actions; false when the
    // tween was stopped, completed or moved by an action meanwhile.
    bool GotoElapsed(float elapsed, bool fireCallbacks);
    bool RenderLoopPosition(float position, bool fireCallbacks);
    bool Fire(const TweenCallback& cb, uint32_t gen);
    static void Invoke(const TweenCallback& cb);
    void ClearCallbacks();
    void FinishComplete(bool fireCallbacks, uint32_t gen);
    void Rewind();
    // One update of a root tween; answers false once it should be dropped.
    void Advance(float scaledDelta, float unscaledDelta, float globalScale);

    TweenManager* manager_ = nullptr;
    Sequence* parent_ = nullptr;
    float delay_ = 0;
    float delayElapsed_ = 0;
    float elapsed_ = 0;

protected:
    float timeline_ = 0;  // last position shown (ease applied)

private:
    int32_t loops_ = 1;
    int32_t completedLoops_ = 0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Unset;
    float overshoot_ = 1.70158f;
    float period_ = 0;
    std::shared_ptr<AnimationCurve> curve_;
    float timeScale_ = 1;
    const void* target_ = nullptr;
    Handle<EngineObject> link_;
    bool linked_ = false;
    bool autoKill_ = true;
    bool unscaled_ = false;
    bool playing_ = true;
    bool started_ = false;
    bool delayDone_ = false;
    bool begun_ = false;
    bool clearPending_ = false;  // seen by an update (a sequence then takes nothing more)
    bool customShape_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool atEnd_ = false;  // shown at its full end (inside a sequence)
    TweenCallback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

// A tween of a value read and written through callbacks.
template <class T>
class Tweener final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Lerp = T (*)(const T& start, const T& change, float eased);

    Tweener(Getter getter, Setter setter, T endValue, float duration, Lerp lerp);
    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }
    // For rotation tweens: how the difference is taken (see RotateMode).
    void SetRotateMode(RotateMode mode) {
        rotateMode_ = mode;
        isRotation_ = true;
    }

protected:
    void Startup() override;
    void SetFraction(float eased) override;

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_{};
    T change_{};
    T given_{};
    Lerp lerp_;
    RotateMode rotateMode_ = RotateMode::Fast;
    bool isRotation_ = false;
};

// A timeline of tweens, intervals and calls (see Sequence.h).
class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;
