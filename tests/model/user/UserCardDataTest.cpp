/*
 * Checks card growth: parameters by level, skills and power by over-limit count, the experience
 * and trust gauges, and how rows merge into a card. Cards come either from a JSON row or from the
 * local constructor, and both read the master tables the fixture writes before each test. The
 * random gauge test rewrites the experience curve and compares each reading with a plain
 * level-by-level walk kept here as the reference. Gauge rules therefore have to change in both
 * places together.
 */
#include "model/user/UserCardData.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "tests/model/user/CardMaster.h"

using user_test::Json;

namespace {

class UserCardTest : public user_test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        user_test::WriteCardMaster(*this, &UserTest::WriteTable);
    }
    // Max level 70 comes from the row; the lower line ends at level 50, the master's default cap.
    static UserCardData Card(int32_t lv, int32_t overlimit) {
        UserCardData c(Json(R"({"card_id":1,"chara_id":10,"max_lv":70})"));
        c.set_lv(lv);
        c.set_overlimit_count(overlimit);
        return c;
    }
};

}  // namespace

// Levels 1, 50 and 70 return 100, 500 and 900 directly. Other levels follow a line: without
// over-limit, level 25 is 100 + 400 / 49 x 24 = 295.9, so 295; over-limited, level 60 is 500 + 400
// / 20 x 10 = 700. The upper line also runs below its start, so level 25 gives 500 - 20 x 25 = 0.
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

// A key that is absent and a key with an empty string both leave the old value, so a partial row
// never resets a column to 0.
TEST_F(UserCardTest, RowsKeepAbsentAndEmptyValues) {
    UserCardData c(Json(R"({"card_id":1,"lv":12,"exp":40,"serial_code":"S1"})"));
    c.SetData(Json(R"({"exp":90})"));
    EXPECT_EQ(c.lv(), 12);
    c.SetData(Json(R"({"lv":""})"));
    EXPECT_EQ(c.lv(), 12);
    EXPECT_EQ(c.exp(), 90);
    EXPECT_EQ(c.serial_code(), "S1");
}

// Base power is 100 + 240 + 180 + 500 = 1020, and the skill open at the current count adds to it:
// 103 for the passive at 0, 101 at count 1. A count without skills leaves the bare 1020.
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
    // Rates are stored in hundredths and shown without trailing zeros, 150 as 1.5.
    EXPECT_EQ(chara.upPassiveSkillViewRate(), "1.5");
    EXPECT_EQ(chara.upActiveeSkillViewRate(), "0.5");
}

// The curve has 100 for level 2 and 300 for level 3. Adding 250 at level 1 reaches level 2 with
// 150 of the 200 step gained, which is 0.75 with 50 left.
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

// The gauge as it was first written, one level at a time over the curve's
// rows: the search over the curve must give the very same readings.
CardExpGaugeInfo LevelByLevel(const std::map<int32_t, int32_t>& curve, int32_t lv, int32_t maxLv, int32_t have,
                              int32_t add) {
    // A card already at or over its cap keeps its own level, so level 9 with cap 4 stays 9. A card
    // that reaches the cap by walking reports the cap instead.
    if (lv >= maxLv) return CardExpGaugeInfo(lv, 0, 1);
    // A missing row counts as a total of 0. Any sum of 0 or more therefore passes a gap, and also
    // runs on past the curve's end up to the cap.
    auto total = [&](int32_t l) {
        auto it = curve.find(l);
        return it == curve.end() ? 0 : it->second;
    };
    // The sum is taken in 64 bits so that large held and added amounts cannot overflow.
    const int64_t sum = int64_t{have} + add;
    int32_t count = 0;
    for (;;) {
        if (sum < total(lv + count + 1)) break;
        ++count;
        // This stop ends the walk where the curve has no more rows to hold it back.
        if (lv + count >= maxLv) break;
    }
    const int32_t reached = lv + count;
    if (reached >= maxLv) return CardExpGaugeInfo(maxLv, 0, 1);
    // Level 1 starts from 0 even when its own row says otherwise; every other level starts from
    // its row.
    const int64_t base = reached == 1 ? 0 : total(reached);
    const int64_t span = total(reached + 1) - base;
    const int64_t gained = sum - base;
    // Span minus gained equals the next total minus the sum, which is positive because the walk
    // stopped there. The span itself can be 0 or negative on flat or falling curves; the gauge
    // then reads full instead of dividing by it.
    return CardExpGaugeInfo(reached, static_cast<int32_t>(span - gained),
                            span <= 0 ? 1.0f : static_cast<float>(gained) / static_cast<float>(span));
}

