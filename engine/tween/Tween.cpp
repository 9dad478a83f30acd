/*
 * Drives a tween's life: waiting out the delay, stepping through loops, firing actions, and
 * finishing or being killed. Advance turns a time delta into elapsed time, GotoElapsed splits it
 * at loop ends, and RenderLoopPosition picks the direction and calls Apply, which shows the value
 * through SetFraction or, in a Sequence, moves the children. User code can run at nearly every
 * step and may control the same tween again. Complete, Restart and Kill therefore raise
 * generation_, and an outer step that sees a changed number stops without touching the newer
 * state.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "base/AppDebug.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace {
// Tween actions running now: while any runs, a killed tween keeps its actions
// (one of them may be the caller) until the manager drops it.
int g_firing = 0;

// Tweens whose Complete or Restart is moving the timeline now. Their steps
// (the value's setter) and actions may complete, restart or kill them again
// from inside that move; each control takes effect once.
struct Control {
    const Tween* tween;
    bool killAfter;  // Kill(true) asked meanwhile: runs when the move ends
};
std::vector<Control> g_controls;

Control* Controlling(const Tween* t) {
    for (Control& c : g_controls)
        if (c.tween == t) return &c;
    return nullptr;
}

// Marks the tween as being moved for the length of `move`, and keeps it alive should user code
// drop the last reference. If the move throws, the mark and any kill waiting on it are discarded.
void RunControl(Tween& t, const std::function<void()>& move) {
    TweenPtr keep = t.weak_from_this().lock();
    // An index, not a pointer: moves of other tweens started inside this one may grow the vector
    // and relocate its entries.
    const size_t at = g_controls.size();
    g_controls.push_back({&t, false});
    try {
        move();
    } catch (...) {
        g_controls.resize(at);
        throw;
    }
    const bool killAfter = g_controls[at].killAfter;
    g_controls.resize(at);
    if (killAfter && t.IsActive()) t.Kill(true);
}
}  // namespace

Tween::Tween() = default;

// The counter must drop on an exception too, or later kills would never clear their actions
// directly.
void Tween::Invoke(const TweenCallback& cb) {
    if (!cb) return;
    ++g_firing;
    try {
        cb();
    } catch (...) {
        --g_firing;
        throw;
    }
    --g_firing;
}

// Releases whatever the actions captured, which may include a pointer back to this tween that
// would keep it alive. A sequence clears its children as well.
void Tween::ClearCallbacks() {
    onStart_ = onUpdate_ = onStepComplete_ = onComplete_ = onKill_ = nullptr;
    clearPending_ = false;
    if (auto* seq = dynamic_cast<Sequence*>(this))
        for (auto& item : seq->items_) {
            item.callback = nullptr;
            if (item.tween) item.tween->ClearCallbacks();
        }
}
Tween::~Tween() = default;

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int32_t loops, LoopType type) {
    // Negative counts all mean endless and are stored as -1; 0 becomes a single loop.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    // EasedFraction prefers a curve over ease_, so a leftover curve would hide the new ease.
    curve_.reset();
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    curve_.reset();
    // One field serves as overshoot for Back and amplitude for Elastic; customShape_ records that
    // it was set on purpose.
    overshoot_ = overshootOrAmplitude;
    period_ = period;
    customShape_ = true;
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    curve_ = std::make_shared<AnimationCurve>(std::move(curve));
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    unscaled_ = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    timeScale_ = scale < 0 ? 0 : scale;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}

Tween& Tween::SetLink(EngineObject* object) {
    link_ = Handle<EngineObject>(object);
    // Kept apart from the handle so that a tween never linked is not mistaken for one whose object
    // has died.
    linked_ = object != nullptr;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::OnStart(TweenCallback cb) {
    onStart_ = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback cb) {
    onUpdate_ = std::move(cb);
    return *this;
}
Tween& Tween::OnStepComplete(TweenCallback cb) {
    onStepComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(TweenCallback cb) {
    onComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(TweenCallback cb) {
    onKill_ = std::move(cb);
    return *this;
}

// Length of all loops without the delay: duration 2 with 3 loops gives 6. Endless loops give
// infinity, except at zero duration, which stays 0.
float Tween::fullDuration() const {
    if (loops_ < 0) return duration_ > 0 ? std::numeric_limits<float>::infinity() : 0;
    return duration_ * static_cast<float>(loops_);
}

bool Tween::LinkLost() const { return linked_ && !link_.IsAlive(); }

void Tween::Play() {
    if (killed_ || parent_) return;
    playing_ = true;
}

void Tween::Pause() {
    if (killed_ || parent_) return;
    playing_ = false;
}

void Tween::TogglePause() {
    if (playing_) Pause();
    else Play();
}

// Goes back to the start value but leaves started_ set, so a tween that has already started
// neither reads its start value again nor repeats its start action.
void Tween::Restart(bool includeDelay) {
    if (killed_) {
        AppDebug::LogWarning("Restart on a killed tween", AppDebug::LogType::Develop);
        return;
    }
    if (parent_ || Controlling(this)) return;
    ++generation_;
    RunControl(*this, [&] { Rewind(); });
    // Showing the start value runs the setter, which may have killed the tween.
    if (killed_) return;
    delayElapsed_ = 0;
    delayDone_ = !includeDelay || delay_ <= 0;
    playing_ = true;
}

void Tween::Complete() {
    // Asked again by a step or action that the completion (or a restart)
    // shows on its way, it is that same move: running it again would show
    // the step again, which asks again, until the stack is gone.
    if (killed_ || parent_ || complete_ || Controlling(this)) return;
    ++generation_;
    delayDone_ = true;
    // An endless tween finishes at the end of its current loop: with 3 loops of 2 seconds done,
    // the count becomes 4 and the target time 8.
    if (loops_ < 0) loops_ = completedLoops_ + 1;
    RunControl(*this, [&] { GotoElapsed(fullDuration(), true); });
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) {
        // Completing now would run into the move under way: kill once it ends.
        if (Control* c = Controlling(this)) {
            c->killAfter = true;
            return;
        }
    }
    if (complete && !complete_ && !parent_) {
        Complete();
        // With auto-kill on, completing has already killed the tween, and going on would run the
        // kill action twice.
        if (killed_) return;
    }
    // Set before any action runs, so a Kill from inside the kill action returns at once.
    killed_ = true;
    ++generation_;
    if (auto* seq = dynamic_cast<Sequence*>(this)) seq->KillChildren();
    Invoke(onKill_);
    if (g_firing == 0) ClearCallbacks();
    else clearPending_ = true;
}

// Runs the action and tells the caller whether it may go on: false once this tween was killed or
// moved by a newer control, or an enclosing sequence was killed.
bool Tween::Fire(const TweenCallback& cb, uint32_t gen) {
    if (cb) {
        // The action may release the last outside reference to this tween.
        TweenPtr keep = weak_from_this().lock();
        Invoke(cb);
    }
    if (killed_ || generation_ != gen) return false;
    for (Sequence* p = parent_; p; p = p->parent_)
        if (p->killed_) return false;
    return true;
}

float Tween::EasedFraction(float position) const {
    if (duration_ <= 0) return 1;
    float t = std::clamp(position / duration_, 0.0f, 1.0f);
    if (curve_) {
        float a = curve_->startTime(), b = curve_->endTime();
        // The curve's own key range is stretched over the tween: with keys from 0.5 to 2.5, t =
        // 0.5 reads the curve at 1.5.
        return curve_->Evaluate(a + t * (b - a));
    }
    Ease e = ease_;
    if (e == Ease::Unset) e = manager_ ? manager_->defaultEase() : Ease::OutQuad;
    bool elastic = e == Ease::InElastic || e == Ease::OutElastic || e == Ease::InOutElastic;
    // Unless it was set explicitly, amplitude goes in as 0, which selects the standard elastic
    // shape.
    float amplitude = elastic && customShape_ ? overshoot_ : 0;
    return EaseEvaluate(e, t, elastic ? 1.70158f : overshoot_, amplitude, period_);
}

bool Tween::Apply(float /*from*/, float to, bool /*fireCallbacks*/) {
    // Shown first: a step that moves the tween (Complete) leaves the newer
    // position in place.
    timeline_ = to;
    SetFraction(EasedFraction(to));
    return true;
}

