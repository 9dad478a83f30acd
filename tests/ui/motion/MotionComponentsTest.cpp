// Rotators (continuous, wobbling, counted to an end angle), the circle
// layout, the line-crossing parent switch, the animation helpers and the
// jump button.

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/reactive/ObservableScheduler.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/IPageMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/motion/AnimationHelpers.h"
#include "ui/motion/AutoRotate.h"
#include "ui/motion/CheckObjectPosition.h"
#include "ui/motion/CircleDeployer.h"
#include "ui/motion/JumpComponent.h"
#include "ui/motion/RandomRotate.h"
#include "ui/motion/RotateItemAxis.h"
#include "ui/performer/PerformanceRandom.h"

using Performances::AutoRotate;
using Performances::PerformanceRandom;
using Performances::RandomRotate;

namespace {

// The same rotation (either sign of the quaternion).
void ExpectSameRotation(const Quaternion& got, const Quaternion& want, const std::string& what) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, and it
    // is 1 or -1 for equal rotations, hence the absolute value. Cosine is flat near 1, so the
    // tolerance of 1e-5 still accepts rotations about half a degree apart; tests that need finer
    // checks compare angles through AngleOff.
    const float dot = got.x * want.x + got.y * want.y + got.z * want.z + got.w * want.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5) << what;
}

