/*
 * Steps a FadeCounter by hand with fixed time steps and checks its value, its running flag and how
 * often its end action fires. Nothing but UpdateFade moves a ramp, so the step counts can be
 * checked exactly.
 */
#include "frame/sound/FadeCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(FadeCounterTest, RampsLinearlyAndEndsOnceAtTheTarget) {
    struct Case {
        float from, to, time;
        float dt;
        int framesToEnd;  // frames until the ramp ends
        float valueAfterOne;
    };
    // In the first row the value falls 1 over 2 seconds, so a 0.5 step moves it 0.25: 0.75 after
    // one step, 0 after four.
    const Case cases[] = {
        {1, 0, 2, 0.5f, 4, 0.75f},   // falling
        {0, 1, 1, 0.25f, 4, 0.25f},  // rising
        {0.5f, 1, 1, 0.25f, 4, 0.625f},
        {1, 1, 1, 0.25f, 1, 1.0f},  // level: reached at the first step
    };
    for (const Case& c : cases) {
        int ended = 0;
        FadeCounter f(c.from, c.to, c.time, [&] { ++ended; });
        EXPECT_TRUE(f.isFadeing);
        EXPECT_FLOAT_EQ(f.fadeValue(), c.from);
        f.UpdateFade(c.dt);
        EXPECT_FLOAT_EQ(f.fadeValue(), c.valueAfterOne) << c.from << "->" << c.to;
        int frames = 1;
        while (f.isFadeing && frames < 100) {
            f.UpdateFade(c.dt);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToEnd) << c.from << "->" << c.to;
        EXPECT_FLOAT_EQ(f.fadeValue(), c.to);
        // One step past the end must not fire the action a second time.
        f.UpdateFade(c.dt);
        EXPECT_EQ(ended, 1);
    }
}

TEST(FadeCounterTest, NoTimeEndsWithinTheConstruction) {
    for (float time : {0.0f, -1.0f}) {
        int ended = 0;
        FadeCounter f(0.3f, 0.8f, time, [&] { ++ended; });
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(f.isFadeing);
        EXPECT_FLOAT_EQ(f.fadeValue(), 0.8f);
    }
}

TEST(FadeCounterTest, ARestartDropsTheOldActionAndAnActionMayStartTheNextRamp) {
    int first = 0, second = 0, third = 0;
    FadeCounter f(0, 1, 1, [&] { ++first; });
    f.UpdateFade(0.5f);
    // The replacement happens halfway through the first ramp, so the first action is lost. The
    // second action calls InitFadeCounter from inside UpdateFade, so the counter has to cope with
    // its stored action being replaced while that action runs.
    f.InitFadeCounter(1, 0, 1, [&] {
        ++second;
        f.InitFadeCounter(0, 1, 1, [&] { ++third; });
    });
    f.UpdateFade(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The ramp the action started runs with its own action.
    EXPECT_TRUE(f.isFadeing);
    f.UpdateFade(1.0f);
    EXPECT_EQ(third, 1);
}

}  // namespace
