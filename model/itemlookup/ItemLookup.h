#pragma once
// Resolving an item type and id to its description, and the quantity texts
// that screens show ("12,345 コイン", "×12,345", "999+").
//
// Every answer reads the current master tables. A missing master row never
// fails a lookup: it is logged under "Develop" and the built-in entry of the
// type stands in; a type without a built-in entry is logged and answered by
// the NONE entry.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/define/DefineAppGame.h"
#include "model/item/IItem.h"
#include "model/item/ITEM.h"

class ItemInfo;

namespace ITEM {

// Never null.
std::shared_ptr<const IItem> GetIItem(DEFINE_APP::ITEM_TYPE itemType, int32_t itemId);
std::optional<std::string> GetItemName(DEFINE_APP::ITEM_TYPE itemType, int32_t itemId);

// The quantity text of the display kind; the line-break flag puts a line
// break after the name (trimmed away when nothing follows it).
std::string GetDisplayCount(DEFINE_APP::ITEM_TYPE itemType, int32_t itemId, int32_t qty,
                            DEFINE_APP::ITEM_DISPLAY_TYPE displayType, bool isLineBreak = false);
// For the types without master rows (currencies and points): the id -1.
std::string GetDisplayCount(DEFINE_APP::ITEM_TYPE itemType, int32_t qty, DEFINE_APP::ITEM_DISPLAY_TYPE displayType,
                            bool isLineBreak = false);
std::string GetDisplayCount(const IItem& item, int32_t qty, DEFINE_APP::ITEM_DISPLAY_TYPE displayType,
                            bool isLineBreak = false);
// With a name chosen by the caller.
std::string GetDisplayCount(const std::optional<std::string>& name, const IItem& item, int32_t qty,
                            DEFINE_APP::ITEM_DISPLAY_TYPE displayType, bool isLineBreak = false);
std::string GetDisplayCount(const ItemInfo& info, DEFINE_APP::ITEM_DISPLAY_TYPE displayType, bool isLineBreak = false);

// The same texts with the premium-stone cap (crystalLimitDisplay) in place
// of the item's own; an item that is never capped stays uncapped.
std::string GetCrystalDisplayCount(DEFINE_APP::ITEM_TYPE itemType, int32_t itemId, int32_t qty,
                                   DEFINE_APP::ITEM_DISPLAY_TYPE displayType, bool isLineBreak = false);
std::string GetCrystalDisplayCount(const IItem& item, int32_t qty, DEFINE_APP::ITEM_DISPLAY_TYPE displayType,
                                   bool isLineBreak = false);
std::string GetCrystalDisplayCount(const std::optional<std::string>& name, const IItem& item, int32_t qty,
                                   DEFINE_APP::ITEM_DISPLAY_TYPE displayType, bool isLineBreak = false);
std::string GetCrystalDisplayCount(const ItemInfo& info, DEFINE_APP::ITEM_DISPLAY_TYPE displayType,
                                   bool isLineBreak = false);

// Leading and trailing white space (ASCII and the Unicode spaces) removed.
std::string TrimText(const std::string& text);

}  // namespace ITEM
