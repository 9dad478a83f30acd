/*
 * Turns a constant table of rows into shared, read-only item descriptions and finds them by type.
 * The first call to BASE runs Make on each row of kEntries and keeps the results in a map that
 * lives until the program ends; FindBase then searches that map. Since the map is const and is not
 * rebuilt, the raw pointers FindBase hands out stay valid and need no owner.
 */
#include "model/item/ITEM.h"

namespace ITEM {

namespace {

using T = DEFINE_APP::ITEM_TYPE;

struct Entry {
    T type;
    const char* name;  // null: the name comes from the master row
    const char* unit;
    int32_t limitCount;
    int32_t limitDisplay;
    const char* description;
};

constexpr const char* kCrystalText = "星環舞詠の力を増幅させる特別な石。";

// The two limits are separate: ROOM_ITEM has a holding limit of 999,999,999 but a display limit of
// 99,999, so 100,000 reads "99,999+". The NONE row must stay, because GetIItem ends with
// base.at(T::NONE), which throws without it.
constexpr Entry kEntries[] = {
    {T::NONE, "", "", 1, 999, ""},
    {T::PAID_COIN, "星環石(有償)", "", 999999999, 999999999, kCrystalText},
    {T::FREE_PAID_COIN, "星環石", "", 999999999, 999999999, kCrystalText},
    {T::BONUS_PAID_COIN, "星環石", "", 999999999, 999999999, kCrystalText},
    {T::CRYSTAL, "星環石", "個", 999999999, 999999999, kCrystalText},
    {T::GAME_COIN, "コイン", "G", 999999999, 999999999, "荒廃した世界で流通している貨幣。"},
    {T::GACHA_PT, "ガチャポイント", "GPT", 999999999, 999999999, "ガチャポイントの説明文"},
    {T::CARD, nullptr, "枚", -1, -1, ""},
    {T::ITEM, nullptr, "個", 999999999, 999999999, ""},
    {T::ROOM_ITEM, nullptr, "個", 999999999, 99999, ""},
    {T::CHARA_COSTUME, nullptr, "個", 999999999, 999999999, ""},
    {T::HOME_BG, nullptr, "", 999999999, 999999999, ""},
    {T::CHARA_STORY, nullptr, "", -1, -1, ""},
    {T::CHARA_VOICE, nullptr, "個", -1, -1, ""},
    {T::FRIEND_PT, "フレンドポイント", "PT", 999999999, 999999999, "仲間と共に戦い、育まれた絆のポイント。"},
    {T::GROW_PT, "成長ポイント", "PT", 999999999, 999999999, "団員たちが戦いの中で得た経験のポイント。"},
};

std::shared_ptr<const ItemBaseInfo> Make(const Entry& e) {
    auto info = std::make_shared<ItemBaseInfo>();
    info->_itemType = e.type;
    // std::string must not be built from a null pointer, and skipping it leaves the name unset,
    // which differs from the empty name of NONE.
    if (e.name) info->_itemName = std::string(e.name);
    info->_itemUnit = e.unit;
    info->_limitCount = e.limitCount;
    info->_limitDisplay = e.limitDisplay;
    info->_itemDescription = e.description;
    switch (e.type) {
        case T::GAME_COIN:
        case T::GACHA_PT:
        case T::FRIEND_PT:
        case T::GROW_PT:
            // Amounts of these read quantity first.
            info->_itemDispFormatNameQtyUnit = "{1:#,0}{2} {0}";
            break;
        case T::CHARA_COSTUME:
        case T::HOME_BG:
            // Held once: only the name is ever shown.
            info->_itemDispFormatNameQtyUnit = "{0}";
            info->_itemDispFormatNameQty = "{0}";
            // Cleared because the class defaults would otherwise still print a quantity.
            info->_itemDispFormatQtyUnit.clear();
            info->_itemDispFormatQty.clear();
            info->_itemDispFormatTimesQty.clear();
            break;
        default: break;
    }
    return info;
}

}  // namespace

const std::map<DEFINE_APP::ITEM_TYPE, std::shared_ptr<const ItemBaseInfo>>& BASE() {
    static const auto table = [] {
        std::map<DEFINE_APP::ITEM_TYPE, std::shared_ptr<const ItemBaseInfo>> m;
        // emplace keeps the first entry of a type, so a second row with the same type would be
        // ignored.
        for (const Entry& e : kEntries) m.emplace(e.type, Make(e));
        return m;
    }();
    return table;
}

const ItemBaseInfo* FindBase(DEFINE_APP::ITEM_TYPE type) {
    const auto& base = BASE();
    auto it = base.find(type);
    return it == base.end() ? nullptr : it->second.get();
}

}  // namespace ITEM
