// What the player-parameter widgets show: the texts, the BP pips, and the
// rank experience gauge over the rank ladder.

#include <gtest/gtest.h>

#include "engine/frame/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "shell/param/UserExpMeterDataView.h"
#include "shell/param/UserParamDataView.h"
#include "shell/param/UserParamFormats.h"
#include "tests/model/user/UserTestSupport.h"

namespace {

TEST(UserParamFormats, TimesFractionsAndBirthdays) {
    using namespace UserParamFormats;
    struct Case {
        TimeSpan t;
        std::string limit, nextCure;
    } cases[] = {
        {TimeSpan(-1), "00:00", "00:00"},  // full: no wait
        {TimeSpan(1, 2, 3), "01:02:03", "02:03"},
        {TimeSpan(0, 59, 59), "59:59", "59:59"},
        {TimeSpan(0, 0, 0), "00:00", "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Limit(c.t), c.limit) << c.t.Ticks();
        EXPECT_EQ(NextCure(c.t), c.nextCure) << c.t.Ticks();
    }
    EXPECT_EQ(Fraction(56, 56), "56/56");
    EXPECT_EQ(Birthday(20080214), "2月14日");
    EXPECT_EQ(Birthday(0), "");
    EXPECT_EQ(Grouped(1234567), "1,234,567");
}

// The player's parameters as the server sends them, `changes` after the
// sample player's values (a later key wins).
AppDataPtr Params(std::string changes) {
    std::string doc =
        R"({"user_id": "-1", "rank": 3, "game_coin": 12000, "stamina": 40, "stamina_max": 56, "stamina_updated_at": "2026-12-01 00:00:00", "bp": 3, "bp_max": 5, "bp_updated_at": "2026-12-01 00:00:00", "exp": 300, "paid_coin": 100, "free_paid_coin": 250, "bonus_paid_coin": 0, "friend_pt": 120, "growth_pt": 30, "nickname": "プレイヤー", "comment": "よろしくね！", "my_game_id": "0", "birthday": 20080401, "tutorial_step": 9999, "last_logined_at": "2026-12-01 00:00:00", "login_count": 0, "terms_version": 1, "policy_version": 1, "special_day": 401, "status": 0})";
    return MiniJsonData::Deserialize(doc.substr(0, doc.size() - 1) + ", " + changes + "}");
}

class ParamViewTest : public user_test::UserTest {
protected:
    Engine engine;
    void SetUp() override {
        user_test::UserTest::SetUp();
        WriteTable("m_user_rank",
                   R"({"list":[{"rank":1,"exp":0},{"rank":2,"exp":100},{"rank":3,"exp":250},{"rank":4,"exp":500},
            {"rank":5,"exp":1000},{"rank":6,"exp":1200},
            {"rank":7,"exp":1500},{"rank":8,"exp":2000}]})");
    }
};

TEST_F(ParamViewTest, PipsBirthdayAndTheSharedRefresh) {
    UserParamData& own = UserDataPack::instance().param();
    own.SetData(Params(R"("bp": 1, "bp_max": 3, "nickname": "ひかり", "birthday": 0)"));
    SceneObject* o = SceneObject::Create("Params");
    auto* view = o->AddComponent<UserParamDataView>();
    for (int i = 0; i < 3; ++i) view->objBpImages.push_back(SceneObject::Create("Pip"));
    view->txtUserBirthday = SceneObject::Create("Birthday")->AddComponent<Text>();
    view->txtUserBirthday.Get()->SetText("kept");
    view->txtUserName = SceneObject::Create("Name")->AddComponent<Text>();
    view->Init(&own);
    EXPECT_TRUE(view->objBpImages[0].Get()->activeSelf());
    EXPECT_FALSE(view->objBpImages[1].Get()->activeSelf());
    EXPECT_FALSE(view->objBpImages[2].Get()->activeSelf());
    EXPECT_EQ(view->txtUserBirthday.Get()->text(), "kept");  // no birthday: left as it was
    EXPECT_EQ(view->txtUserName.Get()->text(), "ひかり");

    // Every listed block redraws from the player's parameters together.
    own.SetData(Params(R"("bp": 3, "bp_max": 3, "nickname": "しずく", "birthday": 20080214)"));
    UserParamDataView::UpdateUserParamData();
    EXPECT_TRUE(view->objBpImages[2].Get()->activeSelf());
    EXPECT_EQ(view->txtUserName.Get()->text(), "しずく");
    EXPECT_EQ(view->txtUserBirthday.Get()->text(), "2月14日");
    ASSERT_EQ(UserParamDataView::myUserParamViewList().size(), 1u);
    view->Init(&own);  // a second Init does not list it twice
    EXPECT_EQ(UserParamDataView::myUserParamViewList().size(), 1u);
    o->Destroy();
    engine.StepFrames(1, 1.0 / 60);
    EXPECT_TRUE(UserParamDataView::myUserParamViewList().empty());
}

