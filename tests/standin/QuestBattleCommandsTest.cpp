// Quest battles against the stand-in: the battle report's trust and
// treasure, its resent token, the quest report that ends the run, the
// resume check and the refusals.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/standin/StandinCommandTest.h"
#include "tools/standin/QuestStartCommands.h"

using namespace standin_test;

namespace {

class QuestBattleCommandsTest : public StandinCommandTest {
protected:
    void SetUp() override {
        StandinCommandTest::SetUp();
        Envelope login = Request("auth/login", Obj({{"uuid", "quest-battle"}, {"new_uuid_flg", 1}}));
        // The login goes out with an empty key, since the key is what its answer brings.
        key_ = TextAt(*At(Send(login, ""), "action"), "auth_key");
    }
    AppValue Call(const std::string& command, AppValue params) {
        return Send(Request(command, std::move(params)), key_);
    }
    static int64_t Status(const AppValue& answer) { return IntAt(*At(answer, "common"), "status"); }
    // The reference points into the answer, so keep the answer in a variable for as long as the
    // result is used.
    static const AppValue& Result(const AppValue& answer) { return *At(*At(answer, "action"), "result"); }
    void StartRun(int questId = 10101) {
        AppValue a = Call("quest/start", Obj({{"quest_id", questId},
                                              {"wave_end", 4},
                                              {"deck_no", 1},
                                              {"support_user_id", "0"},
                                              {"support_val", 0},
                                              {"quest_token", std::string(64, 'a')}}));
        // A failure here leaves StartRun but not the test that called it, so later checks can fail
        // as a consequence.
        ASSERT_EQ(Status(a), 200);
    }
    static AppValue BattleParams(const std::string& token) {
        return Obj({{"quest_id", 10101},
                    {"zone_index", 1},
                    {"wave", 2},
                    {"mass", 1},
                    {"turn_count", 3},
                    {"my_damage_sum", 400},
                    {"enemy_damage_sum", 50},
                    {"my_hp_sum", 900},
                    {"enemy_hp_sum", 800},
                    {"support_val", 0},
                    {"battle_clear", 1},
                    {"quest_token", token}});
    }
    // alive takes 0 or 1; a test below sends 2 and expects a refusal.
    static AppValue ResultParams(int alive, int questId = 10101) {
        AppValue route = AppValue::NewMap();
        route.map()->set("1", Obj({{"1", 2}}));
        return Obj({{"quest_id", questId},
                    {"route", route},
                    {"alive", alive},
                    {"turn_count", 3},
                    {"my_damage_sum", 400},
                    {"enemy_damage_sum", 50},
                    {"my_hp_sum", 900},
                    {"enemy_hp_sum", 800},
                    {"support_val", 0},
                    {"battle_clear", 1}});
    }

