#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"

namespace {

class Ticker : public Component {
public:
    std::vector<std::string>* out = nullptr;
    int32_t fixed = 0;

protected:
    void OnUpdate() override { out->push_back("update"); }
    void OnLateUpdate() override { out->push_back("late"); }
    void OnFixedStep() override {
        ++fixed;
        out->push_back("fixed");
    }
};

TEST(FrameLoopTest, PhasesRunInTableOrderWithTheirHandlers) {
    std::vector<std::string> seen;
    Engine engine;
    engine.time().SetFixedDeltaTime(0.1);
    auto* t = SceneObject::Create("t")->AddComponent<Ticker>();
    t->out = &seen;
    for (int p = static_cast<int>(FramePhase::DeferredDestroy); p >= 0; --p) {
        const auto phase = static_cast<FramePhase>(p);
        engine.AddPhaseHandler(phase, FramePhaseName(phase), [&seen, phase] { seen.push_back(FramePhaseName(phase)); });
    }
    engine.Step(0.1);
    const std::vector<std::string> expected = {"Input",      "fixed",          "FixedStep",  "update",    "Update",
                                               "Routines",   "Tweens",         "Timers",     "Animators", "Skeletons",
                                               "Particles",  "late",           "LateUpdate", "Layout",    "Render",
                                               "EndOfFrame", "DeferredDestroy"};
    EXPECT_EQ(seen, expected);
}

TEST(FrameLoopTest, ClockTimesScaleAndFrameCount) {
    Engine engine;
    FrameTime& time = engine.time();
    EXPECT_EQ(time.frameCount(), 0);
    engine.Step(0.25);
    EXPECT_EQ(time.frameCount(), 1);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.25f);
    time.SetTimeScale(0.5f);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(time.time(), 0.375f);
    EXPECT_FLOAT_EQ(time.unscaledTime(), 0.5f);
    EXPECT_FLOAT_EQ(time.realtimeSinceStartup(), 0.5f);  // the manual clock moved with the steps
    // A stall is not replayed into game time.
    time.SetTimeScale(1);
    engine.Step(5.0);
    EXPECT_FLOAT_EQ(time.deltaTime(), time.maximumDeltaTime());
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 5.0f);
    time.SetTimeScale(-3);
    EXPECT_EQ(time.timeScale(), 0);
}

TEST(FrameLoopTest, FixedStepsFollowScaledTime) {
    std::vector<std::string> seen;
    Engine engine;
    auto* t = SceneObject::Create("t")->AddComponent<Ticker>();
    t->out = &seen;
    engine.Step(0.0);  // first frame: first-frame hook; no fixed time yet
    EXPECT_EQ(t->fixed, 0);
    engine.StepFrames(10, 0.05);  // 0.5 s at 50 steps per second
    EXPECT_EQ(t->fixed, 25);
    engine.time().SetTimeScale(0);
    engine.StepFrames(10, 0.05);
    EXPECT_EQ(t->fixed, 25);
}

