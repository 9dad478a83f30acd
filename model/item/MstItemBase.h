#pragma once
// The base of the master records that are also items (cards, consumables,
// furniture, costumes, home backgrounds). Every item answer falls back to
// the built-in description of the record's item type (ITEM::BASE); a record
// overrides the answers its row supplies.

#include "data/define/DefineAppGame.h"
#include "model/item/IItem.h"
#include "model/master/MstBaseData.h"

class MstItemBase : public MstBaseData, public IItem {
public:
    std::optional<std::string> itemName() const override;
    std::string itemUnit() const override;
    std::string itemDispFormatNameQtyUnit() const override;
    std::string itemDispFormatNameQty() const override;
    std::string itemDispFormatQtyUnit() const override;
    std::string itemDispFormatQty() const override;
    std::string itemDispFormatTimesQty() const override;
    int32_t limitCount() const override;
    // The type's display cap when it is at least 1, else this record's own
    // limitCount (as overridden).
    int32_t limitDisplay() const override;
    std::string itemDescription() const override;

    virtual DEFINE_APP::ITEM_TYPE itemType() const = 0;
};
