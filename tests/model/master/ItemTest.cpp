// The item vocabulary: built-in descriptions per type, the fallback of item
// records to them, and how each item record answers the item interface.

#include <gtest/gtest.h>

#include "data/tree/AppJson.h"
#include "model/item/ITEM.h"
#include "tests/model/master/MasterTestSupport.h"

using mst_test::MstTableTest;
using T = DEFINE_APP::ITEM_TYPE;

// Checks the item vocabulary from the bottom up. ITEM::FindBase answers a built-in description per
// item type; MstItemBase falls back to that description for what a record does not answer itself;
// the real records then override parts of it from their own columns. The first tests need no
// tables, while the last one writes some, because cards and costumes describe themselves through
// their character's row.
TEST(MstItemBaseTest, EveryTypeButOtherHasOneEntry) {
    // Walking the enum's own name table means that a newly added type without a built-in
    // description fails here.
    for (const auto& e : EnumNames<T>::entries) {
        const ITEM::ItemBaseInfo* info = ITEM::FindBase(e.value);
        if (e.value == T::OTHER) {
            EXPECT_EQ(info, nullptr);
            continue;
        }
        // Asserted rather than expected, since the next lines dereference the pointer.
        ASSERT_NE(info, nullptr) << e.name;
        EXPECT_EQ(info->itemType(), e.value) << e.name;
        EXPECT_EQ(info->imageNameFormat(), std::nullopt) << e.name;
    }
    // Together with the loop this rules out surplus entries: each type but OTHER was found, and
    // there is room for no more.
    EXPECT_EQ(ITEM::BASE().size(), std::size(EnumNames<T>::entries) - 1);
    // A number outside the enum answers null as OTHER does, so callers need one check for both.
    EXPECT_EQ(ITEM::FindBase(static_cast<T>(12345)), nullptr);
}

TEST(MstItemBaseTest, CapsAndNamesByType) {
    struct Case {
        T type;
        // No value means that the type has no name of its own, as for CARD; an empty text, as for
        // NONE, is a name that happens to be empty. The two must not be merged.
        std::optional<std::string> name;
        const char* unit;
        // The holding cap and the display cap are separate: ROOM_ITEM holds 999999999 but displays
        // 99999. -1 stands for no cap.
        int32_t limitCount;
        int32_t limitDisplay;
    };
    const Case cases[] = {
        {T::NONE, "", "", 1, 999},
        {T::PAID_COIN, "星環石(有償)", "", 999999999, 999999999},
        {T::CRYSTAL, "星環石", "個", 999999999, 999999999},
        {T::GAME_COIN, "コイン", "G", 999999999, 999999999},
        {T::CARD, std::nullopt, "枚", -1, -1},
        {T::ITEM, std::nullopt, "個", 999999999, 999999999},
        {T::ROOM_ITEM, std::nullopt, "個", 999999999, 99999},
        {T::HOME_BG, std::nullopt, "", 999999999, 999999999},
        {T::CHARA_STORY, std::nullopt, "", -1, -1},
        {T::CHARA_VOICE, std::nullopt, "個", -1, -1},
        {T::GACHA_PT, "ガチャポイント", "GPT", 999999999, 999999999},
    };
    for (const Case& c : cases) {
        const ITEM::ItemBaseInfo* info = ITEM::FindBase(c.type);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->itemName(), c.name) << EnumName(c.type);
        EXPECT_EQ(info->itemUnit(), c.unit) << EnumName(c.type);
        EXPECT_EQ(info->limitCount(), c.limitCount) << EnumName(c.type);
        EXPECT_EQ(info->limitDisplay(), c.limitDisplay) << EnumName(c.type);
    }
    // A constant apart from CRYSTAL's own display cap, which is 999999999 in the cases above.
    EXPECT_EQ(ITEM::crystalLimitDisplay, 9999);
}

TEST(MstItemBaseTest, DisplayFormatsByType) {
    struct Case {
        T type;
        // {0} is the place of the name and {1:#,0} that of the quantity with grouped thousands, so
        // 12000 reads 12,000. GAME_COIN and GROW_PT put the quantity before the name in this
        // format alone. CHARA_COSTUME and HOME_BG show just their name, and their formats without
        // a name are empty.
        const char* nameQtyUnit;
        const char* nameQty;
        const char* qtyUnit;
        const char* qty;
        const char* timesQty;
    };
    const Case cases[] = {
        {T::ITEM, "{0} × {1:#,0}{2} {3}", "{0} × {1:#,0}{2}", "{1:#,0}{2} {3}", "{1:#,0}{2}", "×{1:#,0}{2}"},
        {T::GAME_COIN, "{1:#,0}{2} {0}", "{0} × {1:#,0}{2}", "{1:#,0}{2} {3}", "{1:#,0}{2}", "×{1:#,0}{2}"},
        {T::GROW_PT, "{1:#,0}{2} {0}", "{0} × {1:#,0}{2}", "{1:#,0}{2} {3}", "{1:#,0}{2}", "×{1:#,0}{2}"},
        {T::CHARA_COSTUME, "{0}", "{0}", "", "", ""},
        {T::HOME_BG, "{0}", "{0}", "", "", ""},
    };
    for (const Case& c : cases) {
        const ITEM::ItemBaseInfo* info = ITEM::FindBase(c.type);
        EXPECT_EQ(info->itemDispFormatNameQtyUnit(), c.nameQtyUnit) << EnumName(c.type);
        EXPECT_EQ(info->itemDispFormatNameQty(), c.nameQty) << EnumName(c.type);
        EXPECT_EQ(info->itemDispFormatQtyUnit(), c.qtyUnit) << EnumName(c.type);
        EXPECT_EQ(info->itemDispFormatQty(), c.qty) << EnumName(c.type);
        EXPECT_EQ(info->itemDispFormatTimesQty(), c.timesQty) << EnumName(c.type);
    }
}

