/*
 * Checks the parts of a skill's turn one by one: SelectTarget orders the candidates,
 * IsValidConditions judges whether the skill can be used on them, Lottery picks a skill by its
 * rate, and Execute applies it and reports the hits. Decks builds the two sides for them. The
 * decks share their unit objects with the test, so damage and healing done by Execute can be read
 * from the test's own units. Where the exact draws matter, ScriptedRandom fixes them.
 */
#include <gtest/gtest.h>

#include "battle/sim/BattleSimulateUtility.h"
#include "tests/battle/BattleTestSupport.h"

namespace battle_test {
namespace {

using Skill = BattleSimulateUtility::Skill;
using Hit = BattleUtility::ActionExecuteInfo;

// Comparing addresses tells the sides apart: player becomes deck 1 and comes first, enemy deck 2.
// The slots copy the pointers, not the units.
BattleSimulateDecks Decks(const BattleSlotInfoDic& player, const BattleSlotInfoDic& enemy) {
    BattleSimulateDecks decks;
    for (const auto* side : {&player, &enemy}) {
        BattleSimulateDeck deck;
        deck.deckId = side == &player ? 1 : 2;
        for (const auto& [slot, unit] : *side) deck.slots.push_back({slot, unit});
        decks.push_back(std::move(deck));
    }
    return decks;
}

std::vector<int32_t> Slots(const BattleTargets& targets) {
    std::vector<int32_t> out;
    for (auto* t : targets) out.push_back(t->slotId());
    return out;
}

TEST(SkillTargetTest, ColourAndPriorityOrders) {
    struct Case {
        const char* name;
        SkillRow row;
        ATTRIBUTE skillAttr;
        std::vector<UnitSpec> enemies;
        std::vector<int32_t> expected;
    };
    const auto R = ATTRIBUTE::RED, B = ATTRIBUTE::BLUE, G = ATTRIBUTE::GREEN, Y = ATTRIBUTE::YELLOW,
               P = ATTRIBUTE::PURPLE;
    // expected lists slot numbers from 1. Equal values must keep their order: hp 500, 500, 400
    // ascending gives 3, 1, 2. RED_ONLY drops the units of other colours and may leave no target,
    // while RED keeps them all and just reorders.
    const Case cases[] = {
        // A plain colour puts its own colour last, so HP_DESC takes the blue
        // unit first; under RANDOM the red one comes first.
        {"red hp-desc",
         {.attr = TATTR::RED, .priority = PRIO::HP_DESC},
         R,
         {{.hp = 2000, .attr = R}, {.hp = 1000, .attr = B}},
         {2, 1}},
        {"red random",
         {.attr = TATTR::RED, .priority = PRIO::RANDOM},
         R,
         {{.hp = 2000, .attr = R}, {.hp = 1000, .attr = B}},
         {1, 2}},
        {"red-only without red",
         {.attr = TATTR::RED_ONLY, .priority = PRIO::HP_DESC},
         R,
         {{.attr = B}, {.attr = G}},
         {}},
        {"red-only",
         {.attr = TATTR::RED_ONLY, .priority = PRIO::HP_ASC},
         R,
         {{.hp = 900, .attr = R}, {.attr = B}, {.hp = 800, .attr = R}},
         {3, 1}},
        {"equal hp keeps slot order",
         {.priority = PRIO::CURRENT_HP_ASC},
         R,
         {{.hp = 500}, {.hp = 500}, {.hp = 400}},
         {3, 1, 2}},
        {"equal hp descending",
         {.priority = PRIO::CURRENT_HP_DESC},
         R,
         {{.hp = 500}, {.hp = 600}, {.hp = 500}},
         {2, 1, 3}},
        {"dead are no candidates",
         {.priority = PRIO::ATK_DESC},
         R,
         {{.atk = 5}, {.atk = 9, .currentHp = 0}, {.atk = 7}},
         {3, 1}},
        {"advantages of red is green",
         {.attr = TATTR::ADVANTAGES_ONLY, .priority = PRIO::SPD_ASC},
         R,
         {{.attr = B}, {.attr = G}, {.attr = R}},
         {2}},
        {"disadvantages of red is blue", {.attr = TATTR::DISADVANTAGES_ONLY}, R, {{.attr = B}, {.attr = G}}, {1}},
        {"advantages of yellow is purple", {.attr = TATTR::ADVANTAGES_ONLY}, Y, {{.attr = P}, {.attr = Y}}, {1}},
        {"disadvantages of purple is yellow", {.attr = TATTR::DISADVANTAGES_ONLY}, P, {{.attr = P}, {.attr = Y}}, {2}},
        {"unknown priority keeps the order",
         {.priority = static_cast<PRIO>(77)},
         R,
         {{.hp = 3}, {.hp = 1}, {.hp = 2}},
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // The same plain actor serves every case, so a colour relation comes from the skill's
        // colour: ADVANTAGES_ONLY picks green for red and purple for yellow.
        auto actor = MakeUnit({}, 1, 1);
        // Held in a variable because the targets are plain pointers to units that only these decks
        // keep alive; MakeSide's own result is gone after this line.
        const auto decks = Decks({{1, actor}}, MakeSide(2, c.enemies));
        const BattleSkillInfo skill = MakeSkill(c.row, c.skillAttr);
        EXPECT_EQ(Slots(Skill::SelectTarget(*actor, skill, decks)), c.expected) << c.name;
    }
}

TEST(SkillTargetTest, RandomOrdersDrawFromTheGameGenerator) {
    auto actor = MakeUnit({}, 1, 1);
    const auto decks = Decks({{1, actor}}, MakeSide(2, {{}, {}, {}}));
    ScriptedRandom random;
    random.Int(0, 3).Int(0, 2);  // swap 0 and 2, then 0 and 1
    // The shuffle runs from the back: 1 2 3 becomes 3 2 1 in the first swap, then 2 3 1 in the
    // second.
    EXPECT_EQ(Slots(Skill::SelectTarget(*actor, MakeSkill({.priority = PRIO::RANDOM}), decks)),
              (std::vector<int32_t>{2, 3, 1}));
    EXPECT_EQ(random.left(), 0u);
}

TEST(SkillTargetTest, SelfTargetsAndTheHealFilter) {
    auto actor = MakeUnit({.hp = 1000, .currentHp = 400}, 1, 1);
    auto full = MakeUnit({.hp = 1000}, 1, 2);
    auto dead = MakeUnit({.hp = 1000, .currentHp = 0}, 1, 3);
    auto hurt = MakeUnit({.hp = 1000, .currentHp = 999}, 1, 4);
    const auto decks = Decks({{1, actor}, {2, full}, {3, dead}, {4, hurt}}, MakeSide(2, {{}}));

    const auto buff = MakeSkill({.type = SKILL::PASSIVE_ATK_UP, .target = TARGET::SELF, .count = 0});
    EXPECT_EQ(Slots(Skill::SelectTarget(*actor, buff, decks)), (std::vector<int32_t>{1, 4, 2}));  // by current hp

    const auto heal = MakeSkill({.type = SKILL::ACTIVE_RECOVERY, .target = TARGET::SELF, .count = 0});
    // A heal drops units at full hp as well as dead ones; 999 of 1000 still counts as hurt.
    BattleTargets healed = Skill::SelectTarget(*actor, heal, decks);
    EXPECT_EQ(Slots(healed), (std::vector<int32_t>{1, 4}));
    EXPECT_TRUE(Skill::IsValidConditions(actor.get(), &heal, &healed));

    actor->SetCurrentHp(1000);
    hurt->SetCurrentHp(1000);
    healed = Skill::SelectTarget(*actor, heal, decks);
    EXPECT_TRUE(healed.empty());
    // Built by hand, since SelectTarget does not return full units for a heal. The condition looks
    // at the targets again: all full or a null list means no heal, while a buff accepts the same
    // units.
    BattleTargets fullOnes{actor.get(), full.get()};
    EXPECT_FALSE(Skill::IsValidConditions(actor.get(), &heal, &fullOnes));
    EXPECT_FALSE(Skill::IsValidConditions(actor.get(), &heal, nullptr));
    EXPECT_TRUE(Skill::IsValidConditions(actor.get(), &buff, &fullOnes));
}

TEST(SkillLotteryTest, FirstSkillThatFiresWins) {
    const auto always = MakeSkill({.rate = 10000});
    const auto never = MakeSkill({.rate = 0});
    const auto half = MakeSkill({.rate = 5000});
    struct Case {
        std::vector<BattleSkillInfo> skills;
        int32_t bonus;
        std::vector<uint32_t> draws;
        int32_t expected;
    };
    // A skill fires when its draw lies below rate plus bonus: 4999 fires at 5000, 5000 does not.
    // Each skill tried takes one draw even if it cannot fire, and drawing stops at the first
    // success; the answer is its index, or -1.
    const Case cases[] = {
        {{always}, 0, {9999}, 0},
        {{never}, 0, {0}, -1},
        {{half}, -5000, {0}, -1},  // a negative bonus brings the threshold to 0
        {{half}, 0, {4999}, 0},
        {{half}, 0, {5000}, -1},
        {{never}, 10000, {9999}, 0},     // the bonus is added to the rate
        {{half, always}, 0, {4999}, 0},  // one draw: the first fires
        {{half, always}, 0, {5000, 9999}, 1},
        {{}, 0, {}, -1},
    };
    for (const Case& c : cases) {
        ScriptedRandom random;
        for (uint32_t d : c.draws) random.Int(d, 10000);
        EXPECT_EQ(Skill::Lottery(c.skills, c.bonus), c.expected);
        EXPECT_EQ(random.left(), 0u);
    }
}

TEST(SkillExecuteTest, DoubleAttackMovesPastTheDeadAndReordersUnderRandom) {
    auto actor = MakeUnit({.atk = 100}, 1, 1);
    // count 1 limits each attack to one target; SelectTarget still returns the others, which the
    // second attack needs when the first kills.
    const auto twice = MakeSkill({.type = SKILL::ACTIVE_DOUBLE_ATTACK, .count = 1, .priority = PRIO::CURRENT_HP_ASC});
    {
        // The first hit kills its target; the second hits the next candidate.
        auto side = MakeSide(2, {{.hp = 50}, {.hp = 1000}});
        const auto decks = Decks({{1, actor}}, side);
        ScriptedRandom random;
        random.FloatLow().FloatLow();
        auto info = Skill::Execute(*actor, twice, Skill::SelectTarget(*actor, twice, decks));
        EXPECT_EQ(info.groupSizes, (std::vector<uint32_t>{1, 1}));
        // Attack 100 at the low end of the spread gives 90, at the high end 110.
        EXPECT_EQ(info.hits, (std::vector<Hit>{{2, 1, 90}, {2, 2, 90}}));
        // The full 90 counts although the first target had 50 hp, so 2 × 90 = 180 is damage dealt,
        // not hp lost.
        EXPECT_EQ(info.totalDamage, 180);
        EXPECT_EQ(side[1]->currentHp(), 0);
    }
    {
        // A survivor is hit twice, as two hit lists of one action.
        auto side = MakeSide(2, {{.hp = 1000}, {.hp = 2000}});
        const auto decks = Decks({{1, actor}}, side);
        ScriptedRandom random;
        random.FloatLow().FloatHigh();
        auto info = Skill::Execute(*actor, twice, Skill::SelectTarget(*actor, twice, decks));
        EXPECT_EQ(info.hits, (std::vector<Hit>{{2, 1, 90}, {2, 1, 110}}));
        // hits is one flat row and groupSizes cuts it into attacks; result() builds the nested
        // lists, here two with one hit each.
        const AppValue tree = info.result();
        ASSERT_EQ(tree.list()->size(), 2u);
        EXPECT_EQ((*tree.list())[1].list()->size(), 1u);
    }
    {
        // Killing the only target ends the skill after one list.
        auto side = MakeSide(2, {{.hp = 10}});
        ScriptedRandom random;
        random.FloatLow();
        auto info = Skill::Execute(*actor, twice, Skill::SelectTarget(*actor, twice, Decks({{1, actor}}, side)));
        EXPECT_EQ(info.groupSizes, (std::vector<uint32_t>{1}));
    }
    {
        // RANDOM draws a new order before each attack.
        const auto randomTwice = MakeSkill({.type = SKILL::ACTIVE_DOUBLE_ATTACK, .count = 1, .priority = PRIO::RANDOM});
        auto side = MakeSide(2, {{}, {}});
        ScriptedRandom random;
        // The first draw belongs to SelectTarget, the next to the order before attack one; both
        // swap place 1 with itself. Before attack two, the 0 swaps the two places, so slot 2 is
        // hit.
        random.Int(1, 2).Int(1, 2).FloatLow().Int(0, 2).FloatLow();
        auto info =
            Skill::Execute(*actor, randomTwice, Skill::SelectTarget(*actor, randomTwice, Decks({{1, actor}}, side)));
        EXPECT_EQ(info.hits, (std::vector<Hit>{{2, 1, 90}, {2, 2, 90}}));
        EXPECT_EQ(random.left(), 0u);
    }
}

TEST(SkillExecuteTest, PassivesHealsAndDamageWriteTheirValues) {
    auto actor = MakeUnit({.atk = 200}, 1, 1);
    auto ally = MakeUnit({.hp = 1000, .currentHp = 995}, 1, 2);
    ally->UpRecoveryRate(50);
    auto side = MakeSide(2, {{.def = 500}, {.def = 0}, {}});
    const auto decks = Decks({{1, actor}, {2, ally}}, side);

    // A _DOWN skill with a negative value raises the stat; the stored value
    // is what the log shows.
    const auto down = MakeSkill({.type = SKILL::PASSIVE_ATK_DOWN, .target = TARGET::ENEMY, .count = 2, .value = -10});
    auto info = Skill::Execute(*actor, down, Skill::SelectTarget(*actor, down, decks));
    EXPECT_EQ(info.hits, (std::vector<Hit>{{2, 1, -10}, {2, 2, -10}}));
    EXPECT_EQ(side[1]->upAtk(), 10);
    // The flag follows the sign of the change, not the skill's type: ATK_DOWN with -10 shows as
    // ATK_UP. The third enemy stays at 0 because count is 2.
    EXPECT_EQ(side[1]->statusEffectFlag(), BattleUtility::StatusEffectFlag::ATK_UP);
    EXPECT_EQ(side[3]->upAtk(), 0);

    // A passive without candidates still writes one empty hit list.
    const auto none = MakeSkill({.type = SKILL::PASSIVE_DEF_UP, .target = TARGET::NONE});
    info = Skill::Execute(*actor, none, Skill::SelectTarget(*actor, none, decks));
    // One group of size 0 is not the same as no group, which is what the unknown type below
    // leaves.
    EXPECT_EQ(info.groupSizes, (std::vector<uint32_t>{0}));

    // The heal shows the computed amount, not what the maximum let in.
    const auto heal = MakeSkill({.type = SKILL::ACTIVE_RECOVERY, .target = TARGET::SELF, .count = 0, .value = 300},
                                ATTRIBUTE::RED, 20);
    info = Skill::Execute(*actor, heal, Skill::SelectTarget(*actor, heal, decks));
    EXPECT_EQ(info.hits, (std::vector<Hit>{{1, 2, 90}}));  // 20 × 3 × 1.5
    // 995 + 90 would pass the maximum of 1000, where the unit stops. The actor is at full hp and
    // so is no target, though it stands in slot 1.
    EXPECT_EQ(ally->currentHp(), 1000);
    EXPECT_EQ(info.totalDamage, 0);

    // Area damage: every candidate once; count larger than candidates takes all.
    const auto area = MakeSkill({.type = SKILL::ACTIVE_MULTIPLE_DAMAGE, .count = 9, .value = 150});
    ScriptedRandom random;
    // One spread draw per target. 200 × 1.5 × 0.9 = 270 without defence; a def of 500 halves it to
    // 135, and 135 + 270 + 270 = 675.
    random.FloatLow().FloatLow().FloatLow();
    info = Skill::Execute(*actor, area, Skill::SelectTarget(*actor, area, decks));
    EXPECT_EQ(info.hits, (std::vector<Hit>{{2, 1, 135}, {2, 2, 270}, {2, 3, 270}}));
    EXPECT_EQ(info.totalDamage, 675);

    // An unknown type does nothing.
    const auto odd = MakeSkill({.type = static_cast<SKILL>(999)});
    info = Skill::Execute(*actor, odd, Skill::SelectTarget(*actor, odd, decks));
    EXPECT_TRUE(info.hits.empty());
    EXPECT_TRUE(info.groupSizes.empty());
}

}  // namespace
}  // namespace battle_test
