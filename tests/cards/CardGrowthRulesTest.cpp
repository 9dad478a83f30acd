// The card list's view rules and the enhancement's cost, max button and
// automatic choice.

#include <gtest/gtest.h>

#include "cards/CardGrowthRules.h"
#include "tests/model/user/CardWorld.h"

namespace {

using namespace CardGrowthRules;

TEST(EnhanceChoice, AutomaticChoiceStopsAtTheNeedOrAtTheCoins) {
    // need 1,000; rows adding 300 (4 held) and 100 (20 held); level 10, base 100
    struct Case {
        int64_t coins;
        int32_t baseCoin;
        std::vector<int32_t> plan;
    };
    const std::vector<EnhanceRow> rows{{300, 4}, {100, 20}};
    for (const Case& c :
         {Case{5 * 1000, 100, {4, 0}}, Case{3 * 1000, 100, {3, 0}}, Case{100000, 0, {0, 0}}, Case{0, 100, {0, 0}}}) {
        EXPECT_EQ(AutoChoice(rows, 1000, c.coins, 10, c.baseCoin), c.plan) << c.coins << " coins, base " << c.baseCoin;
    }
    // The first row is short: the second fills up the rest, overshooting by
    // less than one of its units.
    EXPECT_EQ(AutoChoice({{300, 2}, {100, 20}}, 1000, 1000000, 1, 1), (std::vector<int32_t>{2, 4}));
    // A row that adds nothing is passed over rather than divided by.
    EXPECT_EQ(AutoChoice({{0, 50}, {100, 20}}, 250, 1000000, 1, 1), (std::vector<int32_t>{0, 3}));
}

TEST(EnhanceChoice, MaxButtonTakesWhatTheNeedLeaves) {
    const EnhanceRow row{100, 20};
    EXPECT_EQ(MaxButtonCount(row, 0, 0, 5000), 20);     // all 20 stay below the need
    EXPECT_EQ(MaxButtonCount(row, 0, 300, 1000), 7);    // 300 + 700 reaches it
    EXPECT_EQ(MaxButtonCount(row, 0, 350, 1000), 7);    // 350 + 650 needs a seventh
    EXPECT_EQ(MaxButtonCount(row, 5, 1200, 1000), 0);   // the others reach it already
    EXPECT_EQ(MaxButtonCount({0, 20}, 3, 0, 1000), 3);  // adds nothing: left as it is
}

TEST(EnhanceChoice, CostGrowsWithLevelInSixtyFourBits) {
    EXPECT_EQ(GetNeedCost(3, 10, 100), 3000);
    EXPECT_EQ(GetNeedCost(999 * 4, 80, 20000), int64_t{6393600000});  // past what 32 bits hold
    EXPECT_EQ(GetNeedCost(5, 10, 0), 0);
}

class CardListRulesTest : public card_world::CardWorldTest {
protected:
    void SetUp() override {
        CardWorldTest::SetUp();
        // 101: level 2 of cap 4, needs level 2 to awaken; 102: needs level 4;
        // 103: both tracks done; 201 has no awakening row.
        WriteTable("m_card", R"({"list":[
 {"card_id":101,"name":"春","chara_id":1,"rarity":1,"attr":1,"exp_id":1,"default_max_lv":2,"max_lv":4,"max_evolve_count":2,"max_overlimit_count":1},
 {"card_id":102,"name":"夏","chara_id":1,"rarity":3,"attr":2,"exp_id":1,"default_max_lv":4,"max_lv":4,"max_evolve_count":1,"max_overlimit_count":0},
 {"card_id":103,"name":"秋","chara_id":1,"rarity":4,"attr":3,"exp_id":1,"default_max_lv":1,"max_lv":4,"max_evolve_count":1,"max_overlimit_count":1},
 {"card_id":201,"name":"冬","chara_id":2,"rarity":2,"attr":4,"exp_id":1,"max_lv":4,"max_evolve_count":1}]})");
        WriteTable("m_card_awakening", R"({"list":[
 {"card_id":101,"evolve1":1,"evolve2":2,"overlimit1":3},
 {"card_id":102,"evolve1":1},{"card_id":103,"evolve1":1,"overlimit1":1}]})");
        WriteTable("m_item_group_spend", R"({"list":[
 {"id":1,"item_group_spend_id":1,"item_type":6,"item_id":40,"item_qty":2},
 {"id":2,"item_group_spend_id":1,"item_type":4,"item_id":0,"item_qty":100},
 {"id":3,"item_group_spend_id":2,"item_type":6,"item_id":41,"item_qty":5},
 {"id":4,"item_group_spend_id":3,"item_type":6,"item_id":40,"item_qty":1}]})");
        pack().param().setMoney(500);
        Apply(R"({"user_table_data":{
 "user_item":[{"item_id":40,"item_qty":2},{"item_id":41,"item_qty":1}],
 "user_card":[
  {"card_id":101,"chara_id":1,"lv":2,"exp":180,"max_lv":4,"evolve_count":1,"overlimit_count":0},
  {"card_id":102,"chara_id":1,"lv":3,"exp":250,"max_lv":4},
  {"card_id":103,"chara_id":1,"lv":4,"exp":450,"max_lv":4,"evolve_count":1,"overlimit_count":1},
  {"card_id":201,"chara_id":2,"lv":4,"exp":450,"max_lv":4}]}})");
    }
    static std::vector<int32_t> Ids(const CardList& cards) {
        std::vector<int32_t> ids;
        for (const auto& c : cards) ids.push_back(c->card_id());
        return ids;
    }
};

TEST_F(CardListRulesTest, ViewsKeepTheCardsThatCanStillGrow) {
    EXPECT_EQ(Ids(GetEnhanceCardList()), (std::vector<int32_t>{101, 102}));
    EXPECT_EQ(Ids(GetEvolveCardList()), (std::vector<int32_t>{101, 102, 201}));
}

TEST_F(CardListRulesTest, AwakeningNeedsTheRowTheLevelAndTheNextGroupsItems) {
    // 101 can still evolve but group 2 is short (1 of 5); the over-limit's
    // group 3 is held, so it can awaken by over-limit.
    EXPECT_TRUE(CheckAwakening(*Card(101)));
    EXPECT_FALSE(CheckAwakening(*Card(102)));  // level 3 below default_max_lv 4, items held
    EXPECT_FALSE(CheckAwakening(*Card(103)));  // nothing left
    EXPECT_FALSE(CheckAwakening(*Card(201)));  // no awakening row
    EXPECT_TRUE(CheckItemShortage(1));         // two held, 100 coins of 500
    EXPECT_FALSE(CheckItemShortage(2));
    EXPECT_TRUE(CheckItemShortage(77));  // a group without items
}

}  // namespace
