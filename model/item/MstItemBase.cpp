/*
 * Answers the item questions of a master record by asking its virtual itemType and passing on the
 * value of the matching built-in entry. Nothing is stored here, and a derived record can replace
 * these answers one by one.
 */
#include "model/item/MstItemBase.h"

#include "model/item/ITEM.h"

namespace {
// The description of a type without an entry (OTHER): all defaults.
const ITEM::ItemBaseInfo& BaseOf(DEFINE_APP::ITEM_TYPE type) {
    // Static because a reference to it is returned; both its limits are -1.
    static const ITEM::ItemBaseInfo none;
    const ITEM::ItemBaseInfo* info = ITEM::FindBase(type);
    return info ? *info : none;
}
}  // namespace

std::optional<std::string> MstItemBase::itemName() const { return BaseOf(itemType()).itemName(); }
std::string MstItemBase::itemUnit() const { return BaseOf(itemType()).itemUnit(); }
std::string MstItemBase::itemDispFormatNameQtyUnit() const { return BaseOf(itemType()).itemDispFormatNameQtyUnit(); }
std::string MstItemBase::itemDispFormatNameQty() const { return BaseOf(itemType()).itemDispFormatNameQty(); }
std::string MstItemBase::itemDispFormatQtyUnit() const { return BaseOf(itemType()).itemDispFormatQtyUnit(); }
std::string MstItemBase::itemDispFormatQty() const { return BaseOf(itemType()).itemDispFormatQty(); }
std::string MstItemBase::itemDispFormatTimesQty() const { return BaseOf(itemType()).itemDispFormatTimesQty(); }
int32_t MstItemBase::limitCount() const { return BaseOf(itemType()).limitCount(); }

int32_t MstItemBase::limitDisplay() const {
    const int32_t cap = BaseOf(itemType()).limitDisplay();
    // CARD has the cap -1, so a card whose limitCount returned 50 would be shown up to 50, while
    // ROOM_ITEM stops at its entry's 99,999.
    return cap >= 1 ? cap : limitCount();
}

std::string MstItemBase::itemDescription() const { return BaseOf(itemType()).itemDescription(); }