// An angle in degrees as the shortest signed difference from `want`.
float AngleOff(float got, float want) {
    // fmod keeps the sign of the difference and leaves it between -360 and 360; the two
    // corrections then bring it into -180 to 180. For 350 against 10 the remainder is 340, which
    // becomes -20. Without this an Euler angle reported as 340 would not match an expected -20.
    float d = std::fmod(got - want, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Adds the scheduler and the animator system to the basic fixture, and a way to replace random
// draws with a fixed script. Tests advance time only through Step, so the turned angles follow
// from the frame count and the frame length.
class MotionTest : public BasicFixture {
protected:
    // The base set-up has to come first, since both systems are built on the fixture's engine.
    void SetUp() override {
        BasicFixture::SetUp();
        scheduler = std::make_unique<ObservableScheduler>(engine);
        animators = std::make_unique<AnimatorSystem>(engine);
    }
    void TearDown() override {
        // The sources set by Script capture this fixture but are held statically, so they are
        // dropped here; left in place, a draw in a later test would reach into a destroyed object.
        // The scene pointer below is global too and is cleared for the same reason.
        PerformanceRandom::SetSources(nullptr, nullptr);
        AppMgrs::setScene(nullptr);
        // The two systems go in the reverse order of their creation, and before the base tears
        // down the engine they were given.
        animators.reset();
        scheduler.reset();
        BasicFixture::TearDown();
    }
    // Scripted draws: integers and floats in the order asked.
    void Script(std::vector<int32_t> ints, std::vector<float> floats) {
        // A new script replaces what is left of the previous one, so each call starts again at its
        // own first number. The recorded ranges are not cleared and keep growing through the test.
        intDraws.assign(ints.begin(), ints.end());
        floatDraws.assign(floats.begin(), floats.end());
        PerformanceRandom::SetSources(
            [this](int32_t lo, int32_t hi) {
                // The bounds are noted before the script is consulted, so a draw is recorded even
                // when the script has run out.
                intRanges.emplace_back(lo, hi);
                // An exhausted script answers the lower bound. A scripted number is handed out as
                // it is, without a check against the range asked for, so the test must choose
                // values that the real source could give.
                if (intDraws.empty()) return lo;
                int32_t v = intDraws.front();
                intDraws.pop_front();
                return v;
            },
            [this](float lo, float) {
                if (floatDraws.empty()) return lo;
                float v = floatDraws.front();
                floatDraws.pop_front();
                return v;
            });
    }

    std::unique_ptr<ObservableScheduler> scheduler;
    std::unique_ptr<AnimatorSystem> animators;
    std::deque<int32_t> intDraws;
    std::deque<float> floatDraws;
    // Bounds of the integer draws, in the order they were asked.
    std::vector<std::pair<int32_t, int32_t>> intRanges;
};

TEST_F(MotionTest, AutoRotateInRealTimeTurnsWhileTheGameIsFrozenAndEndsUpright) {
    SceneObject* o = SceneObject::Create("Spinner");
    auto* r = o->AddComponent<AutoRotate>();
    r->rotateDegreesPerSecond.value = {0, 0, 90};
    r->ignoreTimescale = true;
    // Scale 0 stops game time while the frames themselves go on, so whatever turns below is driven
    // by real time.
    engine.time().SetTimeScale(0);
    r->Run();
    // Four frames of 0.25 s make one second, which is 90 degrees at this speed. Quarter seconds
    // are exact in binary, so no rounding builds up in the time.
    Step(4, 0.25);
    EXPECT_NEAR(AngleOff(o->transform()->localEulerAngles().z, 90), 0, 1e-3);
    Step(4, 0.25);
    EXPECT_NEAR(AngleOff(o->transform()->localEulerAngles().z, 180), 0, 1e-3);
    // End with an angle stops the turning and also sets the rotation; the object stood at 180
    // degrees just before.
    r->End({0, 0, 0});
    ExpectSameRotation(o->transform()->rotation(), Quaternion::identity(), "upright");
    Step(4, 0.25);
    ExpectSameRotation(o->transform()->rotation(), Quaternion::identity(), "stays upright");

    // In game time, a frozen game does not turn it.
    r->ignoreTimescale = false;
    r->Run();
    Step(4, 0.25);
    ExpectSameRotation(o->transform()->rotation(), Quaternion::identity(), "frozen game");
}

TEST_F(MotionTest, AutoRotateSpeedStepsCompoundAndASecondRunStillStopsAtEnd) {
    SceneObject* o = SceneObject::Create("Spinner");
    auto* r = o->AddComponent<AutoRotate>();
    r->rotateDegreesPerSecond.value = {0, 0, 10};
    // SetSpeed multiplies the current speed instead of setting a factor on the original one: 10
    // becomes 20, then 40 degrees per second. One second of turning therefore gives 40, and two
    // runs side by side would give 80.
    r->rotateDegreesPerSecond.SetSpeed(2);
    r->rotateDegreesPerSecond.SetSpeed(2);
    r->Run();
    r->Run();  // replaces the running one: no double speed
    Step(4, 0.25);
    EXPECT_NEAR(AngleOff(o->transform()->localEulerAngles().z, 40), 0, 1e-3);
    r->End();
    // Read after End, so the check covers only that nothing turns the object any more, not which
    // angle End leaves it at.
    const Quaternion stopped = o->transform()->localRotation();
    Step(4, 0.25);
    ExpectSameRotation(o->transform()->localRotation(), stopped, "one End stops it");
    EXPECT_FALSE(r->isRunning());
}

TEST_F(MotionTest, AutoRotateOwnAxesAndWorldAxesDifferUnderATurnedParent) {
    for (auto space : {AutoRotate::Space::Self, AutoRotate::Space::World}) {
        SceneObject* parent = SceneObject::Create("Parent");
        // The quarter turn about y moves the parent's z axis away from the world's z axis. Under
        // an unturned parent both spaces would give the same result and the test could not tell
        // them apart.
        parent->transform()->SetLocalEulerAngles({0, 90, 0});
        SceneObject* o = SceneObject::Create("Spinner", parent);
        auto* r = o->AddComponent<AutoRotate>();
        r->rotateDegreesPerSecond = {{0, 0, 30}, space};
        r->autoPlay = true;  // runs when it starts, in the first frame
        // This frame only lets autoPlay take effect. The starting rotations are read after it, so
        // it does not matter whether the object already turned during that frame.
        Step(1, 0.25);
        EXPECT_TRUE(r->isRunning());
        const Quaternion local0 = o->transform()->localRotation();
        const Quaternion world0 = o->transform()->rotation();
        Step(4, 0.25);
        const Quaternion turn = Quaternion::Euler(0, 0, 30);
        // Multiplying the turn on the right applies it about the object's own axes, on the left
        // about the world's axes. That is why the first case compares local rotations and the
        // second world rotations.
        if (space == AutoRotate::Space::Self)
            ExpectSameRotation(o->transform()->localRotation(), local0 * turn, "own axes");
        else ExpectSameRotation(o->transform()->rotation(), turn * world0, "world axes");
    }
}

TEST_F(MotionTest, RandomRotateRestingTiltLeansBackAfterATurn) {
    struct Case {
        int32_t a, q;
        float rest;
    };
    // The resting angle leans against a positive turn whatever the sign of the second draw: 20
    // after a turn of 100 rests at -20, and -30 stays -30. After a turn of 0 there is nothing to
    // lean back from, and 30 is kept.
    const Case cases[] = {{100, 20, -20}, {100, -30, -30}, {0, 30, 30}, {360, 44, -44}, {5, 0, 0}};
    SceneObject* o = SceneObject::Create("Wobble");
    // Kept inactive so that enabling does not start a cycle of its own and use up scripted draws;
    // Run is called by hand instead.
    o->SetActive(false);
    auto* r = o->AddComponent<RandomRotate>();
    for (const Case& c : cases) {
        // The three floats are the length of the turn, the length of the settling and the pause,
        // in the order they are drawn.
        Script({c.a, c.q}, {0.9f, 3.5f, 1.0f});
        r->Run();
        EXPECT_FLOAT_EQ(r->changeAngle.Value, static_cast<float>(c.a)) << c.a << "/" << c.q;
        EXPECT_FLOAT_EQ(r->autoAngle.Value, c.rest) << c.a << "/" << c.q;
        EXPECT_FLOAT_EQ(r->changeAngle.Duration, 0.9f);
        EXPECT_EQ(r->changeAngle.Ease, Ease::OutElastic);
        EXPECT_FLOAT_EQ(r->autoAngle.Duration, 3.5f);
        EXPECT_EQ(r->autoAngle.Ease, Ease::OutCubic);
    }
    // The upper bound of an integer draw is exclusive, so these ranges give turns of 0 to 360 and
    // tilts of -45 to 44. Only the first case's two draws are checked here.
    EXPECT_EQ(intRanges.front(), (std::pair<int32_t, int32_t>{0, 361}));
    EXPECT_EQ(intRanges[1], (std::pair<int32_t, int32_t>{-45, 45}));
}

TEST_F(MotionTest, RandomRotateCyclesPauseTurnSettleAndStopsWhenDisabled) {
    // First activation runs twice (enable, then start); the second cycle
    // replaces the first. Draws per cycle: a, q; change and settle
    // durations, then the pause.
    Script({200, 10, 100, 20, 50, -5, 300, 1}, {0.875f, 3, 0.5f, 0.875f, 3, 0.5f, 0.875f, 3, 0.5f, 0.875f, 3, 1});
    SceneObject* o = SceneObject::Create("Wobble");
    Transform* t = o->transform();
    o->AddComponent<RandomRotate>();
    auto z = [t] { return t->localEulerAngles().z; };
    Step(4, 0.125);  // the 0.5 s pause
    EXPECT_NEAR(AngleOff(z(), 0), 0, 1e-3);
    Step(7, 0.125);  // the 0.875 s turn
    EXPECT_NEAR(AngleOff(z(), 100), 0, 1e-2);
    Step(24, 0.125);  // the 3 s settle: one cycle of 4.375 s
    EXPECT_NEAR(AngleOff(z(), -20), 0, 1e-2);
    Step(4, 0.125);  // the next cycle's pause
    EXPECT_NEAR(AngleOff(z(), -20), 0, 1e-2);
    Step(7, 0.125);
    EXPECT_NEAR(AngleOff(z(), 50), 0, 1e-2);

    o->SetActive(false);  // kills the cycle where it stands
    const float frozen = z();
    // Five seconds, longer than a whole cycle of 4.375 s, so a cycle that had survived the
    // disabling would show up as movement.
    Step(40, 0.125);
    EXPECT_FLOAT_EQ(z(), frozen);
    // Enabling again draws one set of numbers, not two as the first activation did, because the
    // start does not come a second time. Reaching 300 below depends on that.
    o->SetActive(true);  // a fresh cycle: pause 1 s, turn to 300
    Step(8, 0.125);
    EXPECT_FLOAT_EQ(z(), frozen);
    Step(7, 0.125);
    EXPECT_NEAR(AngleOff(z(), 300), 0, 1e-2);
}

TEST_F(MotionTest, RotateItemAxisStopsExactlyAtItsEndAngleAndCallsBackOnce) {
    struct Case {
        float speed, end;
    };
    // Both directions are covered, since the test for reaching the end has to compare the other
    // way round when the speed is negative.
    for (const Case c : {Case{10, 45}, Case{-10, -45}}) {
        SceneObject* o = SceneObject::Create("Axis");
        auto* r = o->AddComponent<RotateItemAxis>();
        r->axis = {0, 0, 1};
        r->add_angle = c.speed;
        int calls = 0;
        r->SetCalBack([&] { ++calls; });
        r->setRotate(c.end);
        // At 10 degrees per second the end at 45 takes 4.5 s. After 44 frames of 0.1 s the angle
        // is about 44 and still turning. Three more frames would carry it to 47, so resting at
        // exactly 45 shows that the overshoot is cut off.
        Step(44, 0.1);
        EXPECT_TRUE(r->rotateFlg) << c.end;
        Step(3, 0.1);
        EXPECT_FALSE(r->rotateFlg) << c.end;
        EXPECT_EQ(calls, 1) << c.end;
        ExpectSameRotation(o->transform()->localRotation(), Quaternion::Euler(0, 0, c.end), "stopped at end");
        Step(20, 0.1);
        EXPECT_EQ(calls, 1);
        ExpectSameRotation(o->transform()->localRotation(), Quaternion::Euler(0, 0, c.end), "stays");

        // The end flag stays: a new end angle stops again, there.
        r->setRotate(c.end * 2);
        // The second stretch is again 45 degrees, or 4.5 s; six seconds leave room to spare.
        Step(60, 0.1);
        EXPECT_FALSE(r->rotateFlg);
        ExpectSameRotation(o->transform()->localRotation(), Quaternion::Euler(0, 0, c.end * 2), "second end");
        EXPECT_EQ(calls, 1);  // the callback was cleared
    }
}

TEST_F(MotionTest, RotateItemAxisKindsWrapAtTheirOwnBoundInTheirOwnOrder) {
    // 360 degrees per frame; the axis weight shows the accumulated angle as
    // a small visible turn (360 -> 0.36 degrees, 36000 -> 36 degrees).
    SceneObject* single = SceneObject::Create("Single");
    auto* one = single->AddComponent<RotateItemAxis>();
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    SceneObject* holder = SceneObject::Create("Plual");
    auto* many = holder->AddComponent<RotateItemAxisPlual>();
    many->targetList = {a->transform(), b->transform()};
    for (RotateItemAxisBase* r : std::vector<RotateItemAxisBase*>{one, many}) {
        r->axis = {0, 0, 0.001f};
        // 1440 degrees per second times the 0.25 s frame is the 360 degrees per frame mentioned
        // above.
        r->add_angle = 1440;
    }
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(one->up_angle, 0);  // wrapped before showing
    EXPECT_NEAR(AngleOff(single->transform()->localEulerAngles().z, 0), 0, 1e-4);
    // The list version does not wrap at 360, so its targets show a turn of 0.36 degrees where the
    // single one shows none.
    EXPECT_FLOAT_EQ(many->up_angle, 360);
    for (SceneObject* t : {a, b}) EXPECT_NEAR(AngleOff(t->transform()->localEulerAngles().z, 0.36f), 0, 1e-4);

    // With the frame before, this makes 99 frames of 360 degrees, or 35640, one frame short of the
    // bound at 36000.
    Step(98, 0.25);
    EXPECT_FLOAT_EQ(many->up_angle, 35640);
    Step(1, 0.25);  // reaches 36000: shown unwrapped, then wrapped
    EXPECT_FLOAT_EQ(many->up_angle, 0);
    for (SceneObject* t : {a, b}) EXPECT_NEAR(AngleOff(t->transform()->localEulerAngles().z, 36), 0, 1e-3);

    // ResetAngle takes Euler angles in degrees and applies them at once, without a frame: to the
    // listed targets for the list version, to its own object for the single one.
    many->ResetAngle(10, 0, 0);
    one->ResetAngle(0, 20, 0);
    EXPECT_FLOAT_EQ(many->up_angle, 0);
    ExpectSameRotation(b->transform()->localRotation(), Quaternion::Euler(10, 0, 0), "plual reset");
    ExpectSameRotation(single->transform()->localRotation(), Quaternion::Euler(0, 20, 0), "single reset");
}

TEST_F(MotionTest, CircleDeployerPlacesChildrenByNameFromItsOddStartAngle) {
    SceneObject* d = SceneObject::Create("Deployer");
    // A centre away from the origin shows that the children are placed around the deployer and
    // take over its depth.
    d->transform()->SetPosition({10, 20, 5});
    auto* c = d->AddComponent<Performances::CircleDeployer>();
    c->_radius = 2;
    // Created out of name order; laid out as a, b, c, d.
    for (const char* n : {"c", "a", "d", "b"}) SceneObject::Create(n, d);
    // The layout is done inside this call, so the positions can be read without stepping a frame.
    c->OnValidate();
    const char* order[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        // Four children stand 90 degrees apart, going clockwise. The last 90 is added after the
        // conversion and so counts as radians: the first child gets 1.571 + 90 = 91.571, which is
        // 14 full turns and 3.606 radians, or 206.6 degrees.
        const double theta = (90.0 - 90.0 * i) * M_PI / 180.0 + 90.0;
        const Vector3 p = d->FindChild(order[i])->transform()->position();
        EXPECT_NEAR(p.x, 10 + 2 * std::cos(theta), 1e-4) << order[i];
        EXPECT_NEAR(p.y, 20 + 2 * std::sin(theta), 1e-4) << order[i];
        EXPECT_NEAR(p.z, 5, 1e-4) << order[i];
    }
    // The first child stands at about 206.6 degrees.
    const Vector3 first = d->FindChild("a")->transform()->position();
    // atan2 answers between -180 and 180, here about -153.4, so a full turn is added before
    // comparing.
    EXPECT_NEAR(std::atan2(first.y - 20, first.x - 10) * 180 / M_PI + 360, 206.6, 0.1);
}

// Counts the enable and disable handlers of the object that moves.
class EnableCounter : public Component {
public:
    int enables = 0, disables = 0;

protected:
    void OnEnabled() override { ++enables; }
    void OnDisabled() override { ++disables; }
};

TEST_F(MotionTest, CheckObjectPositionSwitchesParentAtTheLine) {
    SceneObject* source = SceneObject::Create("Source");
    SceneObject* line = SceneObject::Create("Line");
    SceneObject* dest = SceneObject::Create("Dest");
    SceneObject* rider = SceneObject::Create("Rider", source);
    auto* check = rider->AddComponent<CheckObjectPosition>();
    auto* counter = rider->AddComponent<EnableCounter>();
    check->trMovingSource = source->transform();
    check->trOverLine = line->transform();
    check->trDestination = dest->transform();
    // Local positions for the rider on either side of the line. They differ in y, so the checks
    // can tell which one was applied.
    check->vecOverObject = {1, 2, 0};
    check->vecNotOverObject = {0, -3, 0};

    source->transform()->SetLocalPosition({0, 5, 0});
    line->transform()->SetLocalPosition({0, 10, 0});
    // The source at 5 is below the line at 10, so the rider stays with the source and takes the
    // offset for that side.
    Step();
    EXPECT_EQ(rider->parent(), source);
    EXPECT_EQ(rider->transform()->localPosition().y, -3);

    source->transform()->SetLocalPosition({0, 10, 0});  // at the line counts as over it
    // Creating the object and the earlier frame may have enabled it already, so only the
    // difference over the next three frames is compared.
    const int enablesBefore = counter->enables;
    Step(3);
    EXPECT_EQ(rider->parent(), dest);
    EXPECT_EQ(rider->transform()->localPosition().x, 1);
    EXPECT_EQ(rider->transform()->localPosition().y, 2);
    EXPECT_TRUE(rider->activeSelf());
    // The rider's enable handlers run once per frame while it is over the line, not just at the
    // crossing. A component on it that restarts in its enable handler would start over each frame.
    EXPECT_EQ(counter->enables - enablesBefore, 3);  // re-activated every frame

    source->transform()->SetLocalPosition({0, 9, 0});
    Step();
    EXPECT_EQ(rider->parent(), source);
    EXPECT_EQ(rider->transform()->localPosition().y, -3);
}

TEST_F(MotionTest, AnimatorWaitTimeCountsDownToTheFirstValueBelowItsMinimum) {
    AssetRef<AnimatorController> ctrl = AnimatorController::FromJson(
        R"({"name": "wait", "parameters": [{"name": "waitTime", "type": "Float", "default": 9}],
            "layers": [{"name": "Base Layer", "default": "Idle", "states": [{"name": "Idle"}]}]})");
    ASSERT_TRUE(ctrl.IsAlive());
    SceneObject* o = SceneObject::Create("Waiter");
    auto* anim = o->AddComponent<Animator>();
    anim->SetController(ctrl);
    auto* w = o->AddComponent<AnimatorWaitTime>();
    w->myAnimator = anim;
    std::vector<float> written;
    // The 1.2 s outlast the countdown, so the later entries show whether the value is left alone.
    for (int i = 0; i < 12; ++i) {
        Step(1, 0.1);
        written.push_back(anim->GetFloat("waitTime"));
    }
    // Decreasing while at or above 0, for about 0.5 s; then left alone.
    size_t last = 0;
    while (last + 1 < written.size() && written[last + 1] < written[last]) ++last;
    // Counting down from about 0.5 in steps of 0.1, the fifth value (index 4) lands at about 0.
    // Rounding decides whether it is already below 0 or whether one more step to -0.1 follows, so
    // both indices are accepted.
    EXPECT_GE(last, 4u);
    EXPECT_LE(last, 5u);
    EXPECT_LT(written[last], 0);
    // One step earlier the value was still at or above 0, which means the countdown stopped at the
    // first negative value.
    EXPECT_GE(written[last] + 0.1f, -1e-6);
    for (size_t i = last; i < written.size(); ++i) EXPECT_FLOAT_EQ(written[i], written[last]);
    EXPECT_FLOAT_EQ(w->waitTime, written[last]);
}

TEST_F(MotionTest, AnimationEndHandlerRunsItsCallbackAtEveryClipEnd) {
    // The event sits at the very end of the clip and names the function that reports the end. The
    // clip does not loop, so one start brings one end.
    AssetRef<AnimationClip> clip = AnimationClip::FromJson(
        R"({"name": "pop", "length": 0.5, "loop": false, "curves": [],
            "events": [{"time": 0.5, "function": "FinishAnimation"}]})");
    ASSERT_TRUE(clip.IsAlive());
    SceneObject* o = SceneObject::Create("Anim");
    auto* player = o->AddComponent<Animation>();
    // With automatic play off, the clip starts only through StartAnimation, and the number of ends
    // matches the number of starts.
    player->playAutomatically = false;
    player->AddClip(clip, "pop");
    player->SetDefaultClip("pop");
    auto* h = o->AddComponent<AnimationEndHandler>();
    int ends = 0;
    h->Init([&] { ++ends; });
    h->StartAnimation();  // no clip player set: nothing
    Step(10, 0.1);
    EXPECT_EQ(ends, 0);

    h->anim = player;
    h->StartAnimation();
    // 0.3 s is still inside the 0.5 s clip; the four frames that follow take it to 0.7 s, past the
    // event.
    Step(3, 0.1);
    EXPECT_EQ(ends, 0);
    Step(4, 0.1);
    EXPECT_EQ(ends, 1);
    h->StartAnimation();  // the callback is kept
    Step(7, 0.1);
    EXPECT_EQ(ends, 2);
}

