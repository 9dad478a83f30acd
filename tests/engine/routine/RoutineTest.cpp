#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

struct Trace {
    std::vector<std::string> lines;
    std::string Joined() const {
        std::string out;
        for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
};

// Counts how many of its kind are alive: frames destroyed while suspended
// must run their locals' destructors.
struct Guard {
    static inline int alive = 0;
    Guard() { ++alive; }
    Guard(const Guard&) = delete;
    ~Guard() { --alive; }
};

class Host : public Component {
public:
    Trace* trace = nullptr;
    bool flag = false;
    int32_t steps = 0;

    void Mark(const std::string& s) { trace->lines.push_back(s); }

    Routine Ticker(std::string tag, int32_t frames) {
        for (int32_t i = 0; i < frames; ++i) {
            Mark(tag + std::to_string(i));
            co_await NextFrame{};
        }
        Mark(tag + "end");
    }
    Routine Waits() {
        Mark("start");
        co_await WaitFrames{3};
        Mark("frames");
        co_await WaitSeconds{1.0};
        Mark("seconds");
        co_await WaitRealSeconds{0.5};
        Mark("real");
        auto ready = [this] { return flag; };
        co_await WaitUntil(ready);
        Mark("until");
        auto holding = [this] { return flag; };
        co_await WaitWhile(holding);
        Mark("while");
        co_await WaitEndOfFrame{};
        Mark("eof");
    }
    Routine Guarded() {
        Guard g;
        Mark("guarded");
        co_await WaitSeconds{100};
        Mark("never");
    }
    Routine DestroySelf() {
        Mark("before");
        object()->Destroy();
        Mark("after");  // runs on up to the next wait
        co_await NextFrame{};
        Mark("never");
    }
    Routine StopAllFromInside() {
        Mark("a");
        StopAllRoutines();
        co_await NextFrame{};
        Mark("never");
    }
    Routine Throws(bool beforeFirstWait) {
        Mark("t0");
        if (beforeFirstWait) throw std::runtime_error("boom early");
        co_await NextFrame{};
        Mark("t1");
        throw std::runtime_error("boom late");
    }
    Routine Child(std::string tag, bool wait) {
        Mark(tag + "<");
        if (wait) co_await NextFrame{};
        Mark(tag + ">");
    }
    Routine Parent() {
        Mark("p<");
        Routine c1 = Child("c1", false);
        co_await std::move(c1);
        Routine c2 = Child("c2", true);
        co_await std::move(c2);
        Mark("p>");
    }
    Routine ThrowingChild() {
        Mark("tc");
        co_await NextFrame{};
        throw std::logic_error("child failed");
    }
    Routine ParentOfThrower() {
        Routine c = ThrowingChild();
        co_await std::move(c);
        Mark("parent-after");  // never: the whole routine stops
    }
    Routine AwaitOther(RoutineId other) {
        Mark("wait-other");
        co_await other;
        Mark("other-ended");
    }
    Routine ZeroWait() {
        Mark("z0");
        co_await WaitSeconds{0};  // already over at the next look
        Mark("z1");
    }
    Routine DestroyOther(SceneObject* other) {
        co_await NextFrame{};
        Mark("kill");
        other->Destroy();
    }
    Routine Starter() {
        Mark("s0");
        co_await NextFrame{};
        StartRoutine(ZeroWait());  // started during the pass
        Mark("s1");
    }
    // A frame of a nested routine: records how deep the stack is.
    static inline uintptr_t lowest = UINTPTR_MAX, highest = 0;
    Routine Instant() {
        volatile char probe = 0;
        const auto at = reinterpret_cast<uintptr_t>(&probe);
        if (at < lowest) lowest = at;
        if (at > highest) highest = at;
        ++steps;
        co_return;
    }
    Routine ManyInstant(int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            Routine r = Instant();
            co_await std::move(r);
        }
        Mark("many-done");
    }
    // Story-runner shape: each command is stepped once at once; when it has
    // not ended, its first wait is dropped and the runner waits for its end.
    Routine Command(std::string tag, int32_t frames) {
        Mark(tag);
        for (int32_t i = 0; i < frames; ++i) co_await WaitSeconds{10};  // first wait skipped
        Mark(tag + "!");
    }
    Routine Runner() {
        const char* names[] = {"a", "b", "c"};
        const int32_t lengths[] = {0, 0, 1};
        for (int i = 0; i < 3; ++i) {
            RoutineId id = StartRoutine(Command(names[i], lengths[i]));
            RoutineScheduler& s = object()->engine()->routines();
            if (!s.IsDone(id)) {
                s.SkipWait(id);
                co_await id;
            }
        }
        Mark("story-end");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Trace trace;
    Engine engine;
    Host* host = nullptr;
    void SetUp() override {
        SceneObject* o = SceneObject::Create("host");
        host = o->AddComponent<Host>();
        host->trace = &trace;
    }
    void Frame(double dt = 0.1) { engine.Step(dt); }
    RoutineScheduler& S() { return engine.routines(); }
};

TEST_F(RoutineTest, StartRunsToFirstWaitAndResumesInStartOrder) {
    host->StartRoutine(host->Ticker("a", 2));
    host->StartRoutine(host->Ticker("b", 2));
    EXPECT_EQ(trace.Joined(), "a0 b0");
    Frame();
    EXPECT_EQ(trace.Joined(), "a0 b0 a1 b1");
    Frame();
    EXPECT_EQ(trace.Joined(), "a0 b0 a1 b1 aend bend");
    EXPECT_EQ(S().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutineStartedDuringAPassFirstResumesInTheNext) {
    host->StartRoutine(host->Starter());
    Frame();
    // z0 ran synchronously inside the pass; z, whose wait was already over,
    // was not resumed again in that pass.
    EXPECT_EQ(trace.Joined(), "s0 z0 s1");
    Frame();
    EXPECT_EQ(trace.Joined(), "s0 z0 s1 z1");
}

TEST_F(RoutineTest, EveryWaitKind) {
    engine.time().SetTimeScale(0.5f);
    host->StartRoutine(host->Waits());
    EXPECT_EQ(trace.Joined(), "start");
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(trace.Joined(), "start");
    Frame(0.1);  // frame 3
    EXPECT_EQ(trace.Joined(), "start frames");
    // One scaled second at half speed: 2 real seconds of 0.1.
    engine.StepFrames(19, 0.1);
    EXPECT_EQ(trace.Joined(), "start frames");
    Frame(0.1);
    EXPECT_EQ(trace.Joined(), "start frames seconds");
    // Real seconds ignore the time scale.
    engine.StepFrames(5, 0.1);
    EXPECT_EQ(trace.Joined(), "start frames seconds real");
    Frame();
    EXPECT_EQ(trace.lines.size(), 4u);  // predicate false
    host->flag = true;
    Frame();
    EXPECT_EQ(trace.lines.back(), "until");  // and the while-wait holds
    host->flag = false;
    bool lateSeen = false;
    engine.AddPhaseHandler(FramePhase::LateUpdate, "probe", [&] { lateSeen = trace.lines.back() == "while"; });
    Frame();
    // The end-of-frame wait resumes after late updates of the same frame.
    EXPECT_TRUE(lateSeen);
    EXPECT_EQ(trace.lines.back(), "eof");
}

TEST_F(RoutineTest, NestedRoutinesRunOnTopOfTheirParent) {
    host->StartRoutine(host->Parent());
    EXPECT_EQ(trace.Joined(), "p< c1< c1> c2<");
    Frame();
    EXPECT_EQ(trace.Joined(), "p< c1< c1> c2< c2> p>");
}

TEST_F(RoutineTest, NoStartOnAnInactiveHost) {
    std::vector<std::string> logged;
    AppDebug::SetConsoleSink([&](const AppDebug::ConsoleLine& l) { logged.push_back(l.text); });
    host->object()->SetActive(false);
    const int before = Guard::alive;
    RoutineId id = host->StartRoutine(host->Guarded());
    AppDebug::SetConsoleSink(nullptr);
    EXPECT_FALSE(id.valid());
    EXPECT_TRUE(trace.lines.empty());  // never ran
    EXPECT_EQ(Guard::alive, before);
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(RoutineTest, DeactivationDestructionAndStopAllEndRoutinesAndFreeTheirFrames) {
    const int before = Guard::alive;
    // Deactivating the host's object (through a parent, too).
    host->StartRoutine(host->Guarded());
    EXPECT_EQ(Guard::alive, before + 1);
    host->object()->SetActive(false);
    EXPECT_EQ(Guard::alive, before);
    host->object()->SetActive(true);
    // Stop-all.
    RoutineId id = host->StartRoutine(host->Guarded());
    host->StopAllRoutines();
    EXPECT_TRUE(S().IsDone(id));
    EXPECT_EQ(Guard::alive, before);
    // Destroying the host while suspended.
    host->StartRoutine(host->Guarded());
    host->object()->Destroy();
    EXPECT_EQ(Guard::alive, before);
    Frame();
    EXPECT_EQ(trace.Joined(), "guarded guarded guarded");
    EXPECT_EQ(S().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnHostRunsToItsNextWaitThenStops) {
    host->StartRoutine(host->DestroySelf());
    EXPECT_EQ(trace.Joined(), "before after");
    EXPECT_EQ(S().runningCount(), 0u);
    Frame();
    Frame();
    EXPECT_EQ(trace.Joined(), "before after");
}

TEST_F(RoutineTest, StopAllFromInsideARoutine) {
    RoutineId other = host->StartRoutine(host->Ticker("x", 5));
    host->StartRoutine(host->StopAllFromInside());
    Frame();
    EXPECT_EQ(trace.Joined(), "x0 a");
    EXPECT_TRUE(S().IsDone(other));
}

TEST_F(RoutineTest, ARoutineThatDestroysAnotherHostDuringThePass) {
    SceneObject* other = SceneObject::Create("other");
    auto* victim = other->AddComponent<Host>();
    victim->trace = &trace;
    host->StartRoutine(host->DestroyOther(other));
    victim->StartRoutine(victim->Ticker("v", 5));  // later in start order
    Frame();
    EXPECT_EQ(trace.Joined(), "v0 kill");  // v1 never ran
    EXPECT_EQ(S().runningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheHostComponentDoesNotStopItsRoutines) {
    host->StartRoutine(host->Ticker("d", 2));
    host->SetEnabled(false);
    Frame();
    Frame();
    EXPECT_EQ(trace.Joined(), "d0 d1 dend");
}

TEST_F(RoutineTest, StoppingARoutineWakesItsAwaiters) {
    RoutineId target = host->StartRoutine(host->Ticker("t", 100));
    host->StartRoutine(host->AwaitOther(target));
    Frame();
    EXPECT_EQ(trace.Joined(), "t0 wait-other t1");
    S().Stop(target);
    Frame();
    EXPECT_EQ(trace.Joined(), "t0 wait-other t1 other-ended");
}

TEST_F(RoutineTest, AwaitingAnEndedRoutineDoesNotSuspend) {
    RoutineId done = host->StartRoutine(host->Ticker("d", 0));
    host->StartRoutine(host->AwaitOther(done));
    EXPECT_EQ(trace.Joined(), "dend wait-other other-ended");
}

TEST_F(RoutineTest, AnEscapingExceptionGoesOnceToTheHookAndStopsOnlyThatRoutine) {
    std::vector<RoutineError> errors;
    S().SetErrorHook([&](const RoutineError& e) { errors.push_back(e); });
    RoutineId early, late, nested;
    ASSERT_NO_THROW(early = host->StartRoutine(host->Throws(true)));
    late = host->StartRoutine(host->Throws(false));
    nested = host->StartRoutine(host->ParentOfThrower());
    RoutineId survivor = host->StartRoutine(host->Ticker("s", 3));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "boom early");
    EXPECT_EQ(errors[0].hostName, "host");
    EXPECT_NO_THROW(Frame());
    EXPECT_NO_THROW(Frame());
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[1].message, "boom late");
    EXPECT_EQ(errors[2].message, "child failed");
    EXPECT_TRUE(S().IsDone(early));
    EXPECT_TRUE(S().IsDone(late));
    EXPECT_TRUE(S().IsDone(nested));
    EXPECT_FALSE(S().IsDone(survivor));
    EXPECT_EQ(trace.Joined(), "t0 t0 tc s0 t1 s1 s2");  // "parent-after" never ran
}

TEST_F(RoutineTest, StepOnceSkipWaitAndResumeNow) {
    RoutineId id = host->StartRoutine(host->Guarded());  // waits 100 s
    EXPECT_FALSE(S().IsDone(id));
    EXPECT_EQ(S().CurrentWait(id).kind, WaitKind::Seconds);
    // Step once: resumes now whatever the wait.
    EXPECT_TRUE(S().StepOnce(id));
    EXPECT_EQ(trace.Joined(), "guarded never");

    trace.lines.clear();
    id = host->StartRoutine(host->Ticker("k", 3));
    S().SkipWait(id);  // a next-frame wait dropped: resumes in this frame's pass
    Frame();
    EXPECT_EQ(trace.Joined(), "k0 k1");

    trace.lines.clear();
    host->flag = true;
    id = host->StartRoutine(host->Waits());  // start, then 3 frames
    EXPECT_EQ(S().CurrentWait(id).kind, WaitKind::Frames);
    // Resume now runs through waits that are already over (the until-wait
    // holds, so it stops only at the while-wait).
    EXPECT_FALSE(S().ResumeNow(id));
    EXPECT_EQ(trace.Joined(), "start frames");
    EXPECT_EQ(S().CurrentWait(id).kind, WaitKind::Seconds);

    // A routine that stopped on another routine's end keeps that wait: it
    // must not run ahead of the one it awaits.
    trace.lines.clear();
    RoutineId other = host->StartRoutine(host->Ticker("o", 2));
    id = host->StartRoutine(host->AwaitOther(other));
    S().SkipWait(id);
    EXPECT_EQ(S().CurrentWait(id).kind, WaitKind::Routine);
    for (int i = 0; i < 4; ++i) Frame();
    const std::string joined = trace.Joined();  // the routines above tick on meanwhile
    ASSERT_NE(joined.find("other-ended"), std::string::npos);
    EXPECT_GT(joined.find("other-ended"), joined.find("oend"));
}

TEST_F(RoutineTest, StoryRunnerShapeRunsInstantCommandsInOneFrame) {
    host->StartRoutine(host->Runner());
    // a and b end in their first step; c stops, its first wait is skipped.
    EXPECT_EQ(trace.Joined(), "a a! b b! c");
    Frame();  // c resumes at this pass without waiting its 10 s
    EXPECT_EQ(trace.Joined(), "a a! b b! c c!");
    Frame();  // the runner notices c has ended
    EXPECT_EQ(trace.Joined(), "a a! b b! c c! story-end");
}

TEST_F(RoutineTest, HundredThousandInstantNestedStepsDoNotGrowTheStack) {
    Host::lowest = UINTPTR_MAX;
    Host::highest = 0;
    host->steps = 0;
    host->StartRoutine(host->ManyInstant(100000));
    EXPECT_EQ(host->steps, 100000);
    EXPECT_EQ(trace.lines.back(), "many-done");
    // Every nested frame ran at the same depth, in the scheduler's loop.
    EXPECT_LT(Host::highest - Host::lowest, 4096u);
}

TEST_F(RoutineTest, ARoutineObjectNeverStartedFreesItsFrame) {
    const int before = Guard::alive;
    {
        Routine r = host->Guarded();  // lazily started: nothing ran
        EXPECT_EQ(Guard::alive, before);
    }
    EXPECT_TRUE(trace.lines.empty());
}

}  // namespace
