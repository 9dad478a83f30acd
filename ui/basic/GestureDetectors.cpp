/*
 * Turns each frame's touches into global gesture events. OnUpdate brings the input up to the
 * current frame, then the subclass's Detect reads the touch list and raises events through the
 * accessors in GestureEvents. The drag, tap, swipe and two-finger detectors carry state between
 * frames, since their gestures span several touch updates, and clear it in OnDisabled without
 * raising an end event. They share no state with one another, so one stroke can be reported both
 * as a drag and as a swipe.
 */
#include "ui/basic/GestureDetectors.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/frame/Engine.h"
#include "engine/input/Input.h"

namespace {
float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
bool IsEnd(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }
// Tap durations and intervals are measured on unscaled time.
float Now() { return Engine::currentTime().unscaledTime(); }
}  // namespace

// The function-local static gives one event object per name, created on the first call, so a
// listener can register before a detector has run.
#define GESTURE_EVENT(Name, Arg) \
    UIEvent<Arg>& GestureEvents::Name() { \
        static UIEvent<Arg> e; \
        return e; \
    }
GESTURE_EVENT(TouchStart, const GestureTouchInfo&)
GESTURE_EVENT(TouchEnd, const GestureTouchInfo&)
GESTURE_EVENT(ShortTap, Vector2)
GESTURE_EVENT(Tap, const GestureTapInfo&)
GESTURE_EVENT(DragStart, const GestureDragInfo&)
GESTURE_EVENT(Dragging, const GestureDragInfo&)
GESTURE_EVENT(DragEnd, const GestureDragInfo&)
GESTURE_EVENT(Swipe, const GestureSwipeInfo&)
GESTURE_EVENT(TwoFingerStart, const GestureTwoFingerInfo&)
GESTURE_EVENT(TwoFinger, const GestureTwoFingerInfo&)
GESTURE_EVENT(TwoFingerEnd, const GestureTwoFingerInfo&)
#undef GESTURE_EVENT

bool GestureTouches::Find(int32_t fingerId, Vector2& position) {
    // The position is written only on a match; on false the caller's variable keeps its old value.
    for (const Touch& t : Input::instance().touches())
        if (t.fingerId == fingerId) {
            position = t.position;
            return true;
        }
    return false;
}

void GestureDetector::OnUpdate() {
    // Without a current engine the input is not advanced, but Detect still runs on the touches it
    // holds.
    if (Engine* e = Engine::current())
        Input::instance().BeginFrame(e->time().frameCount(), e->time().unscaledDeltaTime());
    Detect();
}

// ---- basic touches ----

void BasicGestureDetector::Detect() {
    // Copied: a listener may change what the input holds (tests inject).
    const std::vector<Touch> touches = Input::instance().touches();
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) GestureEvents::TouchStart().Invoke({t.fingerId, t.position});
        // A cancelled touch raises TouchEnd as well, so listeners that pair starts with ends are
        // not left waiting.
        if (IsEnd(t.phase)) GestureEvents::TouchEnd().Invoke({t.fingerId, t.position});
    }
}

// ---- drags ----

void DragGestureDetector::Detect() {
    const std::vector<Touch> touches = Input::instance().touches();
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            // A finger that went down again without lifting starts over; a
            // drag it had running ends where it was.
            auto old = fingers_.find(t.fingerId);
            if (old != fingers_.end() && old->second.dragging)
                GestureEvents::DragEnd().Invoke({t.fingerId, old->second.last, {0, 0}});
            // Start and last begin at the same point; last stays there until the drag starts,
            // while start remains the origin for the distance test.
            fingers_[t.fingerId] = Finger{t.position, t.position, false};
            continue;
        }
        auto it = fingers_.find(t.fingerId);
        if (it == fingers_.end()) continue;  // went down before the detector ran
        Finger& f = it->second;
        const Vector2 move = t.position - f.last;
        if (!f.dragging) {
            const Vector2 whole = t.position - f.start;
            const float dist = Length(whole);
            // The dist > 0 test keeps a threshold of 0 from starting a drag on a finger that has
            // not moved. With the default of 15, a move of (9, 12) from the start has length 15
            // and just starts the drag, with (9, 12) as its movement.
            if (dist > 0 && dist >= static_cast<float>(minDragDistance)) {
                f.dragging = true;
                f.last = t.position;
                GestureEvents::DragStart().Invoke({t.fingerId, t.position, whole});
            }
        } else if (move.x != 0 || move.y != 0) {
            // Movement is counted from the last reported point, so the deltas of DragStart and the
            // Dragging events add up to the whole way travelled. A still finger raises nothing.
            f.last = t.position;
            GestureEvents::Dragging().Invoke({t.fingerId, t.position, move});
        }
        if (IsEnd(t.phase)) {
            // Runs after the movement step, so a finger that moves and lifts in one update reports
            // that movement before DragEnd. The values are copied out because erase destroys the
            // Finger that f refers to.
            const bool wasDragging = f.dragging;
            const Vector2 last = f.last;
            fingers_.erase(it);
            if (wasDragging) GestureEvents::DragEnd().Invoke({t.fingerId, last, {0, 0}});
        }
    }
}

