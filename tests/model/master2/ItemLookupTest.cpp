// Item lookup and quantity texts: every display kind, the caps, line breaks,
// the missing-row and unknown-type fallbacks.

#include <gtest/gtest.h>

#include "model/itemlookup/ItemInfo.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/master/MasterTables.h"
#include "tests/model/master2/Master2TestSupport.h"

using master2_test::FeatureMasterTest;
using T = DEFINE_APP::ITEM_TYPE;
using D = DEFINE_APP::ITEM_DISPLAY_TYPE;

namespace {

class ItemLookupTest : public FeatureMasterTest {
protected:
    void SetUp() override {
        FeatureMasterTest::SetUp();
        WriteTable("m_card", R"({"list": [{"card_id": 10, "name": "カード", "chara_id": 1}]})");
        WriteTable("m_item_consume",
                   R"({"list": [{"item_consume_id": "12", "name": "鍵", "item_unit": "本", "limit_count": 50}]})");
        WriteTable("m_room_item", R"({"list": [{"room_item_id": "700", "name": "椅子"}]})");
        WriteTable("m_chara_costume", R"({"list": [{"chara_costume_id": 8, "costume_name": "制服", "chara_id": 1}]})");
        WriteTable("m_home_bg", R"({"list": [{"home_bg_id": 9, "name": "教室"}]})");
    }
};

}  // namespace

