#pragma once
// The room's unsaved layout edits. Each edit is applied at once to the
// player's furniture record; the history only remembers which records
// changed, in the order of their first change. The next room request sends
// those records as they are then ("room_change"), and its success forgets
// what it sent.

#include <string>
#include <unordered_set>
#include <vector>

#include "data/tree/AppValue.h"
#include "room/space/RoomDefine.h"

class RoomContentBase;
class UserRoomItemData;

class RoomFurnitureHistory {
public:
    // What one request sent of one record.
    struct SentRecord {
        std::string id;
        AppValue values;  // the record's "room_change" object as sent
    };

    // Remembers the record and writes the item's cell and rotation into it;
    // nothing for an empty id or one that is not a furniture record.
    void Move(const std::string& userRoomItemId, const RoomContentBase& item);
    // Remembers the record; ENTRY places it in the room, STORAGE stores it.
    void Add(const std::string& userRoomItemId, DEFINE_APP::ROOM::HISTORY_TYPE historyType);
    bool isChangedItem() const { return !historyIds_.empty(); }
    void Clear() {
        historyIds_.clear();
        known_.clear();
    }
    const std::vector<std::string>& historyIds() const { return historyIds_; }

    // The "room_change" array: one object per remembered record that still
    // exists, keys "id", "room_id", "room_item_id", "x", "y", "z",
    // "item_direction" in this order.
    AppValue GetUpdateItemData() const;
    // The same, with what was sent of each record, for Forget.
    AppValue GetUpdateItemData(std::vector<SentRecord>& sent) const;
    // Forgets the sent records that are still as they were sent; a record
    // edited while its request was on the way stays for the next request.
    void Forget(const std::vector<SentRecord>& sent);

    static AppValue ToChange(const UserRoomItemData& record);

private:
    static UserRoomItemData* FindRecord(const std::string& id);
    void Remember(const std::string& id);

    std::vector<std::string> historyIds_;
    std::unordered_set<std::string> known_;  // the ids above, for the membership test
};