void DragGestureDetector::OnDisabled() {
    // Forgets running drags, so a finger still down after re-enabling is ignored until it goes
    // down again.
    fingers_.clear();
    GestureDetector::OnDisabled();
}

// ---- taps ----

void TapGestureDetector::Detect() {
    const float now = Now();
    const std::vector<Touch> touches = Input::instance().touches();
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            // Joins an open group that started lately and has a finger near,
            // else opens one.
            Group* join = nullptr;
            // Distance is measured to where the members went down, and one near member is enough.
            // With the defaults, a second finger landing 0.1 s later and 150 pixels away joins;
            // one landing 0.3 s later opens its own group. If several groups qualify, the latest
            // opened wins.
            for (Group& g : groups_) {
                if (now - g.startTime > groupJoinTime) continue;
                for (const Member& m : g.members)
                    if (Length(m.down - t.position) <= maxFingerGroupDist) join = &g;
            }
            if (!join) {
                groups_.push_back(Group{});
                join = &groups_.back();
                join->startTime = now;
            }
            join->members.push_back({t.fingerId, t.position, false});
            continue;
        }
        for (size_t gi = 0; gi < groups_.size(); ++gi) {
            Group& g = groups_[gi];
            // Members already lifted are skipped, because a finger id can come back for a new
            // touch while its old entry is still in the group.
            auto it = std::find_if(g.members.begin(), g.members.end(),
                                   [&](const Member& m) { return !m.up && m.fingerId == t.fingerId; });
            if (it == g.members.end()) continue;
            // One finger that moves too far or is cancelled spoils the tap for the whole group.
            // The group stays in the list until its other fingers lift, so that their touches
            // still find it.
            if (Length(t.position - it->down) > maxMoveDistance || t.phase == TouchPhase::Cancelled) g.valid = false;
            if (IsEnd(t.phase)) {
                it->up = true;
                if (std::all_of(g.members.begin(), g.members.end(), [](const Member& m) { return m.up; })) {
                    // The group is copied and removed before Finish raises events, so a listener
                    // that disables the detector clears only the list. The erase leaves g and it
                    // dangling, which is why the loop is left right after.
                    Group done = g;
                    groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(gi));
                    Finish(done, now);
                }
            }
            break;
        }
    }
}

// Decides whether a group whose fingers have all lifted is a tap. The time runs from the first
// finger down to the last one up: a group started at 2.0 s and ended at 2.4 s passes the default
// limit of 0.5 s.
void TapGestureDetector::Finish(Group& g, float now) {
    if (!g.valid || now - g.startTime > maxTapDuration || g.members.empty()) return;
    Vector2 centre;
    for (const Member& m : g.members) centre = centre + m.down;
    const int32_t count = static_cast<int32_t>(g.members.size());
    centre = centre * (1.0f / static_cast<float>(count));
    GestureTapInfo tap{centre, count, 1};
    // The interval runs from the end of one tap to the end of the next. With the defaults,
    // one-finger taps ending at 1.0 s and 1.25 s, 10 pixels apart, give tapCount 2; a different
    // finger count starts again at 1.
    if (last_.any && last_.fingerCount == count && now - last_.time <= multiTapInterval &&
        Length(centre - last_.position) <= multiTapPosSpacing)
        tap.tapCount = last_.tapCount + 1;
    // Stored before the events are raised, so a listener that disables the detector has its reset
    // of last_ kept.
    last_ = {centre, now, count, tap.tapCount, true};
    GestureEvents::Tap().Invoke(tap);
    if (tap.fingerCount == 1) GestureEvents::ShortTap().Invoke(tap.position);
}

void TapGestureDetector::OnDisabled() {
    groups_.clear();
    last_ = {};
    GestureDetector::OnDisabled();
}

// ---- swipes ----

