/*
 * Declares the typed way into the room tables: an accessor for each table, backed by a private
 * slot that the accessor hands to the pack. Furniture, its parts and shop offers are keyed by
 * text, categories and sizes by number.
 */
#pragma once
// The room tables in the master-data pack, read on first use and dropped
// with the pack.

#include <cstdint>
#include <string>

#include "model/master/MasterTableGroup.h"
#include "data/master/MasterDataPack.h"
#include "model/master/room/MstRoomData.h"

class RoomMasterTables : public MasterTableGroup {
public:
    explicit RoomMasterTables(MasterDataPack& pack) : MasterTableGroup(pack) {}
    static RoomMasterTables& instance();

    Slot<KV<std::string, MstRoomItemData>> roomItem();
    // parent_item_id -> room_sub_item_id -> part
    Slot<KKV<std::string, std::string, MstRoomSubItemData>> roomSubItem();
    Slot<KV<int32_t, MstRoomItemCategoryData>> roomItemCategory();
    Slot<KV<std::string, MstRoomShopItemData>> roomShopItem();
    Slot<KV<int32_t, MstRoomSizeData>> roomSize();

private:
    // Each slot has exactly the type its accessor returns; a changed key or row type has to be
    // changed in both places and in the Shape call.
    Slot<KV<std::string, MstRoomItemData>> roomItem_;
    Slot<KKV<std::string, std::string, MstRoomSubItemData>> roomSubItem_;
    Slot<KV<int32_t, MstRoomItemCategoryData>> roomItemCategory_;
    Slot<KV<std::string, MstRoomShopItemData>> roomShopItem_;
    Slot<KV<int32_t, MstRoomSizeData>> roomSize_;
};
