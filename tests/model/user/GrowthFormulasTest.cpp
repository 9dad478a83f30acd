// Card experience and trust arithmetic on the worked ladder (levels 1..4 at
// 0 / 100 / 250 / 450) and the trust ladder of chara 1 (0 / 100 / 300 / 600
// / 1000), plus base power in single precision.

#include <gtest/gtest.h>

#include "model/user/UtilMain.h"
#include "tests/model/user/CardWorld.h"

namespace {

// The base supplies the Apply, WriteTable, Card and pack helpers, and starts the tests with card
// 101 at level 2 and chara 1 at rank 1 with 30 trust.
class GrowthFormulasTest : public card_world::CardWorldTest {};

// The table keeps three readings apart. The total is the row itself (level 3: 250), the step is
// the row minus the one below (level 3: 250 - 100 = 150), and the need is the row minus what the
// card holds (level 4: 450 - 180 = 270). A missing row or card gives 0 in all three.
TEST_F(GrowthFormulasTest, CardExperienceTables) {
    // Card 101: level 2 holding 180, cap 4.
    struct Case {
        const char* what;
        int32_t got, want;
    } cases[] = {
        {"total 3", UtilMain::GetCardTotalExp(101, 3), 250},
        {"total 7 (no row)", UtilMain::GetCardTotalExp(101, 7), 0},
        {"total of an unknown card", UtilMain::GetCardTotalExp(999, 2), 0},
        {"exp 1", UtilMain::GetCardExp(101, 1), 0},
        {"exp 2", UtilMain::GetCardExp(101, 2), 100},
        {"exp 3", UtilMain::GetCardExp(101, 3), 150},
        {"exp 4", UtilMain::GetCardExp(101, 4), 200},
        {"exp 9 (no row)", UtilMain::GetCardExp(101, 9), 0},
        {"need to 4", UtilMain::GetCardNeedExp(101, 4), 270},
        {"need to 2 (the card's own level: negative)", UtilMain::GetCardNeedExp(101, 2), -80},
        {"need to 1 (below the level)", UtilMain::GetCardNeedExp(101, 1), 0},
        {"need to 5 (no row)", UtilMain::GetCardNeedExp(101, 5), 0},
        {"need of a card not held", UtilMain::GetCardNeedExp(999, 4), 0},
    };
    // The calls ran while the array was being filled, so every reading was taken before the first
    // check.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(GrowthFormulasTest, LowLevelsNeverSubtractTheRowBelow) {
    // A ladder whose level-1 row is not 0: level 2 is still the row itself.
    WriteTable("m_card", R"({"list":[{"card_id":5,"chara_id":1,"exp_id":2,"max_lv":2}]})");
    // Level 1 of this ladder stands at 40, which the 0-based ladder above cannot tell apart from a
    // missing subtraction. Level 2 must read 100, not 100 - 40 = 60.
    EXPECT_EQ(UtilMain::GetCardExp(5, 1), 40);
    EXPECT_EQ(UtilMain::GetCardExp(5, 2), 100);
}

TEST_F(GrowthFormulasTest, NeedExpWithoutARowForTheCurrentLevel) {
    // Level 6 has no row, and the need must be 0 rather than a missing total of 0 minus the held
    // experience.
    Apply(R"({"user_table_data_update":{"user_card":[{"card_id":101,"lv":6}]}})");
    EXPECT_EQ(UtilMain::GetCardNeedExp(101, 6), 0);
    Apply(R"({"user_table_data_update":{"user_card":[{"card_id":101,"lv":1,"exp":0}]}})");
    EXPECT_EQ(UtilMain::GetCardNeedExp(101, 3), 250);
}

// From 180 held, adding 100 makes 280: past 250, so level 3, with 30 of the 200 step gained (0.15)
// and 170 left. Adding 70 lands exactly on 250, which already counts as level 3 with an empty
// gauge. Adding 300 passes 450 and stops at the cap with a full gauge.
TEST_F(GrowthFormulasTest, GaugeReadingsOfTheWorkedCard) {
    const auto card = Card(101);
    struct Case {
        int32_t add, lv, remaining;
        float ratio;
    } cases[] = {{0, 2, 70, 0.533333361f}, {100, 3, 170, 0.15f}, {300, 4, 0, 1.0f}, {70, 3, 200, 0.0f}};
    // Each add is read from the same 180, so the gauge is a preview and must not change the card.
    for (const Case& c : cases) {
        const CardExpGaugeInfo g = card->GetCardExpGaugeInfo(c.add);
        EXPECT_EQ(g.afterCardLv, c.lv) << c.add;
        EXPECT_EQ(g.remainingExp, c.remaining) << c.add;
        EXPECT_FLOAT_EQ(g.expRatio, c.ratio) << c.add;
    }
    // The constructor clamps the ratio to 0..1, so callers may hand it an unclamped quotient.
    EXPECT_FLOAT_EQ(CardExpGaugeInfo(1, 0, -0.5f).expRatio, 0.0f);
    EXPECT_FLOAT_EQ(CardExpGaugeInfo(1, 0, 1.5f).expRatio, 1.0f);
}

// The rows fit hp / 10 + 1.2 x (atk + def) + 5 x spd with the fraction dropped: 10, 1, 1, 1 make 1
// + 2.4 + 5 = 8.4, so 8. The last row separates the precisions, since exact arithmetic would give
// 1677721 instead of 1677722.
TEST_F(GrowthFormulasTest, BasePowerIsSinglePrecision) {
    struct Case {
        int32_t hp, atk, def, spd, power;
    } cases[] = {{1000, 100, 100, 10, 390},
                 {10, 1, 1, 1, 8},
                 {0, 0, 0, 0, 0},
                 {9, 0, 0, 0, 0},
                 {0, 0, 0, 1, 5},
                 // 16777219 is no float: it rounds to 16777220 before the division.
                 {16777219, 0, 0, 0, 1677722}};
    for (const Case& c : cases)
        EXPECT_EQ(UtilMain::GetBasePower(c.hp, c.atk, c.def, c.spd), c.power) << c.hp << "," << c.atk;
}

TEST_F(GrowthFormulasTest, TrustThresholdsAndNeeds) {
    struct Case {
        const char* what;
        int32_t got, want;
    } cases[] = {
        {"rank 1 is 0", UtilMain::GetTrustRankExp(1, 1), 0},
        {"rank 3", UtilMain::GetTrustRankExp(1, 3), 300},
        {"rank without a row", UtilMain::GetTrustRankExp(1, 9), 0},
        {"chara without rows", UtilMain::GetTrustRankExp(77, 2), 0},
        {"need to 2 (30 held)", UtilMain::GetTrustRankNeedExp(1, 2), 70},
        {"need to 5", UtilMain::GetTrustRankNeedExp(1, 5), 970},
        {"need to a rank without a row", UtilMain::GetTrustRankNeedExp(1, 9), 0},
        {"need of a chara not held", UtilMain::GetTrustRankNeedExp(77, 2), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

    // Rank 3 with 320 held: the rank's own threshold still subtracts (300 - 320 = -20), while any
    // lower rank is cut to 0.
    Apply(R"({"user_table_data_update":{"user_chara":[{"chara_id":1,"trust_rank":3,"trust_exp":320}]}})");
    EXPECT_EQ(UtilMain::GetTrustRankNeedExp(1, 2), 0);    // below the rank
    EXPECT_EQ(UtilMain::GetTrustRankNeedExp(1, 3), -20);  // the rank itself
    Apply(R"({"user_table_data_update":{"user_chara":[{"chara_id":1,"trust_rank":5,"trust_exp":1000}]}})");
    EXPECT_EQ(UtilMain::GetTrustRankNeedExp(1, 5), 0);  // the top rank
}

TEST_F(GrowthFormulasTest, TrustGauge) {
    const TrustRankGaugeInfo g = pack().chara().at(1)->GetTrustRankGaugeInfo(0);
    EXPECT_EQ(g.afterTrustRank, 1);
    EXPECT_EQ(g.remainingExp, 70);
    EXPECT_FLOAT_EQ(g.expRatio, 0.3f);
    // 30 + 70 meets the threshold of 100 exactly, so rank 2 is reached with nothing gained inside
    // it yet.
    const TrustRankGaugeInfo exact = pack().chara().at(1)->GetTrustRankGaugeInfo(70);
    EXPECT_EQ(exact.afterTrustRank, 2);
    EXPECT_FLOAT_EQ(exact.expRatio, 0.0f);
    const TrustRankGaugeInfo over = pack().chara().at(1)->GetTrustRankGaugeInfo(5000);
    EXPECT_EQ(over.afterTrustRank, 5);
    EXPECT_EQ(over.remainingExp, 0);
    EXPECT_FLOAT_EQ(over.expRatio, 1.0f);
}

}  // namespace
