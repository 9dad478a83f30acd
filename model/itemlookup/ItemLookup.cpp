/*
 * Finds the description behind an item type and id, then writes quantity texts from it. GetIItem
 * tries the master row first, then the built-in entry, and finally the NONE entry. The
 * GetDisplayCount overloads narrow down to the one that takes a name and an item, where CapAt
 * picks the number and mark, Build fills the item's format and TrimText strips the ends. The
 * GetCrystalDisplayCount overloads follow the same path with a fixed cap.
 */
#include "model/itemlookup/ItemLookup.h"

#include <string_view>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/master/MasterTables.h"
#include "model/master/room/RoomMasterTables.h"

namespace ITEM {

namespace {

using T = DEFINE_APP::ITEM_TYPE;
using D = DEFINE_APP::ITEM_DISPLAY_TYPE;

template <class Dict, class Key>
std::shared_ptr<const IItem> FindRow(const Dict& dict, const Key& key) {
    // The table itself can be null, which counts as a missing row.
    if (dict) {
        if (const auto* row = dict->Find(key)) return *row;
    }
    return nullptr;
}

void LogMissingRow(std::string_view message, int32_t itemId) {
    AppDebug::LogError(std::string(message) + std::to_string(itemId) + "のマスタが存在しない</color>",
                       AppDebug::LogType::Develop);
}

// The master row of the five item types that have one; null otherwise or
// when the row is missing (logged).
std::shared_ptr<const IItem> MasterItem(T itemType, int32_t itemId) {
    MasterTables& mst = MasterTables::instance();
    std::shared_ptr<const IItem> found;
    std::string_view message;
    switch (itemType) {
        case T::CARD:
            found = FindRow(mst.card(), itemId);
            message = "<color=red>[MstCardData] itemId:";
            break;
        case T::ITEM:
            found = FindRow(mst.item(), itemId);
            message = "<color=red>[MstItemConsumeData] itemId:";
            break;
        case T::ROOM_ITEM:
            // Room items are keyed by the id as decimal text, so 12 is looked up as "12".
            found = FindRow(RoomMasterTables::instance().roomItem(), std::to_string(itemId));
            message = "<color=red>[MstRoomItemData] itemId:";
            break;
        case T::CHARA_COSTUME:
            found = FindRow(mst.charaCostume(), itemId);
            message = "<color=red>[MstCharaCostumeData] itemId:";
            break;
        case T::HOME_BG:
            found = FindRow(mst.homeBg(), itemId);
            message = "<color=red>[MstHomeData] home_bg_Id:";
            break;
        default: return nullptr;
    }
    if (!found) LogMissingRow(message, itemId);
    return found;
}

bool IsUnicodeSpace(char32_t c) {
    switch (c) {
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x20:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000: return true;
        default: return c >= 0x2000 && c <= 0x200A;
    }
}

// Decodes the code point starting at i (UTF-8); length 1 for a stray byte.
char32_t DecodeAt(const std::string& s, size_t i, size_t& len) {
    // The leading byte gives the length, and each following byte adds six bits. For E3 80 80 the
    // length is 3 and c goes 3, 192, 12288, which is 0x3000, the full-width space.
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is taken as a single byte, so the loop below does
    // not read past it.
    if (i + n > s.size()) n = 1;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    len = n;
    return c;
}

struct Shown {
    int32_t qty;
    const char* mark;
};

// Fills the format chosen by displayType. shown holds the capped number and its mark; fullQty is
// the number as given, which the default branch prints without cap, name or unit. The trim matters
// when the unit is empty, since the default formats then end in a space.
std::string Build(const std::optional<std::string>& name, const IItem& item, Shown shown, int32_t fullQty,
                  D displayType, bool isLineBreak) {
    std::string n = name.value_or("");
    // When the name comes last, as in "{1:#,0}{2} {0}", the break lands at the end and TrimText
    // drops it.
    if (isLineBreak) n += "\n";
    const std::string unit = item.itemUnit();
    std::string layout;
    switch (displayType) {
        case D::NAME_QTY_UNIT: layout = item.itemDispFormatNameQtyUnit(); break;
        case D::QTY_UNIT: layout = item.itemDispFormatQtyUnit(); break;
        case D::QTY: layout = item.itemDispFormatQty(); break;
        case D::TIMES_QTY: layout = item.itemDispFormatTimesQty(); break;
        case D::NAME_QTY: return TrimText(Format(item.itemDispFormatNameQty(), n, shown.qty, shown.mark));
        default: return TrimText(Format("{0:#,0}", fullQty));
    }
    return TrimText(Format(layout, n, shown.qty, shown.mark, unit));
}

// With cap 999, a quantity of 999 stays "999" while 1,000 becomes "999+". A cap of 0 or less does
// not apply, and negative quantities pass unchanged.
Shown CapAt(int32_t qty, int32_t cap) {
    if (cap > 0 && cap < qty) return {cap, "+"};
    return {qty, ""};
}

}  // namespace

std::string TrimText(const std::string& text) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t len = 1;
        if (!IsUnicodeSpace(DecodeAt(text, begin, len))) break;
        begin += len;
    }
    // Found by reading forwards over the rest of the text, so inner spaces are kept: " 5 G " gives
    // begin 1, end 4 and the result "5 G". Text of spaces alone leaves end at begin and gives an
    // empty string.
    size_t end = begin;
    // The end of the last code point that is not white space.
    for (size_t i = begin; i < text.size();) {
        size_t len = 1;
        const char32_t c = DecodeAt(text, i, len);
        i += len;
        if (!IsUnicodeSpace(c)) end = i;
    }
    return text.substr(begin, end - begin);
}

