/*
 * Runs whole battles through BattleSimulator and checks the log tree that comes out: the order of
 * commands, the winner, the counts and sums. Fight sets deck 1 as the player and deck 2 as the
 * enemy and simulates; Commands and IntAt then read the tree. Draws come from the generator shared
 * through AppRandom, so a test seeds or scripts it before the battle starts. The later tests turn
 * seeded logs into text, replay them with BattleCommandRunner, compare them with a stored file and
 * spoil logs to see what BattleLogCheck reports.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BuildPaths.h"
#include "battle/replay/BattleCommandRunner.h"
#include "battle/sim/BattleLogCheck.h"
#include "battle/sim/BattleLogShape.h"
#include "battle/sim/BattleSimulator.h"
#include "data/tree/AppJson.h"
#include "data/util/UtilAppData.h"
#include "tests/battle/BattleTestSupport.h"

namespace battle_test {
namespace {

// "start@1", "ATTACK 1.2@1", "round_increment@2", ...
std::vector<std::string> Commands(const TreeDataPtr& log) {
    std::vector<std::string> out;
    for (const AppDataItem& c : log->Item("command")) {
        const std::string type = *c.value->Item("type")->String();
        const std::string round = "@" + *c.value->Item("round_count")->String();
        if (type != "action") {
            out.push_back(type + round);
            continue;
        }
        auto a = c.value->Item("action");
        out.push_back(*a->Item("action_type")->String() + " " + *a->Item("deck_id")->String() + "." +
                      *a->Item("slot_id")->String() + round);
    }
    return out;
}

int32_t IntAt(const TreeDataPtr& log, const char* node, const char* key) { return log->Item(node)->Item(key)->Int(); }

// The simulator lives only for this call, so a test that wants to look at its decks afterwards
// builds its own, as the continue test does.
TreeDataPtr Fight(const BattleSlotInfoDic& player, const BattleSlotInfoDic& enemy, int32_t round, int32_t limit,
                  int32_t continueCount = 0) {
    BattleSimulator sim;
    sim.SetDeck(1, player);
    sim.SetDeck(2, enemy);
    return sim.Simulate(round, limit, continueCount);
}

using V = std::vector<std::string>;

TEST(BattleSimulatorTest, RoundLimits) {
    AppRandom::InitState(7);
    // With 100000 hp against an attack of 1 nobody dies, so the round limit alone ends these
    // battles and win_deck_id stays -1.
    const UnitSpec tough{.hp = 100000, .atk = 1};
    struct Case {
        int32_t round, limit;
        V commands;
        int32_t endRound, resultIndex;
    };
    // resultIndex is the place of the result command, counted from 1. Rounds 2 to 3 give start,
    // passive_skill_complete, two attacks, round_increment, two attacks and result: eight
    // commands, so index 8.
    const Case cases[] = {
        // A limit below 1 is 1.
        {1, 0, {"start@1", "passive_skill_complete@1", "ATTACK 1.1@1", "ATTACK 2.1@1", "result@1"}, 1, 5},
        {1, -1, {"start@1", "passive_skill_complete@1", "ATTACK 1.1@1", "ATTACK 2.1@1", "result@1"}, 1, 5},
        {2,
         3,
         {"start@2", "passive_skill_complete@2", "ATTACK 1.1@2", "ATTACK 2.1@2", "round_increment@3", "ATTACK 1.1@3",
          "ATTACK 2.1@3", "result@3"},
         3,
         8},
        // Starting past the limit plays no round and writes no result.
        {3, 2, {"start@3", "passive_skill_complete@3"}, 2, 0},
    };
    for (const Case& c : cases) {
        auto log = Fight(MakeSide(1, {{.hp = 100000, .atk = 1, .spd = 20}}), MakeSide(2, {tough}), c.round, c.limit);
        EXPECT_EQ(Commands(log), c.commands) << c.round << "/" << c.limit;
        EXPECT_EQ(IntAt(log, "info", "start_round_count"), c.round);
        EXPECT_EQ(IntAt(log, "info", "total_command"), static_cast<int32_t>(c.commands.size()));
        // The end round is the limit even when the start lies beyond it: start 3 with limit 2 ends
        // at 2, and the result and log nodes repeat that number.
        EXPECT_EQ(IntAt(log, "info", "end_round_count"), c.endRound);
        EXPECT_EQ(IntAt(log, "result", "round_count"), c.endRound);
        EXPECT_EQ(IntAt(log, "log", "turn_count"), c.endRound);
        EXPECT_EQ(IntAt(log, "result", "result_command_index"), c.resultIndex);
        EXPECT_EQ(IntAt(log, "result", "win_deck_id"), -1);
        EXPECT_EQ(IntAt(log, "log", "battle_clear"), 0);
        EXPECT_TRUE(BattleLogCheck::IsReadable(log));
    }
}

TEST(BattleSimulatorTest, TheWipeOutEndsTheRoundAndTheDeadStayOut) {
    AppRandom::InitState(11);
    // The fast unit kills the only enemy: the slow one never acts. Slot 3 is
    // dead from an earlier battle: counted in the hp sum and listed, never
    // acting or hit. Slot 4 is empty: not listed at all.
    auto player = MakeSide(1, {{.hp = 500, .atk = 100000, .spd = 90},
                               {.hp = 300, .spd = 1},
                               {.hp = 200, .spd = 50, .currentHp = 0},
                               {.hp = 999, .empty = true}});
    auto log = Fight(player, MakeSide(2, {{.hp = 10, .spd = 60}}), 1, 10);
    EXPECT_EQ(Commands(log), (V{"start@1", "passive_skill_complete@1", "ATTACK 1.1@1", "result@1"}));
    EXPECT_EQ(IntAt(log, "result", "win_deck_id"), 1);
    EXPECT_EQ(IntAt(log, "result", "result_command_index"), 4);
    EXPECT_EQ(IntAt(log, "info", "total_command"), 4);
    EXPECT_EQ(IntAt(log, "log", "battle_clear"), 1);
    // The sum takes full hp, dead units included: 500 + 300 + 200 = 1000, without the 999 of the
    // empty slot.
    EXPECT_EQ(IntAt(log, "log", "my_hp_sum"), 1000);
    EXPECT_EQ(IntAt(log, "log", "enemy_hp_sum"), 10);
    EXPECT_GE(IntAt(log, "log", "my_damage_sum"), 1);
    EXPECT_EQ(IntAt(log, "log", "enemy_damage_sum"), 0);
    // The info deck shows hp at the start, where slot 3 already stands at 0; the result deck
    // differs only in the enemy's 10 falling to 0.
    EXPECT_EQ(AppJson::Serialize(*log->Item("info")->Item("deck")),
              R"({"1":{"1":{"hp":500},"2":{"hp":300},"3":{"hp":0}},"2":{"1":{"hp":10}}})");
    EXPECT_EQ(AppJson::Serialize(*log->Item("result")->Item("deck")),
              R"({"1":{"1":{"hp":500},"2":{"hp":300},"3":{"hp":0}},"2":{"1":{"hp":0}}})");
    // The units handed in are never touched.
    EXPECT_EQ(player[1]->currentHp(), 500);
}

TEST(BattleSimulatorTest, ASideWithoutLivingUnitsLosesBeforeAnyoneActs) {
    AppRandom::InitState(3);
    struct Case {
        std::vector<UnitSpec> player, enemy;
        int32_t winner;
    };
    // A default unit {} is alive. A side that alone has living units wins; -1 is given when
    // neither has one, whether its units are dead, its slot is empty or it has no slots.
    const Case cases[] = {
        {{{}}, {{.currentHp = 0}}, 1},
        {{{.currentHp = 0}, {.empty = true}}, {{}}, 2},
        {{{.currentHp = 0}}, {{.currentHp = 0}}, -1},
        {{{.empty = true}}, {}, -1},
    };
    for (const Case& c : cases) {
        auto log = Fight(MakeSide(1, c.player), MakeSide(2, c.enemy), 1, 5);
        EXPECT_EQ(Commands(log), (V{"start@1", "passive_skill_complete@1", "result@1"}));
        EXPECT_EQ(IntAt(log, "result", "win_deck_id"), c.winner);
        EXPECT_EQ(IntAt(log, "log", "battle_clear"), c.winner == 1 ? 1 : 0);
        // gtest evaluates the streamed message only when the expectation fails, so front() is not
        // called on the empty list of a readable log.
        EXPECT_TRUE(BattleLogCheck::IsReadable(log)) << BattleLogCheck::Problems(log).front();
    }
}

TEST(BattleSimulatorTest, TiesGoToThePlayerAndAnUnusableHealBecomesAnAttack) {
    // ScriptedRandom hands out the listed draws in this order; Int takes the value to return
    // first, then the number of possible values the caller must ask for.
    ScriptedRandom random;
    // Rolls before the battle, rolls of round 1 (all 5), the heal's
    // lottery, the target slot, the damage spread.
    random.Int(5, 100).Int(5, 100).Int(5, 100).Int(5, 100).Int(0, 10000).Int(0, 1).FloatLow();
    // The healer has full hp, so the heal wins its lottery but finds no one to heal; the turn then
    // falls back to an attack, logged with skill_index -1.
    const auto heal = MakeSkill({.type = SKILL::ACTIVE_RECOVERY, .target = TARGET::SELF, .count = 0});
    auto log = Fight(MakeSide(1, {{.atk = 100000, .spd = 30, .actives = {heal}}}), MakeSide(2, {{.spd = 30}}), 1, 5);
    EXPECT_EQ(Commands(log), (V{"start@1", "passive_skill_complete@1", "ATTACK 1.1@1", "result@1"}));
    EXPECT_EQ(log->Item("command")->Item("3")->Item("action")->Item("skill_index")->Int(), -1);
    // Zero left shows that the battle took all seven draws, down to the damage spread.
    EXPECT_EQ(random.left(), 0u);
}

TEST(BattleSimulatorTest, AContinueFiresThePlayersPassivesWithoutALottery) {
    AppRandom::InitState(5);
    // Rate 0 cannot win a lottery, so a PASSIVE_SKILL command in the log shows that the player's
    // passive went without one.
    const auto rarely =
        MakeSkill({.type = SKILL::PASSIVE_ATK_DOWN, .target = TARGET::ENEMY, .count = 0, .value = 10, .rate = 0});
    auto enemy = MakeSide(2, {{.hp = 100000, .atk = 1, .passives = {rarely}}});
    enemy[1]->UpAtk(-10);  // lowered in the lost attempt; the copy keeps it
    auto player = MakeSide(1, {{.hp = 100000, .atk = 1, .spd = 20, .passives = {rarely}}, {.hp = 100000, .atk = 1}});
    BattleSimulator sim;
    sim.SetDeck(1, player);
    sim.SetDeck(2, enemy);
    auto log = sim.Simulate(4, 4, 2);
    const V commands = Commands(log);
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[1], "PASSIVE_SKILL 1.1@4");
    EXPECT_EQ(commands[2], "passive_skill_complete@4");  // the enemy drew and missed
    EXPECT_EQ(IntAt(log, "info", "continue_count"), 2);
    EXPECT_EQ(IntAt(log, "info", "start_round_count"), 4);
    // Index 1 is the enemy's deck. The copy brought -10 along and the player's passive took off
    // another 10, hence -20.
    EXPECT_EQ(sim.sourceDeckDic()[1].slots[0].unit->upAtk(), -20);
    // The outer list has one entry because the passive strikes once; the value is the skill's own
    // 10, not the resulting -20.
    EXPECT_EQ(AppJson::Serialize(*log->Item("command")->Item("2")->Item("action")->Item("execute")),
              R"([[{"target_deck_id":2,"target_slot_id":1,"value":10}]])");
}

// Six a side against three, with a skill of every type.
void SetUpSeededBattle(BattleSlotInfoDic& player, BattleSlotInfoDic& enemy) {
    // The numbers below feed the stored seeded log and the hp sums 10200 and 12000 checked further
    // down; whoever changes a unit or a skill, or their order, has to bring those in line.
    const auto R = ATTRIBUTE::RED, B = ATTRIBUTE::BLUE, G = ATTRIBUTE::GREEN, Y = ATTRIBUTE::YELLOW,
               P = ATTRIBUTE::PURPLE;
    // A rate of 6000 is out of 10000, so draws from 0 to 5999 fire. That leaves it to the seed
    // which passives take effect.
    auto passive = [](SKILL t, TARGET target, int32_t value) {
        return MakeSkill({.type = t, .target = target, .count = 0, .value = value, .rate = 6000});
    };
    // 1800 + 1500 + 2200 + 1600 + 1400 + 1700 = 10200, the player's hp sum in the log.
    player = MakeSide(
        1, {{.hp = 1800,
             .atk = 240,
             .def = 60,
             .spd = 12,
             .attr = R,
             .passives = {passive(SKILL::PASSIVE_ATK_UP, TARGET::SELF, 15)},
             .actives = {MakeSkill({.type = SKILL::ACTIVE_MULTIPLE_DAMAGE, .count = 0, .value = 120, .rate = 2500})}},
            {.hp = 1500,
             .atk = 200,
             .def = 40,
             .spd = 15,
             .attr = B,
             .passives = {passive(SKILL::PASSIVE_DEF_DOWN, TARGET::ENEMY, 20)},
             .actives = {MakeSkill({.type = SKILL::ACTIVE_DOUBLE_ATTACK,
                                    .count = 1,
                                    .attr = TATTR::ADVANTAGES,
                                    .priority = PRIO::RANDOM,
                                    .value = 90,
                                    .rate = 3000})}},
            {.hp = 2200,
             .atk = 150,
             .def = 90,
             .spd = 8,
             .attr = G,
             .passives = {passive(SKILL::PASSIVE_RECOVERY_UP, TARGET::SELF, 30)},
             .actives = {MakeSkill({.type = SKILL::ACTIVE_RECOVERY,
                                    .target = TARGET::SELF,
                                    .count = 2,
                                    .priority = PRIO::CURRENT_HP_ASC,
                                    .value = 400,
                                    .rate = 4000},
                                   G, 40)}},
            {.hp = 1600,
             .atk = 210,
             .def = 50,
             .spd = 14,
             .attr = Y,
             .passives = {passive(SKILL::PASSIVE_SPD_UP, TARGET::SELF, 10)},
             .actives = {MakeSkill({.type = SKILL::ACTIVE_MULTIPLE_DAMAGE,
                                    .count = 1,
                                    .attr = TATTR::PURPLE_ONLY,
                                    .priority = PRIO::HP_DESC,
                                    .value = 180,
                                    .rate = 3500})}},
            {.hp = 1400,
             .atk = 230,
             .def = 30,
             .spd = 16,
             .attr = P,
             .passives = {passive(SKILL::PASSIVE_SKILL_RATE_UP, TARGET::SELF, 1000)},
             .actives = {MakeSkill({.type = SKILL::ACTIVE_MULTIPLE_DAMAGE,
                                    .count = 2,
                                    .attr = TATTR::DISADVANTAGES,
                                    .priority = PRIO::DEF_ASC,
                                    .value = 110,
                                    .rate = 3000})}},
            {.hp = 1700,
             .atk = 190,
             .def = 70,
             .spd = 11,
             .attr = R,
             .passives = {passive(SKILL::PASSIVE_SPD_DOWN, TARGET::ENEMY, 10)}}});
    // 5200 + 3800 + 3000 = 12000, the enemy's hp sum.
    enemy = MakeSide(
        2, {{.hp = 5200,
             .atk = 260,
             .def = 80,
             .spd = 13,
             .attr = P,
             .actives = {MakeSkill({.type = SKILL::ACTIVE_MULTIPLE_DAMAGE, .count = 0, .value = 80, .rate = 2000}, P)}},
            {.hp = 3800,
             .atk = 300,
             .def = 40,
             .spd = 10,
             .attr = G,
             .actives = {MakeSkill({.type = SKILL::ACTIVE_DOUBLE_ATTACK,
                                    .count = 1,
                                    .priority = PRIO::CURRENT_HP_ASC,
                                    .value = 100,
                                    .rate = 2500},
                                   G)}},
            {.hp = 3000,
             .atk = 220,
             .def = 60,
             .spd = 17,
             .attr = B,
             .passives = {passive(SKILL::PASSIVE_ATK_DOWN, TARGET::ENEMY, 10)},
             .actives = {MakeSkill(
                 {.type = SKILL::ACTIVE_RECOVERY, .target = TARGET::SELF, .count = 0, .value = 500, .rate = 3000}, B,
                 30)}}});
}

// Builds fresh units and seeds right before the fight, so the text depends on the seed alone and
// one call cannot influence the next. GetObject yields the stored form, with numbers as quoted
// strings.
std::string SeededLogText(uint32_t seed) {
    BattleSlotInfoDic player, enemy;
    SetUpSeededBattle(player, enemy);
    AppRandom::InitState(seed);
    auto log = Fight(player, enemy, 1, 10);
    return AppJson::Serialize(AppDataDump::GetObject(log));
}

// Reads in binary, so no line ending is translated before a byte comparison. A file that cannot be
// opened gives an empty string, which then shows up as a difference.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BattleSimulatorTest, ASeedReproducesTheLogBitForBit) {
    const std::string text = SeededLogText(20261227);
    // The second run with the same seed shows that nothing is carried over from the first; seed 1
    // shows that the seed matters at all.
    EXPECT_EQ(text, SeededLogText(20261227));
    EXPECT_NE(text, SeededLogText(1));
    const auto golden = std::filesystem::path(APP_SOURCE_DIR) / "tests/battle/data/seeded_battle.json";
    const std::string expected = ReadFile(golden);
    if (text != expected) {
        const auto actual = std::filesystem::path(APP_BINARY_DIR) / "seeded_battle.actual.json";
        // The temporary stream closes at the end of this statement, so the file is complete when
        // the failure names it. The stored file itself is not overwritten.
        std::ofstream(actual, std::ios::binary) << text;
        ADD_FAILURE() << "the seeded log differs from " << golden << "; this build wrote " << actual;
    }
}

// A stored log is replayed by whichever build the player runs, so the
// simulation must not depend on the optimisation level. Each build writes the
// same seeded battles and their replayed totals into its own tree;
// scripts/test compares the release build's file with the debug sanitizer
// build's, byte for byte.
TEST(BattleSimulatorTest, SeededBattlesAreWrittenForTheCrossBuildComparison) {
    std::string all;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // 40 seeds with three settings make 120 battles: up to round 10, cut off after round 3,
        // and continued once.
        for (const auto& [limit, continues] : {std::pair{10, 0}, std::pair{3, 0}, std::pair{10, 1}}) {
            BattleSlotInfoDic player, enemy;
            SetUpSeededBattle(player, enemy);
            AppRandom::InitState(seed);
            const TreeDataPtr log = Fight(player, enemy, 1, limit, continues);
            const std::string text = AppJson::Serialize(AppDataDump::GetObject(log));
            // The replay starts from the text, not from the tree, so the totals written below have
            // passed through the parser too.
            BattleCommandRunner runner(MiniJsonData::Deserialize(text));
            int32_t results = 0;
            runner.onResult.Add([&](const BattleCommandResultData&) { ++results; });
            // The bound of 1000 calls stops the loop if no result event ever comes; the assert
            // then names the seed and returns before the file is written.
            for (int i = 0; i < 1000 && results == 0; ++i) runner.Next();
            ASSERT_EQ(results, 1) << "seed " << seed;
            ASSERT_TRUE(runner.battleLog());
            const BattleLog& b = *runner.battleLog();
            all += fmt::format("seed {} limit {} continues {}: damage {}/{} hp {}/{}\n{}\n", seed, limit, continues,
                               b.myDamageSum(), b.enemyDamageSum(), b.myHpSum(), b.enemyHpSum(), text);
        }
    }
    const auto path = std::filesystem::path(APP_BINARY_DIR) / "seeded_battles.log";
    std::ofstream(path, std::ios::binary) << all;
    EXPECT_EQ(ReadFile(path), all) << path;
}

TEST(BattleSimulatorTest, TheTextFormReadsBackToTheSameLog) {
    const std::string text = SeededLogText(99);
    // Every number is stored as a quoted string.
    EXPECT_EQ(text.find("\"total_command\":\""), text.find("\"total_command\":"));
    auto parsed = MiniJsonData::Deserialize(text);
    EXPECT_TRUE(BattleLogCheck::IsReadable(parsed));
    // Parsing and dumping again must change nothing, neither key order nor the quotes around
    // numbers.
    EXPECT_EQ(AppJson::Serialize(AppDataDump::GetObject(parsed)), text);

    // The statistics agree with the commands.
    int32_t mine = 0, theirs = 0;
    BattleCommandRunner runner(parsed);
    runner.onAction.Add([&](const BattleCommandActionData& a) {
        // Picks the actions whose values count as damage. Active skills may also heal, and a heal
        // is told by its first hit aiming at the actor's own deck; passives are left out by
        // isActiveSkill. The empty checks come before front(), which needs an element.
        const bool damages =
            a.actionType == BattleUtility::ACTION_TYPE::ATTACK ||
            (a.isActiveSkill() && a.skillExecuteInfos && !a.skillExecuteInfos->empty() &&
             !a.skillExecuteInfos->front().empty() && a.skillExecuteInfos->front().front().targetDeckId != a.deck_id);
        if (!damages) return;
        int32_t sum = a.attackExecuteInfo ? a.attackExecuteInfo->value : 0;
        if (a.skillExecuteInfos)
            for (const auto& group : *a.skillExecuteInfos)
                for (const auto& hit : group) sum += hit.value;
        (a.deck_id == 1 ? mine : theirs) += sum;
    });
    int32_t results = 0;
    runner.onResult.Add([&](const BattleCommandResultData&) { ++results; });
    for (int i = 0; i < 1000 && results == 0; ++i) runner.Next();
    ASSERT_EQ(results, 1);
    ASSERT_TRUE(runner.battleLog());
    // These totals were written by the simulator, while the locals were added up from the replayed
    // commands, so a hit missing on either side shows.
    EXPECT_EQ(runner.battleLog()->myDamageSum(), mine);
    EXPECT_EQ(runner.battleLog()->enemyDamageSum(), theirs);
    EXPECT_EQ(runner.battleLog()->myHpSum(), 10200);
    EXPECT_EQ(runner.battleLog()->enemyHpSum(), 12000);
}

// The writer and the reader share one walk: a stored log read back and
// written again is the log the simulator wrote.
TEST(BattleSimulatorTest, AStoredLogReadAndWrittenAgainIsTheSame) {
    BattleSlotInfoDic player, enemy;
    SetUpSeededBattle(player, enemy);
    AppRandom::InitState(5);
    const TreeDataPtr log = Fight(player, enemy, 2, 6, 1);
    BattleLogTreeWriter writer;
    // The reader gets the quoted text form, yet the writer's tree must serialize like the
    // simulator's, whose numbers are unquoted: the walk has to turn them back and keep the key
    // order.
    BattleLogReader(MiniJsonData::Deserialize(AppJson::Serialize(AppDataDump::GetObject(log)))).Walk(writer);
    EXPECT_EQ(AppJson::Serialize(writer.Take()), AppJson::Serialize(*log));
}

TEST(BattleLogCheckTest, FindsWhatTheReplayCouldNotRead) {
    AppRandom::InitState(8);
    struct Case {
        const char* name;
        // Damages one place of a readable log; problem is a part of the message expected for it.
        std::function<void(const TreeDataPtr&)> spoil;
        const char* problem;
    };
    const Case cases[] = {
        {"no info", [](const TreeDataPtr& t) { t->RemoveKey("info"); }, "\"info\" is missing"},
        {"a gap", [](const TreeDataPtr& t) { std::static_pointer_cast<TreeData>(t->Item("command"))->RemoveKey("2"); },
         "command.2 is missing"},
        {"unknown type",
         [](const TreeDataPtr& t) { t->Item("command")->Item("1")->SetItem("type", AppValue("begin")); },
         "unknown type"},
        {"result index", [](const TreeDataPtr& t) { t->Item("result")->SetItem("result_command_index", AppValue(2)); },
         "result_command_index 2"},
        {"attack as list",
         [](const TreeDataPtr& t) {
             // Command 3 is the first action, after start and passive_skill_complete. An attack
             // stores its hit as one map, while skills store lists.
             t->Item("command")->Item("3")->Item("action")->SetItem("execute", AppValue::NewList());
         },
         "a hit is not a map"},
        {"action type",
         [](const TreeDataPtr& t) {
             t->Item("command")->Item("3")->Item("action")->SetItem("action_type", AppValue("KICK"));
         },
         "unknown action_type"},
        {"no number", [](const TreeDataPtr& t) { t->Item("info")->SetItem("total_command", AppValue("many")); },
         "\"total_command\" is not an integer"},
    };
    for (const Case& c : cases) {
        // A new battle for each case, as spoil changes the log in place; the assert below makes
        // sure that the report comes from the spoiling alone.
        auto log = Fight(MakeSide(1, {{.atk = 100000, .spd = 30}}), MakeSide(2, {{.spd = 1}}), 1, 3);
        ASSERT_TRUE(BattleLogCheck::Problems(log).empty()) << c.name;
        c.spoil(log);
        const auto problems = BattleLogCheck::Problems(log);
        ASSERT_FALSE(problems.empty()) << c.name;
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(c.problem) != std::string::npos; }))
            << c.name << ": " << problems.front();
    }
    // No tree and a list as root are both answered with false instead of failing on access.
    EXPECT_FALSE(BattleLogCheck::IsReadable(nullptr));
    EXPECT_FALSE(BattleLogCheck::IsReadable(MiniJsonData::Deserialize("[1,2]")));
}

}  // namespace
}  // namespace battle_test
