// Sorting and filtering the player's cards, and what each run stores.

#include "cards/CardSortFilterLogic.h"

#include <gtest/gtest.h>

#include "tests/cards/StoredUserValue.h"

#include "data/kvs/AppKvsLocal.h"
#include "data/tree/AppJson.h"
#include "model/user/UserCardData.h"
#include "tests/model/user/CardWorld.h"

namespace {

using Logic = CardSortFilterLogic;
using Place = DEFINE_APP::SORT_FILTER_SAVE_PLACE;
using Order = DEFINE_APP::COMMON::SORT_ORDER;

// Builds on the card world, whose master pack supplies the seven cards used here. The helpers turn
// that pack into input lists and turn results into plain ids, so a test compares order and
// membership in one expectation.
class CardSortFilterLogicTest : public card_world::CardWorldTest {
protected:
    static Logic::CardList All() {
        Logic::CardList list;
        for (const auto& [id, card] : pack().card()) list.push_back(card);
        return list;
    }
    // The incoming order for the stability checks: by id, descending.
    static Logic::CardList Reversed() {
        Logic::CardList list = All();
        std::reverse(list.begin(), list.end());
        return list;
    }
    // Reduces a list to its card ids in list order, so a wrong order fails just as a missing card
    // does.
    static std::vector<int32_t> Ids(const Logic::CardList& list) {
        std::vector<int32_t> ids;
        for (const auto& c : list) ids.push_back(c->card_id());
        return ids;
    }
    // Looks at the database row instead of asking the key-value store object, so an expectation
    // covers what was really written. Numbers come back as decimal text, and an absent key as
    // nullopt.
    static std::optional<std::string> Stored(const std::string& key) { return card_test::StoredUserValue(key); }
};

TEST_F(CardSortFilterLogicTest, NothingStoredSortsByCharaAscendingWithoutFilters) {
    AppKvsUser::instance().SaveCardFilter(Place::CARD_LIST, CARD_FILTER_TYPE::RARITY, {3});  // no sort key: unread
    Logic logic(Place::CARD_LIST);
    EXPECT_EQ(logic.sortType(), CARD_SORT_TYPE::CHARA_ID);
    EXPECT_EQ(logic.sortOder(), Order::ASCEND);
    EXPECT_EQ(logic.rarityFilterDic().size(), 6u);
    EXPECT_EQ(logic.attributeFilterDic().size(), 5u);
    ASSERT_EQ(logic.charaFilterDic().size(), 2u);  // the hidden chara has no toggle
    // Having a toggle and being switched on are separate things: every known id is present in its
    // set, with the value false.
    for (const auto* set : {&logic.rarityFilterDic(), &logic.attributeFilterDic(), &logic.charaFilterDic()})
        for (const auto& [id, on] : *set) EXPECT_FALSE(on) << id;
    // The input runs 301 down to 101, so a stable sort on the chara alone would give 103, 102, 101
    // for chara 1. Getting 101, 102, 103 shows that the card id settles ties.
    EXPECT_EQ(Ids(logic.SortFilterExec(Reversed(), false)), (std::vector<int32_t>{101, 102, 103, 201, 202, 203, 301}));
}

TEST_F(CardSortFilterLogicTest, StoredChoiceIsReadBackAndStrangersDropped) {
    AppKvsUser& kvs = AppKvsUser::instance();
    // Type 2 is LV. The matching order is left unsaved on purpose, which is what the sortOder()
    // check below relies on.
    kvs.SaveCardSortType(Place::DECK_EDIT, 2);
    // 3 and 4 have toggles among the six rarities and come back switched on. 9 has none, so it is
    // dropped instead of adding a new entry.
    kvs.SaveCardFilter(Place::DECK_EDIT, CARD_FILTER_TYPE::RARITY, {3, 4, 9});
    kvs.SaveCardFilter(Place::DECK_EDIT, CARD_FILTER_TYPE::CHARA_ID, {2, 3});
    // The constructor is what reads the stored choice, so the saves have to come before it.
    Logic logic(Place::DECK_EDIT);
    EXPECT_EQ(logic.sortType(), CARD_SORT_TYPE::LV);
    EXPECT_EQ(static_cast<int32_t>(logic.sortOder()), -2147483648);  // missing order: descends
    EXPECT_TRUE(*logic.rarityFilterDic().Find(3));
    EXPECT_TRUE(*logic.rarityFilterDic().Find(4));
    EXPECT_FALSE(logic.rarityFilterDic().ContainsKey(9));
    EXPECT_TRUE(*logic.charaFilterDic().Find(2));
    EXPECT_FALSE(logic.charaFilterDic().ContainsKey(3));  // not displayed
    // A card whose value has no toggle in a set is not removed by that set. That is how 301 gets
    // past the chara filter although its own chara is not displayed.
    EXPECT_EQ(Ids(logic.SortFilterExec(All(), false)),
              (std::vector<int32_t>{301}));  // ★3/★4 of chara 2: none; 301 is unknown to both sets
}

TEST_F(CardSortFilterLogicTest, SortKeysPerTypeAndOrder) {
    // Levels: 101=2 102=3 103=3 201=1 202=3 203=4 301=1. Dates: 102, 103 and
    // 202 share one.
    struct Case {
        CARD_SORT_TYPE type;
        Order order;
        // For LV ascending, level 1 holds 201 and 301, level 2 holds 101, level 3 holds 102, 103
        // and 202, and level 4 holds 203. Descending is the exact mirror, so the id that settles
        // ties turns round with the direction. CREATE_DATE differs: its ties follow the input.
        std::vector<int32_t> ids;
    } cases[] = {
        {CARD_SORT_TYPE::RARITY, Order::ASCEND, {101, 201, 102, 301, 103, 203, 202}},
        {CARD_SORT_TYPE::RARITY, Order::DESCEND, {202, 203, 103, 301, 102, 201, 101}},
        {CARD_SORT_TYPE::LV, Order::ASCEND, {201, 301, 101, 102, 103, 202, 203}},
        {CARD_SORT_TYPE::LV, Order::DESCEND, {203, 202, 103, 102, 101, 301, 201}},
        {CARD_SORT_TYPE::ATTRIBUTE, Order::ASCEND, {101, 203, 102, 103, 201, 202, 301}},
        {CARD_SORT_TYPE::CHARA_ID, Order::DESCEND, {301, 203, 202, 201, 103, 102, 101}},
        // Equal dates keep the incoming (reversed) order, in both directions.
        {CARD_SORT_TYPE::CREATE_DATE, Order::ASCEND, {301, 203, 101, 202, 103, 102, 201}},
        {CARD_SORT_TYPE::CREATE_DATE, Order::DESCEND, {201, 202, 103, 102, 101, 203, 301}},
        // Any order but ASCEND descends.
        {CARD_SORT_TYPE::CHARA_ID, static_cast<Order>(0), {301, 203, 202, 201, 103, 102, 101}},
        // No such type: the incoming order.
        {static_cast<CARD_SORT_TYPE>(7), Order::ASCEND, {301, 203, 202, 201, 103, 102, 101}},
    };
    Logic logic(Place::CARD_LIST);
    for (const Case& c : cases) {
        // Sets type and order together, so one Logic can serve all rows without a row depending on
        // the one before it.
        logic.SetSortType(c.type, c.order);
        // The reversed input makes the tie rules visible: with input already in id order, a sort
        // without an id key would pass the ascending rows too.
        EXPECT_EQ(Ids(logic.SortExec(Reversed(), false)), c.ids)
            << static_cast<int>(c.type) << "/" << static_cast<int>(c.order);
    }
}

TEST_F(CardSortFilterLogicTest, FiltersChainAndAllOnEqualsAllOff) {
    Logic logic(Place::CARD_LIST);
    const auto unfiltered = Ids(logic.SortFilterExec(All(), false));
    // With all six rarities on, the result must equal the baseline taken with all of them off.
    for (int32_t r = 1; r <= 6; ++r) logic.SetFilter(CARD_FILTER_TYPE::RARITY, r, true);
    EXPECT_EQ(Ids(logic.SortFilterExec(All(), false)), unfiltered);

    // A new object starts with its toggles off again, because the runs above passed false and so
    // stored nothing for this place.
    Logic red(Place::CARD_LIST);
    red.SetFilter(CARD_FILTER_TYPE::ATTRIBUTE, 1, true);
    // Attribute 9 is none of the five: card 301 stays.
    EXPECT_EQ(Ids(red.SortFilterExec(All(), false)), (std::vector<int32_t>{101, 203, 301}));
    // Filters of different types combine as "and": 101 has attribute 1 but belongs to chara 1, so
    // it drops out here, while 203 meets both conditions.
    red.SetFilter(CARD_FILTER_TYPE::CHARA_ID, 2, true);
    EXPECT_EQ(Ids(red.SortFilterExec(All(), false)), (std::vector<int32_t>{203, 301}));
    red.SetFilter(CARD_FILTER_TYPE::RARITY, 5, true);  // 301 is ★3, a rarity the set knows
    EXPECT_EQ(Ids(red.SortFilterExec(All(), false)), (std::vector<int32_t>{203}));
}

TEST_F(CardSortFilterLogicTest, RunsWithCacheStoreSortAndFilters) {
    Logic logic(Place::CARD_LIST);
    logic.SetFilter(CARD_FILTER_TYPE::RARITY, 3, true);
    logic.SetFilter(CARD_FILTER_TYPE::RARITY, 4, true);
    logic.SetSortType(CARD_SORT_TYPE::RARITY, Order::DESCEND);
    logic.SortFilterExec(All(), false);
    EXPECT_EQ(Stored("CARD_SORT_CARD_LIST"), std::nullopt);  // a run without isCache stores nothing

    logic.SortFilterExec(All(), true);
    // The ids that are on are joined with commas. The two lines below hold the enum numbers: 1 for
    // RARITY and 2 for DESCEND.
    EXPECT_EQ(Stored("CARD_FILTER_CARD_LIST_RARITY"), "3,4");
    EXPECT_EQ(Stored("CARD_SORT_CARD_LIST"), "1");
    EXPECT_EQ(Stored("CARD_ORDER_CARD_LIST"), "2");
    // Drops the instance that did the writing, so the next Logic has to get its settings through a
    // new one.
    AppKvsUser::ResetInstance();
    Logic again(Place::CARD_LIST);
    EXPECT_EQ(again.sortType(), CARD_SORT_TYPE::RARITY);
    EXPECT_TRUE(*again.rarityFilterDic().Find(3));
    EXPECT_FALSE(*again.rarityFilterDic().Find(1));

    // A filter that removes everything still stores, and skips the sort.
    Logic none(Place::CARD_ALBUM);
    // 202 fails on its chara, and 101 passes the chara filter but has attribute 1, not 5. Together
    // the two filters leave nothing.
    none.SetFilter(CARD_FILTER_TYPE::CHARA_ID, 1, true);
    none.SetFilter(CARD_FILTER_TYPE::ATTRIBUTE, 5, true);
    EXPECT_TRUE(none.SortFilterExec({Card(101), Card(202)}, true).empty());
    // 5 is CHARA_ID, the default type, since no sort was chosen for this place.
    EXPECT_EQ(Stored("CARD_SORT_CARD_ALBUM"), "5");
    EXPECT_EQ(AppKvsUser::instance().GetCardFilter(Place::CARD_ALBUM, CARD_FILTER_TYPE::ATTRIBUTE),
              std::vector<int32_t>{5});
    // An unknown type is unsorted yet saved.
    Logic odd(Place::DEFAULT);
    odd.SetSortType(static_cast<CARD_SORT_TYPE>(7), Order::ASCEND);
    // SortExec stores on its own as well, without going through SortFilterExec, and the type is
    // written as its raw number.
    odd.SortExec(All(), true);
    EXPECT_EQ(Stored("CARD_SORT_DEFAULT"), "7");
}

TEST_F(CardSortFilterLogicTest, OrderFlipAndLabels) {
    EXPECT_EQ(Logic::FlipOrder(Order::ASCEND), Order::DESCEND);
    EXPECT_EQ(Logic::FlipOrder(Order::DESCEND), Order::ASCEND);
    // This is the value a missing stored order reads as. It sorts descending, so flipping it has
    // to give ASCEND.
    EXPECT_EQ(Logic::FlipOrder(static_cast<Order>(-2147483648)), Order::ASCEND);
    EXPECT_EQ(CardSortFilterConfig::CARD_SORT_TYPE_NAME().at(CARD_SORT_TYPE::LV), "フォトメモLV");
    EXPECT_EQ(DeckAutoConfig::DECK_AUTO_SORT_TYPE_NAME().at(DECK_AUTO_SORT_TYPE::POWER), "戦力");
}

}  // namespace