std::shared_ptr<const IItem> GetIItem(DEFINE_APP::ITEM_TYPE itemType, int32_t itemId) {
    // A missing row has been logged by MasterItem at this point, and the type's built-in entry
    // stands in, whose name is unset for the five types with master rows.
    if (auto row = MasterItem(itemType, itemId)) return row;
    const auto& base = BASE();
    auto it = base.find(itemType);
    if (it != base.end()) return it->second;
    std::string_view name = EnumName(itemType);
    AppDebug::LogError(
        "itemTypeが未定義です。" + (name.empty() ? std::to_string(static_cast<int32_t>(itemType)) : std::string(name)),
        AppDebug::LogType::Develop);
    return base.at(T::NONE);
}

std::optional<std::string> GetItemName(DEFINE_APP::ITEM_TYPE itemType, int32_t itemId) {
    return GetIItem(itemType, itemId)->itemName();
}

// ---- quantity texts ----

std::string GetDisplayCount(const std::optional<std::string>& name, const IItem& item, int32_t qty,
                            DEFINE_APP::ITEM_DISPLAY_TYPE displayType, bool isLineBreak) {
    return Build(name, item, CapAt(qty, item.limitDisplay()), qty, displayType, isLineBreak);
}

std::string GetDisplayCount(const IItem& item, int32_t qty, DEFINE_APP::ITEM_DISPLAY_TYPE displayType,
                            bool isLineBreak) {
    return GetDisplayCount(item.itemName(), item, qty, displayType, isLineBreak);
}

std::string GetDisplayCount(DEFINE_APP::ITEM_TYPE itemType, int32_t itemId, int32_t qty,
                            DEFINE_APP::ITEM_DISPLAY_TYPE displayType, bool isLineBreak) {
    // The temporary shared pointer keeps the item alive until the call has returned.
    return GetDisplayCount(*GetIItem(itemType, itemId), qty, displayType, isLineBreak);
}

std::string GetDisplayCount(DEFINE_APP::ITEM_TYPE itemType, int32_t qty, DEFINE_APP::ITEM_DISPLAY_TYPE displayType,
                            bool isLineBreak) {
    // The -1 has no effect for currencies and points, since MasterItem returns for them before any
    // lookup or log.
    return GetDisplayCount(itemType, -1, qty, displayType, isLineBreak);
}

std::string GetDisplayCount(const ItemInfo& info, DEFINE_APP::ITEM_DISPLAY_TYPE displayType, bool isLineBreak) {
    // Resolves again from type and id, so an item put in with set_item is not used here.
    return GetDisplayCount(info.item_type, info.item_id, info.item_qty, displayType, isLineBreak);
}

std::string GetCrystalDisplayCount(const std::optional<std::string>& name, const IItem& item, int32_t qty,
                                   DEFINE_APP::ITEM_DISPLAY_TYPE displayType, bool isLineBreak) {
    // The item's own limit decides whether to cap, not where: 12,000 of CRYSTAL reads "9,999+"
    // although its entry allows 999,999,999.
    const Shown shown = item.limitDisplay() >= 1 ? CapAt(qty, crystalLimitDisplay) : Shown{qty, ""};
    return Build(name, item, shown, qty, displayType, isLineBreak);
}

std::string GetCrystalDisplayCount(const IItem& item, int32_t qty, DEFINE_APP::ITEM_DISPLAY_TYPE displayType,
                                   bool isLineBreak) {
    return GetCrystalDisplayCount(item.itemName(), item, qty, displayType, isLineBreak);
}

std::string GetCrystalDisplayCount(DEFINE_APP::ITEM_TYPE itemType, int32_t itemId, int32_t qty,
                                   DEFINE_APP::ITEM_DISPLAY_TYPE displayType, bool isLineBreak) {
    return GetCrystalDisplayCount(*GetIItem(itemType, itemId), qty, displayType, isLineBreak);
}

std::string GetCrystalDisplayCount(const ItemInfo& info, DEFINE_APP::ITEM_DISPLAY_TYPE displayType, bool isLineBreak) {
    return GetCrystalDisplayCount(info.item_type, info.item_id, info.item_qty, displayType, isLineBreak);
}

}  // namespace ITEM
