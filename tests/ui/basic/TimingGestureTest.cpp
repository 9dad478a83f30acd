/*
 * Checks named timers, counted callbacks, swipe directions and gesture thresholds without an
 * engine or fixture. The timer tests replace the static clock with one they set by hand, so
 * elapsed times are exact. The callback test shares one list of active managers, which a manager
 * leaves once its count has run out.
 */
#include <gtest/gtest.h>

#include "ui/basic/GestureCusom.h"
#include "ui/basic/TimeMeasurement.h"

namespace {
// Keeps the replaced clock in place for its own lifetime. The installed function holds this
// object's address, so the destructor must take it out again.
struct FakeClock {
    FakeClock() {
        TimeMeasurement::SetClock([this] { return now; });
    }
    ~FakeClock() { TimeMeasurement::SetClock({}); }
    float now = 10;
};
}  // namespace

TEST(TimeMeasurementTest, TimersStartOnFirstUseAndRestartAfterReset) {
    FakeClock clock;
    TimeMeasurement t;
    // The first check starts the timer at 10 and returns 0; at 12.5 the same name gives 2.5, while
    // "b" only starts then.
    EXPECT_FLOAT_EQ(t.CheckTime("a"), 0);
    clock.now = 12.5f;
    EXPECT_FLOAT_EQ(t.CheckTime("a"), 2.5f);
    EXPECT_FLOAT_EQ(t.CheckTime("b"), 0);
    t.Reset("a");
    // Resetting a name that was never started must do no harm.
    t.Reset("missing");
    EXPECT_FLOAT_EQ(t.CheckTime("a"), 0);
}

TEST(TimeMeasurementTest, LapsRecordTimeSinceStartAndSincePreviousLap) {
    FakeClock clock;
    TimeMeasurement t;
    t.CheckTime("k");
    clock.now = 11.5f;
    t.Log("k", "first");
    clock.now = 12.0f;
    t.Log("k", "second");
    const auto& timer = t.timerList.at("k");
    ASSERT_EQ(timer.timerLogList.size(), 2u);
    EXPECT_EQ(timer.timerLogList[0].ToString(), "[TimerLog]1.50000:1.50000:first\n");
    // Total, then time since the previous lap: 12.0 - 10 = 2.0 and 12.0 - 11.5 = 0.5.
    EXPECT_EQ(timer.timerLogList[1].ToString(), "[TimerLog]2.00000:0.50000:second\n");
    // The timer prints its latest lap first, then the full list in order.
    EXPECT_EQ(timer.ToString(),
              "[Timer]k===[TimerLog]2.00000:0.50000:second\n\n\n"
              "[TimerLog]1.50000:1.50000:first\n[TimerLog]2.00000:0.50000:second\n");
    EXPECT_FLOAT_EQ(TimeMeasurement::Timer::TimerLog("t", 3.0f, 1.0f).beforeDiff, 2.0f);
}

TEST(CallbackManagerTest, SingleAndGroupManagersEndAtZero) {
    CallbackManager::ActiveList active;
    int runs = 0;
    CallbackManager single(&active, false);
    CallbackManager group(&active, true);
    single.SetAllCallback([&](const std::any&) { ++runs; }, {});
    group.SetAllCallback([&](const std::any& p) { runs += std::any_cast<int>(p); }, 100);
    EXPECT_EQ(active.size(), 2u);

    // One decrement ends the single manager although nothing was incremented.
    single.Decrement();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(active, (CallbackManager::ActiveList{&group}));

    for (int i = 0; i < 3; ++i) group.IncrementEffect("fx");
    // Counts as one decrement of the group; the two calls after it carry no manager and change
    // nothing. The three increments therefore need two more decrements, and the last adds the
    // payload: 1 + 100 = 101.
    CallbackManager::EffectEnd(std::any(&group));
    CallbackManager::EffectEnd(std::any(std::string("not a manager")));
    CallbackManager::EffectEnd(std::any());
    group.Decrement();
    EXPECT_EQ(runs, 1);
    group.Decrement();
    EXPECT_EQ(runs, 101);
    EXPECT_TRUE(active.empty());

    group.Decrement();  // below zero never runs it
    EXPECT_EQ(runs, 101);
    group.KickCallback();  // runs regardless of the count
    EXPECT_EQ(runs, 201);
}

// Equal distances count as horizontal, so -3, 3 is LEFT and a zero move falls to RIGHT. Positive y
// is up.
TEST(GestureCusomTest, DirectionTable) {
    using D = GestureCusom::DIRECTION;
    const std::pair<Vector2, D> cases[] = {
        {{-3, 3}, D::LEFT}, {{3, -3}, D::RIGHT}, {{0, 0}, D::RIGHT}, {{1, -2}, D::DOWN},
        {{1, 2}, D::UP},    {{-5, 1}, D::LEFT},  {{0, 0.1f}, D::UP},
    };
    for (const auto& [delta, want] : cases)
        EXPECT_EQ(GestureCusom::GetDirection(delta), want) << delta.x << "," << delta.y;
}

TEST(GestureCusomTest, ThresholdsScaleWithPixelsPerUnit) {
    GestureCusom g;
    g.Setting(2.0f);
    EXPECT_EQ(g.applied.dragMinDistance, 30);
    EXPECT_FLOAT_EQ(g.applied.maxFingerGroupDist, 400);
    EXPECT_FLOAT_EQ(g.applied.multiTapPosSpacing, 40);
    g.Setting(1.5f);
    // 30 at scale 2 means a base of 15, and 15 x 1.5 = 22.5 loses its half; the swipe limit below
    // keeps its fraction.
    EXPECT_EQ(g.applied.dragMinDistance, 22);  // truncated
    EXPECT_FLOAT_EQ(g.applied.swipeMaxDirectionChange, 52.5f);
}
