#pragma once
// A row of the buy-together dialogs: the kind, its price and the count
// selected.

#include <memory>

#include "room/life/RoomItemDataView.h"

class RoomShopConfirmItemDataView : public RoomItemDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Room/RoomShopConfirmItemDataView";
    Handle<Text> txtPrice;
    Handle<Text> txtBuyCount;

    void Init(std::shared_ptr<const MstRoomShopItemData> shopItem, int32_t count);
    using RoomItemDataView::Init;
};