void SwipeGestureDetector::Detect() {
    const std::vector<Touch> touches = Input::instance().touches();
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            // A new touch replaces a path left over from an earlier one with the same id.
            paths_[t.fingerId] = {t.position};
            continue;
        }
        auto it = paths_.find(t.fingerId);
        if (it == paths_.end()) continue;
        it->second.push_back(t.position);
        if (!IsEnd(t.phase)) continue;
        // Moved out first because erase destroys the map entry; a cancelled touch is dropped only
        // after that, so its path does not linger.
        const std::vector<Vector2> path = std::move(it->second);
        paths_.erase(it);
        if (t.phase == TouchPhase::Cancelled) continue;
        const Vector2 start = path.front(), end = path.back();
        const Vector2 whole = end - start;
        const float dist = Length(whole);
        // A zero length is rejected even when minDistance is 0, as the next step divides by it.
        if (dist <= 0 || dist < minDistance) continue;
        const Vector2 dir = whole * (1.0f / dist);
        // How far the stroke strayed sideways from the straight line, and
        // whether it ever ran backwards.
        float stray = 0;
        // The cross product with the unit direction gives the sideways distance, and the negated
        // dot product the distance behind the start. For a stroke from (0, 0) to (100, 0), the
        // point (50, 20) strays 20 and the point (-10, 0) strays 10; both are within the default
        // 35.
        for (const Vector2& p : path) {
            const Vector2 r = p - start;
            stray = std::max(stray, std::fabs(r.x * dir.y - r.y * dir.x));
            stray = std::max(stray, -(r.x * dir.x + r.y * dir.y));
        }
        if (stray > maxDirectionChange) continue;
        GestureEvents::Swipe().Invoke({t.fingerId, start, end, dir, dist});
    }
}

void SwipeGestureDetector::OnDisabled() {
    paths_.clear();
    GestureDetector::OnDisabled();
}

// ---- two fingers ----

void TwoFingerGestureDetector::Detect() {
    const std::vector<Touch>& touches = Input::instance().touches();
    std::vector<const Touch*> down;
    for (const Touch& t : touches)
        if (!IsEnd(t.phase)) down.push_back(&t);
    auto info = [](const Touch& a, const Touch& b) {
        GestureTwoFingerInfo i;
        i.center = (a.position + b.position) * 0.5f;
        i.distance = Length(a.position - b.position);
        return i;
    };
    const bool pair = down.size() == 2;
    // Any change of the pair, including its order in the touch list, ends the gesture. If two
    // fingers are still down, the code below starts a new one in the same call.
    if (active_ && (!pair || down[0]->fingerId != a_ || down[1]->fingerId != b_)) {
        active_ = false;
        // The end event repeats the last reported centre and distance with zero deltas, since a
        // lifted finger may no longer have a position.
        GestureTwoFingerInfo end = last_;
        end.deltaCenter = {0, 0};
        end.deltaDistance = 0;
        GestureEvents::TwoFingerEnd().Invoke(end);
    }
    if (!pair) return;
    GestureTwoFingerInfo now = info(*down[0], *down[1]);
    if (!active_) {
        active_ = true;
        a_ = down[0]->fingerId;
        b_ = down[1]->fingerId;
        last_ = now;
        GestureEvents::TwoFingerStart().Invoke(now);
        return;
    }
    // Deltas are taken from the last reported state: fingers spreading from 100 to 120 pixels
    // apart give a deltaDistance of 20. If nothing changed, no event is raised.
    now.deltaCenter = now.center - last_.center;
    now.deltaDistance = now.distance - last_.distance;
    if (now.deltaCenter.x == 0 && now.deltaCenter.y == 0 && now.deltaDistance == 0) return;
    last_ = now;
    GestureEvents::TwoFinger().Invoke(now);
}

void TwoFingerGestureDetector::OnDisabled() {
    active_ = false;
    GestureDetector::OnDisabled();
}

// ---- field tables: the thresholds; what the fingers are doing is not a field ----

const FieldTable& BasicGestureDetector::Fields() {
    // Built on the first call and returned by reference from then on. This detector has no
    // thresholds, so no field is added.
    static const FieldTable table = FieldTableOf<BasicGestureDetector>("BasicGestureDetector");
    return table;
}

const FieldTable& DragGestureDetector::Fields() {
    static const FieldTable table = FieldTableOf<DragGestureDetector>("DragGestureDetector")
                                        .Add("minDragDistance", &DragGestureDetector::minDragDistance);
    return table;
}

const FieldTable& TapGestureDetector::Fields() {
    using C = TapGestureDetector;
    static const FieldTable table = FieldTableOf<C>("TapGestureDetector")
                                        .Add("multiTapPosSpacing", &C::multiTapPosSpacing)
                                        .Add("maxFingerGroupDist", &C::maxFingerGroupDist)
                                        .Add("maxMoveDistance", &C::maxMoveDistance)
                                        .Add("maxTapDuration", &C::maxTapDuration)
                                        .Add("multiTapInterval", &C::multiTapInterval)
                                        .Add("groupJoinTime", &C::groupJoinTime);
    return table;
}

const FieldTable& SwipeGestureDetector::Fields() {
    using C = SwipeGestureDetector;
    static const FieldTable table = FieldTableOf<C>("SwipeGestureDetector")
                                        .Add("minDistance", &C::minDistance)
                                        .Add("maxDirectionChange", &C::maxDirectionChange);
    return table;
}

const FieldTable& TwoFingerGestureDetector::Fields() {
    static const FieldTable table = FieldTableOf<TwoFingerGestureDetector>("TwoFingerGestureDetector");
    return table;
}
