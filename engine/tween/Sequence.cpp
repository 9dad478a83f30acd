/*
 * Lays tweens and calls out on one timeline and moves that timeline forwards or backwards. The
 * adding methods record start and end times through Place or directly, in call order rather than
 * sorted by time. Once playing, Tween::GotoElapsed reaches Apply, which eases the position, runs
 * the calls passed and drives each affected child through its own GotoElapsed. A call may kill,
 * complete or restart the sequence, so Apply checks after each one and gives up if a newer move
 * has taken over.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "base/AppDebug.h"

// Without this the default ease would bend the whole timeline, and children would not run at their
// own speed.
Sequence::Sequence() { SetEase(Ease::Linear); }

// A null tween is valid here: intervals and calls use it to check the sequence alone. begun_ is
// set by the first Advance, so a sequence still waiting out its delay already refuses items.
bool Sequence::CanAdd(const TweenPtr& tween, const char* op) const {
    const char* why = nullptr;
    if (killed_) why = "the sequence was killed";
    else if (begun_ || started_) why = "the sequence has started";
    else if (tween && tween.get() == this) why = "a sequence cannot hold itself";
    else if (tween && tween->parent_) why = "the tween is already in a sequence";
    else if (tween && (tween->begun_ || tween->started_ || tween->killed_)) why = "the tween has already started";
    if (why == nullptr) return true;
    AppDebug::LogWarning(std::string("Sequence ") + op + " refused: " + why, AppDebug::LogType::Develop);
    return false;
}

// Moves the tween's delay into the item's start and marks it done, so it is not waited for twice.
// Appending a tween with delay 0.5 and duration 1 to a sequence of length 2 gives start 2.5 and
// end 3.5.
void Sequence::Place(float at, const TweenPtr& tween) {
    Item item;
    item.start = at + tween->delay_;
    float full = tween->fullDuration();
    if (!std::isfinite(full)) full = tween->duration_;
    item.end = item.start + full;
    item.tween = tween;
    // A raw back pointer; from here Advance, Play, Pause, Complete and Restart on the child return
    // early, and only the sequence moves it.
    tween->parent_ = this;
    tween->delayDone_ = true;
    lastInsertion_ = item.start;
    duration_ = std::max(duration_, item.end);
    items_.push_back(std::move(item));
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    if (tween && CanAdd(tween, "Append")) Place(duration_, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    if (tween && CanAdd(tween, "Join")) Place(lastInsertion_, tween);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenPtr& tween) {
    if (tween && CanAdd(tween, "Insert")) Place(std::max(0.0f, atTime), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!CanAdd(nullptr, "AppendInterval")) return *this;
    // With length 2, a pause of 1 makes the next Append land at 3 but the next Join at 2.
    lastInsertion_ = duration_;
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!CanAdd(nullptr, "PrependInterval")) return *this;
    float t = std::max(0.0f, seconds);
    for (Item& item : items_) {
        item.start += t;
        item.end += t;
    }
    duration_ += t;
    // The insertion point moves too, so a following Join still lines up with the item added last.
    lastInsertion_ += t;
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback cb) {
    if (!CanAdd(nullptr, "AppendCallback")) return *this;
    Item item;
    item.start = item.end = duration_;
    item.callback = std::move(cb);
    lastInsertion_ = duration_;
    items_.push_back(std::move(item));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, TweenCallback cb) {
    if (!CanAdd(nullptr, "InsertCallback")) return *this;
    Item item;
    item.start = item.end = std::max(0.0f, atTime);
    item.callback = std::move(cb);
    lastInsertion_ = item.start;
    duration_ = std::max(duration_, item.start);
    items_.push_back(std::move(item));
    return *this;
}

// `from` is not used: timeline_ holds the eased position last shown, while `to` is not yet eased.
// Returns false when a call or child step made this move obsolete, which stops GotoElapsed as
// well.
bool Sequence::Apply(float /*from*/, float to, bool fire) {
    float d = duration_;
    float et = d > 0 ? EasedFraction(to) * d : 0;
    float ef = timeline_;
    uint32_t gen = generation_;
    auto stopped = [&] {
        if (killed_ || generation_ != gen) return true;
        for (Sequence* p = parent_; p; p = p->parent_)
            if (p->killed_) return true;
        return false;
    };
    if (et >= ef) {
        // Calls placed exactly at the position already shown: those before
        // doneAt_ ran then; the rest (other calls at the same moment) run now.
        const size_t doneAtEf = fresh_ ? 0 : doneAt_;
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (item.callback || !item.tween) {
                // fresh_ lets a call at time 0 run on the first step, when 0 > 0 would miss it. If
                // the first of two calls at 1.0 completes the sequence, the inner move starts with
                // doneAt_ = 1 and runs only the second.
                bool reached = item.start > ef || (item.start == ef && i >= doneAtEf);
                if (reached && item.start <= et && fire && item.callback) {
                    // Shown up to here: a call that moves this sequence
                    // (Complete, Restart) goes on from the call, not before it.
                    timeline_ = item.start;
                    doneAt_ = i + 1;
                    fresh_ = false;
                    Invoke(item.callback);
                    if (stopped()) return false;
                }
                continue;
            }
            Tween* child = item.tween.get();
            if (child->killed_ || item.start > et || child->atEnd_) continue;
            if (child->LinkLost()) {
                child->Kill();
                continue;
            }
            // Past the item's end it gets its whole length: et - start can
            // fall a rounding step short of it, and the child would never end.
            float full = child->fullDuration();
            child->GotoElapsed(et >= item.end ? full : std::min(et - item.start, full), fire);
            if (stopped()) return false;
        }
    } else {
        // Reverse order, so that when several items drive the same property the earliest one
        // writes last.
        for (size_t n = items_.size(); n-- > 0;) {
            Item& item = items_[n];
            if (item.callback || !item.tween) {
                if (item.start >= et && item.start < ef && fire && item.callback) {
                    timeline_ = item.start;
                    Invoke(item.callback);
                    if (stopped()) return false;
                }
                continue;
            }
            Tween* child = item.tween.get();
            if (child->killed_ || !child->started_) continue;
            // GotoElapsed always finishes a tween of no length, so it cannot undo one; only Rewind
            // restores its start value.
            if (child->duration_ <= 0) {
                if (et < item.start && child->atEnd_) child->Rewind();
                continue;
            }
            float local = std::clamp(et - item.start, 0.0f, child->fullDuration());
            if (local >= child->elapsed_) continue;
            child->GotoElapsed(local, fire);
            if (stopped()) return false;
        }
    }
    timeline_ = et;
    // Calls at or before et now count as run, even those skipped because fire was false.
    doneAt_ = items_.size();
    fresh_ = false;
    return true;
}

// Restores start values last item first and fires no calls. Setting fresh_ lets calls at time 0
// run again in the next loop.
void Sequence::RewindChildren() {
    for (size_t n = items_.size(); n-- > 0;) {
        Tween* child = items_[n].tween.get();
        if (child && !child->killed_) child->Rewind();
    }
    timeline_ = 0;
    doneAt_ = 0;
    fresh_ = true;
}

void Sequence::LoopRestart() { RewindChildren(); }
void Sequence::RewindShown() { RewindChildren(); }

// Children are killed without completing, so their values stay where they are; each runs its own
// kill action.
void Sequence::KillChildren() {
    for (Item& item : items_)
        if (item.tween && !item.tween->killed_) item.tween->Kill();
}