TEST_F(ParamViewTest, GaugeTurnsOncePerRankGained) {
    // Rank 5 at half (1100 of 1000..1200) to rank 7 at a quarter (1625 of 1500..2000).
    UserExpRatio::Run run = UserExpRatio::Plan(1100, 1625);
    EXPECT_EQ(run.beforeRank, 5);
    EXPECT_EQ(run.afterRank, 7);
    EXPECT_NEAR(run.startRatio, 0.5f, 1e-5);
    EXPECT_NEAR(run.endRatio, 2.25f, 1e-5);
    EXPECT_FALSE(run.isMax);
    // At the top the gauge is full.
    EXPECT_FLOAT_EQ(UserExpRatio::GetRatio(2500), 1);
    EXPECT_TRUE(UserExpRatio::Plan(1900, 2500).isMax);
}

TEST_F(ParamViewTest, TheDrawnGaugeShowsTheOldRankUntilItFirstFills) {
    TweenManager tweens(engine);
    UserExpMeterDataView* view = UserExpMeterDataView::BuildTemplate(nullptr);
    int full = 0, ended = 0;
    view->Init(
        1100, 1625, [&] { ++full; }, [&] { ++ended; });
    EXPECT_EQ(view->txtLvValue.Get()->text(), "5");
    EXPECT_EQ(view->txtLvMaxValue.Get()->text(), "8");
    // Both numbers are drawn, not cut away by their boxes.
    EXPECT_EQ(view->txtLvValue.Get()->cachedTextGenerator().characterCountVisible(), 1);
    EXPECT_EQ(view->txtLvMaxValue.Get()->cachedTextGenerator().characterCountVisible(), 1);
    view->AnimationStart();
    engine.StepFrames(20, 1.0 / 60);  // part way up the first turn
    EXPECT_EQ(full, 0);
    EXPECT_EQ(view->txtLvValue.Get()->text(), "5");
    engine.StepFrames(60 * 3, 1.0 / 60);
    EXPECT_EQ(full, 1);  // without repetition the gauge wraps once
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(view->txtLvValue.Get()->text(), "7");
    EXPECT_EQ(view->minExp, 1500);
    EXPECT_EQ(view->maxExp, 2000);
    // Skipping a fresh run completes it with its actions.
    view->Init(
        1100, 1150, [&] { ++full; }, [&] { ++ended; });
    view->AnimationStart();
    view->AnimationSkip();
    EXPECT_EQ(ended, 2);
    view->object()->Destroy();
}

TEST_F(ParamViewTest, ARankMissingFromTheLadderIsGuarded) {
    WriteTable("m_user_rank", R"({"list":[{"rank":1,"exp":0},{"rank":2,"exp":100},{"rank":4,"exp":500}]})");
    EXPECT_EQ(UserExpRatio::RankByExp(150), 2);
    float ratio = -1;
    EXPECT_NO_THROW(ratio = UserExpRatio::GetRatio(150));
    EXPECT_GE(ratio, 0);
    EXPECT_LE(ratio, 1);
    EXPECT_NO_THROW(UserExpRatio::Plan(50, 600));
}

}  // namespace