bool Tween::RenderLoopPosition(float position, bool fireCallbacks) {
    // Odd loops of a Yoyo run backwards: with duration 2 and one loop done, position 0.5 shows
    // 1.5.
    bool backwards = loopType_ == LoopType::Yoyo && (completedLoops_ % 2) == 1;
    float tp = backwards ? duration_ - position : position;
    if (duration_ <= 0) tp = 0;
    return Apply(timeline_, tp, fireCallbacks);
}

void Tween::FinishComplete(bool fireCallbacks, uint32_t gen) {
    // The flags go first, so an onComplete action that calls Complete again finds nothing to do.
    complete_ = true;
    atEnd_ = true;
    if (fireCallbacks && !Fire(onComplete_, gen)) return;
    // Children of a sequence are not killed here, as the sequence may still rewind or replay them.
    if (!parent_ && autoKill_ && !killed_) Kill();
}

// Moves to an absolute elapsed time counted over all loops, without the delay. Returns false when
// user code killed or redirected the tween on the way; the caller must then leave its state alone.
bool Tween::GotoElapsed(float e, bool fire) {
    uint32_t gen = generation_;
    // A step (the value's setter) may complete, kill or restart the tween.
    auto shown = [&](float position) { return RenderLoopPosition(position, fire) && !killed_ && gen == generation_; };
    if (!started_) {
        // Set before Startup and the start action, so that a nested move does not start the tween
        // a second time.
        started_ = true;
        Startup();
        if (fire && !Fire(onStart_, gen)) return false;
    }
    float full = fullDuration();
    e = std::clamp(e, 0.0f, full);
    float d = duration_;
    int32_t finalLoops = loops_ < 0 ? INT_MAX : loops_;

    // Without length there are no loop ends to walk: all loops finish in this one step, and the
    // update and step actions fire once whatever the loop count.
    if (d <= 0) {
        elapsed_ = 0;
        complete_ = atEnd_ = true;
        if (!shown(0)) return false;
        if (fire && !Fire(onUpdate_, gen)) return false;
        completedLoops_ = loops_ < 0 ? 1 : loops_;
        complete_ = atEnd_ = true;  // an action that completes again finds it done
        if (fire && !Fire(onStepComplete_, gen)) return false;
        FinishComplete(fire, gen);
        return !killed_ && gen == generation_;
    }

    if (e >= elapsed_ && !complete_) {
        // Stops at each loop end passed, so a long step skips none. With duration 1 and 3 loops,
        // going from 0.8 to 2.5 shows the ends at 1 and 2, fires the step action twice, then shows
        // 0.5 of the third loop.
        for (;;) {
            float loopEnd = static_cast<float>(completedLoops_ + 1) * d;
            if (e < loopEnd) break;
            if (!shown(d)) return false;
            // Only after the loop end is shown, because the Yoyo direction depends on this count.
            ++completedLoops_;
            elapsed_ = loopEnd;
            if (completedLoops_ >= finalLoops) {
                complete_ = atEnd_ = true;
                if (fire && !Fire(onUpdate_, gen)) return false;
                if (fire && !Fire(onStepComplete_, gen)) return false;
                FinishComplete(fire, gen);
                return !killed_ && gen == generation_;
            }
            if (fire && !Fire(onStepComplete_, gen)) return false;
            // The last loop returns above, so its final state is not rewound.
            if (loopType_ == LoopType::Restart) LoopRestart();
        }
        elapsed_ = e;
        if (!shown(e - static_cast<float>(completedLoops_) * d)) return false;
        if (fire && !Fire(onUpdate_, gen)) return false;
        return true;
    }
    // Moving back, as a sequence does with its children, jumps straight to the right loop and
    // fires no step actions. Clearing the end flags lets the tween play forwards again.
    if (e < elapsed_) {
        int32_t loop = static_cast<int32_t>(e / d);
        // The cap holds the index inside the last loop if the division rounds up.
        completedLoops_ = std::min(loop, finalLoops - 1);
        complete_ = false;
        atEnd_ = false;
        elapsed_ = e;
        if (!shown(e - static_cast<float>(completedLoops_) * d)) return false;
        if (fire && !Fire(onUpdate_, gen)) return false;
    }
    return true;
}

