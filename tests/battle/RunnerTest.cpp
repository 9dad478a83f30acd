/*
 * Plays stored battle documents through BattleCommandRunner and checks which events come out, in
 * what order and with what data. A test parses a JSON text, builds a runner on it, attaches
 * listeners, and only then steps with Next or jumps with SkipToResult, since a listener hears only
 * what is raised after it was added. Recorder turns events into short strings that a test compares
 * step by step. The last test leaves the runner aside and checks BattleLog, the statistics part of
 * the same document.
 */
#include <gtest/gtest.h>

#include "battle/replay/BattleCommandRunner.h"
#include "data/tree/AppJson.h"

namespace battle_test {
namespace {

// start, two actions (the second a double attack written in lower case),
// passive_skill_complete, round_increment, result; numbers as the text form
// stores them.
constexpr const char* kDocument = R"({
  "info": {"start_round_count": "1", "deck": {"1": {"1": {"hp": "100"}}, "2": {"1": {"hp": "50"}}},
           "total_command": "6", "end_round_count": "2", "continue_count": "0"},
  "command": {
    "1": {"type": "start", "round_count": "1"},
    "2": {"type": "action", "round_count": "1", "action": {"deck_id": "1", "slot_id": "1", "action_type": "ATTACK",
          "skill_index": "-1", "execute": {"target_deck_id": "2", "target_slot_id": "1", "value": "20"}}},
    "3": {"type": "action", "round_count": "1", "action": {"deck_id": "2", "slot_id": "1",
          "action_type": "active_skill", "skill_index": "0",
          "execute": [[{"target_deck_id": "1", "target_slot_id": "1", "value": "7"}],
                      [{"target_deck_id": "1", "target_slot_id": "1", "value": "8"}]]}},
    "4": {"type": "passive_skill_complete", "round_count": "1"},
    "5": {"type": "round_increment", "round_count": "2"},
    "6": {"type": "result", "round_count": "2"}
  },
  "result": {"win_deck_id": "1", "result_command_index": "6", "round_count": "2",
             "deck": {"1": {"1": {"hp": "85"}}, "2": {"1": {"hp": "0"}}}},
  "log": {"turn_count": "2", "my_damage_sum": "20", "enemy_damage_sum": "15", "my_hp_sum": "100",
          "enemy_hp_sum": "50", "support_val": "77", "battle_clear": "1"}
})";

// The listeners capture this, so a Recorder must stay at its address and outlive the last call
// that raises an event; the tests declare it after the runner and do not copy it.
struct Recorder {
    explicit Recorder(BattleCommandRunner& r, bool withAction = true) {
        r.onStart.Add([this] { events.push_back("start"); });
        if (withAction)
            r.onAction.Add([this](const BattleCommandActionData& a) {
                events.push_back("action " + std::to_string(a.deck_id));
                actions.push_back(a);
            });
        r.onPassiveSkillComplete.Add([this] { events.push_back("passive_skill_complete"); });
        r.onRoundIncrement.Add([this](int32_t round) { events.push_back("round " + std::to_string(round)); });
        r.onResult.Add(
            [this](const BattleCommandResultData& d) { events.push_back("result " + std::to_string(d.win_deck_id)); });
    }
    // Hands over the events since the last call and leaves the list empty, so a check sees just
    // the steps made since the one before; actions is not cleared and keeps growing.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
    std::vector<BattleCommandActionData> actions;
};

using V = std::vector<std::string>;