    std::string key_;
};

TEST_F(QuestBattleCommandsTest, AWonBattleRaisesTheDecksTrustGrantsTheTreasureOnceAndAnswersAResendAsBefore) {
    StartRun();
    const std::string token(64, 'b');
    AppValue first = Call("quest/battle", BattleParams(token));
    ASSERT_EQ(Status(first), 200);
    const AppValue& trust = *At(Result(first), "chara_trust");
    ASSERT_NE(At(trust, "1001"), nullptr);
    // Comparing the difference keeps the check independent of the trust the sample player starts
    // with.
    EXPECT_EQ(IntAt(*At(trust, "1001"), "after_trust_exp") - IntAt(*At(trust, "1001"), "before_trust_exp"), 60);
    EXPECT_NE(At(trust, "1003"), nullptr);
    EXPECT_EQ(IntAt(Result(first), "treasure"), 1);  // quest 10101's treasure

    AppValue again = Call("quest/battle", BattleParams(token));
    // Had the resend been handled as a new battle, the treasure would read 0 and the trust would
    // start 60 higher, so equal text shows that nothing was granted twice.
    EXPECT_EQ(AppJson::Serialize(*At(again, "action")), AppJson::Serialize(*At(first, "action")));
    // A fresh token makes the same report a new battle: trust is added again, but the treasure was
    // already given.
    AppValue next = Call("quest/battle", BattleParams(std::string(64, 'c')));
    EXPECT_EQ(IntAt(Result(next), "treasure"), 0);
    // Two battles reach the second rank of 1001 (100 exp).
    EXPECT_EQ(IntAt(*At(*At(Result(next), "chara_trust"), "1001"), "rankup_flg"), 1);

    // The run is open and the rest of the report is valid, so the refusal comes from the token,
    // five characters where the accepted ones have 64.
    EXPECT_EQ(Status(Call("quest/battle", BattleParams("short"))), 400);
    // The tutorial's battle carries no token.
    AppValue tutorial = BattleParams("");
    // The key is removed, not left empty, so the command must accept a report without the field.
    tutorial.map()->erase("quest_token");
    EXPECT_EQ(Status(Call("tutorial/quest/battle", tutorial)), 200);
    // The event path reports into the run that quest/start opened. It needs an unused token, or an
    // earlier answer could come back.
    EXPECT_EQ(Status(Call("event/003/quest/battle", BattleParams(std::string(64, 'd')))), 200);
}

TEST_F(QuestBattleCommandsTest, TheQuestReportEndsTheRunAndTheCheckThenRefusesTheRestart) {
    EXPECT_EQ(Status(Call("quest/result", ResultParams(1))), 400);  // no run
    StartRun();
    // Restart is offered just for the quest of the open run, so 10102 gets 0 although a run
    // exists.
    EXPECT_EQ(IntAt(*At(Call("quest/start/check", Obj({{"quest_id", 10101}})), "action"), "restart"), 1);
    EXPECT_EQ(IntAt(*At(Call("quest/start/check", Obj({{"quest_id", 10102}})), "action"), "restart"), 0);
    // The refused report must leave the run open, as the corrected one right after it has to
    // succeed.
    EXPECT_EQ(Status(Call("quest/result", ResultParams(2))), 400);
    AppValue done = Call("quest/result", ResultParams(1));
    ASSERT_EQ(Status(done), 200);
    EXPECT_NE(At(Result(done), "chara_trust"), nullptr);
    EXPECT_EQ(IntAt(*At(Call("quest/start/check", Obj({{"quest_id", 10101}})), "action"), "restart"), 0);
    // The token is new and of full length, so what is refused here is a battle without a run.
    EXPECT_EQ(Status(Call("quest/battle", BattleParams(std::string(64, 'e')))), 400);
}

// The result screen shows what the server paid: the experience before and
// after, and the player's parameters hold the new experience and coins.
TEST_F(QuestBattleCommandsTest, TheQuestReportPaysTheClearExperienceAndCoins) {
    StartRun();
    AppValue done = Call("quest/result", ResultParams(1));
    ASSERT_EQ(Status(done), 200);
    // The clear pays 30 experience: 300 before, 330 after. The answer's result and the player's
    // parameters must tell the same story.
    EXPECT_EQ(IntAt(Result(done), "before_user_exp"), 300);
    EXPECT_EQ(IntAt(Result(done), "after_user_exp"), 330);
    const AppValue& param = *At(*At(*At(done, "common"), "user_data"), "user_param");
    EXPECT_EQ(IntAt(param, "exp"), 330);
    // The coin balance after the payment, not the amount paid.
    EXPECT_EQ(IntAt(param, "game_coin"), 12500);
    EXPECT_EQ(IntAt(param, "rank"), 3);  // 500 is rank 4's experience
}

// The objectives a run achieves for the first time are reported once: the
// result screen shows them and a first clear opens the next quests.
TEST_F(QuestBattleCommandsTest, TheQuestReportNamesTheObjectivesAchievedForTheFirstTime) {
    auto mission = [](const AppValue& done) {
        const AppValue* list = At(Result(done), "mission");
        // A missing list gets its own marker, so it cannot pass for the empty list expected from
        // the third run.
        if (list == nullptr || list->list() == nullptr) return std::vector<std::string>{"(no list)"};
        std::vector<std::string> names;
        for (const AppValue& m : *list->list()) names.push_back(m.text() ? *m.text() : "");
        return names;
    };
    // 10103 has no record yet.
    StartRun(10103);
    // With alive at 0 the clear is the one objective achieved.
    AppValue first = Call("quest/result", ResultParams(0, 10103));
    ASSERT_EQ(Status(first), 200);
    EXPECT_EQ(mission(first), (std::vector<std::string>{"clear"}));
    // The previous report ended the run, so each further report needs a new start. StartRun sends
    // the same token each time, which is accepted again once the run is over.
    StartRun(10103);
    // The clear is on record from the first run, so just "alive" is new.
    AppValue second = Call("quest/result", ResultParams(1, 10103));
    EXPECT_EQ(mission(second), (std::vector<std::string>{"alive"}));
    StartRun(10103);
    EXPECT_EQ(mission(Call("quest/result", ResultParams(1, 10103))), (std::vector<std::string>{}));
}

TEST_F(QuestBattleCommandsTest, TheRankRisesWithTheExperienceAndNeverFalls) {
    struct Case {
        int64_t exp, rank, clearExp;
        int64_t wantRank, wantStaminaMax;
    } cases[] = {
        {300, 3, 30, 3, 56},   // below rank 4's 500
        {300, 3, 200, 4, 58},  // exactly 500
        {300, 3, 700, 5, 60},  // past two ranks at once
        {300, 9, 30, 9, 56},   // a rank above the table stays
    };
    // The rank table comes from the sample world, so the expected ranks and stamina limits below
    // depend on its rows.
    const std::vector<AppValue> ranks = StandinRows::MasterList(server_->world(), "m_user_rank");
    for (const Case& c : cases) {
        // Built anew for each case, because PayClear writes the new values into it.
        AppValue param =
            Obj({{"exp", c.exp}, {"rank", c.rank}, {"stamina_max", int64_t{56}}, {"game_coin", int64_t{0}}});
        // PayClear adds the experience, then raises the rank as far as the table allows: 300 + 200
        // = 500 reaches rank 4 and lifts stamina_max from 56 to 58, and 300 + 700 = 1000 goes on
        // to rank 5 and 60. In the last case 330 points to a lower rank than 9, so rank and
        // stamina_max stay as they were.
        const auto pay = StandinQuestStartCommands::PayClear(
            ranks, param, Obj({{"clear_exp", c.clearExp}, {"clear_game_coin", int64_t{500}}}));
        EXPECT_EQ(pay.afterExp, c.exp + c.clearExp);
        EXPECT_EQ(IntAt(param, "rank"), c.wantRank) << c.clearExp;
        EXPECT_EQ(IntAt(param, "stamina_max"), c.wantStaminaMax) << c.clearExp;
        EXPECT_EQ(IntAt(param, "game_coin"), 500);
    }
}

}  // namespace