void Tween::RewindShown() {
    // EasedFraction answers 1 for zero duration, so the start must be asked for as 0 directly.
    SetFraction(duration_ > 0 ? EasedFraction(0) : 0);
    timeline_ = 0;
}

void Tween::Rewind() {
    // A tween that never started has not read its start value yet, so there is nothing to put
    // back.
    if (started_) RewindShown();
    elapsed_ = 0;
    completedLoops_ = 0;
    complete_ = false;
    atEnd_ = false;
}

void Tween::Advance(float scaledDelta, float unscaledDelta, float globalScale) {
    if (killed_ || !playing_ || complete_ || parent_) return;
    // Set even during the delay; from then on no sequence will accept this tween.
    begun_ = true;
    if (LinkLost()) {
        Kill();
        return;
    }
    float dt = (unscaled_ ? unscaledDelta : scaledDelta) * timeScale_ * globalScale;
    if (!delayDone_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // Time beyond the delay is passed on: delay 0.5, 0.4 already waited and a step of 0.3
        // leave 0.2 to play.
        dt = delayElapsed_ - delay_;
        delayDone_ = true;
    }
    GotoElapsed(elapsed_ + dt, true);
}

// Value tweens.

namespace {

// Brings a turn into [-180, 180]: 270 becomes -90 and -190 becomes 170.
float ShortestAngle(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

template <class T>
T Shortest(const T& v) {
    return v;
}
template <>
float Shortest<float>(const float& v) {
    return ShortestAngle(v);
}
template <>
Vector3 Shortest<Vector3>(const Vector3& v) {
    return {ShortestAngle(v.x), ShortestAngle(v.y), ShortestAngle(v.z)};
}

template <class T>
T Add(const T& a, const T& b) {
    return a + b;
}
template <class T>
T Sub(const T& a, const T& b) {
    return a - b;
}
template <>
Color Add<Color>(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <>
Color Sub<Color>(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

}  // namespace

template <class T>
Tweener<T>::Tweener(Getter getter, Setter setter, T endValue, float duration, Lerp lerp)
    : getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue), given_(endValue), lerp_(lerp) {
    duration_ = duration > 0 ? duration : 0;
}

// Reads the start value at the first step rather than at creation, so a tween placed after another
// begins where that one left the property.
template <class T>
void Tweener<T>::Startup() {
    if (getter_) start_ = getter_();
    end_ = relative_ ? Add(start_, given_) : given_;
    change_ = Sub(end_, start_);
    // Going from 350 to 10 turns by 20 instead of -340. Only the change is shortened; end_ keeps
    // the given angle.
    if (isRotation_ && rotateMode_ == RotateMode::Fast) change_ = Shortest(change_);
}

template <class T>
void Tweener<T>::SetFraction(float eased) {
    // The function gets the start and the change, not the end, and the fraction may lie outside
    // [0, 1].
    if (setter_) setter_(lerp_(start_, change_, eased));
}

// The member bodies live in this source file, so a value type used elsewhere needs its
// instantiation here to link.
template class Tweener<float>;
template class Tweener<int32_t>;
template class Tweener<Vector2>;
template class Tweener<Vector3>;
template class Tweener<Color>;