TEST(BattleCommandRunnerTest, OneEventPerNextAndNothingAfterTheEnd) {
    BattleCommandRunner runner(MiniJsonData::Deserialize(kDocument));
    Recorder rec(runner);
    V all;
    // The document has 6 commands, so the seventh call runs past the end and must add nothing.
    for (int i = 0; i < 7; ++i) {
        runner.Next();
        auto got = rec.Take();
        EXPECT_LE(got.size(), 1u);
        all.insert(all.end(), got.begin(), got.end());
    }
    EXPECT_EQ(all, (V{"start", "action 1", "action 2", "passive_skill_complete", "round 2", "result 1"}));
    ASSERT_EQ(rec.actions.size(), 2u);
    const BattleCommandActionData& attack = rec.actions[0];
    EXPECT_EQ(attack.actionType, BattleUtility::ACTION_TYPE::ATTACK);
    ASSERT_TRUE(attack.attackExecuteInfo);
    // The fields are target deck, target slot and value: command 2 hits slot 1 of deck 2 for 20.
    // An attack fills this single hit and leaves the skill lists unset.
    EXPECT_EQ(*attack.attackExecuteInfo, (BattleUtility::ActionExecuteInfo{2, 1, 20}));
    EXPECT_FALSE(attack.skillExecuteInfos);
    const BattleCommandActionData& skill = rec.actions[1];
    EXPECT_EQ(skill.actionType, BattleUtility::ACTION_TYPE::ACTIVE_SKILL);  // read ignoring case
    EXPECT_TRUE(skill.isSkill());
    ASSERT_TRUE(skill.skillExecuteInfos);
    ASSERT_EQ(skill.skillExecuteInfos->size(), 2u);
    // Each inner list of the stored execute is one strike of the double attack; index 1 is the
    // second, with value 8.
    EXPECT_EQ((*skill.skillExecuteInfos)[1], (std::vector<BattleUtility::ActionExecuteInfo>{{1, 1, 8}}));

    ASSERT_TRUE(runner.info());
    EXPECT_EQ(runner.info()->total_command, 6);
    ASSERT_TRUE(runner.info()->deck);
    EXPECT_EQ(runner.info()->deck->GetSlotInfo(2, 1)->hp, 50);
    // GetSlotInfo answers null for an absent slot and for an absent deck, while operator[] throws
    // for a deck that is not there, so a caller unsure of the deck needs GetSlotInfo.
    EXPECT_EQ(runner.info()->deck->GetSlotInfo(2, 9), nullptr);
    EXPECT_EQ(runner.info()->deck->GetSlotInfo(3, 1), nullptr);
    EXPECT_THROW((*runner.info()->deck)[3], std::out_of_range);
    EXPECT_EQ(runner.result()->deck->GetSlotInfo(1, 1)->hp, 85);
}

TEST(BattleCommandRunnerTest, CommandsWithoutHandlerOrTypeArePassedOver) {
    auto doc = TreeData::New(AppJson::Parse(kDocument));
    doc->Item("command")->Item("5")->SetItem("type", AppValue("jump"));
    BattleCommandRunner runner(doc);
    Recorder rec(runner, false);
    // Call 1 plays command 1, call 2 skips 2 and 3 and plays 4, call 3 skips 5 and plays 6: one
    // call goes on until a command raises an event or the document ends.
    runner.Next();
    runner.Next();  // both actions passed over
    EXPECT_EQ(rec.Take(), (V{"start", "passive_skill_complete"}));
    runner.Next();  // the unknown type too
    EXPECT_EQ(rec.Take(), (V{"result 1"}));
    runner.Next();
    EXPECT_TRUE(rec.Take().empty());
}

TEST(BattleCommandRunnerTest, PauseHoldsOneNext) {
    BattleCommandRunner runner(MiniJsonData::Deserialize(kDocument));
    Recorder rec(runner);
    runner.Next();
    rec.Take();
    runner.SetPause(true);
    runner.Next();  // the presentation's closing call, held
    EXPECT_TRUE(rec.Take().empty());
    EXPECT_TRUE(runner.isNextWhilePaused());
    // Lifting the pause runs the held call at once, without another Next, and clears the flag.
    runner.SetPause(false);
    EXPECT_EQ(rec.Take(), (V{"action 1"}));
    EXPECT_FALSE(runner.isNextWhilePaused());
    runner.SetPause(true);
    runner.SetPause(false);  // nothing was held
    EXPECT_TRUE(rec.Take().empty());

    // The jump ignores the pause and ends the replay.
    runner.SetPause(true);
    runner.SkipToResult();
    EXPECT_EQ(rec.Take(), (V{"result 1"}));
    // The jump left no held call, so lifting the pause stays silent, and the cursor rests at 7,
    // one past the sixth command.
    runner.SetPause(false);
    runner.Next();
    EXPECT_TRUE(rec.Take().empty());
    EXPECT_EQ(runner.cursor(), 7);
}

