#pragma once
// The few master lookups the player's records need from tables whose own
// records live elsewhere: the rank ladder (m_user_rank), furniture kinds
// (m_room_item), furniture group parts (m_room_sub_item) and room sizes
// (m_room_size). Each table is read once from the master pack and dropped
// with it. Only the columns the player's data reads are kept.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/master/MasterDataPack.h"
#include "model/user/RoomTypes.h"

struct UserMasterRoomItem {
    std::string room_item_id;
    int32_t max_count = 0;
};

struct UserMasterRoomSubItem {
    std::string parent_item_id;
    std::string room_sub_item_id;
};

struct UserMasterRoomSize {
    int32_t room_size_id = 0;
    RoomSize size;
};

class UserMasterLookup {
public:
    explicit UserMasterLookup(MasterDataPack& pack) : pack_(pack) {}
    static UserMasterLookup& instance();

    // The experience at which the rank begins, the rank capped at the highest
    // rank of the table. std::out_of_range when the table is empty or the
    // rank is below the lowest present.
    int32_t GetRankBaseExp(int32_t rank);

    // Null when the kind (or part, or size) is unknown.
    std::shared_ptr<const UserMasterRoomItem> RoomItem(const std::string& roomItemId);
    bool HasRoomSubItems(const std::string& roomItemId);
    std::shared_ptr<const UserMasterRoomSubItem> RoomSubItem(const std::string& roomItemId,
                                                             const std::string& subItemId);
    std::shared_ptr<const UserMasterRoomSize> RoomSizeOf(int32_t roomSizeId);

private:
    void LoadRanks();
    void LoadRoomItems();
    void LoadRoomSubItems();
    void LoadRoomSizes();

    MasterDataPack& pack_;
    std::unique_ptr<std::map<int32_t, int32_t>> rankExp_;
    std::unique_ptr<std::map<std::string, std::shared_ptr<const UserMasterRoomItem>>> roomItems_;
    std::unique_ptr<std::map<std::string, std::map<std::string, std::shared_ptr<const UserMasterRoomSubItem>>>>
        roomSubItems_;
    std::unique_ptr<std::map<int32_t, std::shared_ptr<const UserMasterRoomSize>>> roomSizes_;
};
