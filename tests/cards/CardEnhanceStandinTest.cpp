// "card/enhance" over a real socket: the stand-in levels the card along its
// curve, spends the items and the coins, and answers the enhanced card and
// the roll; bad selections change nothing.

#include <gtest/gtest.h>

#include "model/user/UserDataPack.h"
#include "standin/StandinWorldTest.h"

using namespace standin_test;

namespace {

class CardEnhanceStandinTest : public StandinWorldTest {
protected:
    const std::vector<std::string> kTables = {"user_card", "user_item", "user_deck"};

    void SetUp() override {
        StandinWorldTest::SetUp();
        AppDataPtr login =
            Call("auth/login", Obj({{"uuid", UserDataPack::GetUuid()}, {"new_uuid_flg", UserDataPack::newUuidFlg()}}),
                 {}, "");
        ASSERT_TRUE(login);
        pack().authKey = login->Item("action")->GetString("auth_key", "").value_or("");
        Merge(Call("util/user", AppValue::NewMap(), kTables, pack().authKey));
    }
    static UserDataPack& pack() { return UserDataPack::instance(); }
    int32_t Merge(const AppDataPtr& answer) {
        if (!answer) return -1;
        AppDataPtr common = answer->Item("common");
        std::vector<std::string> need;
        if (common->GetInt("status", -1) == 200) pack().ApplyCommon(common, kTables, need);
        return common->GetInt("status", -1);
    }
    AppDataPtr Enhance(int32_t cardId, std::vector<std::pair<std::string, int32_t>> items) {
        AppValue ids = AppValue::NewMap();
        for (const auto& [id, n] : items) ids.map()->set(id, AppValue(n));
        return Call("card/enhance", Obj({{"card_id", cardId}, {"item_ids", ids}}), kTables, pack().authKey);
    }
    int32_t Held(int32_t itemId) {
        auto it = pack().userItemDic().find(itemId);
        return it == pack().userItemDic().end() ? 0 : it->second->item_qty;
    }
};

TEST_F(CardEnhanceStandinTest, LevelsTheCardAndSpendsItemsAndCoins) {
    const auto before = pack().card().at(10011001);
    const int32_t coins = pack().param().money();
    const int32_t small = Held(10);
    // Card 10011001 (level 5, attribute 1): item 10 adds its special 75 each.
    AppDataPtr answer = Enhance(10011001, {{"10", 4}});
    ASSERT_EQ(Merge(answer), 200);
    AppDataPtr result = answer->Item("action")->Item("result");
    const int32_t added = result->Item("card_exp")->GetInt("10011001", -1);
    const int32_t type = result->GetInt("success_type", 0);
    EXPECT_GE(type, 1);
    EXPECT_LE(type, 3);
    EXPECT_GE(added, 300);  // the roll's rate is at least 1
    const auto after = pack().card().at(10011001);
    EXPECT_NE(after, before);  // a new record: the held one keeps the old values
    EXPECT_EQ(before->lv(), 5);
    EXPECT_EQ(after->exp(), before->exp() + added);
    EXPECT_GT(after->lv(), before->lv());
    EXPECT_EQ(Held(10), small - 4);
    EXPECT_EQ(pack().param().money(), coins - 4 * 5 * 10);  // items x level x base coin
}

TEST_F(CardEnhanceStandinTest, ExperienceStopsAtTheCap) {
    ASSERT_EQ(Merge(Enhance(10011001, {{"11", 38}})), 200);  // 15,200 experience for 1,900 coins
    const auto card = pack().card().at(10011001);
    EXPECT_EQ(card->lv(), card->max_lv());
    EXPECT_EQ(card->exp(), 10 * 39 * 39);  // the curve's experience at level 40
}

TEST_F(CardEnhanceStandinTest, BadSelectionsChangeNothing) {
    const int32_t coins = pack().param().money();
    for (const auto& [card, items] : std::vector<std::pair<int32_t, std::vector<std::pair<std::string, int32_t>>>>{
             {10011002, {{"10", 1}}},               // not owned
             {10011001, {{"1", 1}}},                // not an enhancement item
             {10011001, {{"10", 31}}},              // more than held
             {10011001, {{"10", 0}}},               // nothing
             {10011001, {{"10", 1}, {"x", 1}}}}) {  // no such item
        AppDataPtr answer = Enhance(card, items);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Item("common")->GetInt("status", -1), 400) << card << " " << items.front().first;
    }
    ASSERT_EQ(Merge(Call("util/user", AppValue::NewMap(), kTables, pack().authKey)), 200);
    EXPECT_EQ(pack().card().at(10011001)->lv(), 5);
    EXPECT_EQ(Held(10), 30);
    EXPECT_EQ(pack().param().money(), coins);
}

}  // namespace