TEST(BattleCommandRunnerTest, SkipToResultWithoutAPlayedRound) {
    // No round played: the result index is 0, and the jump must not replay
    // the battle from its first command.
    BattleCommandRunner runner(MiniJsonData::Deserialize(R"({
      "info": {"start_round_count": "4", "total_command": "2", "end_round_count": "3", "continue_count": "1"},
      "command": {"1": {"type": "start", "round_count": "4"}, "2": {"type": "passive_skill_complete", "round_count": "4"}},
      "result": {"win_deck_id": "-1", "result_command_index": "0", "round_count": "3"},
      "log": {}})"));
    Recorder rec(runner);
    runner.SkipToResult();
    // The event is raised from the result node although the document has no command of type
    // result; -1 means that no deck won.
    EXPECT_EQ(rec.Take(), (V{"result -1"}));
    runner.Next();
    EXPECT_TRUE(rec.Take().empty());
}

TEST(BattleCommandRunnerTest, ADocumentWithoutInfoOrResultRaisesNothing) {
    for (const char* text : {R"({"command": {"1": {"type": "start"}}})", "{}", "[]"}) {
        BattleCommandRunner runner(MiniJsonData::Deserialize(text));
        Recorder rec(runner);
        runner.Next();
        runner.SkipToResult();
        runner.Next();
        EXPECT_TRUE(rec.Take().empty()) << text;
        EXPECT_FALSE(runner.info());
        EXPECT_FALSE(runner.result());
    }
    // A deck key must be a number: "one" makes the constructor itself throw, before any Next.
    EXPECT_THROW(BattleCommandRunner(MiniJsonData::Deserialize(R"({"info": {"deck": {"one": {}}}})")),
                 std::invalid_argument);
}

TEST(BattleCommandRunnerTest, ListenersAreRemovedOneByOne) {
    BattleCommandRunner runner(MiniJsonData::Deserialize(kDocument));
    V calls;
    const int32_t first = runner.onStart.Add([&] { calls.push_back("first"); });
    runner.onStart.Add([&] { calls.push_back("second"); });
    runner.onStart.Remove(first);
    runner.Next();
    EXPECT_EQ(calls, (V{"second"}));
}

TEST(BattleLogTest, StatisticsAndRequestParameters) {
    BattleLog log(MiniJsonData::Deserialize(kDocument)->Item("log"));
    EXPECT_EQ(log.supportVal(), 77);
    EXPECT_EQ(log.battleClear(), 1);
    // The request leaves out support_val, which the full tree below contains; the comparison is on
    // text, so key order and unquoted numbers count too.
    EXPECT_EQ(AppJson::Serialize(log.GetRequestParameters()),
              R"({"turn_count":2,"my_damage_sum":20,"enemy_damage_sum":15,"my_hp_sum":100,"enemy_hp_sum":50,)"
              R"("battle_clear":1})");
    EXPECT_EQ(AppJson::Serialize(log.GetTreeData()),
              R"({"turn_count":2,"my_damage_sum":20,"enemy_damage_sum":15,"my_hp_sum":100,"enemy_hp_sum":50,)"
              R"("support_val":77,"battle_clear":1})");

    BattleLog sums;
    sums.SetDamageSum(1, 5);
    // The calls add up: deck 1 feeds the player's sum, decks 2 and 3 both feed the enemy's, giving
    // 7 + 1 = 8.
    sums.SetDamageSum(2, 7);
    sums.SetDamageSum(1, 0);  // below 1: ignored
    sums.SetDamageSum(3, 1);
    EXPECT_EQ(sums.myDamageSum(), 5);
    EXPECT_EQ(sums.enemyDamageSum(), 8);
    // A turn count absent from the document reads as -1, which tells it from a stored 0.
    EXPECT_EQ(BattleLog(MiniJsonData::Deserialize("{}")).turnCount(), -1);
}

}  // namespace
}  // namespace battle_test
