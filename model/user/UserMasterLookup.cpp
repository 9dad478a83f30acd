#include "model/user/UserMasterLookup.h"

#include <functional>
#include <stdexcept>

namespace {

// Calls `f` with every map row of the table's "list"; nothing for a missing
// table.
void ForEachRow(MasterDataPack& pack, const std::string& table, const std::function<void(const AppData&)>& f) {
    AppDataPtr doc = pack.GetJson(table);
    if (!doc || !doc->isMap() || !doc->ContainsKey("list")) return;
    AppDataPtr list = doc->Item("list");
    if (!list || !list->isArray()) return;
    for (const AppDataItem& e : list) {
        if (e.value && e.value->isMap()) f(*e.value);
    }
}

std::string Text(const AppData& row, const char* key) { return row.GetString(key, "").value_or(""); }

}  // namespace

UserMasterLookup& UserMasterLookup::instance() { return MasterDataPack::instance().Extension<UserMasterLookup>(); }

void UserMasterLookup::LoadRanks() {
    if (rankExp_) return;
    rankExp_ = std::make_unique<std::map<int32_t, int32_t>>();
    ForEachRow(pack_, "m_user_rank", [this](const AppData& row) {
        if (row.IsInt("rank")) (*rankExp_)[row.GetInt("rank", 0)] = row.GetInt("exp", 0);
    });
}

int32_t UserMasterLookup::GetRankBaseExp(int32_t rank) {
    LoadRanks();
    if (rankExp_->empty()) throw std::out_of_range("m_user_rank has no rows");
    const int32_t top = rankExp_->rbegin()->first;
    auto it = rankExp_->find(rank > top ? top : rank);
    if (it == rankExp_->end()) throw std::out_of_range("m_user_rank has no rank " + std::to_string(rank));
    return it->second;
}

void UserMasterLookup::LoadRoomItems() {
    if (roomItems_) return;
    roomItems_ = std::make_unique<std::map<std::string, std::shared_ptr<const UserMasterRoomItem>>>();
    ForEachRow(pack_, "m_room_item", [this](const AppData& row) {
        auto r = std::make_shared<UserMasterRoomItem>();
        r->room_item_id = Text(row, "room_item_id");
        r->max_count = row.GetInt("max_count", 0);
        (*roomItems_)[r->room_item_id] = r;
    });
}

std::shared_ptr<const UserMasterRoomItem> UserMasterLookup::RoomItem(const std::string& roomItemId) {
    LoadRoomItems();
    auto it = roomItems_->find(roomItemId);
    return it == roomItems_->end() ? nullptr : it->second;
}

void UserMasterLookup::LoadRoomSubItems() {
    if (roomSubItems_) return;
    roomSubItems_ = std::make_unique<
        std::map<std::string, std::map<std::string, std::shared_ptr<const UserMasterRoomSubItem>>>>();
    ForEachRow(pack_, "m_room_sub_item", [this](const AppData& row) {
        auto r = std::make_shared<UserMasterRoomSubItem>();
        r->parent_item_id = Text(row, "parent_item_id");
        r->room_sub_item_id = Text(row, "room_sub_item_id");
        (*roomSubItems_)[r->parent_item_id][r->room_sub_item_id] = r;
    });
}

bool UserMasterLookup::HasRoomSubItems(const std::string& roomItemId) {
    LoadRoomSubItems();
    return roomSubItems_->count(roomItemId) != 0;
}

std::shared_ptr<const UserMasterRoomSubItem> UserMasterLookup::RoomSubItem(const std::string& roomItemId,
                                                                          const std::string& subItemId) {
    LoadRoomSubItems();
    auto it = roomSubItems_->find(roomItemId);
    if (it == roomSubItems_->end()) return nullptr;
    auto jt = it->second.find(subItemId);
    return jt == it->second.end() ? nullptr : jt->second;
}

void UserMasterLookup::LoadRoomSizes() {
    if (roomSizes_) return;
    roomSizes_ = std::make_unique<std::map<int32_t, std::shared_ptr<const UserMasterRoomSize>>>();
    ForEachRow(pack_, "m_room_size", [this](const AppData& row) {
        auto r = std::make_shared<UserMasterRoomSize>();
        r->room_size_id = row.GetInt("room_size_id", 0);
        r->size = RoomSize{row.GetInt("size_x", 0), row.GetInt("size_y", 0), row.GetInt("size_z", 0)};
        (*roomSizes_)[r->room_size_id] = r;
    });
}

std::shared_ptr<const UserMasterRoomSize> UserMasterLookup::RoomSizeOf(int32_t roomSizeId) {
    LoadRoomSizes();
    auto it = roomSizes_->find(roomSizeId);
    return it == roomSizes_->end() ? nullptr : it->second;
}
