#include "model/user/UserMasterLookup.h"

#include <algorithm>
#include <stdexcept>

#include "model/master/event/MstEventData.h"
#include "model/master/room/RoomMasterTables.h"

namespace UserMasterLookup {

int32_t GetRankBaseExp(int32_t rank) {
    auto ranks = EventMasterTables::instance().userRank();
    if (!ranks || ranks->empty()) throw std::out_of_range("m_user_rank has no rows");
    int32_t top = 0;
    for (const auto& [r, row] : *ranks) top = std::max(top, r);
    return ranks->at(rank > top ? top : rank)->exp;
}

std::shared_ptr<MstRoomItemData> RoomItem(const std::string& roomItemId) {
    auto table = RoomMasterTables::instance().roomItem();
    const auto* row = table ? table->Find(roomItemId) : nullptr;
    return row ? *row : nullptr;
}

bool HasRoomSubItems(const std::string& roomItemId) {
    auto table = RoomMasterTables::instance().roomSubItem();
    return table && table->ContainsKey(roomItemId);
}

std::shared_ptr<MstRoomSubItemData> RoomSubItem(const std::string& roomItemId, const std::string& subItemId) {
    auto table = RoomMasterTables::instance().roomSubItem();
    const auto* parts = table ? table->Find(roomItemId) : nullptr;
    if (!parts) return nullptr;
    const auto* part = parts->Find(subItemId);
    return part ? *part : nullptr;
}

std::shared_ptr<MstRoomSizeData> RoomSizeOf(int32_t roomSizeId) {
    auto table = RoomMasterTables::instance().roomSize();
    const auto* row = table ? table->Find(roomSizeId) : nullptr;
    return row ? *row : nullptr;
}

}  // namespace UserMasterLookup
