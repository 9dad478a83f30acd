/*
 * Exercises single tweens: loops, kill and complete, restarts, pausing, time scales, rotation,
 * shake, and scene object, widget and material targets. A test makes a tween, steps the fixture in
 * frames of 1/8 s and compares the value reached with one worked out by hand, which is why Linear
 * easing is set wherever a halfway value is checked. Getters, setters and actions capture locals
 * by reference, so a tween has to be finished or killed before a later Step outlives those locals.
 * The last test stands apart from the fixture in order to run without a manager.
 */
#include <cmath>

#include "TweenFixture.h"
#include "engine/render/Material.h"

namespace {
// The tween's getter and setter hold this box's address, so the box must stay in place and outlive
// every step in which the tween can still run.
struct Box {
    float value = 0;
    Tweens::TweenerPtr<float> To(float end, float duration) {
        auto t = Tweens::To([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
};
}  // namespace

TEST_F(TweenTest, LoopsEndOnTheRightValue) {
    struct Case {
        int loops;
        LoopType type;
        float end;
        int steps;
    } cases[] = {
        {1, LoopType::Restart, 10, 1}, {2, LoopType::Restart, 10, 2}, {1, LoopType::Yoyo, 10, 1},
        {2, LoopType::Yoyo, 0, 2},     {3, LoopType::Yoyo, 10, 3},
    };
    for (const Case& c : cases) {
        Box box;
        int steps = 0, completes = 0;
        auto t = box.To(10, 0.5f);
        t->SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        // A loop takes four frames. The two extra ones show that nothing fires after the end, and
        // they make sure the tween is done before this case's box goes out of scope.
        Step(4 * c.loops + 2);
        EXPECT_FLOAT_EQ(box.value, c.end) << c.loops;
        EXPECT_EQ(steps, c.steps) << c.loops;
        EXPECT_EQ(completes, 1) << c.loops;
    }
    Box mid;
    mid.To(10, 0.5f)->SetLoops(2, LoopType::Yoyo);
    Step(6);
    // Two frames into the backward loop: 10 - 5 = 5.
    EXPECT_FLOAT_EQ(mid.value, 5);
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    Box box;
    int completes = 0;
    auto t = box.To(10, 0.5f);
    t->SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    // 101 frames are 25 loops of four and one frame more. Counting from 0, loop 25 is odd and so
    // runs backwards.
    Step(101);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(std::isinf(t->fullDuration()));
    EXPECT_FLOAT_EQ(box.value, 7.5f);  // 25 loops done, 0.125 s into a forward one... backwards: 10 - 2.5
    // Even a tween without an end can be completed by hand; it then fires its action once and is
    // removed.
    t->Complete();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->IsActive());
}

// Two of four frames put the value at 5. A plain Kill leaves it there without a completion, while
// the other three jump to 10 and complete once. Only the tween with auto kill off stays active, so
// it alone has no kill action.
TEST_F(TweenTest, KillAndCompleteSemantics) {
    enum class Op { Kill, KillComplete, Complete, CompleteKept };
    struct Case {
        Op op;
        float value;
        int completes;
        bool active;
    } cases[] = {
        {Op::Kill, 5, 0, false},
        {Op::KillComplete, 10, 1, false},
        {Op::Complete, 10, 1, false},
        {Op::CompleteKept, 10, 1, true},
    };
    for (const Case& c : cases) {
        Box box;
        int completes = 0, kills = 0;
        auto t = box.To(10, 0.5f);
        t->OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        if (c.op == Op::CompleteKept) t->SetAutoKill(false);
        Step(2);
        switch (c.op) {
            case Op::Kill: t->Kill(); break;
            case Op::KillComplete: t->Kill(true); break;
            case Op::Complete:
            case Op::CompleteKept: t->Complete(); break;
        }
        // The old length has now run out, so a tween that was still moving would change the value
        // or the counts.
        Step(4);
        EXPECT_FLOAT_EQ(box.value, c.value);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(t->IsActive(), c.active);
        EXPECT_EQ(kills, c.active ? 0 : 1);
    }
}

TEST_F(TweenTest, AKeptTweenRestartsFromItsStart) {
    Box box;
    auto t = box.To(10, 0.5f);
    t->SetAutoKill(false);
    Step(6);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsPlaying());
    t->Restart();
    // Restart writes the start value back at once, before another frame is stepped.
    EXPECT_FLOAT_EQ(box.value, 0);
    Step(2);
    EXPECT_FLOAT_EQ(box.value, 5);
}

// The value reaches 2.5 in frame 2 and the condition stays true from then on. Completing must
// still count only once, and killing must leave the value at exactly 2.5 although two more frames
// follow.
TEST_F(TweenTest, ControlsFromInsideTheTweensOwnActions) {
    Box a;
    int completes = 0;
    auto ta = a.To(10, 1);
    ta->OnUpdate([&] {
          if (a.value >= 2.5f) ta->Complete();
      }).OnComplete([&] { ++completes; });
    Step(3);
    EXPECT_FLOAT_EQ(a.value, 10);
    EXPECT_EQ(completes, 1);

    Box b;
    auto tb = b.To(10, 1);
    tb->OnUpdate([&] {
        if (b.value >= 2.5f) tb->Kill();
    });
    Step(4);
    EXPECT_FLOAT_EQ(b.value, 2.5f);
    EXPECT_FALSE(tb->IsActive());
}

// A step (the value's setter) that completes, kills or restarts its own
// tween: the control runs once, and the step it shows on the way does not
// start it again.
TEST_F(TweenTest, ControlsFromInsideTheTweensOwnStep) {
    enum class Op { Complete, Kill, KillComplete, Restart };
    struct Case {
        Op op;
        float value;  // after 12 frames
        int completes, kills, restarts;
    } cases[] = {
        {Op::Complete, 10, 1, 1, 0},
        {Op::Kill, 2.5f, 0, 1, 0},
        {Op::KillComplete, 10, 1, 1, 0},
        {Op::Restart, 10, 1, 1, 1},
    };
    for (const Case& c : cases) {
        float value = 0;
        int completes = 0, kills = 0, restarts = 0, steps = 0;
        // The setter is written before the tween exists, so the pointer is filled in afterwards.
        // Until then lock() gives null and the setter only stores the value.
        std::weak_ptr<Tween> self;
        auto t = Tweens::To([&] { return value; },
                            [&](const float& v) {
                                value = v;
                                ++steps;
                                TweenPtr me = self.lock();
                                // The limit of 100 steps keeps a control that triggers itself from
                                // recursing without end, so a failure shows up in the checks
                                // below.
                                if (!me || v < 2.5f || steps > 100) return;
                                switch (c.op) {
                                    case Op::Complete: me->Complete(); break;
                                    case Op::Kill: me->Kill(); break;
                                    case Op::KillComplete: me->Kill(true); break;
                                    case Op::Restart:
                                        if (restarts == 0) {
                                            // Counted before the call, so a setter call made from
                                            // within Restart cannot restart again.
                                            ++restarts;
                                            me->Restart();
                                        }
                                        break;
                                }
                            },
                            10.0f, 1);
        t->SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        self = t;
        // Long enough for the restarted case: two frames to reach 2.5, then eight for a full new
        // run, ten of the twelve.
        Step(12);
        EXPECT_FLOAT_EQ(value, c.value) << static_cast<int>(c.op);
        EXPECT_EQ(completes, c.completes) << static_cast<int>(c.op);
        EXPECT_EQ(kills, c.kills) << static_cast<int>(c.op);
        EXPECT_EQ(restarts, c.restarts) << static_cast<int>(c.op);
        EXPECT_LT(steps, 20) << static_cast<int>(c.op);
        EXPECT_FALSE(t->IsActive());
    }
}

// The pause falls halfway. Four frames pass without effect, and after Play the remaining half
// still takes two frames, so paused time is not made up.
TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
    Box box;
    auto t = box.To(10, 0.5f);
    Step(2);
    t->Pause();
    EXPECT_FALSE(t->IsPlaying());
    Step(4);
    EXPECT_FLOAT_EQ(box.value, 5);
    t->Play();
    Step(2);
    EXPECT_FLOAT_EQ(box.value, 10);
}