// Stands in for the page manager and records the navigation made through the overload taking both
// ids and both parameters. The other overloads do nothing, so a jump that went through one of them
// would leave the list empty and fail the test.
class RecordingPages : public ContentsBehaviour, public IPageMonoManager {
public:
    std::vector<std::string> jumps;
    bool isNavigating() const override { return false; }
    bool hasCurrentPanel() const override { return true; }
    // Answers yes before returning, so a jump that asks first can still finish within the same
    // call.
    void CheckCurrentPanelLeave(std::function<void(bool)> a) override { a(true); }
    void Next(std::shared_ptr<PageDisplayOption>, bool) override {}
    void Next(std::shared_ptr<PageDisplayOption>, std::shared_ptr<PanelDisplayOption>, bool) override {}
    void NextMulti(std::shared_ptr<PageDisplayOption>, std::vector<std::shared_ptr<PanelDisplayOption>>,
                   bool) override {}
    void Next(DEFINE_APP::PAGE_ID page, const std::string& pp, DEFINE_APP::PANEL_ID panel, const std::string& qp,
              bool fade) override {
        // One string holds the whole request, with the ids as numbers: page 1100 with "p", panel 1
        // with "q" and a fade becomes "1100:p:1:q:fade".
        jumps.push_back(std::to_string(static_cast<int>(page)) + ":" + pp + ":" +
                        std::to_string(static_cast<int>(panel)) + ":" + qp + (fade ? ":fade" : ":cut"));
    }
    void Next(std::shared_ptr<PanelDisplayOption>) override {}
    void Next(DEFINE_APP::PANEL_ID, const std::string&) override {}
    void Next(const std::shared_ptr<AppData>&) override {}
    void BackPanel(DEFINE_APP::PANEL_ID) override {}
    bool OnBackPanel() override { return false; }
};

