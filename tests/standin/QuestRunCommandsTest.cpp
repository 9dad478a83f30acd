// A quest run against the stand-in: the dealt board, resent tokens, the
// continue limits and price, the retirement and the refusals.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/standin/StandinCommandTest.h"

using namespace standin_test;

namespace {

int64_t Num(const AppValue& v) { return v.int64() ? *v.int64() : v.int32() ? *v.int32() : -999; }

class QuestRunCommandsTest : public StandinCommandTest {
protected:
    void SetUp() override {
        StandinCommandTest::SetUp();
        Envelope login = Request("auth/login", Obj({{"uuid", "quest-run"}, {"new_uuid_flg", 1}}));
        key_ = TextAt(*At(Send(login, ""), "action"), "auth_key");
    }

    AppValue Call(const std::string& command, AppValue params) {
        return Send(Request(command, std::move(params)), key_);
    }

    static int64_t Status(const AppValue& answer) { return IntAt(*At(answer, "common"), "status"); }
    // The dealt waves of one zone: wave number -> entries.
    static const AppValue* Waves(const AppValue& answer, const char* zone) {
        // A missing result, board or zone gives null, so a caller checks before use. The pointer
        // leads into the answer, which must stay alive meanwhile.
        const AppValue* result = At(*At(answer, "action"), "result");
        const AppValue* map = result ? At(*result, "map_data") : nullptr;
        return map ? At(*map, zone) : nullptr;
    }
    // Asks the server afresh and adds up the three coin balances, so a charge shows whichever of
    // them it was taken from.
    int64_t Paid() {
        AppValue a = Call("util/user", AppValue::NewMap());
        const AppValue& param = *At(*At(*At(a, "common"), "user_data"), "user_param");
        return IntAt(param, "paid_coin") + IntAt(param, "free_paid_coin") + IntAt(param, "bonus_paid_coin");
    }

    static AppValue StartParams(const std::string& token) {
        return Obj({{"quest_id", 10101},
                    {"wave_end", 4},
                    {"deck_no", 1},
                    {"support_user_id", "0"},
                    {"support_val", 0},
                    {"quest_token", token}});
    }
    // The count is the number of this continue within the run: it starts at 1 and must rise by one
    // each time.
    static AppValue ContinueParams(int count, const std::string& token) {
        return Obj({{"quest_id", 10101},
                    {"zone_index", 1},
                    {"wave", 2},
                    {"mass", 1},
                    {"continue_count", count},
                    {"boss_state", 0},
                    {"support_val", 0},
                    {"quest_token", token}});
    }

    std::string key_;
    // Fixed tokens of 64 characters, different from each other, so a test can choose between
    // resending a request and making a new one.
    const std::string t1_ = std::string(64, '1');
    const std::string t2_ = std::string(64, '2');
    const std::string t3_ = std::string(64, '3');
};

TEST_F(QuestRunCommandsTest, StartDealsTheAskedWavesOfTheFirstZoneWithEveryMassAsTypeAndParameter) {
    AppValue a = Call("quest/start", StartParams(t1_));
    ASSERT_EQ(Status(a), 200);
    const AppValue* waves = Waves(a, "1");
    ASSERT_NE(waves, nullptr);
    // wave_end is 4, so waves 1 to 4 come with the start.
    EXPECT_EQ(waves->map()->size(), 4u);
    const AppValue* first = At(*waves, "1");
    ASSERT_TRUE(first && first->list());
    // Stops the test before the second entry is read from a shorter list.
    ASSERT_EQ(first->list()->size(), 5u);
    // An entry is a list of type and parameter. For this one the type is 30 and the parameter is
    // itself a list that begins with the enemy's id.
    const AppList& enemy = *(*first->list())[1].list();
    EXPECT_EQ(Num(enemy[0]), 30);
    ASSERT_TRUE(enemy[1].list());
    EXPECT_EQ(Num((*enemy[1].list())[0]), 1);  // enemy id 1
    // The same token again: the same board, no second run.
    EXPECT_EQ(AppJson::Serialize(*At(Call("quest/start", StartParams(t1_)), "action")),
              AppJson::Serialize(*At(a, "action")));
}

// A quest the map offers without a board would greet its player with "could
// not start": every quest of the sample world deals a first wave.
TEST_F(QuestRunCommandsTest, EveryQuestOfTheSampleWorldStarts) {
    // A missing table becomes an empty object, which the check below reports as a failure. Without
    // that check an empty list would let the loop pass with nothing tested.
    const AppValue quests = AppJson::Parse(server_->world().MasterText("m_quest").value_or("{}"));
    const AppValue* list = At(quests, "list");
    ASSERT_TRUE(list && list->list() && !list->list()->empty());
    for (const AppValue& row : *list->list()) {
        const int64_t id = IntAt(row, "quest_id");
        std::string token(64, 'a');  // one run per quest
        const std::string digits = std::to_string(id);
        // Writes the quest id over the token's last characters, which keeps the length at 64:
        // 10101 gives 59 times 'a' and then "10101". With one shared token, a later quest could be
        // answered with an earlier quest's board.
        token.replace(64 - digits.size(), digits.size(), digits);
        AppValue a = Call("quest/start", Obj({{"quest_id", id},
                                              {"wave_end", 4},
                                              {"deck_no", 1},
                                              {"support_user_id", "0"},
                                              {"support_val", 0},
                                              {"quest_token", token}}));
        // A failed check does not leave the loop, so one pass names each quest that will not
        // start.
        EXPECT_EQ(Status(a), 200) << "quest " << id;
        const AppValue* waves = Waves(a, "1");
        EXPECT_TRUE(waves && waves->map() && !waves->map()->empty()) << "quest " << id;
    }
}

TEST_F(QuestRunCommandsTest, WaveFetchesStopAtTheZoneEndAndEventPathsPlayTheSameRun) {
    // The run is opened under an event path; the map calls below reach it through the event path
    // and through the plain one.
    ASSERT_EQ(Status(Call("event/007/quest/start", StartParams(t1_))), 200);
    AppValue a =
        Call("event/007/quest/map", Obj({{"quest_id", 10101}, {"zone_index", 1}, {"wave_start", 3}, {"wave_end", 9}}));
    ASSERT_EQ(Status(a), 200);
    const AppValue* waves = Waves(a, "1");
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(waves->map()->size(), 3u);  // waves 3 to 5 of five
    EXPECT_NE(At(*waves, "5"), nullptr);
    // Zone 2 is asked for waves 1 to 7 and has three: a range past the end is cut short, not
    // refused.
    AppValue danger =
        Call("quest/map", Obj({{"quest_id", 10101}, {"zone_index", 2}, {"wave_start", 1}, {"wave_end", 7}}));
    EXPECT_EQ(Waves(danger, "2")->map()->size(), 3u);
}

TEST_F(QuestRunCommandsTest, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        const char* command;
        AppValue params;
    } cases[] = {
        {"unknown quest", "quest/start", Obj({{"quest_id", 999}, {"wave_end", 4}, {"quest_token", t1_}})},
        {"no token", "quest/start", Obj({{"quest_id", 10101}, {"wave_end", 4}, {"quest_token", "abc"}})},
        {"map without run", "quest/map",
         Obj({{"quest_id", 10101}, {"zone_index", 1}, {"wave_start", 1}, {"wave_end", 4}})},
        {"retire without run", "quest/retire", Obj({{"quest_id", 10101}, {"reason_id", 4}, {"route", Obj({})}})},
        {"continue without run", "quest/continue", ContinueParams(1, t2_)},
    };
    // The order matters: the two refused starts come first, and had either left a run open, the
    // map, retire and continue requests after them would no longer be without a run.
    for (const Case& c : cases) EXPECT_EQ(Status(Call(c.command, c.params)), 400) << c.name;
    // From here a run is open, so the two refusals below come from the values sent.
    ASSERT_EQ(Status(Call("quest/start", StartParams(t1_))), 200);
    // The quest has no zone 3 to deal from, although the wave range itself is ordinary.
    EXPECT_EQ(
        Status(Call("quest/map", Obj({{"quest_id", 10101}, {"zone_index", 3}, {"wave_start", 1}, {"wave_end", 4}}))),
        400);
    // The reason 12 is refused here, while the retire test gets 200 with reason 4.
    EXPECT_EQ(Status(Call("quest/retire", Obj({{"quest_id", 10101}, {"reason_id", 12}, {"route", Obj({})}}))), 400);
}

