#pragma once
// What the room's input-module tests share: a press at the middle of the
// 1200 x 750 screen that has moved 30 units to the right, and frames on the
// engine's own clock. Mixed into a fixture next to its room base.

#include "engine/frame/Engine.h"
#include "engine/input/EventSystem.h"

namespace roomtest {

class TouchSteps {
protected:
    explicit TouchSteps(double frameSeconds) : frameSeconds_(frameSeconds) {}

    static PointerEventData Event(int clicks = 1) {
        PointerEventData e;
        e.clickCount = clicks;
        e.position = {600, 375};
        e.delta = {30, 0};
        return e;
    }
    void Frames(int n) { engine.StepFrames(n, frameSeconds_); }

    Engine engine;

private:
    double frameSeconds_;
};

}  // namespace roomtest
