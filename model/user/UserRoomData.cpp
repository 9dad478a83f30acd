/*
 * Copies server rows into the room records and resolves their ids to master rows on demand. The
 * room, deck and item records read through a UserRow made for the one call, so a later partial row
 * updates just the fields it carries. Favourites are instead built once from a complete row or
 * fail. The master lookups return null and write a develop log line when an id is unknown, so
 * callers must test the result.
 */
#include "model/user/UserRoomData.h"

#include <stdexcept>

#include "base/AppDebug.h"
#include "data/master/MstConfig.h"
#include "model/user/UserRow.h"

namespace {

// Differs from GetInt in one case: a present key with an unreadable value gives 0 instead of the
// old value. With 12 in a place, a row without the key leaves 12, a row with an empty text gives
// 0, and GetInt would have kept 12 in both.
int32_t PlaceId(const UserRow& r, const char* key, int32_t current) {
    if (!r.ContainsKey(key)) return current;
    return r.IsInt(key) ? r.GetInt(key, 0) : 0;
}

void LogError(const std::string& text) { AppDebug::LogError(text, AppDebug::LogType::Develop); }

// A required member of a favourite layout.
AppDataPtr Required(const AppDataPtr& row, const char* key) {
    if (!row || !row->ContainsKey(key)) throw AppDataKeyNotFound(std::string("user_room_favorite lacks ") + key);
    return row->Item(key);
}

}  // namespace

void UserRoomData::SetData(const AppDataPtr& row) {
    if (!row) return;
    const UserRow r(*row);
    r.KeepText("user_id", user_id_);
    room_id_ = r.GetInt("room_id", room_id_);
    r.KeepText("room_name", room_name_);
    room_size_id_ = r.GetInt("room_size_id", room_size_id_);
}

std::shared_ptr<MstRoomSizeData> UserRoomData::roomSize() const {
    auto size = UserMasterLookup::RoomSizeOf(room_size_id_);
    if (!size) LogError("[UserRoomData] user_roomに存在しないキー room_size_id -> " + std::to_string(room_size_id_));
    return size;
}

void UserRoomDeckData::SetData(const AppDataPtr& row) {
    if (!row) return;
    const UserRow r(*row);
    room_id_ = r.GetInt("room_id", room_id_);
    slot_no1_ = PlaceId(r, "slot_no1", slot_no1_);
    slot_no2_ = PlaceId(r, "slot_no2", slot_no2_);
    slot_no3_ = PlaceId(r, "slot_no3", slot_no3_);
    slot_no4_ = PlaceId(r, "slot_no4", slot_no4_);
    slot_no5_ = PlaceId(r, "slot_no5", slot_no5_);
}

void UserRoomItemData::SetData(const AppDataPtr& row) {
    if (row) {
        SetData(UserRow(*row));
    } else {
        // Even without a row the piece leaves its group; the other fields stay as they were.
        subItemId_.clear();
    }
}

void UserRoomItemData::SetData(const UserRow& r) {
    subItemId_.clear();
    // GetString returns its default for an absent key, so without this test a row lacking the key
    // would replace a kept id, or none, with an empty text.
    if (r.ContainsKey("id")) id_ = r.GetString("id", "");
    r.KeepText("room_item_id", room_item_id_);
    room_id_ = r.GetInt("room_id", room_id_);
    x_ = r.GetInt("x", x_);
    y_ = r.GetInt("y", y_);
    z_ = r.GetInt("z", z_);
    item_direction_ = r.GetInt("item_direction", item_direction_);
    created_at_ = r.GetDate("created_at", created_at_);
}

std::shared_ptr<MstRoomItemData> UserRoomItemData::mstItem() const {
    auto item = UserMasterLookup::RoomItem(room_item_id_);
    if (!item) LogError("[UserRoomItemData] m_room_itemに存在しないキー room_item_id -> " + room_item_id_);
    return item;
}

std::shared_ptr<MstRoomSubItemData> UserRoomItemData::mstSubItem() const {
    // The kind is tested before the part, so the log line tells a kind without sub items from an
    // unknown part of a known kind.
    if (!UserMasterLookup::HasRoomSubItems(room_item_id_)) {
        LogError("[UserRoomItemData] m_room_sub_itemに存在しないキー room_item_id -> " + room_item_id_);
        return nullptr;
    }
    auto sub = UserMasterLookup::RoomSubItem(room_item_id_, subItemId_);
    if (!sub) LogError("[UserRoomItemData] m_room_sub_itemに存在しないキー room_sub_item_id -> " + subItemId_);
    return sub;
}

// Leaves room_id_ alone: a piece moved while in storage stays there until Entry is called.
void UserRoomItemData::Move(int32_t x, int32_t y, int32_t z, int32_t direction) {
    x_ = x;
    y_ = y;
    z_ = z;
    item_direction_ = direction;
}

// The first missing key throws out of the constructor, so no half-filled layout exists. A present
// text value that reads as none becomes an empty text.
UserRoomFavoriteData::UserRoomFavoriteData(const AppDataPtr& row) {
    favorite_id_ = AppData::ToInt(Required(row, "favorite_id"));
    layout_data_ = AppData::ToString(Required(row, "layout_data")).value_or("");
    layout_count_ = AppData::ToInt(Required(row, "layout_count"));
    name_ = AppData::ToString(Required(row, "name")).value_or("");
    width_ = AppData::ToInt(Required(row, "width"));
    height_ = AppData::ToInt(Required(row, "height"));
    depth_ = AppData::ToInt(Required(row, "depth"));
}

void UserRoomStatusData::SetData(const AppDataPtr& row) {
    if (!row) return;
    main_room_id_ = row->GetInt("main_room_id", main_room_id_);
    box_count_ = row->GetInt("box_count", box_count_);
    favorite_count_ = row->GetInt("favorite_count", favorite_count_);
}

// Computed from the current box count on each call. With an initial count of 100, an amount of 10
// and 3 boxes the limit is 130; with no boxes it is 100.
int32_t UserRoomStatusData::GetStorageMax() const {
    return MST_CONFIG::ROOM_STORAGE_INIT_COUNT() + MST_CONFIG::ROOM_STORAGE_EXTENSION_AMOUNT() * box_count_;
}