TEST_F(TweenTest, TimeScalesAndUnscaledTime) {
    struct Case {
        float tweenScale, globalScale, engineScale;
        bool unscaled;
        int framesToEnd;  // -1: never
    } cases[] = {
        {1, 1, 1, false, 8},  {2, 1, 1, false, 4}, {1, 0.5f, 1, false, 16},
        {1, 1, 0, false, -1}, {1, 1, 0, true, 8},  {1, 1, 0.5f, false, 16},
    };
    for (const Case& c : cases) {
        // Both scales outlive a case, so each case has to set the two of them again.
        engine.time().SetTimeScale(c.engineScale);
        tweens.SetGlobalTimeScale(c.globalScale);
        int doneAt = -1;
        auto t = Tweens::DelayedCall(
            1, [&] { doneAt = Now(); }, c.unscaled);
        t->SetTimeScale(c.tweenScale);
        // Now() reads unscaled time, so frames are counted correctly even while the engine's scale
        // is 0.
        int start = Now();
        Step(20);
        EXPECT_EQ(doneAt < 0 ? -1 : doneAt - start, c.framesToEnd) << c.tweenScale << " " << c.globalScale;
        // Needed for the case that never ends: its action refers to this round's doneAt and must
        // not fire in a later round.
        t->Kill();
    }
}

