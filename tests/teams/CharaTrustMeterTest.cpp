// The trust meters of chara 1 (ladder 0 / 100 / 300 / 600 / 1000, top rank
// 5) and the reported trust change.

#include "teams/CharaTrustMeterDataView.h"

#include <gtest/gtest.h>

#include "tests/cards/CardViewFixture.h"

namespace {

class CharaTrustMeterTest : public card_view_test::CardViewTest {
protected:
    void SetUp() override {
        CardViewTest::SetUp();
        // Both templates are registered up front so that each test can build either meter through
        // its kPrefabPath.
        CharaTrustMeterDataView::RegisterTemplate(engine.templates());
        CharaTrustMeterAnimationDataView::RegisterTemplate(engine.templates());
    }
    // Dereferences the handle unchecked, so the bar must still exist when this is called.
    static float FillOf(const Handle<Image>& bar) { return bar.Get()->fillAmount(); }
    static bool Shown(const Handle<Image>& bar) { return bar.Get()->object()->activeSelf(); }
    static CharaTrustResponseData Change(const std::string& json) {
        return CharaTrustResponseData(1, user_test::Json(json));
    }
};

TEST_F(CharaTrustMeterTest, ResponseReadsRankUpOnlyForOne) {
    struct Case {
        const char* json;
        bool rankup;
    } cases[] = {
        {R"({"rankup_flg":1})", true}, {R"({"rankup_flg":2})", false}, {R"({"rankup_flg":0})", false}, {"{}", false}};
    // Only the value 1 counts as a rank up; 2, 0 and a missing key all read as false.
    for (const Case& c : cases) EXPECT_EQ(Change(c.json).rankupFlg, c.rankup) << c.json;
    const auto full = Change(
        R"({"before_trust_exp":30,"before_trust_rank":1,"after_trust_exp":120,"after_trust_rank":2,"rankup_flg":1})");
    EXPECT_EQ(full.charaId, 1);
    EXPECT_EQ(full.beforeTrustExp, 30);
    EXPECT_EQ(full.afterTrustRank, 2);
    // A response without data is accepted and leaves the experience at 0.
    EXPECT_EQ(CharaTrustResponseData(1, nullptr).afterTrustExp, 0);
}

TEST_F(CharaTrustMeterTest, StillMeterPreviews) {
    auto* meter = Make<CharaTrustMeterDataView>(CharaTrustMeterDataView::kPrefabPath);
    ASSERT_NE(meter, nullptr);
    // Rank 1 runs from 0 to 100, so 30 fills 30 / 100 = 0.3 of the bar and leaves 70 to go.
    meter->Init(1);  // rank 1 with 30
    EXPECT_EQ(TextOf(meter->txtRankValue), "1");
    EXPECT_EQ(TextOf(meter->txtNextNeedExpValue), "70");
    EXPECT_EQ(TextOf(meter->txtAddExp), "0");
    EXPECT_FLOAT_EQ(FillOf(meter->imgNowExpValue), 0.3f);

    // 30 + 70 = 100 lands on the start of rank 2, so the preview bar is empty there. The bar of
    // the present experience is hidden, since it belongs to the rank left behind.
    EXPECT_FALSE(meter->SetAddTrustExp(70));  // exactly the next threshold
    EXPECT_EQ(TextOf(meter->txtRankValue), "2");
    EXPECT_FLOAT_EQ(FillOf(meter->imgAddExpValue), 0);
    EXPECT_FALSE(Shown(meter->imgNowExpValue));

    // 30 + 5000 is beyond the last threshold of 1000: the rank stops at 5 with nothing left to
    // gain, and the result turns true.
    EXPECT_TRUE(meter->SetAddTrustExp(5000));  // past the top rank
    EXPECT_EQ(TextOf(meter->txtRankValue), "5");
    EXPECT_EQ(TextOf(meter->txtNextNeedExpValue), "0");
    EXPECT_FLOAT_EQ(FillOf(meter->imgAddExpValue), 1);

    // Now the stored record itself is at the top. Init must be called again to show it, and both
    // bars are full without any added experience.
    Apply(R"({"user_table_data_update":{"user_chara":[{"chara_id":1,"trust_rank":5,"trust_exp":1000}]}})");
    meter->Init(1);
    EXPECT_EQ(TextOf(meter->txtRankValue), "5");
    EXPECT_EQ(TextOf(meter->txtNextNeedExpValue), "0");
    EXPECT_FLOAT_EQ(FillOf(meter->imgNowExpValue), 1);
    EXPECT_FLOAT_EQ(FillOf(meter->imgAddExpValue), 1);
}

TEST_F(CharaTrustMeterTest, AnimatedChanges) {
    struct Case {
        const char* what;
        const char* change;
        // The callbacks expected, in order. Going from rank 2 to rank 4 passes two thresholds but
        // reports "full" only once.
        std::vector<std::string> calls;
        // rankAtFull is the rank on display while the "full" callback runs, which is already the
        // final one; it is empty where no such call is expected.
        std::string rankAtFull, rank, next;
        // Final fill within the rank reached: 220 in rank 2 (100 to 300) is 120 / 200 = 0.6, and
        // 700 in rank 4 (600 to 1000) is 100 / 400 = 0.25.
        float now;
    } cases[] = {
        {"within rank 2: 0.2 to 0.6",
         R"({"before_trust_exp":140,"before_trust_rank":2,"after_trust_exp":220,"after_trust_rank":2,"rankup_flg":0})",
         {"end"},
         "",
         "2",
         "80",
         0.6f},
        {"rank 2 (0.5) to rank 4 (0.25)",
         R"({"before_trust_exp":200,"before_trust_rank":2,"after_trust_exp":700,"after_trust_rank":4,"rankup_flg":1})",
         {"full", "end"},
         "4",
         "4",
         "300",
         0.25f},
        {"up to the top rank",
         R"({"before_trust_exp":700,"before_trust_rank":4,"after_trust_exp":1000,"after_trust_rank":5,"rankup_flg":1})",
         {"full", "end"},
         "5",
         "5",
         "0",
         1},
    };
    for (const Case& c : cases) {
        auto* meter = Make<CharaTrustMeterAnimationDataView>(CharaTrustMeterAnimationDataView::kPrefabPath);
        ASSERT_NE(meter, nullptr);
        std::vector<std::string> calls, rankAtFull;
        // The callbacks hold references to locals of this loop pass, so the animation has to
        // finish, and the meter be destroyed, before the pass ends.
        meter->Init(
            Change(c.change),
            [&] {
                calls.push_back("full");
                rankAtFull.push_back(TextOf(meter->txtRankValue));
            },
            [&] { calls.push_back("end"); });
        EXPECT_EQ(meter->breforeData->trust_exp(), Change(c.change).beforeTrustExp);
        // The response carries no HP value, so the record built from it has 0.
        EXPECT_EQ(meter->afterData->up_hp(), 0);
        meter->AnimationStart();
        Step(300);
        EXPECT_EQ(calls, c.calls) << c.what;
        if (!rankAtFull.empty()) {
            EXPECT_EQ(rankAtFull[0], c.rankAtFull) << c.what;
        }
        EXPECT_EQ(TextOf(meter->txtRankValue), c.rank) << c.what;
        EXPECT_EQ(TextOf(meter->txtNextNeedExpValue), c.next) << c.what;
        EXPECT_NEAR(FillOf(meter->imgNowExpValue), c.now, 1e-4) << c.what;
        meter->object()->Destroy();
    }
}

}  // namespace