TEST(FrameLoopTest, HandlersAddedOrRemovedDuringAFrame) {
    Engine engine;
    int a = 0, b = 0;
    PhaseHandlerId idA = 0;
    idA = engine.AddPhaseHandler(FramePhase::Update, "a", [&] {
        ++a;
        engine.RemovePhaseHandler(idA);  // removing itself while running
        engine.AddPhaseHandler(FramePhase::Update, "b", [&] { ++b; });
    });
    engine.Step(0.1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // added during the phase: from the next frame
    engine.Step(0.1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST(FrameLoopTest, RealLoopHonoursTheTargetFrameRate) {
    auto clock = std::make_unique<ManualClock>(100.0);
    ManualClock* c = clock.get();
    Engine engine(std::move(clock));
    engine.time().SetTargetFrameRate(30);
    std::vector<float> deltas;
    engine.AddPhaseHandler(FramePhase::Update, "d", [&] { deltas.push_back(engine.time().unscaledDeltaTime()); });
    engine.Run(4);
    EXPECT_EQ(engine.time().frameCount(), 4);
    ASSERT_EQ(deltas.size(), 4u);
    EXPECT_EQ(deltas[0], 0.0f);
    for (size_t i = 1; i < deltas.size(); ++i) EXPECT_NEAR(deltas[i], 1.0 / 30, 1e-6) << i;
    // Frames took no time, so the loop slept a full 1/30 s after each.
    EXPECT_NEAR(c->Now(), 100.0 + 4.0 / 30, 1e-9);
    EXPECT_NEAR(engine.time().unscaledDeltaTime(), 1.0 / 30, 1e-6);
    // Stepped frames ignore the target rate.
    engine.StepFrames(2, 0.5);
    EXPECT_NEAR(c->Now(), 100.0 + 4.0 / 30 + 1.0, 1e-9);
    // Quit ends the real loop after the current frame.
    engine.AddPhaseHandler(FramePhase::Update, "quit", [&] { engine.RequestQuit(); });
    engine.Run();
    EXPECT_EQ(engine.time().frameCount(), 7);
}

// A clock whose sleeps wake a little late, as a busy machine's do, and whose
// frames take what the test says.
class LateWakingClock final : public Clock {
public:
    double now = 50;
    double late = 0.002;
    double Now() override { return now; }
    void SleepFor(double seconds) override { now += seconds + late; }
};

TEST(FrameLoopTest, RealLoopHoldsTheRateWhenSleepsWakeLateAndAfterASlowFrame) {
    auto clock = std::make_unique<LateWakingClock>();
    LateWakingClock* c = clock.get();
    Engine engine(std::move(clock));
    std::vector<double> starts;
    engine.AddPhaseHandler(FramePhase::Update, "d", [&] {
        starts.push_back(c->now);
        if (starts.size() == 30) c->now += 0.2;  // one frame takes twelve frame times
    });
    engine.Run(60);
    ASSERT_EQ(starts.size(), 60u);
    // Each late wake is made up by the next sleep: frames start on whole
    // 1/60 s, a little late each.
    for (size_t i = 1; i < 30; ++i) EXPECT_NEAR(starts[i] - 50, i / 60.0 + 0.002, 1e-9) << i;
    // After the slow frame the schedule starts afresh from its end: no
    // hurried frames to catch up, and the rate holds again.
    EXPECT_NEAR(starts[30] - starts[29], 0.2, 1e-9);
    for (size_t i = 31; i < 60; ++i) EXPECT_GE(starts[i] - starts[i - 1], 1 / 60.0 - 1e-9) << i;
    EXPECT_NEAR(starts[59] - starts[30], 29 / 60.0 + 0.002, 1e-9);
}

}  // namespace

namespace {

// Fails in the hooks that its flags name, after recording that it ran.
class Thrower : public Component {
public:
    std::vector<std::string>* out = nullptr;
    bool inUpdate = false, inLate = false, inFixed = false;

protected:
    void OnUpdate() override { Run("update", inUpdate); }
    void OnLateUpdate() override { Run("late", inLate); }
    void OnFixedStep() override { Run("fixed", inFixed); }

private:
    void Run(const char* hook, bool fail) {
        out->push_back(std::string("thrower ") + hook);
        if (fail) throw std::out_of_range(std::string("bad ") + hook);
    }
};

}  // namespace

TEST(FrameLoopTest, AnExceptionEscapingAHookIsReportedOnceAndTheFrameGoesOn) {
    std::vector<std::string> seen;
    std::vector<RoutineError> errors;
    Engine engine;
    engine.time().SetFixedDeltaTime(0.1);
    engine.routines().SetErrorHook([&errors](const RoutineError& e) { errors.push_back(e); });
    auto* bad = SceneObject::Create("bad")->AddComponent<Thrower>();
    bad->out = &seen;
    bad->inUpdate = bad->inLate = bad->inFixed = true;
    auto* good = SceneObject::Create("good")->AddComponent<Ticker>();
    good->out = &seen;
    engine.AddPhaseHandler(FramePhase::Render, "drawer", [] { throw std::runtime_error("no target"); });
    engine.AddPhaseHandler(FramePhase::EndOfFrame, "after", [&seen] { seen.push_back("end"); });

    ASSERT_NO_THROW(engine.Step(0.1));
    const std::vector<std::string> expected = {"thrower fixed", "fixed", "thrower update", "update", "thrower late",
                                               "late",          "end"};
    EXPECT_EQ(seen, expected);
    struct Expected {
        const char* source;
        const char* host;
        const char* message;
    };
    const Expected reports[] = {{"fixed step", "bad", "bad fixed"},
                                {"update", "bad", "bad update"},
                                {"late update", "bad", "bad late"},
                                {"drawer", "", "no target"}};
    ASSERT_EQ(errors.size(), std::size(reports));
    for (size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i].source, reports[i].source) << i;
        EXPECT_EQ(errors[i].hostName, reports[i].host) << i;
        EXPECT_EQ(errors[i].message, reports[i].message) << i;
        EXPECT_TRUE(errors[i].exception) << i;
    }
    // Each escape is its own report; the next frame runs the same way.
    ASSERT_NO_THROW(engine.Step(0.1));
    EXPECT_EQ(errors.size(), 2 * std::size(reports));
}
