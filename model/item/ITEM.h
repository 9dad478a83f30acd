#pragma once
// The catalogue of built-in item descriptions: one per item type, the whole
// item for currencies and points, and the fallback of master rows that are
// items (MstItemBase) for everything the row does not supply.
//
// ITEM is a namespace so that the item lookups and quantity texts can add
// their functions in their own headers.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/define/DefineAppGame.h"
#include "model/item/IItem.h"

namespace ITEM {

// The built-in description of one item type.
class ItemBaseInfo : public IItem {
public:
    ItemBaseInfo() = default;

    std::optional<std::string> itemName() const override { return _itemName; }
    std::string itemUnit() const override { return _itemUnit; }
    std::string itemDispFormatNameQtyUnit() const override { return _itemDispFormatNameQtyUnit; }
    std::string itemDispFormatNameQty() const override { return _itemDispFormatNameQty; }
    std::string itemDispFormatQtyUnit() const override { return _itemDispFormatQtyUnit; }
    std::string itemDispFormatQty() const override { return _itemDispFormatQty; }
    std::string itemDispFormatTimesQty() const override { return _itemDispFormatTimesQty; }
    int32_t limitCount() const override { return _limitCount; }
    int32_t limitDisplay() const override { return _limitDisplay; }
    std::string itemDescription() const override { return _itemDescription; }
    // Outside the item interface; no entry sets it.
    const std::optional<std::string>& imageNameFormat() const { return _imageNameFormat; }
    DEFINE_APP::ITEM_TYPE itemType() const { return _itemType; }

    DEFINE_APP::ITEM_TYPE _itemType = DEFINE_APP::ITEM_TYPE::NONE;
    std::optional<std::string> _itemName;
    std::string _itemUnit;
    std::string _itemDispFormatNameQtyUnit = "{0} × {1:#,0}{2} {3}";
    std::string _itemDispFormatNameQty = "{0} × {1:#,0}{2}";
    std::string _itemDispFormatQtyUnit = "{1:#,0}{2} {3}";
    std::string _itemDispFormatQty = "{1:#,0}{2}";
    std::string _itemDispFormatTimesQty = "×{1:#,0}{2}";
    int32_t _limitCount = -1;
    int32_t _limitDisplay = -1;
    std::optional<std::string> _imageNameFormat;
    std::string _itemDescription;
};

// One entry per item type except OTHER; built once on first use.
const std::map<DEFINE_APP::ITEM_TYPE, std::shared_ptr<const ItemBaseInfo>>& BASE();
// The entry of a type; null for OTHER and numbers that are no type.
const ItemBaseInfo* FindBase(DEFINE_APP::ITEM_TYPE type);

inline constexpr int32_t crystalLimitDisplay = 9999;

}  // namespace ITEM