TEST_F(TweenTest, DelayAndDelayedCalls) {
    Box box;
    box.To(8, 0.5f)->SetDelay(0.25f).OnStart(Mark("start"));
    Tweens::DelayedCall(0.5f, Mark("call"));
    Tweens::DelayedCall(0, Mark("now"));
    EXPECT_TRUE(log.empty());  // nothing runs before the next update
    Step(3);
    // Three frames are 0.375 s. After the delay of 0.25 that leaves 0.125 s of 0.5, a quarter of
    // the way to 8.
    EXPECT_FLOAT_EQ(box.value, 2);
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"now@1", "start@2", "call@4"}));
}

TEST_F(TweenTest, RotationShortestOrFullDifference) {
    SceneObject* o = SceneObject::Create("spin");
    Transform* t = o->transform();
    Tweens::DoLocalRotate(t, {0, 0, -360}, 1, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    Step(2);
    EXPECT_NEAR(t->localEulerAngles().z, 270, 1e-3f);  // a quarter turn the negative way
    Step(2);
    EXPECT_NEAR(t->localEulerAngles().z, 180, 1e-3f);
    Step(4);
    // The full turn may read as 0 or as a hair under 360. Adding 1, wrapping and taking 1 off
    // folds both to about 0: 359.9999 becomes -0.0001.
    EXPECT_NEAR(std::fmod(t->localEulerAngles().z + 1, 360.0f) - 1, 0, 1e-3f);

    SceneObject* p = SceneObject::Create("still");
    Tweens::DoLocalRotate(p->transform(), {0, 0, -360}, 1, RotateMode::Fast)->SetEase(Ease::Linear);
    Step(4);
    // Looked at halfway on purpose: a real full turn would stand at 180 degrees here, with w near
    // 0, but would be back at the start by the end.
    EXPECT_NEAR(p->transform()->localRotation().w, 1, 1e-5f);

    // Shortest way from 10 to 350 goes down through 0.
    SceneObject* q = SceneObject::Create("short");
    q->transform()->SetLocalRotationZ(10);
    Tweens::DoLocalRotate(q->transform(), {0, 0, 350}, 1)->SetEase(Ease::Linear);
    // Going up instead would be at 180 by now, so the halfway point tells the two ways apart.
    Step(4);
    EXPECT_NEAR(q->transform()->localEulerAngles().z, 0, 1e-3f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsAtTheStart) {
    SceneObject* o = SceneObject::Create("shake");
    o->transform()->SetLocalPosition({5, 5, 0});
    Tweens::DoShakePosition(o->transform(), 1, Vector3{2, 1, 0}, 10, 90, false, true);
    bool moved = false;
    // Seven of the eight frames, so the samples are all taken before the end.
    for (int i = 0; i < 7; ++i) {
        Step();
        Vector3 d = o->transform()->localPosition() - Vector3{5, 5, 0};
        EXPECT_LE(std::fabs(d.x), 2.0001f);
        EXPECT_LE(std::fabs(d.y), 1.0001f);
        moved = moved || d.magnitude() > 0.01f;
    }
    // Without this the limits above would also hold for a shake that never moves.
    EXPECT_TRUE(moved);
    Step(2);
    EXPECT_EQ(o->transform()->localPosition(), (Vector3{5, 5, 0}));
}

TEST_F(TweenTest, TargetsKillQueryAndDestroyedLinks) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    Tweens::DoLocalMoveX(a->transform(), 5, 1);
    Tweens::DoScale(a->transform(), 2, 1);
    auto kept = Tweens::DoLocalMoveY(b->transform(), 5, 1);
    EXPECT_TRUE(Tweens::IsTweening(a->transform()));
    // Kill returns how many tweens it ended. Neither had been stepped yet, so the position is
    // still 0 after the next frame.
    EXPECT_EQ(Tweens::Kill(a->transform()), 2);
    EXPECT_FALSE(Tweens::IsTweening(a->transform()));
    Step();
    EXPECT_EQ(a->transform()->localPosition().x, 0);
    // With the second argument true only playing tweens count: a paused one is found without it
    // and missed with it.
    EXPECT_TRUE(Tweens::IsTweening(b->transform(), true));
    kept->Pause();
    EXPECT_TRUE(Tweens::IsTweening(b->transform()));
    EXPECT_FALSE(Tweens::IsTweening(b->transform(), true));
    kept->Play();

    b->Destroy();
    // The tween of a destroyed object is dropped by the next update, so a frame has to pass before
    // the checks.
    Step();
    EXPECT_FALSE(kept->IsActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, WidgetAndMaterialTargets) {
    FakeWidget w;
    w.color = Color(1, 0, 0, 1);
    // The widget offers both interfaces, so the casts pick the overload. This one fades the
    // colour's alpha and leaves red alone; the next one fades the separate alpha value.
    Tweens::DoFade(static_cast<ITweenColor*>(&w), 0, 0.5f)->SetEase(Ease::Linear);
    Tweens::DoFade(static_cast<ITweenAlpha*>(&w), 0.5f, 0.5f)->SetEase(Ease::Linear);
    Tweens::DoFillAmount(&w, 1, 0.5f)->SetEase(Ease::Linear);
    AssetRef<Material> m = Material::Create();
    m->SetColor("_TintColorR", Color(0, 0, 0, 1));
    Tweens::DoColor(m.Get(), Color(1, 1, 1, 1), "_TintColorR", 0.5f)->SetEase(Ease::Linear);
    Step(2);
    EXPECT_EQ(w.color, Color(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(w.alpha, 0.75f);
    EXPECT_FLOAT_EQ(w.fill, 0.5f);
    EXPECT_EQ(m->GetColor("_TintColorR"), Color(0.5f, 0.5f, 0.5f, 1));
    Step(2);
    EXPECT_FLOAT_EQ(w.color.a, 0);
    EXPECT_EQ(Tweens::Kill(&w), 0);  // all done and gone
}

TEST_F(TweenTest, IntTweensRoundAndRelativeMovesAddToTheStart) {
    std::vector<int> seen;
    Tweens::Int(0, 3, 0.5f, [&](int v) { seen.push_back(v); })->SetEase(Ease::Linear);
    SceneObject* o = SceneObject::Create("rel");
    o->transform()->SetLocalPosition({1, 2, 3});
    Tweens::DoLocalMove(o->transform(), {1, 1, 1}, 0.5f)->SetRelative();
    Step(4);
    // The setter runs once per frame, even when the rounded number repeats, so 2 appears twice.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3}));  // 0.75, 1.5, 2.25, 3 rounded
    EXPECT_EQ(o->transform()->localPosition(), (Vector3{2, 3, 4}));
}

TEST_F(TweenTest, CustomCurveShapesTheTween) {
    Box box;
    box.To(10, 1)->SetEase(AnimationCurve::Linear(0, 1, 2, 0));  // read over its key range, falling
    Step(2);
    // A quarter of the tween reads the curve at key time 0.5 of 2, where it has fallen from 1 to
    // 0.75. The falling curve makes the tween run from 10 towards 0.
    EXPECT_FLOAT_EQ(box.value, 7.5f);
}

TEST_F(TweenTest, TweensMadeDuringAnUpdateStartInTheNext) {
    Box box;
    // The new tween is made inside frame 1 and has to wait for frame 2, where its single frame of
    // length both starts and finishes it.
    Tweens::DelayedCall(0, [&] { box.To(10, 0.125f)->OnStart(Mark("inner")); });
    Step();
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"inner@2"}));
    EXPECT_FLOAT_EQ(box.value, 10);
}

TEST_F(TweenTest, NestedTweensIgnoreTheirOwnControls) {
    Box box;
    auto inner = box.To(8, 1);
    SequencePtr seq = Tweens::CreateSequence();
    seq->Append(inner);
    inner->Pause();
    inner->SetTimeScale(0);
    EXPECT_EQ(Tweens::Kill(&box), 0);  // nested tweens are not root tweens of a target
    Step(4);
    // Half of the 1 s has passed in the sequence's time, giving 4 in spite of the pause and the
    // zero scale set on the tween itself.
    EXPECT_FLOAT_EQ(box.value, 4);
    EXPECT_TRUE(inner->IsNested());
}

// A plain TEST, since the fixture would supply a manager. The tween gets a valid pointer all the
// same, but it never starts and is not counted.
TEST(TweenWithoutManager, IsLoggedAndNeverPlays) {
    Engine engine;
    float v = 0;
    auto t = Tweens::To([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 0.1f);
    engine.StepFrames(5, 0.1);
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(t->hasStarted());
    EXPECT_EQ(Tweens::TotalPlayingTweens(), 0);
    {
        TweenManager m(engine);
        // At 10 s long it is sure to be unfinished when the manager goes; the step after the block
        // must then run without touching it.
        auto u = Tweens::To([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 10);
        engine.Step(0.1);
    }  // a manager that goes with live tweens leaves them inert
    engine.Step(0.1);
}
