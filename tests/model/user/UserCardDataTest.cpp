#include "model/user/UserCardData.h"

#include <gtest/gtest.h>

#include "tests/model/user/CardMaster.h"

using user_test::Json;

namespace {

class UserCardTest : public user_test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        user_test::WriteCardMaster(*this, &UserTest::WriteTable);
    }
    static UserCardData Card(int32_t lv, int32_t overlimit) {
        UserCardData c(Json(R"({"card_id":1,"chara_id":10,"max_lv":70})"));
        c.set_lv(lv);
        c.set_overlimit_count(overlimit);
        return c;
    }
};

}  // namespace

TEST_F(UserCardTest, ParameterTableFollowsTheOverLimitLine) {
    struct Case {
        int32_t lv, overlimit, hp;
    } cases[] = {
        {1, 0, 100},
        {25, 0, 295},
        {50, 0, 500},
        {70, 0, 900},
        {0, 0, 91},
        // Over-limited once: the upper line at every level but the three exact ones.
        {60, 1, 700},
        {25, 1, 0},
        {1, 1, 100},
        {50, 1, 500},
        // Past the cap on the lower line.
        {80, 0, 100 + static_cast<int32_t>(400.0f / 49.0f * 79.0f)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Card(c.lv, c.overlimit).GetParameter(100, 500, 900), c.hp) << "lv " << c.lv << " ol " << c.overlimit;
    }
    // The upper line rounds down, below its start too: 500 + floor(20.5 * -25).
    EXPECT_EQ(Card(25, 1).GetParameter(100, 500, 910), -13);
}

TEST_F(UserCardTest, OneLevelLadderHasNoZeroDivisor) {
    // default_max_lv 1 and max_lv 1: levels off the three exact ones keep the
    // line's start instead of dividing by zero.
    UserCardData c(Json(R"({"card_id":2,"lv":5})"));
    EXPECT_EQ(c.GetParameter(7, 8, 9), 7);
    c.set_overlimit_count(1);
    EXPECT_EQ(c.GetParameter(7, 8, 9), 8);
}

TEST_F(UserCardTest, RowsKeepAbsentAndEmptyValues) {
    UserCardData c(Json(R"({"card_id":1,"lv":12,"exp":40,"serial_code":"S1"})"));
    c.SetData(Json(R"({"exp":90})"));
    EXPECT_EQ(c.lv(), 12);
    c.SetData(Json(R"({"lv":""})"));
    EXPECT_EQ(c.lv(), 12);
    EXPECT_EQ(c.exp(), 90);
    EXPECT_EQ(c.serial_code(), "S1");
}

TEST_F(UserCardTest, PowersAndSkillsByOverLimit) {
    UserCardData c(Json(R"({"card_id":1,"lv":10,"hp":1000,"atk":200,"def":150,"spd":100,"overlimit_count":0})"));
    ASSERT_NE(c.passiveSkill(), nullptr);
    EXPECT_EQ(c.activeSkill(), nullptr);
    EXPECT_EQ(c.cardPower(), 1020 + 103);
    c.set_overlimit_count(1);
    EXPECT_EQ(c.passiveSkill(), nullptr);
    EXPECT_EQ(c.cardPower(), 1020 + 101);
    // Counts outside 0..4 have no skills rather than reading past the list.
    for (int32_t bad : {-1, 5, 99}) {
        c.set_overlimit_count(bad);
        EXPECT_EQ(c.passiveSkill(), nullptr) << bad;
        EXPECT_EQ(c.cardPower(), 1020) << bad;
    }
    UserCharaData chara(10, 0, 1, 0, 0, 0, 0, 150, 50, "");
    EXPECT_EQ(chara.charaPower(), 10);
    EXPECT_EQ(chara.upPassiveSkillViewRate(), "1.5");
    EXPECT_EQ(chara.upActiveeSkillViewRate(), "0.5");
}

TEST_F(UserCardTest, ExperienceGauge) {
    struct Case {
        int32_t lv, exp, add, maxLv;
        int32_t after, remaining;
        float ratio;
    } cases[] = {
        {1, 0, 0, 10, 1, 100, 0.0f}, {1, 0, 250, 10, 2, 50, 0.75f},
        {1, 0, 5000, 3, 3, 0, 1.0f},  // reaching the cap through the add
        {3, 300, 0, 3, 3, 0, 1.0f},   // at the cap
        {9, 0, 0, 4, 9, 0, 1.0f},     // beyond the cap: full, no endless walk
    };
    for (const Case& c : cases) {
        UserCardData card(Json(R"({"card_id":1})"));
        card.set_lv(c.lv);
        card.set_exp(c.exp);
        card.set_max_lv(c.maxLv);
        CardExpGaugeInfo g = card.GetCardExpGaugeInfo(c.add);
        EXPECT_EQ(g.afterCardLv, c.after) << c.lv << "+" << c.add;
        EXPECT_EQ(g.remainingExp, c.remaining) << c.lv << "+" << c.add;
        EXPECT_FLOAT_EQ(g.expRatio, c.ratio) << c.lv << "+" << c.add;
    }
}

TEST_F(UserCardTest, TrustGaugeAndMissingRows) {
    UserCharaData c(Json(R"({"chara_id":10,"trust_rank":1,"trust_exp":0})"));
    EXPECT_EQ(c.maxTrustRank(), 3);
    TrustRankGaugeInfo g = c.GetTrustRankGaugeInfo(100);
    EXPECT_EQ(g.afterTrustRank, 2);
    EXPECT_EQ(g.remainingExp, 50);
    EXPECT_FLOAT_EQ(g.expRatio, 0.5f);
    EXPECT_EQ(c.GetTrustRankGaugeInfo(1000).afterTrustRank, 3);

    UserCharaData stranger(Json(R"({"chara_id":99,"trust_rank":1})"));
    EXPECT_EQ(stranger.maxTrustRank(), 0);
    EXPECT_EQ(stranger.mstChara(), nullptr);
    EXPECT_FLOAT_EQ(stranger.GetTrustRankGaugeInfo(5).expRatio, 1.0f);
    EXPECT_EQ(stranger.createdAt(), DateTime::MaxValue);
}

TEST_F(UserCardTest, LocalCardTakesTheMasterRow) {
    UserCardData c(1, 50, 0, 2, 1, 0, std::nullopt);
    EXPECT_EQ(c.chara_id(), 10);
    EXPECT_EQ(c.max_lv(), 70);
    EXPECT_EQ(c.hp(), 500);
    EXPECT_EQ(c.spd(), 5);
    EXPECT_EQ(c.created_at(), DateTime::MinValue);
    EXPECT_THROW(UserCardData(404, 1, 0, 0, 0, 0, std::nullopt), std::out_of_range);
}