TEST_F(ItemLookupTest, QuantityTextsOfEveryDisplayKind) {
    struct Case {
        T type;
        int32_t id;
        int32_t qty;
        D kind;
        bool lineBreak;
        const char* text;
    };
    const Case cases[] = {
        // Coins: quantity before the name, the unit, bare, times sign, name and times sign.
        {T::GAME_COIN, -1, 12345, D::NAME_QTY_UNIT, false, "12,345 コイン"},
        {T::GAME_COIN, -1, 12345, D::QTY_UNIT, false, "12,345 G"},
        {T::GAME_COIN, -1, 12345, D::QTY, false, "12,345"},
        {T::GAME_COIN, -1, 12345, D::TIMES_QTY, false, "×12,345"},
        {T::GAME_COIN, -1, 12345, D::NAME_QTY, false, "コイン × 12,345"},
        // A line break after the name: trimmed away at the end, kept in the middle.
        {T::GAME_COIN, -1, 12345, D::NAME_QTY_UNIT, true, "12,345 コイン"},
        {T::GAME_COIN, -1, 12345, D::NAME_QTY, true, "コイン\n × 12,345"},
        // NONE: empty name and unit leave the trimmed middle, capped at 999.
        {T::NONE, -1, 1000, D::NAME_QTY_UNIT, false, "× 999+"},
        {T::NONE, -1, 999, D::QTY, false, "999"},
        {T::NONE, -1, 1000, D::QTY, false, "999+"},
        // Furniture caps at 99,999; display kind 0 is never capped.
        {T::ROOM_ITEM, 700, 99999, D::QTY, false, "99,999"},
        {T::ROOM_ITEM, 700, 100000, D::QTY, false, "99,999+"},
        {T::ROOM_ITEM, 700, 100000, static_cast<D>(0), false, "100,000"},
        {T::ROOM_ITEM, 700, 2, D::NAME_QTY_UNIT, false, "椅子 × 2 個"},
        // A costume or background is held once: the name alone, or nothing.
        {T::CHARA_COSTUME, 8, 1, D::QTY, false, ""},
        {T::CHARA_COSTUME, 8, 1, D::NAME_QTY_UNIT, false, "制服"},
        {T::HOME_BG, 9, 1, D::NAME_QTY, false, "教室"},
        // A consumable uses its own unit and its own limit as the cap.
        {T::ITEM, 12, 51, D::NAME_QTY_UNIT, false, "鍵 × 50+ 本"},
        {T::ITEM, 12, 50, D::QTY_UNIT, false, "50 本"},
        // Cards are never capped.
        {T::CARD, 10, 2000000, D::TIMES_QTY, false, "×2,000,000"},
        {T::CRYSTAL, -1, 12000, D::QTY, false, "12,000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ITEM::GetDisplayCount(c.type, c.id, c.qty, c.kind, c.lineBreak), c.text)
            << EnumName(c.type) << " " << c.qty << " kind " << static_cast<int>(c.kind);
    }
    EXPECT_EQ(LineCount(), 0u);
}

TEST_F(ItemLookupTest, CrystalCapOnlyAppliesToCappedItems) {
    EXPECT_EQ(ITEM::GetCrystalDisplayCount(T::CRYSTAL, -1, 12000, D::QTY), "9,999+");
    EXPECT_EQ(ITEM::GetCrystalDisplayCount(T::CRYSTAL, -1, 9999, D::QTY), "9,999");
    EXPECT_EQ(ITEM::GetCrystalDisplayCount(T::CRYSTAL, -1, 12000, D::QTY_UNIT), "9,999+ 個");
    // A card is never capped, so the crystal cap does not apply either.
    EXPECT_EQ(ITEM::GetCrystalDisplayCount(T::CARD, 10, 12000, D::QTY), "12,000");
    // Display kind 0 stays the full quantity.
    EXPECT_EQ(ITEM::GetCrystalDisplayCount(T::CRYSTAL, -1, 12000, static_cast<D>(0)), "12,000");
    // A name chosen by the caller, and the reference overload.
    EXPECT_EQ(ITEM::GetCrystalDisplayCount(std::string("石"), *ITEM::GetIItem(T::CRYSTAL, -1), 3, D::NAME_QTY),
              "石 × 3");
    EXPECT_EQ(ITEM::GetCrystalDisplayCount(ItemInfo(T::CRYSTAL, 0, 10000), D::TIMES_QTY), "×9,999+");
}

TEST_F(ItemLookupTest, MasterRowsResolveAndMissingRowsFallBackToTheTypeEntry) {
    EXPECT_EQ(ITEM::GetItemName(T::CARD, 10), "カード");
    EXPECT_EQ(ITEM::GetItemName(T::ITEM, 12), "鍵");
    EXPECT_EQ(ITEM::GetItemName(T::ROOM_ITEM, 700), "椅子");
    EXPECT_EQ(ITEM::GetItemName(T::CHARA_COSTUME, 8), "制服");
    EXPECT_EQ(ITEM::GetItemName(T::HOME_BG, 9), "教室");
    EXPECT_EQ(LineCount(), 0u);

    struct Miss {
        T type;
        const char* line;
    };
    const Miss misses[] = {
        {T::CARD, "<color=red>[MstCardData] itemId:404のマスタが存在しない</color>"},
        {T::ITEM, "<color=red>[MstItemConsumeData] itemId:404のマスタが存在しない</color>"},
        {T::ROOM_ITEM, "<color=red>[MstRoomItemData] itemId:404のマスタが存在しない</color>"},
        {T::CHARA_COSTUME, "<color=red>[MstCharaCostumeData] itemId:404のマスタが存在しない</color>"},
        {T::HOME_BG, "<color=red>[MstHomeData] home_bg_Id:404のマスタが存在しない</color>"},
    };
    for (const Miss& m : misses) {
        std::shared_ptr<const IItem> item = ITEM::GetIItem(m.type, 404);
        ASSERT_NE(item, nullptr);
        // The type's entry: no name, the type's unit and limits.
        EXPECT_EQ(item.get(), ITEM::FindBase(m.type)) << EnumName(m.type);
        EXPECT_EQ(TakeLines(m.line), 1) << m.line;
    }

    // A card without an id logs the missing row for -1 and still counts.
    EXPECT_EQ(ITEM::GetDisplayCount(T::CARD, 3, D::QTY), "3");
    EXPECT_EQ(TakeLines("[MstCardData] itemId:-1のマスタが存在しない"), 1);
    // Its unit stays the type's.
    EXPECT_EQ(ITEM::GetDisplayCount(T::CARD, 404, 3, D::QTY_UNIT), "3 枚");
}

TEST_F(ItemLookupTest, TypesWithoutAnEntryAreLoggedAndAnsweredByNone) {
    std::shared_ptr<const IItem> other = ITEM::GetIItem(T::OTHER, 1);
    EXPECT_EQ(other.get(), ITEM::FindBase(T::NONE));
    EXPECT_EQ(other->itemName(), "");
    EXPECT_EQ(other->limitCount(), 1);
    EXPECT_EQ(other->limitDisplay(), 999);
    EXPECT_EQ(TakeLines("itemTypeが未定義です。OTHER"), 1);

    // A number that names no type is logged by its number.
    EXPECT_EQ(ITEM::GetIItem(static_cast<T>(55), 1).get(), ITEM::FindBase(T::NONE));
    EXPECT_EQ(TakeLines("itemTypeが未定義です。55"), 1);
}

TEST(ItemTrimTest, TrimsAsciiAndUnicodeSpacesOnly) {
    const char* cases[][2] = {
        {"  a b  ", "a b"},
        {"\n× 999+\t", "× 999+"},
        {"\u3000全角\u3000", "全角"},
        {"\u00a0x\u2003", "x"},
        {"   ", ""},
        {"", ""},
        {"×", "×"},
    };
    for (const auto& c : cases) EXPECT_EQ(ITEM::TrimText(c[0]), c[1]) << c[0];
}