TEST_F(QuestRunCommandsTest, ContinuesAreChargedOnceEachAndEndAtTheQuestsLimit) {
    ASSERT_EQ(Status(Call("quest/start", StartParams(t1_))), 200);
    const int64_t before = Paid();  // 350; a continue of this quest costs 50, three at most
    ASSERT_EQ(Status(Call("quest/continue", ContinueParams(1, t2_))), 200);
    // Token and count are both repeated. The answer is still 200, and the total falls by 50, not
    // 100.
    ASSERT_EQ(Status(Call("quest/continue", ContinueParams(1, t2_))), 200);  // resent: not charged again
    EXPECT_EQ(Paid(), before - 50);
    // After continue 1 the next count must be 2. The refusal does not use up the token, as the
    // same one is accepted on the next line.
    EXPECT_EQ(Status(Call("quest/continue", ContinueParams(3, t3_))), 400);  // count out of step
    ASSERT_EQ(Status(Call("quest/continue", ContinueParams(2, t3_))), 200);
    ASSERT_EQ(Status(Call("quest/continue", ContinueParams(3, std::string(64, '4')))), 200);
    // The count is in step this time, so it is the quest's limit of three that refuses it.
    EXPECT_EQ(Status(Call("quest/continue", ContinueParams(4, std::string(64, '5')))), 400);
    // Three accepted continues at 50 each make 150; the resend and the two refusals cost nothing.
    EXPECT_EQ(Paid(), before - 150);
}

TEST_F(QuestRunCommandsTest, RetireEndsTheRunAndTheDayChangeRefusalIsAFault) {
    ASSERT_EQ(Status(Call("quest/start", StartParams(t1_))), 200);
    AppValue route = Obj({{"1", Obj({{"1", 1}})}});
    ASSERT_EQ(Status(Call("quest/retire", Obj({{"quest_id", 10101}, {"reason_id", 4}, {"route", route}}))), 200);
    // The same request would be answered with waves during a run, so 400 shows that the retirement
    // closed it.
    EXPECT_EQ(
        Status(Call("quest/map", Obj({{"quest_id", 10101}, {"zone_index", 1}, {"wave_start", 1}, {"wave_end", 4}}))),
        400);
    // The fault replaces the answer of the next quest/start and, with times at 1, is then used up.
    server_->faults().Set("quest/start", StandinFault::FromJson(AppJson::Parse(R"({"status": 2325, "times": 1})")));
    EXPECT_EQ(Status(Call("quest/start", StartParams(t2_))), 2325);
    // The token from the faulted request still opens a run, so a player can simply try again.
    EXPECT_EQ(Status(Call("quest/start", StartParams(t2_))), 200);
}

}  // namespace
