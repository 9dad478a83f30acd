// The stand-in's event commands over a real socket: a player's standing,
// the first entry once, the period by the stand-in's clock, the ranking's
// pages, and the quest result's event block adding to the standing.

#include <gtest/gtest.h>

#include "model/user/UserDataPack.h"
#include "standin/StandinWorldTest.h"
#include "tools/standin/EventCommands.h"

using namespace standin_test;

namespace {

class EventStandinTest : public StandinWorldTest {
protected:
    std::string Login() {
        AppDataPtr login =
            Call("auth/login", Obj({{"uuid", UserDataPack::GetUuid()}, {"new_uuid_flg", UserDataPack::newUuidFlg()}}),
                 {}, "");
        return login ? login->Item("action")->GetString("auth_key", "").value_or("") : "";
    }
    AppDataPtr Result(const std::string& command, int32_t eventId, const std::string& key) {
        AppDataPtr answer = Call(command, Obj({{"event_id", eventId}}), {}, key);
        return answer ? answer->Item("action")->Item("result") : nullptr;
    }
};

TEST_F(EventStandinTest, TopRankingAndAQuestsEventBlock) {
    const std::string key = Login();
    // The stand-in's clock is 2026-12-26: event 1 runs, event 3 has closed.
    // The quest list tells the map whether the player entered the event:
    // not before its top was asked for, and from then on.
    auto entered = [&] {
        AppDataPtr list = Call("quest/list", Obj({}), {}, key);
        if (!list) return -1;
        for (const AppDataItem& row : list->Item("action")->Item("result")->Item("event")->Item("open"))
            if (row.value->GetInt("event_id", 0) == 1) return row.value->GetInt("is_entry", -1);
        return -1;
    };
    EXPECT_EQ(entered(), 0);
    AppDataPtr top = Result("event/001/top", 1, key);
    ASSERT_TRUE(top);
    EXPECT_EQ(entered(), 1);
    EXPECT_EQ(top->GetInt("event_pt", -1), 350);
    EXPECT_EQ(top->GetString("my_rank"), "150");
    EXPECT_EQ(top->GetInt("next_reward_pt", -1), 150);
    EXPECT_EQ(top->GetInt("event_period", -1), 1);
    EXPECT_TRUE(top->Item("is_first_entry")->Bool());
    EXPECT_FALSE(Result("event/001/top", 1, key)->Item("is_first_entry")->Bool());  // once
    EXPECT_EQ(Result("event/001/top", 3, key)->GetInt("event_period", -1), 0);

    AppDataPtr ranking = Result("ranking/list", 1, key);
    ASSERT_TRUE(ranking);
    std::vector<std::string> pages;
    for (const AppDataItem& page : ranking->Item("ranking")) pages.push_back(page.key);
    EXPECT_EQ(pages, (std::vector<std::string>{"my", "border", "100"}));
    EXPECT_EQ(ranking->Item("ranking")->Item("my")->Item("150")->GetInt("pt", -1), 350);

    // Quest 30102 gives 200 points: 550 passes no story reward.
    const AppValue block = StandinEventCommands::QuestResultEventBlock(server_->world(), key, 30102);
    ASSERT_TRUE(block.map());
    EXPECT_EQ(*block.map()->find("event_pt")->int64(), 550);
    EXPECT_EQ(*block.map()->find("get_event_pt")->int64(), 200);
    EXPECT_TRUE(block.map()->find("released_story")->list()->empty());
    EXPECT_EQ(Result("event/001/top", 1, key)->GetInt("event_pt", -1), 550);
    EXPECT_FALSE(Call("event/001/top", Obj({{"event_id", 99}}), {}, key)->Item("common")->GetInt("status", 0) == 200);
}

}  // namespace
