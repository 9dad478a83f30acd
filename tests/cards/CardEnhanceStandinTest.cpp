// "card/enhance" over a real socket: the stand-in levels the card along its
// curve, spends the items and the coins, and answers the enhanced card and
// the roll; bad selections change nothing. "card/evolve" and
// "card/overlimit" take the card's next step once it has reached its first
// level cap.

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
             {10011001, {{"2", 1}}},                // not an enhancement item (a stamina drink)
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

TEST_F(CardEnhanceStandinTest, AwakeningTakesTheNextStepOnceTheCardReachedItsCap) {
    auto step = [this](const char* command, int32_t cardId) {
        return Merge(Call(command, Obj({{"card_id", cardId}}), kTables, pack().authKey));
    };
    EXPECT_EQ(step("card/evolve", 10011001), 400);     // level 5 of a first cap of 40
    EXPECT_EQ(step("card/overlimit", 10011002), 400);  // not owned
    ASSERT_EQ(Merge(Enhance(10011001, {{"11", 38}})), 200);
    const int32_t coins = pack().param().money();
    const int32_t petals = Held(1);
    // Evolution 1 costs spend group 1 (five of item 1 and 500 coins) and
    // shows the illustration it unlocks.
    ASSERT_EQ(step("card/evolve", 10011001), 200);
    auto card = pack().card().at(10011001);
    EXPECT_EQ(card->evolve_count(), 1);
    EXPECT_EQ(card->illust_type(), 2);
    EXPECT_EQ(Held(1), petals - 5);
    EXPECT_EQ(pack().param().money(), coins - 500);
    // Over-limit 1 is paid with 300 coins alone and raises the cap by 10.
    ASSERT_EQ(step("card/overlimit", 10011001), 200);
    card = pack().card().at(10011001);
    EXPECT_EQ(card->overlimit_count(), 1);
    EXPECT_EQ(card->max_lv(), 50);
    EXPECT_EQ(pack().param().money(), coins - 800);
}

}  // namespace
