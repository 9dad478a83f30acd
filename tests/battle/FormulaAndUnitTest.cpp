/*
 * Pins the battle arithmetic to exact numbers: first the free formulas for damage, recovery and
 * gimmicks, then the stats a unit derives from its base values and bonuses. The formulas take
 * plain values, and only attack damage needs a random draw, which is scripted. The unit tests run
 * as one long sequence on the same object, so each expected value depends on the calls before it.
 */
#include <gtest/gtest.h>

#include "battle/sim/BattleFormula.h"
#include "battle/sim/BattleUtility.h"
#include "tests/battle/BattleTestSupport.h"

namespace battle_test {
namespace {

using Flag = BattleUtility::StatusEffectFlag;

TEST(BattleFormulaTest, AttackDamage) {
    struct Case {
        int32_t atk, def;
        ATTRIBUTE from, to;
        int32_t power;
        bool high;  // the spread draw at 1.1 instead of 0.9
        int32_t expected;
    };
    const auto R = ATTRIBUTE::RED, B = ATTRIBUTE::BLUE, G = ATTRIBUTE::GREEN, Y = ATTRIBUTE::YELLOW,
               P = ATTRIBUTE::PURPLE, none = static_cast<ATTRIBUTE>(0), six = static_cast<ATTRIBUTE>(6);
    // The rows fit attack × 500 / (500 + defence) × spread × attribute ratio × power / 100. For
    // the last one: 333 × 500 / 577 = 288.56, × 1.1 = 317.42, × 1.25 = 396.77, × 1.2 = 476.13, so
    // 476.
    const Case cases[] = {
        {1000, 0, R, R, 100, false, 900},                                         // both ends of the spread
        {1000, 0, R, R, 100, true, 1100},   {1000, 500, R, R, 100, false, 450},   // defence halves at 500
        {1000, 1500, R, R, 100, true, 275}, {1000, 0, R, R, 150, false, 1350},    // skill power in percent
        {1000, 0, R, G, 100, false, 1125},                                        // advantage
        {1000, 0, R, B, 100, false, 675},                                         // disadvantage
        {1000, 0, Y, P, 100, false, 1125},                                        // yellow and purple beat each other
        {1000, 0, P, Y, 100, false, 1125},  {1000, 0, none, G, 100, false, 900},  // attributes outside 1..5 count 1
        {1000, 0, R, six, 100, false, 900}, {1, 100000, R, R, 100, false, 1},     // at least 1
        {0, 0, R, R, 100, true, 1},         {333, 77, G, B, 120, true, 476},  // single precision, in the written order
    };
    for (const Case& c : cases) {
        // A new script for each case; its destructor takes the source out again, so no draw
        // carries over.
        ScriptedRandom random;
        if (c.high) random.FloatHigh();
        else random.FloatLow();
        EXPECT_EQ(BattleFormula::GetAttackDamage(c.atk, c.def, c.from, c.to, c.power), c.expected)
            << c.atk << " vs " << c.def << " " << static_cast<int>(c.from) << "->" << static_cast<int>(c.to);
        // A second draw would already fail inside the script, and a missing one leaves a value
        // here, so together they prove exactly one.
        EXPECT_EQ(random.left(), 0u) << "one draw per damage";
    }
}

TEST(BattleFormulaTest, AttributeTableAndOtherAmounts) {
    // Rows are the attacker and columns the target, both at enum value - 1. Exact comparison works
    // because 0.75 and 1.25 have exact binary forms.
    const float expected[5][5] = {{1, 0.75f, 1.25f, 1, 1},
                                  {1.25f, 1, 0.75f, 1, 1},
                                  {0.75f, 1.25f, 1, 1, 1},
                                  {1, 1, 1, 1, 1.25f},
                                  {1, 1, 1, 1.25f, 1}};
    for (int a = 1; a <= 5; ++a)
        for (int b = 1; b <= 5; ++b)
            EXPECT_EQ(BattleFormula::GetAttributeRatio(static_cast<ATTRIBUTE>(a), static_cast<ATTRIBUTE>(b)),
                      expected[a - 1][b - 1])
                << a << "->" << b;

    EXPECT_EQ(BattleFormula::GetRecovery(50, 200, 1.0f), 100);
    // The first two numbers multiply as a percentage and the third scales the result: 50 × 200 /
    // 100 × 1.5 = 150. Results below 1 are raised to 1, as the next two lines show.
    EXPECT_EQ(BattleFormula::GetRecovery(50, 200, 1.5f), 150);
    EXPECT_EQ(BattleFormula::GetRecovery(0, 200, 1.0f), 1);
    EXPECT_EQ(BattleFormula::GetRecovery(10, 100, 0.0f), 1);
    EXPECT_EQ(BattleFormula::GetGimmickDamage(1000, 30.0f), 300);
    EXPECT_EQ(BattleFormula::GetGimmickDamage(1000, 150.0f), 1500);  // not clamped
    // 999 × 0.333 = 332.67, and the fraction is cut, not rounded.
    EXPECT_EQ(BattleFormula::GetGimmickRecovery(999, 33.3f), 332);

    // The steps lie at 100 and 1000, and each limit already belongs to the higher scale.
    EXPECT_EQ(BattleUtility::GetDamageScale(99), 1.0f);
    EXPECT_EQ(BattleUtility::GetDamageScale(100), 1.2f);
    EXPECT_EQ(BattleUtility::GetDamageScale(999), 1.2f);
    EXPECT_EQ(BattleUtility::GetDamageScale(1000), 1.5f);
}

TEST(BattleDeckSlotInfoTest, DerivedStatsAndBonuses) {
    auto unit = MakeUnit({.hp = 999, .atk = 101, .def = 50, .spd = 7});
    EXPECT_EQ(unit->currentHp(), 999);
    unit->UpAtk(15);  // 101 × 1.15 = 116.15 -> 116
    EXPECT_EQ(unit->atk(), 116);
    // 50 × 0.7 = 35.
    unit->UpDef(-30);
    EXPECT_EQ(unit->def(), 35);
    EXPECT_EQ(unit->statusEffectFlag(), Flag::ATK_UP | Flag::DEF_DOWN);
    unit->UpAtk(0);    // no change, no bit
    unit->UpAtk(-20);  // an up then a down keeps both bits
    EXPECT_EQ(unit->statusEffectFlag(), Flag::ATK_UP | Flag::ATK_DOWN | Flag::DEF_DOWN);
    // Bonuses add up as percentages, 15 - 20 = -5, while the bits only collect.
    EXPECT_EQ(unit->upAtk(), -5);

    // Raising the hp bonus heals by the growth of the maximum; lowering it
    // only clamps.
    unit->SetCurrentHp(500);
    unit->UpHp(10);  // 999 × 1.1 = 1098.9 -> 1098: +99
    EXPECT_EQ(unit->hp(), 1098);
    EXPECT_EQ(unit->currentHp(), 599);
    unit->UpHp(-60);  // 999 × 0.5 = 499.5 -> 499
    EXPECT_EQ(unit->currentHp(), 499);
    // The bonus returns to 10, the maximum grows from 499 to 1098, and the growth of 599 is
    // healed: 499 + 599 = 1098. Lowering and raising again thus leaves the unit with more than the
    // 599 it had.
    unit->UpHp(60);
    EXPECT_EQ(unit->currentHp(), 1098);
    unit->SetCurrentHp(5000);
    EXPECT_EQ(unit->currentHp(), 1098);
    unit->AddCurrentHp(-99999);
    EXPECT_EQ(unit->currentHp(), 0);
    EXPECT_FALSE(unit->isAlive());

    unit->UpRecoveryRate(50);
    unit->UpActiveSkillRate(700);
    EXPECT_EQ(unit->recoveryRate(), 1.5f);
    // 1000 fits under the present maximum of 1098 but not under the base of 999, so the value
    // after the reset proves the clamp.
    unit->SetCurrentHp(1000);
    unit->ResetStatus();
    EXPECT_EQ(unit->hp(), 999);
    EXPECT_EQ(unit->currentHp(), 999);
    EXPECT_EQ(unit->statusEffectFlag(), 0u);
    EXPECT_EQ(unit->upRecoveryRate(), 50);  // a reset keeps these two
    EXPECT_EQ(unit->upActiveSkillRate(), 700);
}

TEST(BattleDeckSlotInfoTest, CopyCarriesHpAndTheFourStatBonusesOnly) {
    auto unit = MakeUnit({.hp = 1000, .actives = {MakeSkill({.type = SKILL::ACTIVE_MULTIPLE_DAMAGE})}}, 2, 3);
    unit->UpHp(20);
    unit->UpAtk(10);
    unit->UpDef(-10);
    unit->UpSpd(5);
    unit->UpRecoveryRate(30);
    unit->UpActiveSkillRate(500);
    // 700 lies below the maximum of 1200, so the copy has to take over the current hp as it is.
    // Raising the bonus by UpHp after setting the hp would heal another 200.
    unit->SetCurrentHp(700);
    auto copy = unit->Copy();
    EXPECT_NE(copy.get(), unit.get());
    EXPECT_EQ(copy->deckId(), 2);
    EXPECT_EQ(copy->slotId(), 3);
    EXPECT_EQ(copy->currentHp(), 700);
    EXPECT_EQ(copy->hp(), 1200);
    EXPECT_EQ(copy->upAtk(), 10);
    EXPECT_EQ(copy->upDef(), -10);
    EXPECT_EQ(copy->upSpd(), 5);
    // The stat bonuses are there but their bits are not, so the flag of a copy cannot be used to
    // tell which bonuses it has.
    EXPECT_EQ(copy->statusEffectFlag(), 0u);
    EXPECT_EQ(copy->upRecoveryRate(), 0);
    EXPECT_EQ(copy->upActiveSkillRate(), 0);
    ASSERT_EQ(copy->activeSkillInfos().size(), 1u);
    // Damage to the copy must not reach the original, which still has its 700.
    copy->AddCurrentHp(-100);
    EXPECT_EQ(unit->currentHp(), 700);
}

}  // namespace
}  // namespace battle_test
