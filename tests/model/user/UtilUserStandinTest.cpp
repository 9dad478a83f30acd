// A whole "util/user" answer from the stand-in server, over its socket,
// merged into the pack.

#include <gtest/gtest.h>

#include "model/user/UserDataPack.h"
#include "standin/StandinWorldTest.h"

using namespace standin_test;

namespace {

// The sample world's master tables as the master download leaves them, and
// the server on them.
class UtilUserStandinTest : public StandinWorldTest {};

}  // namespace

TEST_F(UtilUserStandinTest, WholeAnswerMergesIntoEveryTable) {
    UserDataPack& pack = UserDataPack::instance();
    AppDataPtr login = Call("auth/login",
                            Obj({{"uuid", UserDataPack::GetUuid()},
                                 {"new_uuid_flg", UserDataPack::newUuidFlg()},
                                 {"manufacturer", "test"}}),
                            {}, "");
    ASSERT_TRUE(login);
    pack.authKey = login->Item("action")->GetString("auth_key", "").value_or("");
    ASSERT_TRUE(pack.isLogined());

    std::vector<std::string> tables(UserDataPack::updateTableNames.begin(), UserDataPack::updateTableNames.end());
    for (const auto& t : tables) EXPECT_TRUE(pack.IsNeedUserTable(t)) << t;
    AppDataPtr answer = Call("util/user", AppValue::NewMap(), tables, pack.authKey);
    ASSERT_TRUE(answer);
    AppDataPtr common = answer->Item("common");
    ASSERT_EQ(common->GetInt("status", -1), 200) << common->GetString("message", "").value_or("");
    std::vector<std::string> need;
    pack.ApplyCommon(common, tables, need);

    EXPECT_TRUE(need.empty());
    for (const auto& t : tables) EXPECT_FALSE(pack.IsNeedUserTable(t)) << t;
    EXPECT_EQ(pack.param().rank(), 3);
    EXPECT_EQ(pack.param().userName(), "プレイヤー");
    EXPECT_EQ(pack.chara().size(), 3u);
    EXPECT_EQ(pack.card().size(), 3u);
    EXPECT_EQ(pack.charaCard().size(), 3u);
    ASSERT_EQ(pack.deck().count(1), 1u);
    const auto& deck = pack.deck().at(1);
    EXPECT_EQ(deck->name(), "チーム1");
    for (int32_t n = 1; n <= 3; ++n) EXPECT_TRUE(deck->slotInfoDic().at(n)->isSet()) << n;
    EXPECT_FALSE(deck->slotInfoDic().at(4)->isSet());
    EXPECT_GT(deck->totalStatus(), 0);
    EXPECT_EQ(deck->slotInfoDic().at(1)->main(), pack.card().at(10011001));
    // two everyday items, two enhancement items, two stamina items, a skip
    // ticket, three gifts, the exchange shop's medal and engraving pen, and a
    // gacha ticket
    EXPECT_EQ(pack.userItemDic().size(), 13u);
    ASSERT_TRUE(pack.favoriteDeck());
    EXPECT_EQ(pack.favoriteDeck()->useSlotList().size(), 2u);
    ASSERT_TRUE(pack.leaderCardPram());
    EXPECT_EQ(pack.charaCostume().size(), 3u);
    EXPECT_EQ(pack.quest().size(), 3u);
    EXPECT_EQ(pack.questTreasure().size(), 1u);
    EXPECT_EQ(pack.homeBg().size(), 1u);
    EXPECT_EQ(pack.storyMain().size(), 3u);  // one episode of each read state
    EXPECT_TRUE(pack.room().item().empty());

    // The same answer again, now as a partial block: counts stay.
    std::vector<std::string> again;
    pack.UpdateUserTableData(common->Item("user_table_data"), false, &again);
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(pack.card().size(), 3u);
    EXPECT_EQ(pack.charaCostume().at(1001).size(), 2u);  // its uniform and its second costume, once each
}
