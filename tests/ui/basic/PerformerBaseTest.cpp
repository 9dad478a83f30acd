/*
 * Drives performers on a hand-stepped clock and checks what their timelines do to positions,
 * alphas and callbacks. Some tests build the main timeline by hand and forward its completion
 * themselves; others go through a small subclass that starts a run and logs its hooks, so that
 * order, restarts and kills show up as a list of events. Since tweens move only when the clock is
 * stepped, a value read between steps belongs to an exact time.
 */
#include "ui/performer/PerformerBase.h"

#include <cmath>

#include "engine/core/ObjectCloner.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/TweenAlpha.h"

using Performances::PerformerBase;
using Performances::TweenAlpha;

// Advance adds a half before the cast to round to the nearest frame count, so a quotient just
// under a whole number loses no frame; 0.25 s gives five frames.
class PerformerTest : public BasicFixture {
protected:
    // Steps the clock in frames of 0.05 s (whole frames hit the times exactly).
    void Advance(double seconds) { Step(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }
};

TEST_F(PerformerTest, TweenAlphaPulsesThroughBothFadesAndBack) {
    SceneObject* o = Box("Pulse", nullptr, {0, 0}, {10, 10});
    CanvasGroup* g = o->AddComponent<CanvasGroup>();
    // The 0.8 must be dropped by the pulse: a quarter of a linear fade from 0 to 1 reads 0.25,
    // while one that began at 0.8 would read 0.85.
    g->SetAlpha(0.8f);
    auto* p = o->AddComponent<TweenAlpha>();
    p->group = g;
    // Frames of 0.15 s: four per fade. The first frame starts it from 0.
    Step(1, 0.15);
    EXPECT_NEAR(g->alpha(), 0.25f, 1e-4);
    Step(3, 0.15);
    EXPECT_NEAR(g->alpha(), 1, 1e-4);
    // One value per finished fade: down to 0.5, then both fades backwards (0.5 to 1, 1 to 0), then
    // forwards again (0 to 1, 1 to 0.5).
    const float expected[] = {0.5f, 1, 0, 1, 0.5f};
    for (float want : expected) {
        Step(4, 0.15);
        EXPECT_NEAR(g->alpha(), want, 1e-4);
    }
}

TEST_F(PerformerTest, SpeedScalesTheMainTimelineAndKillingPushesNothing) {
    SceneObject* o = SceneObject::Create("Performer");
    auto* p = o->AddComponent<PerformerBase>();
    int completed = 0;
    auto sub = p->Initialize().Subscribe([&] { ++completed; });
    SceneObject* moved = SceneObject::Create("Moved");
    p->mainSequence = Tweens::CreateSequence();
    p->mainSequence->Append(PerformerBase::GoLocalMoveX(moved->transform(), {10, 1.0f, 0, Ease::Linear}));
    // This timeline is built by hand, so the test itself passes its end on to the subject that the
    // Initialize subscriber listens to.
    p->mainSequence->OnComplete([p] { p->onComplete.OnNext(Unit{}); });
    // The speed has to be set after the timeline is assigned, because it acts on the timeline
    // present at that moment.
    p->SetSpeed(2);
    Step(1, 0.25);
    EXPECT_NEAR(moved->transform()->localPosition().x, 5, 1e-4);  // 0.25 s at speed 2
    EXPECT_EQ(completed, 0);
    Step(1, 0.25);
    EXPECT_EQ(completed, 1);

    p->mainSequence = Tweens::CreateSequence();
    p->mainSequence->Append(PerformerBase::GoLocalMoveX(moved->transform(), {0, 1.0f, 0, Ease::Linear}));
    p->mainSequence->OnComplete([p] { p->onComplete.OnNext(Unit{}); });
    Step(1, 0.25);
    o->SetActive(false);  // the end step kills without completing
    EXPECT_EQ(p->mainSequence, nullptr);
    // Two seconds are more than the 0.75 s the move had left, so a timeline that had survived the
    // kill would have completed by now.
    Step(8, 0.25);
    EXPECT_EQ(completed, 1);
}

TEST_F(PerformerTest, WaitRunsAtOnceForNoTimeElseAfterIt) {
    int runs = 0;
    PerformerBase::Wait(0, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    // Frames of 0.2 s straddle the wait: 0.4 s is still too early, 0.8 s is past it.
    PerformerBase::Wait(0.5f, [&] { ++runs; });
    Step(2, 0.2);
    EXPECT_EQ(runs, 1);
    Step(2, 0.2);
    EXPECT_EQ(runs, 2);
}

TEST_F(PerformerTest, GroupFadesAndRecords) {
    PerformerBase p;
    EXPECT_FLOAT_EQ(p.groupStartFade.Value, 1);
    EXPECT_FLOAT_EQ(p.groupStartFade.Duration, 0.5f);
    EXPECT_EQ(p.groupStartFade.Ease, Ease::OutCubic);
    EXPECT_FLOAT_EQ(p.groupEndFade.Value, 0);
    EXPECT_EQ(p.groupEndFade.Ease, Ease::InCubic);
    EXPECT_FLOAT_EQ(p.groupFixedFade.Value, 0);

    SceneObject* o = SceneObject::Create("Rot");
    o->transform()->SetLocalEulerAngles({0, 30, 0});
    auto t = PerformerBase::GoLocalRotateZ(o->transform(), {90, 0.5f, 0.1f, Ease::Linear});
    EXPECT_FLOAT_EQ(t->delay(), 0.1f);
    // One second covers the 0.1 s delay and the 0.5 s turn.
    Step(10, 0.1);
    EXPECT_NEAR(o->transform()->localEulerAngles().y, 30, 1e-3);  // other axes read at build time
    EXPECT_NEAR(o->transform()->localEulerAngles().z, 90, 1e-3);
}

TEST_F(PerformerTest, ACopiedTweenAlphaKeepsItsFadesAndFadesItsOwnGroup) {
    SceneObject* o = SceneObject::CreateRect("Fader", canvasObject);
    auto* group = o->AddComponent<CanvasGroup>();
    auto* p = o->AddComponent<TweenAlpha>();
    p->group = group;
    p->fadeIn = {0.8f, 0.25f, 0.1f, ::Ease::OutCubic};
    SceneObject* copy = ObjectCloner::Clone(o, canvasObject);
    auto* twin = copy->GetComponent<TweenAlpha>();
    ASSERT_NE(twin, nullptr);
    // The clone's reference must point to the clone's own group; a plainly copied pointer would
    // make the copy fade the source object.
    EXPECT_EQ(twin->group.Get(), copy->GetComponent<CanvasGroup>());
    EXPECT_FLOAT_EQ(twin->fadeIn.Value, 0.8f);
    EXPECT_FLOAT_EQ(twin->fadeIn.Duration, 0.25f);
    EXPECT_FLOAT_EQ(twin->fadeIn.Delay, 0.1f);
    EXPECT_EQ(twin->fadeIn.Ease, ::Ease::OutCubic);
    EXPECT_FLOAT_EQ(twin->fadeOut.Value, p->fadeOut.Value);
}

namespace {

// A performer that records its run's hooks: a one-second move of its own
// object on the main timeline.
class StepPerformer : public PerformerBase {
public:
    std::vector<std::string> events;
    // Only queues the move. The reset in InitializeSettings does not happen inside this call but
    // at the first tween update, so a run killed before that leaves no event at all.
    void Run() {
        Sequence& seq = BeginRun();
        seq.Append(GoLocalMoveX(object()->transform(), {10, 1.0f, 0, Ease::Linear}));
    }

protected:
    // Puts the object back to 0 so that each run covers the same path, whatever position a killed
    // run left behind.
    void InitializeSettings() override {
        events.push_back("init");
        object()->transform()->SetLocalPosition({0, 0, 0});
    }
    void FinalizeSettings() override { events.push_back("final"); }
};

}  // namespace

TEST_F(PerformerTest, ARunResetsOnStartFinalizesThenReportsOnceAndARestartKillsTheOldRun) {
    SceneObject* o = SceneObject::Create("Run");
    auto* p = o->AddComponent<StepPerformer>();
    std::vector<std::string>& events = p->events;
    auto sub = p->Initialize().Subscribe([&] { events.push_back("done"); });
    p->Run();
    EXPECT_TRUE(events.empty());  // the reset waits for the first tween update
    Advance(0.5);
    EXPECT_EQ(events, std::vector<std::string>{"init"});
    p->Run();  // the first run dies without a value
    Advance(0.5);
    // The first run had reached 5 when it was killed. The restart goes back to 0 and reaches 5
    // again after 0.5 s; without the reset it would go from 5 towards 10 and read 7.5 here.
    EXPECT_NEAR(o->transform()->localPosition().x, 5, 1e-4);
    Advance(0.5);
    // Two resets but a single "final" and "done": the killed run gets neither, and the finishing
    // hook comes before the report to the subscriber.
    EXPECT_EQ(events, (std::vector<std::string>{"init", "init", "final", "done"}));
    Advance(2);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(PerformerTest, SpeedBeforeARunReachesOnlyTheParticlesAndANewRunStartsAtOne) {
    SceneObject* o = SceneObject::Create("Run");
    auto* p = o->AddComponent<StepPerformer>();
    auto* ps = SceneObject::Create("Sparks", o)->AddComponent<ParticleSystem>();
    ps->object()->SetActive(false);  // inactive systems follow too
    // No timeline exists yet, so this speed goes to the particle systems below the object and is
    // not kept for the run that follows.
    p->SetSpeed(2);
    EXPECT_FLOAT_EQ(ps->main.simulationSpeed, 2);
    p->Run();
    EXPECT_FLOAT_EQ(p->mainSequence->timeScale(), 1);
    Advance(0.5);
    EXPECT_NEAR(o->transform()->localPosition().x, 5, 1e-4);
    p->SetSpeed(2);  // during the run: the rest plays twice as fast
    // The first 0.5 s at speed 1 covered half of the move; 0.25 s at speed 2 covers the other
    // half.
    Advance(0.25);
    EXPECT_EQ(p->events, (std::vector<std::string>{"init", "final"}));
    EXPECT_NEAR(o->transform()->localPosition().x, 10, 1e-4);
}

TEST_F(PerformerTest, WaitIgnoresTheSpeedAndOutlivesADisable) {
    int runs = 0;
    PerformerBase::Wait(-1, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    SceneObject* o = SceneObject::Create("Run");
    auto* p = o->AddComponent<StepPerformer>();
    p->Run();
    p->SetSpeed(4);
    // If the wait followed the speed of 4 it would end after 0.125 s, so no run at 0.4 s shows
    // that it keeps plain time.
    PerformerBase::Wait(0.5f, [&] { ++runs; });
    // Disabling comes before the first clock step, so the run is killed before its reset and the
    // event list stays empty.
    o->SetActive(false);
    Advance(0.4);
    EXPECT_EQ(runs, 1);
    Advance(0.2);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(p->events.empty());  // the disabled run never started
}

TEST_F(PerformerTest, FullTurnModeMakesAWholeTurnWhereTheShortWayStaysPut) {
    for (RotateMode mode : {RotateMode::FastBeyond360, RotateMode::Fast}) {
        SceneObject* o = SceneObject::Create("Rot");
        auto t = PerformerBase::GoLocalRotateZ(o->transform(), {-360, 1.0f, 0, Ease::Linear}, mode);
        Advance(0.5);
        // Both modes end in the same orientation, so only the value half-way tells them apart:
        // half a turn in the full-turn mode, no movement in the other.
        const float halfWay = o->transform()->localEulerAngles().z;
        Advance(0.5);
        if (mode == RotateMode::FastBeyond360) EXPECT_NEAR(std::fabs(halfWay), 180, 1e-2);
        else EXPECT_NEAR(std::fmod(halfWay + 360.0f, 360.0f), 0, 1e-2);
    }
}

TEST_F(PerformerTest, DelayedJoinsChainFromTheInsertionPoint) {
    SceneObject* o = SceneObject::Create("Joins");
    auto* p = o->AddComponent<PerformerBase>();
    std::vector<SceneObject*> parts;
    p->mainSequence = Tweens::CreateSequence();
    p->mainSequence->AppendInterval(1.0f);  // the insertion point stays at 0
    for (float delay : {0.04f, 0.08f, 0.12f}) {
        parts.push_back(SceneObject::Create("Part", o));
        p->mainSequence->Join(PerformerBase::GoLocalMoveX(parts.back()->transform(), {1, 1.0f, delay, Ease::Linear}));
    }
    // At 0.5 s each part has moved for 0.5 minus its start.
    Advance(0.5);
    // Each join starts at the previous part's start plus its own delay: 0.04, then 0.04 + 0.08 =
    // 0.12, then 0.12 + 0.12 = 0.24. Delays counted from 0 would give 0.04, 0.08 and 0.12.
    const float starts[] = {0.04f, 0.12f, 0.24f};
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_NEAR(parts[i]->transform()->localPosition().x, 0.5f - starts[i], 1e-4) << i;
}