TEST_F(UserCardTest, ExperienceGaugeMatchesTheLevelByLevelWalk) {
    // Curves with gaps, equal and falling steps and levels below 1, read
    // from below, inside and past their ends, with negative amounts too.
    std::mt19937 rng(84);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int curveNo = 0; curveNo < 60; ++curveNo) {
        std::map<int32_t, int32_t> curve;
        const int first = pick(-2, 2), last = first + pick(0, 30);
        const int shape = curveNo % 4;  // rising, with gaps, with falls, both
        int32_t total = pick(-50, 50);
        for (int l = first; l <= last; ++l) {
            // A skipped level leaves no row at all, and the running total carries over to the next
            // one.
            if ((shape == 1 || shape == 3) && pick(0, 3) == 0) continue;
            // Shapes 2 and 3 let about one step in five fall, which leaves totals out of order; a
            // search that assumes a sorted curve would fail here.
            total += (shape >= 2 && pick(0, 4) == 0) ? -pick(0, 200) : pick(0, 150);
            curve[l] = total;
        }
        std::string rows;
        for (const auto& [l, t] : curve)
            rows += (rows.empty() ? "" : ",") + std::string(R"({"exp_id":1,"card_lv":)") + std::to_string(l) +
                    R"(,"card_exp":)" + std::to_string(t) + "}";
        // The rows go under exp_id 1, the curve card 1 uses, and replace the curve of the previous
        // round.
        WriteTable("m_card_exp", R"({"list":[)" + rows + "]}");
        for (int reading = 0; reading < 40; ++reading) {
            UserCardData card(Json(R"({"card_id":1})"));
            card.set_lv(pick(-3, 36));
            card.set_max_lv(pick(-3, 40));
            card.set_exp(pick(-100, 2500));
            // About one add in five is zero or negative, so sums below the card's current level
            // are covered too.
            const int32_t add = pick(0, 4) == 0 ? -pick(0, 3000) : pick(0, 4000);
            const CardExpGaugeInfo want = LevelByLevel(curve, card.lv(), card.max_lv(), card.exp(), add);
            const CardExpGaugeInfo got = card.GetCardExpGaugeInfo(add);
            const std::string at = "curve " + std::to_string(curveNo) + " lv " + std::to_string(card.lv()) + "/" +
                                   std::to_string(card.max_lv()) + " sum " + std::to_string(card.exp() + add);
            ASSERT_EQ(got.afterCardLv, want.afterCardLv) << at;
            ASSERT_EQ(got.remainingExp, want.remainingExp) << at;
            // The ratios are compared exactly and not within a tolerance: both sides must do the
            // same single-precision division.
            ASSERT_EQ(got.expRatio, want.expRatio) << at;
        }
    }
    // A card without a row, and one whose curve is missing, need nothing at
    // any level.
    UserCardData stranger(Json(R"({"card_id":404,"lv":2,"max_lv":9})"));
    // With every total at 0, a sum of 5 passes each level up to the cap of 9, while -5 is already
    // below the next total and stays at level 2.
    EXPECT_EQ(stranger.GetCardExpGaugeInfo(5).afterCardLv, 9);
    EXPECT_EQ(stranger.GetCardExpGaugeInfo(-5).afterCardLv, 2);
}

// Rank 2 starts at 50 and rank 3 at 150, so 100 is halfway through rank 2. A character without
// rows has a top rank of 0; rank 1 is then already past it and the gauge reads full.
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
    // The local constructor needs a master row and throws without one, whereas a card read from
    // JSON may have an unknown id, as card 404 in the gauge test does.
    EXPECT_THROW(UserCardData(404, 1, 0, 0, 0, 0, std::nullopt), std::out_of_range);
}
