#pragma once
// The player's room records: rooms ("user_room"), the characters living in
// each ("user_room_deck"), owned furniture ("user_room_item"), saved layouts
// ("user_room_favorite") and the room settings ("user_room_status"). A key
// absent from a row keeps the field; integers keep it for an empty or
// non-numeric value too.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/text/DateTime.h"
#include "data/tree/AppData.h"
#include "model/user/RoomTypes.h"
#include "model/user/UserMasterLookup.h"
#include "model/user/UserProperty.h"

class UserRow;

class UserRoomData {
public:
    explicit UserRoomData(const AppDataPtr& row) { SetData(row); }
    void SetData(const AppDataPtr& row);
    // Guarded: null and a log line when m_room_size lacks the id.
    std::shared_ptr<MstRoomSizeData> roomSize() const;

    USER_PROPERTY(std::string, user_id, set_user_id);
    USER_PROPERTY(int32_t, room_id, set_room_id) = 0;
    USER_PROPERTY(std::string, room_name, set_room_name);
    USER_PROPERTY(int32_t, room_size_id, set_room_size_id) = 0;
};

class UserRoomDeckData {
public:
    explicit UserRoomDeckData(const AppDataPtr& row) { SetData(row); }
    // A present place key with an empty or non-integer value empties it.
    void SetData(const AppDataPtr& row);

    USER_PROPERTY(int32_t, room_id, set_room_id) = 0;
    USER_PROPERTY(int32_t, slot_no1, set_slot_no1) = 0;
    USER_PROPERTY(int32_t, slot_no2, set_slot_no2) = 0;
    USER_PROPERTY(int32_t, slot_no3, set_slot_no3) = 0;
    USER_PROPERTY(int32_t, slot_no4, set_slot_no4) = 0;
    USER_PROPERTY(int32_t, slot_no5, set_slot_no5) = 0;
};

class UserRoomItemData {
public:
    explicit UserRoomItemData(const AppDataPtr& row) { SetData(row); }
    explicit UserRoomItemData(const UserRow& row) { SetData(row); }
    UserRoomItemData(const UserRoomItemData&) = default;
    // A stored piece of the kind (no id, position 0, 0, 0).
    explicit UserRoomItemData(std::string roomItemId) : room_item_id_(std::move(roomItemId)) {}
    UserRoomItemData(std::string roomItemId, std::string subItemId)
        : room_item_id_(std::move(roomItemId)), subItemId_(std::move(subItemId)) {}

    // Clears the group part: only the client sets it.
    void SetData(const AppDataPtr& row);
    void SetData(const UserRow& row);

    bool isStorage() const { return room_id_ < 1; }
    RoomAxis cell() const { return RoomAxis{x_, y_, z_}; }
    bool isGrouped() const { return !subItemId_.empty(); }
    std::shared_ptr<MstRoomItemData> mstItem() const;
    std::shared_ptr<MstRoomSubItemData> mstSubItem() const;

    void Move(int32_t x, int32_t y, int32_t z, int32_t direction);
    void Storage() { room_id_ = -1; }
    void Entry() { room_id_ = 1; }

    // None for a piece made locally from its kind.
    USER_PROPERTY(std::optional<std::string>, id, set_id);
    USER_PROPERTY(int32_t, room_id, set_room_id) = 0;
    USER_PROPERTY(std::string, room_item_id, set_room_item_id);
    USER_PROPERTY(int32_t, x, set_x) = 0;
    USER_PROPERTY(int32_t, y, set_y) = 0;
    USER_PROPERTY(int32_t, z, set_z) = 0;
    USER_PROPERTY(int32_t, item_direction, set_item_direction) = 0;
    USER_PROPERTY(DateTime, created_at, set_created_at);
    USER_PROPERTY(std::string, subItemId, setSubItemId);
};

class UserRoomFavoriteData {
public:
    // Every one of the seven keys is required (AppDataKeyNotFound or
    // std::invalid_argument otherwise).
    explicit UserRoomFavoriteData(const AppDataPtr& row);

    USER_PROPERTY(int32_t, favorite_id, set_favorite_id) = 0;
    USER_PROPERTY(std::string, layout_data, set_layout_data);
    USER_PROPERTY(int32_t, layout_count, set_layout_count) = 0;
    USER_PROPERTY(std::string, name, set_name);
    USER_PROPERTY(int32_t, width, set_width) = 0;
    USER_PROPERTY(int32_t, height, set_height) = 0;
    USER_PROPERTY(int32_t, depth, set_depth) = 0;
};

class UserRoomStatusData {
public:
    explicit UserRoomStatusData(const AppDataPtr& row) { SetData(row); }
    void SetData(const AppDataPtr& row);
    // The initial storage plus the bought extensions.
    int32_t GetStorageMax() const;

    USER_PROPERTY(int32_t, main_room_id, set_main_room_id) = 0;
    USER_PROPERTY(int32_t, box_count, set_box_count) = 0;
    USER_PROPERTY(int32_t, favorite_count, set_favorite_count) = 0;
};
