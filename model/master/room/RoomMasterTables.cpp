/*
 * Connects each room accessor to its table in the master-data pack by passing the table name, the
 * key and row types and the slot member that belongs to it. The group object itself comes from the
 * pack through Extension, so callers start at instance() and go on to an accessor.
 */
#include "model/master/room/RoomMasterTables.h"

RoomMasterTables& RoomMasterTables::instance() { return MasterDataPack::instance().Extension<RoomMasterTables>(); }

RoomMasterTables::Slot<RoomMasterTables::KV<std::string, MstRoomItemData>> RoomMasterTables::roomItem() {
    return pack_.ShapeKV<std::string, MstRoomItemData>("m_room_item", roomItem_);
}
// Two-level shape: the outer key is the parent furniture id, the inner one the part id, the same
// order as in MstRoomSubItemData::primaryKeys().
RoomMasterTables::Slot<RoomMasterTables::KKV<std::string, std::string, MstRoomSubItemData>>
RoomMasterTables::roomSubItem() {
    return pack_.ShapeKKV<std::string, std::string, MstRoomSubItemData>("m_room_sub_item", roomSubItem_);
}
RoomMasterTables::Slot<RoomMasterTables::KV<int32_t, MstRoomItemCategoryData>> RoomMasterTables::roomItemCategory() {
    return pack_.ShapeKV<int32_t, MstRoomItemCategoryData>("m_room_item_category", roomItemCategory_);
}
RoomMasterTables::Slot<RoomMasterTables::KV<std::string, MstRoomShopItemData>> RoomMasterTables::roomShopItem() {
    return pack_.ShapeKV<std::string, MstRoomShopItemData>("m_room_shop_item", roomShopItem_);
}
RoomMasterTables::Slot<RoomMasterTables::KV<int32_t, MstRoomSizeData>> RoomMasterTables::roomSize() {
    return pack_.ShapeKV<int32_t, MstRoomSizeData>("m_room_size", roomSize_);
}
