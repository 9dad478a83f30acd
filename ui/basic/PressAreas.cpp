/*
 * Pointer events and the game clock become three gestures here. The pointer handlers of the two
 * holds only record a down flag and a start time, and OnUpdate compares these with the clock and
 * runs the callback. A swipe needs no clock: it sums drag deltas and decides once, in Done, when
 * the drag ends.
 */
#include "ui/basic/PressAreas.h"

#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/frame/Engine.h"
#include "frame/core/FrameServices.h"

namespace {
float GameTime() { return Engine::currentTime().time(); }
float FrameDelta() { return Engine::currentTime().deltaTime(); }
}  // namespace

void LongPressContents::OnPointerDown(PointerEventData&) {
    if (!enabled()) return;
    isPointerDown = true;
    isPointerPress = false;
    isPointerDownTime = GameTime();
}

void LongPressContents::OnPointerUp(PointerEventData&) {
    if (!enabled()) return;
    isPointerDown = false;
    isPointerPress = false;
}

// OnPointerUp is ignored while disabled, so the hold has to be dropped here; otherwise it would
// still count as down after enabling.
void LongPressContents::OnDisabled() {
    ContentsBehaviour::OnDisabled();
    isPointerDown = false;
    isPointerPress = false;
}

void LongPressContents::Fire() {
    // The copy keeps the function alive if it replaces `callback` while running.
    if (auto cb = callback) cb();
    if (seId != DEFINE_APP::SE_ID::NONE) FrameServices::Get().audio->PlaySe(seId);
}

// With the defaults, a press first seen at 0.52 s fires and carries 0.02 into `duration`. Frames
// of 0.03 then give 0.05, 0.08 and 0.11; the last passes 0.1, fires and leaves 0.11 + 0.03 - 0.1 =
// 0.04.
void LongPressContents::OnUpdate() {
    if (!isPointerDown) return;
    if (!isPointerPress) {
        const float elapsed = GameTime() - isPointerDownTime;
        if (elapsed > longTapDuration) {
            isPointerPress = true;
            duration = elapsed - longTapDuration;
            Fire();
        }
        return;
    }
    const float dt = FrameDelta();
    duration += dt;
    if (duration > intervalTime) {
        // The frame time counts a second time here, so later repeats come
        // about one frame sooner than the interval alone would give.
        duration = duration + dt - intervalTime;
        Fire();
    }
}

void LongTapContents::OnPointerDown(PointerEventData&) {
    if (!enabled()) return;
    isPointerDown = true;
    isPointerDownTime = GameTime();
}

void LongTapContents::OnPointerUp(PointerEventData&) {
    if (!enabled()) return;
    isPointerDown = false;
}

void LongTapContents::OnUpdate() {
    if (isPointerDown && GameTime() - isPointerDownTime > longTapDuration) {
        // Cleared before the callback, so one press fires once.
        isPointerDown = false;
        if (auto cb = callback) cb();
    }
}

void SwipeContents::OnBeginDrag(PointerEventData& e) { dragDelta = e.delta; }

void SwipeContents::OnDrag(PointerEventData& e) { dragDelta = dragDelta + e.delta; }

void SwipeContents::OnEndDrag(PointerEventData& e) {
    if (!enabled()) return;
    dragDelta = dragDelta + e.delta;
    Done();
}

// Does nothing until both actions are set. At threshold 60, a horizontal drag of 75 runs
// prevAction, -75 runs nextAction and 59 runs neither. The vertical sign is reversed: -75 runs
// prevAction.
void SwipeContents::Done() {
    if (!prevAction || !nextAction) return;
    const float v = direction == DIRECTION::Horizontal ? dragDelta.x : dragDelta.y;
    if (std::fabs(v) < threshold) return;
    auto run = [](const std::function<void()>& f) {
        if (auto c = f) c();
    };
    if (direction == DIRECTION::Horizontal) run(v > 0 ? prevAction : nextAction);
    else run(v < 0 ? prevAction : nextAction);
}

const FieldTable& LongPressContents::Fields() {
    using C = LongPressContents;
    static const FieldTable table = FieldTableOf<C>("LongPressContents")
                                        .Add("longTapDuration", &C::longTapDuration)
                                        .Add("intervalTime", &C::intervalTime)
                                        .Add("seId", &C::seId);
    return table;
}

const FieldTable& LongTapContents::Fields() {
    static const FieldTable table =
        FieldTableOf<LongTapContents>("LongTapContents").Add("longTapDuration", &LongTapContents::longTapDuration);
    return table;
}

const FieldTable& SwipeContents::Fields() {
    static const FieldTable table = FieldTableOf<SwipeContents>("SwipeContents")
                                        .Add("direction", &SwipeContents::direction)
                                        .Add("threshold", &SwipeContents::threshold);
    return table;
}
