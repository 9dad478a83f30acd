/*
 * Wraps the rank and room master tables in small lookups that fetch the table from its singleton
 * and search it by key. The room lookups treat an unloaded table like a missing row and answer
 * null or false, while the rank lookup throws, because its callers calculate with the result.
 */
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
    // The whole table is scanned for its highest rank. If that is 50, asking for 51 gives the
    // experience of 50, so a caller can ask for rank + 1 at the end of the ladder.
    for (const auto& [r, row] : *ranks) top = std::max(top, r);
    return ranks->at(rank > top ? top : rank)->exp;
}

namespace {

template <class Table>
const std::shared_ptr<MstRoomItemData>* FindRoomItem(const Table& table, const std::string& roomItemId) {
    return table ? table->Find(roomItemId) : nullptr;
}

}  // namespace

std::shared_ptr<MstRoomItemData> RoomItem(const std::string& roomItemId) {
    const auto* row = FindRoomItem(RoomMasterTables::instance().roomItem(), roomItemId);
    return row ? *row : nullptr;
}

std::function<bool(const std::string&)> RoomItemKnown() {
    // Fetched at the first ask, where RoomItem would first fetch it.
    return [table = decltype(RoomMasterTables::instance().roomItem())()](const std::string& roomItemId) mutable {
        // A null table is asked for again on the next call; once fetched, the handle stays in the
        // closure, which is why the lambda is mutable.
        if (!table) table = RoomMasterTables::instance().roomItem();
        const auto* row = FindRoomItem(table, roomItemId);
        return row && *row;
    };
}

bool HasRoomSubItems(const std::string& roomItemId) {
    auto table = RoomMasterTables::instance().roomSubItem();
    return table && table->ContainsKey(roomItemId);
}

std::shared_ptr<MstRoomSubItemData> RoomSubItem(const std::string& roomItemId, const std::string& subItemId) {
    auto table = RoomMasterTables::instance().roomSubItem();
    // The table is nested: the kind leads to its parts, and the part id is searched only among
    // those.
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