namespace {
// An item record of a chosen type with its own holding limit.
class OwnLimitItem : public MstItemBase {
public:
    OwnLimitItem(T type, int32_t limit) : type_(type), limit_(limit) {}
    T itemType() const override { return type_; }
    // The display cap is deliberately left to the base class, since its choice between the type's
    // cap and this limit is what the test below checks.
    int32_t limitCount() const override { return limit_; }
    // The record is put in no table, so it needs no key.
    std::vector<AppValue> primaryKeys() const override { return {}; }

private:
    T type_;
    int32_t limit_;
};
}  // namespace

TEST(MstItemBaseTest, ItemRecordsFallBackToTheirTypeAndCapAtTheirOwnLimitWhenTheTypeHasNone) {
    // The type's cap when it has one; else the record's own (overridden) limit.
    EXPECT_EQ(OwnLimitItem(T::ROOM_ITEM, 5).limitDisplay(), 99999);
    // CARD's built-in display cap is -1, so the record's own 5 is answered. OTHER has no built-in
    // description at all and ends on the same path with 7.
    EXPECT_EQ(OwnLimitItem(T::CARD, 5).limitDisplay(), 5);
    EXPECT_EQ(OwnLimitItem(T::OTHER, 7).limitDisplay(), 7);
    // The rest comes from the type.
    OwnLimitItem card(T::CARD, 5);
    EXPECT_EQ(card.itemUnit(), "枚");
    // The fallback passes the missing name on as no value; it does not become an empty text.
    EXPECT_EQ(card.itemName(), std::nullopt);
    EXPECT_EQ(card.itemDispFormatQty(), "{1:#,0}{2}");
}

TEST_F(MstTableTest, ItemRecordsAnswerTheItemInterface) {
    // The fixture characters supply the full names in the descriptions checked below.
    UseFixtures({"m_chara", "m_card"});
    WriteTable("m_item_consume", R"({"list":[
        {"item_consume_id": 1, "name": "ノート", "description": "d", "limit_count": 0, "item_unit": ""},
        {"item_consume_id": 2, "name": "花", "limit_count": 99, "item_unit": "本"}]})");
    WriteTable("m_home_bg", R"({"list":[{"home_bg_id": 3, "name": "教室", "description": "昼の教室"}]})");
    WriteTable("m_chara_costume", R"({"list":[{"chara_costume_id": 4, "chara_id": 1001, "costume_name": "制服"},
                                             {"chara_costume_id": 5, "chara_id": 4242, "costume_name": "?"}]})");

    // A consumable answers its own limit for both, also 0, and its own unit,
    // also empty.
    auto note = mst().item()->at(1);
    EXPECT_EQ(note->limitCount(), 0);
    EXPECT_EQ(note->limitDisplay(), 0);
    EXPECT_EQ(note->itemUnit(), "");
    EXPECT_EQ(note->itemName(), "ノート");
    EXPECT_EQ(note->itemDescription(), "d");
    EXPECT_EQ(mst().item()->at(2)->limitDisplay(), 99);
    EXPECT_EQ(mst().item()->at(2)->itemUnit(), "本");

    auto bg = mst().homeBg()->at(3);
    EXPECT_EQ(bg->itemType(), T::HOME_BG);
    EXPECT_EQ(bg->itemName(), "教室");
    EXPECT_EQ(bg->itemDescription(), "昼の教室");
    // The record gives its name and description, but the format comes from its type, so no
    // quantity is shown.
    EXPECT_EQ(bg->itemDispFormatNameQty(), "{0}");

    // A card keeps its type's unit and is never capped; it describes itself
    // by its character's full name.
    auto card = mst().card()->at(10011001);
    // Read through the interface, so the checks see what code gets that knows nothing of cards.
    const IItem& asItem = *card;
    EXPECT_EQ(asItem.itemUnit(), "枚");
    // Neither the type nor the card's own limit gives a cap here, so -1 comes through;
    // OwnLimitItem above got 5 for the same type.
    EXPECT_EQ(asItem.limitDisplay(), -1);
    EXPECT_EQ(asItem.itemName(), "ひかり・はじまり");
    EXPECT_EQ(asItem.itemDescription(), "星野 ひかりの強い想いが宿ったフォトメモ。");

    auto costume = mst().charaCostume()->at(4);
    EXPECT_EQ(costume->itemName(), "制服");
    EXPECT_EQ(costume->itemDescription(), "星野 ひかりが学園で過ごす際に着用する衣装。");
    EXPECT_EQ(costume->limitDisplay(), 999999999);
    ClearLines();
    // Without the character row the description is empty, after one log line.
    EXPECT_EQ(mst().charaCostume()->at(5)->itemDescription(), "");
    EXPECT_EQ(TakeLines("[MstCharaCostumeData] m_charaに存在しないキー chara_id -> 4242"), 1);
}