TEST_F(MotionTest, JumpButtonNavigatesOnlyWithADestinationAndAnIdleScene) {
    SceneObject* root = SceneObject::Create("SceneRoot");
    auto* scene = root->AddComponent<SceneMonoManager>();
    auto* pages = root->AddComponent<RecordingPages>();
    scene->pageMgr = pages;
    // The button finds the scene through this global, which TearDown clears again.
    AppMgrs::setScene(scene);

    struct Case {
        DEFINE_APP::PAGE_ID page;
        DEFINE_APP::PANEL_ID panel;
        int busy;
        bool fade;
        const char* jump;  // null: refused
    };
    using DEFINE_APP::PAGE_ID;
    using DEFINE_APP::PANEL_ID;
    // In order: no destination, a destination while the scene is busy, a page alone and a panel
    // alone. Either id is enough for a jump, and the one left at NONE is passed on as its number,
    // 1 for the panel and 0 for the page.
    const Case cases[] = {
        {PAGE_ID::NONE, PANEL_ID::NONE, 0, true, nullptr},
        {PAGE_ID::HOME, PANEL_ID::NONE, 1, true, nullptr},
        {PAGE_ID::HOME, PANEL_ID::NONE, 0, true, "1100:p:1:q:fade"},
        {PAGE_ID::NONE, PANEL_ID::SPLASH_TOP, 0, false, "0:p:1010:q:cut"},
    };
    for (const Case& c : cases) {
        SceneObject* o = SceneObject::Create("Jump");
        auto* jump = o->AddComponent<JumpComponent>();
        int ownActions = 0;
        // Done carries out the jump in place of the action given here, which must not run whether
        // the jump is accepted or refused.
        jump->BtnInit([&] { ++ownActions; });
        jump->pageId = c.page;
        jump->panelId = c.panel;
        jump->pageParam = "p";
        jump->panelParam = "q";
        jump->isFade = c.fade;
        scene->processCount = c.busy;
        // The page manager and the log are shared by the cases, so both are emptied just before
        // the press and what they then hold belongs to this case.
        pages->jumps.clear();
        log.clear();
        jump->Done();
        EXPECT_EQ(ownActions, 0);
        if (c.jump) {
            EXPECT_EQ(pages->jumps, std::vector<std::string>{c.jump});
            EXPECT_EQ(log.size(), 1u) << c.jump;  // the button's sound
        } else {
            EXPECT_TRUE(pages->jumps.empty());
            // A refused press makes no sound either.
            EXPECT_TRUE(log.empty());
        }
    }
}

}  // namespace
