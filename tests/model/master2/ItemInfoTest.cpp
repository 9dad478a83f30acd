// Item references: which row keys they read, the reset to ITEM, and the
// group tables.

#include <gtest/gtest.h>

#include "data/tree/AppJson.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/master/MasterTables.h"
#include "tests/model/master2/Master2TestSupport.h"

using master2_test::FeatureMasterTest;
using T = DEFINE_APP::ITEM_TYPE;

namespace {

// An empty object is still a row: the last case below reaches SetData with a map that has no keys.
AppDataPtr Row(const std::string& json) { return MiniJsonData::Deserialize(json); }

class ItemInfoTest : public FeatureMasterTest {
protected:
    void SetUp() override {
        FeatureMasterTest::SetUp();
        WriteTable("m_card", R"({"list": [{"card_id": 10011001, "name": "カード"}]})");
        // Consumables 12 and 13 differ in category and display flag, so a lookup that lands on the
        // wrong row shows up. Ids 99 and 404 are in neither table and serve as missing rows.
        WriteTable("m_item_consume", R"({"list": [
            {"item_consume_id": 12, "name": "鍵", "item_category": 5, "is_display": true},
            {"item_consume_id": 13, "name": "券", "item_category": 4, "is_display": false}]})");
    }
};

}  // namespace

// The cases trace the precedence. With both ids in the row, "item_id" 13 wins over
// "item_consume_id" 12, and the quantity stays 7 because no quantity key is there. "item_count" 4
// wins over "item_qty" 3, and the id stays 99. A quantity given as the text "2" is read as the
// number 2.
TEST_F(ItemInfoTest, RowKeysArePickedInOrderOfPrecedence) {
    struct Case {
        const char* row;
        T type;
        int32_t id;
        int32_t qty;
    };
    // Each row is read into a reference that starts as (CARD, 99, 7).
    const Case cases[] = {
        {R"({"item_consume_id": 12, "item_qty": 3})", T::ITEM, 12, 3},
        {R"({"item_id": 13, "item_consume_id": 12})", T::ITEM, 13, 7},
        {R"({"item_count": 4, "item_qty": 3})", T::ITEM, 99, 4},
        {R"({"item_type": 5, "item_id": 10011001, "item_qty": "2"})", T::CARD, 10011001, 2},
        // Without "item_type" the reference turns into an ITEM one.
        {R"({"item_qty": 1})", T::ITEM, 99, 1},
        {R"({})", T::ITEM, 99, 7},
    };
    for (const Case& c : cases) {
        // A new reference for each case: values the row does not carry are kept, so a shared one
        // would show the previous row's id or quantity instead of 99 and 7.
        ItemInfo info(T::CARD, 99, 7);
        ClearLines();
        info.SetData(Row(c.row));
        EXPECT_EQ(info.item_type, c.type) << c.row;
        EXPECT_EQ(info.item_id, c.id) << c.row;
        EXPECT_EQ(info.item_qty, c.qty) << c.row;
        // The item is resolved again from the new pair.
        EXPECT_EQ(info.item(), ITEM::GetIItem(info.item_type, info.item_id)) << c.row;
    }
}

TEST_F(ItemInfoTest, ResolvedItemAndConsumableColumns) {
    // Building from a row follows the same rule as SetData: without "item_type" the reference is
    // an ITEM one, so id 12 is looked up among the consumables.
    ItemInfo key(Row(R"({"item_consume_id": 12, "item_qty": 3})"));
    EXPECT_EQ(key.item_name(), "鍵");
    EXPECT_EQ(key.item_category(), DEFINE_APP::ITEM_CONSUME_CATEGORY::STORY_RELEASE_KEY);
    EXPECT_TRUE(key.is_display());
    EXPECT_FALSE(key.isCard());
    EXPECT_EQ(ITEM::GetDisplayCount(key, DEFINE_APP::ITEM_DISPLAY_TYPE::NAME_QTY), "鍵 × 3");

    ItemInfo card(T::CARD, 10011001, 1);
    EXPECT_TRUE(card.isCard());
    EXPECT_EQ(card.item_name(), "カード");

    // The consumable columns are plain lookups.
    ItemInfo missing(T::ITEM, 404, 1);
    // The name of a missing row falls back to the type's entry, but the category and the display
    // flag have no such fallback and throw.
    EXPECT_THROW(missing.item_category(), std::out_of_range);
    EXPECT_THROW(missing.is_display(), std::out_of_range);

    // The item is fixed when read: a new master pack does not change it.
    std::shared_ptr<const IItem> before = card.item();
    // The pointer held in "before" keeps the old record alive over the reset, so a newly loaded
    // record cannot take its address and make the comparison pass by chance.
    MasterDataPack::Reset();
    EXPECT_EQ(card.item(), before);
}

// The row id is unique only within its group: id 1 occurs in group 5 and in group 6, and both rows
// must load.
TEST_F(ItemInfoTest, GroupTablesAreKeyedByGroupThenRow) {
    WriteTable("m_item_group", R"({"list": [
        {"id": 1, "item_group_id": 5, "item_type": 5, "item_id": 10011001, "item_qty": 1},
        {"id": 2, "item_group_id": 5, "item_type": 4, "item_id": 0, "item_qty": 1000},
        {"id": 1, "item_group_id": 6, "item_consume_id": 12, "item_qty": 2}]})");
    WriteTable("m_item_group_spend", R"({"list": [
        {"id": 1, "item_group_spend_id": 3, "item_type": 6, "item_id": 13, "item_qty": 4}]})");
    auto groups = ItemGroupTables::instance().itemGroup();
    const auto& five = groups->at(5);
    // Stops the test here if a row is lost, before the lookups by row id below.
    ASSERT_EQ(five.size(), 2u);
    EXPECT_EQ(five.at(1)->item_name(), "カード");
    // Compares pointers, not contents: the group row refers to the card table's own record.
    EXPECT_EQ(five.at(1)->item(), MasterTables::instance().card()->at(10011001));
    EXPECT_EQ(five.at(2)->item_qty, 1000);
    EXPECT_EQ(groups->at(6).at(1)->item_type, T::ITEM);
    EXPECT_EQ(groups->at(6).at(1)->item_id, 12);

    auto spend = ItemGroupTables::instance().itemGroupSpend();
    EXPECT_EQ(spend->at(3).at(1)->item_group_spend_id, 3);
    EXPECT_EQ(spend->at(3).at(1)->item_name(), "券");

    // A row read again keeps its group when the row does not carry it.
    ItemGroup row;
    row.SetData(Row(R"({"item_group_id": 8, "item_id": 12})"));
    // The second row has neither group nor id, so 8 and 12 remain from the first; only the
    // quantity changes.
    row.SetData(Row(R"({"item_qty": 2})"));
    EXPECT_EQ(row.item_group_id, 8);
    EXPECT_EQ(row.item_id, 12);
}

// The two rows share group 5 and id 1 and differ only in quantity. Neither wins: the accessor
// itself throws, so a caller gets no partly filled table.
TEST_F(ItemInfoTest, DuplicateGroupRowsFailTheTable) {
    WriteTable("m_item_group", R"({"list": [
        {"id": 1, "item_group_id": 5, "item_type": 4, "item_qty": 1},
        {"id": 1, "item_group_id": 5, "item_type": 4, "item_qty": 2}]})");
    EXPECT_THROW(ItemGroupTables::instance().itemGroup(), std::invalid_argument);
}
