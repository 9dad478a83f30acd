/*
 * Fills one row with an offer's kind, price and selected count; a null offer leaves the row
 * untouched.
 */
#include "room/life/RoomShopConfirmItemDataView.h"

#include <string>

#include "model/master/room/MstRoomData.h"
#include "room/life/RoomShopViewKit.h"

void RoomShopConfirmItemDataView::Init(std::shared_ptr<const MstRoomShopItemData> shopItem, int32_t count) {
    if (!shopItem) return;
    // Stays null when the lookup throws out_of_range; price and count are still written.
    std::shared_ptr<const MstRoomItemData> kind;
    try {
        kind = shopItem->GetMstRoomItemData();
    } catch (const std::out_of_range&) {}
    RoomItemDataView::Init(kind, nullptr, shopItem);
    RoomShopViewKit::SetText(txtPrice, RoomShopViewKit::Amount(shopItem->price));
    RoomShopViewKit::SetText(txtBuyCount, std::to_string(count));
}
