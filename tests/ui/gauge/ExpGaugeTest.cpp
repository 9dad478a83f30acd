/*
 * Drives an experience bar through a list of level ranges and checks its labels, its fill and its
 * callbacks. InitExpRate takes the ranges with a start and an end value; frames then move the
 * current rate towards the target rate, and a full bar with levels left raises a level-up and goes
 * on in the next range. A move ends by itself, by a tap or by SkipGauge, and it runs the end
 * action once. The fixture connects the bar, the labels and the maximum object before a move
 * starts, and counts both kinds of callback.
 */
#include "ui/gauge/ExpGauge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "net/atlas/SpriteAtlas.h"
#include "tests/ui/basic/BasicFixture.h"

namespace {

// Records the level of every level-up effect.
class RecordingExpGauge : public ExpGauge {
public:
    std::vector<int32_t> levelUps;

    // Passes the call on to the base after recording it, so the gauge keeps its normal behaviour.
    // The recorded level is the one reached: leaving level 1 records 2.
    void EmitLevelUpEffect(int32_t level) override {
        levelUps.push_back(level);
        ExpGauge::EmitLevelUpEffect(level);
    }
};

class GaugeExpTest : public BasicFixture {
protected:
    void SetUp() override {
        BasicFixture::SetUp();
        SceneObject* o = Box("ExpGauge", nullptr, {0, 0}, {300, 40});
        gauge = o->AddComponent<RecordingExpGauge>();
        Image* bar = ImageAt("Bar", o, {0, 0}, {100, 10});
        gauge->expSprite = bar->object()->AddComponent<SpriteAtlasUV>();
        gauge->nowValueLabel = Label("now", o);
        gauge->needNextValueLabel = Label("need", o);
        gauge->getValueLabel = Label("get", o);
        gauge->restValueLabel = Label("rest", o);
        gauge->nowLevelLabel = Label("level", o);
        maxObject = SceneObject::Create("Max", o);
        // Hidden at first, so that finding it active later proves the gauge switched it on.
        maxObject->SetActive(false);
        gauge->levelMaxObject = maxObject;
    }
    Text* Label(const std::string& name, SceneObject* parent) {
        return Box(name, parent, {0, 0}, {100, 20})->AddComponent<Text>();
    }
    static std::string L(const Handle<Text>& t) { return t.Get()->text(); }
    float Bar() const { return gauge->expSprite.Get()->image()->fillAmount(); }
    void Start(std::vector<LevelExpValue> list, int32_t from, int32_t to) {
        // The end action comes before the level-up action in the argument list; both have the same
        // shape, so swapping them would still compile.
        gauge->InitExpRate(
            std::move(list), from, to, [this] { ++ends; }, [this] { ++levelUpActions; });
    }
    // Steps until the move ends (at most `limit` frames); answers the frames.
    int RunToEnd(int limit = 2000) {
        // The limit keeps a move that never ends from hanging the test; the checks after the call
        // then fail instead.
        int n = 0;
        while (gauge->isMoving() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }

    RecordingExpGauge* gauge = nullptr;
    SceneObject* maxObject = nullptr;
    int ends = 0;
    int levelUpActions = 0;
};

// Each entry holds a level, the value it starts at and the value that completes it, which is also
// the start of the next. Level 2 is 200 wide here against 100 for level 1, so the same gain moves
// the bar half as far.
const std::vector<LevelExpValue> kTwoLevels = {{1, 0, 100}, {2, 100, 300}};
const std::vector<LevelExpValue> kFourLevels = {{1, 0, 100}, {2, 100, 200}, {3, 200, 300}, {4, 300, 400}};

TEST_F(GaugeExpTest, RunsThroughALevelUpAndEndsInsideTheLastLevel) {
    Start(kTwoLevels, 50, 250);
    EXPECT_TRUE(gauge->isMoving());
    // 50 lies halfway through 0 to 100. The target rate is 1 and not 0.75, because it concerns the
    // current level only and 250 lies beyond it.
    EXPECT_FLOAT_EQ(gauge->nowRate(), 0.5f);
    EXPECT_FLOAT_EQ(gauge->rateTo(), 1.0f);

    // Labels move one way only while the bar runs: the rest down, the gain up.
    int lastRest = 1 << 30, lastGet = -1;
    std::vector<float> bars;
    while (gauge->isMoving()) {
        Step();
        const int rest = std::stoi(L(gauge->restValueLabel));
        const int get = std::stoi(L(gauge->getValueLabel));
        EXPECT_LE(rest, lastRest);
        EXPECT_GE(get, lastGet);
        lastRest = rest;
        lastGet = get;
        bars.push_back(Bar());
        ASSERT_LT(bars.size(), 500u);
    }
    // 0.5 of level 1 and 0.75 of level 2 at one gauge per second.
    EXPECT_NEAR(static_cast<float>(bars.size()) / 60.0f, 1.25f, 0.05f);
    EXPECT_GT(bars.front(), 0.5f);
    EXPECT_EQ(gauge->levelUps, (std::vector<int32_t>{2}));
    EXPECT_EQ(levelUpActions, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(gauge->isLevelMax());
    EXPECT_FALSE(maxObject->activeSelf());
    // 250 lies in 100 to 300, so the bar stands at 150 / 200 = 0.75. The gain is 250 - 50 = 200,
    // and 300 - 250 = 50 is missing to the next level.
    EXPECT_FLOAT_EQ(Bar(), 0.75f);
    EXPECT_EQ(L(gauge->nowValueLabel), "250");
    EXPECT_EQ(L(gauge->restValueLabel), "0");
    EXPECT_EQ(L(gauge->getValueLabel), "200");
    EXPECT_EQ(L(gauge->needNextValueLabel), "50");
    EXPECT_EQ(L(gauge->nowLevelLabel), "2");
    Step(10);
    EXPECT_EQ(ends, 1);
}

TEST_F(GaugeExpTest, ReachingTheLastLevelsEndShowsTheMaximum) {
    // Natural end and a skip reach the same final state.
    for (bool skip : {false, true}) {
        // Both passes use the same gauge, so the counters, the recorded levels and the maximum
        // object are reset by hand.
        ends = levelUpActions = 0;
        gauge->levelUps.clear();
        maxObject->SetActive(false);
        // 300 is exactly the end of the last range, which counts as the maximum. The level shown
        // is then 3, one past the last entry in the list.
        Start(kTwoLevels, 50, 300);
        if (skip) {
            // Three frames move the bar from 0.5 to about 0.55, so level 1 is not yet complete and
            // the level-up to 2 is among those skipped.
            Step(3);
            gauge->SkipGauge();
        } else {
            RunToEnd();
        }
        EXPECT_TRUE(gauge->isLevelMax());
        EXPECT_FALSE(gauge->isMoving());
        EXPECT_EQ(L(gauge->nowLevelLabel), "3");
        EXPECT_EQ(L(gauge->nowValueLabel), "300");
        EXPECT_EQ(L(gauge->restValueLabel), "0");
        EXPECT_EQ(L(gauge->needNextValueLabel), "0");
        EXPECT_FLOAT_EQ(Bar(), 1.0f);
        EXPECT_TRUE(maxObject->activeSelf());
        EXPECT_EQ(ends, 1);
        // The maximum plays one more level-up; a skip drops the ones passed.
        EXPECT_EQ(gauge->levelUps, skip ? (std::vector<int32_t>{3}) : (std::vector<int32_t>{2, 3}));
    }
}

TEST_F(GaugeExpTest, ATapEndsTheMoveOnTheFinalState) {
    Start(kFourLevels, 0, 350);
    while (gauge->levelUps.empty()) Step();
    Step(5);  // well inside level 2
    ASSERT_EQ(gauge->nowLevel(), 2);
    Press({400, 300});
    Step();
    EXPECT_TRUE(gauge->isMoving());  // a press alone does nothing
    // The tap counts on release, and it ends the whole move rather than only the current level.
    Release({400, 300});
    Step();
    EXPECT_FALSE(gauge->isMoving());
    EXPECT_EQ(ends, 1);
    // The levels jumped over raise no effect, although the label goes straight to 4. The bar
    // stands at (350 - 300) / 100 = 0.5.
    EXPECT_EQ(gauge->levelUps, (std::vector<int32_t>{2}));
    EXPECT_EQ(L(gauge->nowLevelLabel), "4");
    EXPECT_EQ(L(gauge->nowValueLabel), "350");
    EXPECT_EQ(L(gauge->restValueLabel), "0");
    EXPECT_EQ(L(gauge->needNextValueLabel), "50");
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
    // About 2.4 gauges, or 145 frames, were left at the tap. 200 frames are enough to expose a
    // move that had gone on behind the final state.
    Step(200);
    EXPECT_EQ(gauge->levelUps.size(), 1u);
    EXPECT_EQ(ends, 1);
}

TEST_F(GaugeExpTest, TapsAreIgnoredWithoutTapSkip) {
    gauge->tapSkip = false;
    // This move needs about 30 frames, so it is still running after the two frames of the tap
    // unless the tap ended it.
    Start(kTwoLevels, 0, 50);
    Input::instance().MouseButton(0, true, {400, 300});
    Step();
    Input::instance().MouseButton(0, false, {400, 300});
    Step();
    EXPECT_TRUE(gauge->isMoving());
    RunToEnd();
    EXPECT_EQ(ends, 1);
}

TEST_F(GaugeExpTest, ATapInTheFrameThatEndsTheMoveEndsItOnce) {
    Start(kTwoLevels, 0, 50);
    Input::instance().MouseButton(0, true, {400, 300});
    // Stop one frame before the bar would reach its end.
    while (gauge->rateTo() - gauge->nowRate() > 1.0f / 60) Step();
    ASSERT_TRUE(gauge->isMoving());
    Input::instance().MouseButton(0, false, {400, 300});
    // The release and the natural end meet in this frame. Whichever comes first must keep the
    // other from running the end action again.
    Step();
    EXPECT_FALSE(gauge->isMoving());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(L(gauge->nowValueLabel), "50");
}

TEST_F(GaugeExpTest, MovesThatCannotRunEndAtOnce) {
    // No entry: the end action runs within the call, with a full bar.
    Start({}, 10, 20);
    // The counter is not reset in this test: the three moves bring it to 1, 2 and 3.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(gauge->isMoving());
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_EQ(L(gauge->nowValueLabel), "20");

    // Nothing to add: the first frame ends it.
    Start({{1, 0, 100}}, 40, 40);
    EXPECT_TRUE(gauge->isMoving());
    Step();
    EXPECT_FALSE(gauge->isMoving());
    EXPECT_EQ(ends, 2);
    EXPECT_FLOAT_EQ(Bar(), 0.4f);
    EXPECT_TRUE(gauge->levelUps.empty());

    // A level without width does not divide by zero.
    Start({{1, 0, 100}, {2, 100, 100}, {3, 100, 200}}, 50, 150);
    // Level 2 spans 100 to 100, where the rate would be 0 / 0. The move has to pass through it and
    // stop at (150 - 100) / 100 = 0.5 of level 3.
    RunToEnd();
    EXPECT_EQ(ends, 3);
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
    EXPECT_EQ(L(gauge->nowLevelLabel), "3");
}

TEST_F(GaugeExpTest, TheBarIsDrawnByItsSpriteTypeAndCurve) {
    using T = ExpGauge::GAUGE_SPRITE_TYPE;
    struct Case {
        T type;
        bool curve;
        float expected;  // fill, width or x scale
    };
    // 25 of 0 to 100 is a rate of 0.25, used directly as the fill or times maxWidth 200 as 50 for
    // width and x scale. The curve maps rate r to r / 2, which halves each result.
    const Case cases[] = {
        {T::FILL, false, 0.25f}, {T::SLICE, false, 50.0f}, {T::TRANSFORM, false, 50.0f},
        {T::FILL, true, 0.125f}, {T::SLICE, true, 25.0f},  {T::TRANSFORM, true, 25.0f},
    };
    for (const Case& c : cases) {
        SceneObject* o = Box("Typed", nullptr, {0, 0}, {300, 40});
        ExpGauge* g = o->AddComponent<ExpGauge>();
        g->gaugeSpriteType = c.type;
        g->maxWidth = 200;
        g->useRateCurve = c.curve;
        // The curve is set in every case, so the flag alone decides whether it is used.
        g->SetRateCurve(AnimationCurve::Linear(0, 0, 1, 0.5f));
        Image* bar = ImageAt("Bar", o, {0, 0}, {80, 12});
        bar->SetFillAmount(1);
        g->expSprite = bar->object()->AddComponent<SpriteAtlasUV>();
        // This gauge has no labels, no maximum object and empty actions, so starting and skipping
        // must cope with all of them missing.
        g->InitExpRate({{1, 0, 100}}, 0, 25, {}, {});
        g->SkipGauge();
        switch (c.type) {
            case T::FILL: EXPECT_FLOAT_EQ(bar->fillAmount(), c.expected); break;
            case T::SLICE:
                EXPECT_FLOAT_EQ(bar->rectTransform()->sizeDelta().x, c.expected);
                // Only x belongs to the gauge; the height of 12 given to the image has to survive.
                EXPECT_FLOAT_EQ(bar->rectTransform()->sizeDelta().y, 12);
                break;
            case T::TRANSFORM:
                EXPECT_FLOAT_EQ(bar->transform()->localScale().x, c.expected);
                EXPECT_FLOAT_EQ(bar->transform()->localScale().y, 1);
                break;
        }
    }
}

TEST_F(GaugeExpTest, AnimatorsAreToldOfLevelUpsAndOfTheEnd) {
    // Without an animator system the triggers stay set, so they can be read.
    const char* kController = R"({"name": "gauge",
        "parameters": [{"name": "up", "type": "Trigger"}, {"name": "done", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "default": "Idle", "states": [{"name": "Idle"}]}]})";
    Animator* levelUp = SceneObject::Create("LevelUpFx")->AddComponent<Animator>();
    Animator* whole = SceneObject::Create("GaugeFx")->AddComponent<Animator>();
    // Both animators know both triggers, so a trigger sent to the wrong one would be set there and
    // show up in the checks below.
    levelUp->SetController(AnimatorController::FromJson(kController));
    whole->SetController(AnimatorController::FromJson(kController));
    gauge->levelUpanimatior = levelUp;
    gauge->levelUpTrigger = "up";
    gauge->expGaugeAnimator = whole;
    gauge->triggerKeyEndAnimation = "done";
    Start(kTwoLevels, 50, 250);
    while (gauge->levelUps.empty()) Step();
    EXPECT_TRUE(levelUp->GetBool("up"));
    EXPECT_FALSE(whole->GetBool("done"));
    RunToEnd();
    EXPECT_TRUE(whole->GetBool("done"));
    EXPECT_FALSE(levelUp->GetBool("done"));
}

TEST_F(GaugeExpTest, ListHelpersSortByLevelAndMeasureProgress) {
    const std::vector<LevelExpValue> shuffled = {{3, 200, 300}, {1, 0, 100}, {2, 100, 200}};
    const auto sorted = ExpGauge::CheckExpValueList(shuffled, 0, 0);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].level, 1);
    EXPECT_EQ(sorted[1].level, 2);
    EXPECT_EQ(sorted[2].level, 3);

    const LevelExpValue e{2, 100, 300};
    // (150 - 100) / 200 = 0.25. Values outside the range are clamped: 50 gives 0 and 999 gives 1.
    EXPECT_FLOAT_EQ(ExpGauge::GetNowRate(150, e), 0.25f);
    EXPECT_FLOAT_EQ(ExpGauge::GetNowRate(50, e), 0.0f);
    EXPECT_FLOAT_EQ(ExpGauge::GetNowRate(999, e), 1.0f);
    Start({e}, 100, 250);
    // GetNextRate measures against the end value of the move started last: (250 - 100) / 200 =
    // 0.75, and a full 1 once the target is the range's end.
    EXPECT_FLOAT_EQ(gauge->GetNextRate(e), 0.75f);
    Start({e}, 100, 300);
    EXPECT_FLOAT_EQ(gauge->GetNextRate(e), 1.0f);
}

}  // namespace
