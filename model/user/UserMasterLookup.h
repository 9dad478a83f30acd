#pragma once
// The master lookups the player's records make in the rank ladder
// (m_user_rank) and the room tables (m_room_item, m_room_sub_item,
// m_room_size), in one place so that the records ask in one way.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/master/room/MstRoomData.h"

namespace UserMasterLookup {

// The experience at which the rank begins, the rank capped at the highest
// rank of the table. std::out_of_range when the table is empty or lacks the
// rank.
int32_t GetRankBaseExp(int32_t rank);

// Null when the kind (or part, or size) is unknown.
std::shared_ptr<MstRoomItemData> RoomItem(const std::string& roomItemId);
// Whether m_room_item knows a kind (RoomItem is not null), for many asks in
// a row: the table is fetched once, and no row is handed out.
std::function<bool(const std::string&)> RoomItemKnown();
bool HasRoomSubItems(const std::string& roomItemId);
std::shared_ptr<MstRoomSubItemData> RoomSubItem(const std::string& roomItemId, const std::string& subItemId);
std::shared_ptr<MstRoomSizeData> RoomSizeOf(int32_t roomSizeId);

}  // namespace UserMasterLookup
