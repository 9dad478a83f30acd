// The still experience meter's preview and the animated meter's runs, on
// the worked ladder (levels 1..4 at 0 / 100 / 250 / 450).

#include <gtest/gtest.h>

#include "model/user/UserCardData.h"
#include "tests/cards/CardViewFixture.h"
#include "ui/gauge/MeterAnimationComponent.h"

namespace {

using card_view_test::CardViewTest;

// Checks both experience meters against numbers worked out from the ladder: fill is the experience
// inside the current level's band divided by the band's width, and the next value is what is left
// of that band. The still meter is set up with Init and then previews through SetAddExp, or takes
// ready values through SetView. The animated meter gets a before and an after record in Init,
// waits for AnimationStart, and reports through two callbacks whose order the tests record.
class CardExpMeterTest : public CardViewTest {
protected:
    // Copies the card so that two states of one id can exist side by side without touching the
    // player's record.
    static std::shared_ptr<UserCardData> With(int32_t id, int32_t lv, int32_t exp) {
        auto c = std::make_shared<UserCardData>(*Card(id));
        c->set_lv(lv);
        c->set_exp(exp);
        return c;
    }
    static float FillOf(const Handle<Image>& bar) { return bar.Get()->fillAmount(); }
    static bool Shown(const Handle<Image>& bar) { return bar.Get()->object()->activeSelf(); }
};

TEST_F(CardExpMeterTest, StillMeterPreviewsAddedExperience) {
    auto* meter = Make<CardExpMeterDataView>(CardExpMeterDataView::kPrefabPath);
    ASSERT_NE(meter, nullptr);
    // The band of level 2 runs from 100 to 250, so 180 gives (180 - 100) / 150 = 0.5333 and leaves
    // 70.
    meter->Init(Card(101));  // level 2 with 180
    EXPECT_EQ(TextOf(meter->txtLvValue), "2");
    EXPECT_EQ(TextOf(meter->txtLvMaxValue), "4");
    EXPECT_EQ(TextOf(meter->txtAddExp), "0");
    EXPECT_EQ(TextOf(meter->txtNextNeedExpValue), "70");
    EXPECT_NEAR(FillOf(meter->imgNowExpValue), 0.5333f, 1e-4);

    // 180 + 100 = 280 lies in the band 250 to 450: fill 30 / 200 = 0.15, with 170 left. The result
    // is false because the cap of 4 is not reached.
    EXPECT_FALSE(meter->SetAddExp(1100 - 1000));  // to level 3
    EXPECT_EQ(TextOf(meter->txtLvValue), "3");
    EXPECT_EQ(TextOf(meter->txtNextNeedExpValue), "170");
    EXPECT_FALSE(Shown(meter->imgNowExpValue));  // a level gained
    EXPECT_NEAR(FillOf(meter->imgAddExpValue), 0.15f, 1e-6);
    EXPECT_TRUE(meter->SetAddExp(5000));
    EXPECT_EQ(TextOf(meter->txtAddExp), "5,000");
    EXPECT_EQ(TextOf(meter->txtNextNeedExpValue), "0");
    EXPECT_FLOAT_EQ(FillOf(meter->imgAddExpValue), 1);

    meter->Init(Card(203));  // at its cap
    // True reports that the card is at its cap, even when nothing is added.
    EXPECT_TRUE(meter->SetAddExp(0));
    EXPECT_EQ(TextOf(meter->txtNextNeedExpValue), "0");

    // A card the player does not own: values as given.
    meter->SetView(1, 40, "100", "0", 0, 0.25f);
    EXPECT_EQ(TextOf(meter->txtLvMaxValue), "40");
    EXPECT_EQ(TextOf(meter->txtNextNeedExpValue), "100");
    EXPECT_FLOAT_EQ(FillOf(meter->imgAddExpValue), 0.25f);
}

TEST_F(CardExpMeterTest, AnimatedRuns) {
    struct Case {
        const char* what;
        int32_t id, beforeLv, beforeExp, afterLv, afterExp;
        std::vector<std::string> calls;
        std::string lv, next;
        float now, add;
    } cases[] = {
        {"within the band", 101, 2, 180, 2, 220, {"end"}, "2", "30", 0.8f, 0},
        {"two levels to 0.4", 201, 1, 0, 3, 330, {"full", "end"}, "3", "120", 0.4f, 0},
        {"exactly on a threshold", 201, 1, 0, 2, 100, {"full", "end"}, "2", "150", 0, 0},
        {"reaching the cap", 101, 2, 180, 4, 450, {"full", "end"}, "4", "0", 1, 0},
    };
    // For example, 330 is level 3 with (330 - 250) / 200 = 0.4 and 120 left. Landing on 100 counts
    // as level 2 with an empty bar, while the cap shows a full one. Two gained levels still give a
    // single "full".
    for (const Case& c : cases) {
        auto* meter = Make<CardExpMeterAnimationDataView>(CardExpMeterAnimationDataView::kPrefabPath);
        ASSERT_NE(meter, nullptr);
        std::vector<std::string> calls;
        std::vector<std::string> lvAtFull;
        meter->Init(
            With(c.id, c.beforeLv, c.beforeExp), With(c.id, c.afterLv, c.afterExp),
            [&] {
                calls.push_back("full");
                // Read inside the callback, because the text after the run could not show when the
                // level changed.
                lvAtFull.push_back(TextOf(meter->txtLvValue));
            },
            [&] { calls.push_back("end"); });
        EXPECT_EQ(TextOf(meter->txtLvValue), std::to_string(c.beforeLv)) << c.what;  // paused on the state before
        meter->AnimationStart();
        Step(60);  // partway: the band's remaining experience counts down
        Step(200);
        EXPECT_EQ(calls, c.calls) << c.what;
        if (!lvAtFull.empty()) {
            EXPECT_EQ(lvAtFull[0], c.lv) << c.what;  // the level jumps at the wrap
        }
        EXPECT_EQ(TextOf(meter->txtLvValue), c.lv) << c.what;
        EXPECT_EQ(TextOf(meter->txtNextNeedExpValue), c.next) << c.what;
        EXPECT_NEAR(FillOf(meter->imgNowExpValue), c.now, 1e-4) << c.what;
        EXPECT_NEAR(FillOf(meter->imgAddExpValue), c.add, 1e-4) << c.what;
        meter->object()->Destroy();
    }
}

TEST_F(CardExpMeterTest, SkipCompletesAtOnce) {
    auto* meter = Make<CardExpMeterAnimationDataView>(CardExpMeterAnimationDataView::kPrefabPath);
    std::vector<std::string> calls;
    meter->Init(
        With(201, 1, 0), With(201, 3, 330), [&] { calls.push_back("full"); }, [&] { calls.push_back("end"); });
    meter->AnimationStart();
    Step(2);
    // No frame is stepped after the skip, so both callbacks must have run, in order, inside this
    // call.
    meter->AnimationSkip();
    EXPECT_EQ(calls, (std::vector<std::string>{"full", "end"}));
    EXPECT_EQ(TextOf(meter->txtNextNeedExpValue), "120");
}

}  // namespace
