/*
 * Turns remembered ids into request data and back into a shorter list once the request has
 * succeeded. No record pointer is kept between calls: each step looks the record up again by id,
 * so one that has vanished is skipped or dropped. ToChange is both the form that is sent and the
 * measure of equality in Forget, so a field missing from it could change without keeping its id in
 * the list.
 */
#include "room/space/RoomFurnitureHistory.h"

#include <algorithm>
#include <unordered_map>

#include "model/user/UserDataPack.h"
#include "room/space/RoomContent.h"

// The pointer is borrowed from the player's data and should be used at once, not stored.
UserRoomItemData* RoomFurnitureHistory::FindRecord(const std::string& id) {
    if (id.empty()) return nullptr;
    const auto& items = UserDataPack::instance().room().item();
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second.get();
}

void RoomFurnitureHistory::Remember(const std::string& id) {
    // The insert succeeds only for a new id, so editing A, B and then A again leaves the list as
    // A, B.
    if (known_.insert(id).second) historyIds_.push_back(id);
}

void RoomFurnitureHistory::Move(const std::string& userRoomItemId, const RoomContentBase& item) {
    UserRoomItemData* record = FindRecord(userRoomItemId);
    // The lookup comes before Remember, so an unknown id never enters the list.
    if (!record) return;
    Remember(userRoomItemId);
    record->Move(item.cell.x, item.cell.y, item.cell.z, item.rotation());
}

void RoomFurnitureHistory::Add(const std::string& userRoomItemId, DEFINE_APP::ROOM::HISTORY_TYPE historyType) {
    UserRoomItemData* record = FindRecord(userRoomItemId);
    if (!record) return;
    Remember(userRoomItemId);
    switch (historyType) {
        case DEFINE_APP::ROOM::HISTORY_TYPE::ENTRY: record->Entry(); break;
        case DEFINE_APP::ROOM::HISTORY_TYPE::STORAGE: record->Storage(); break;
        default: break;  // LOCK and UNLOCK only remember the record
    }
}

AppValue RoomFurnitureHistory::ToChange(const UserRoomItemData& record) {
    AppValue change = AppValue::NewMap();
    AppMap& m = *change.map();
    m.set("id", record.id().value_or(std::string()));
    m.set("room_id", record.room_id());
    m.set("room_item_id", record.room_item_id());
    m.set("x", record.x());
    m.set("y", record.y());
    m.set("z", record.z());
    m.set("item_direction", record.item_direction());
    return change;
}

AppValue RoomFurnitureHistory::GetUpdateItemData(std::vector<SentRecord>& sent) const {
    AppValue list = AppValue::NewList();
    // Drops whatever the caller's vector held, so that entry i of sent matches entry i of the
    // returned list.
    sent.clear();
    for (const std::string& id : historyIds_) {
        const UserRoomItemData* record = FindRecord(id);
        if (!record) continue;  // sold or otherwise gone
        AppValue change = ToChange(*record);
        list.list()->push_back(change);
        // Moves change away, so the push into the list above has to come first.
        sent.push_back({id, std::move(change)});
    }
    return list;
}

AppValue RoomFurnitureHistory::GetUpdateItemData() const {
    std::vector<SentRecord> sent;
    return GetUpdateItemData(sent);
}

void RoomFurnitureHistory::Forget(const std::vector<SentRecord>& sent) {
    std::unordered_map<std::string, const AppValue*> sentValues;
    // Holds pointers into sent, not copies, so sent must stay unchanged until the erase below is
    // done.
    for (const SentRecord& s : sent) sentValues.emplace(s.id, &s.values);
    // Example: a piece sent with x 3 and moved to x 4 before the answer stays listed; if it was
    // moved back to x 3 in the meantime, it is forgotten.
    std::erase_if(historyIds_, [&](const std::string& id) {
        const UserRoomItemData* record = FindRecord(id);
        auto it = sentValues.find(id);
        // A record not sent stays unless it is gone (it never will be sent);
        // a sent one is forgotten unless it changed since.
        const bool forget = record == nullptr || (it != sentValues.end() && ToChange(*record) == *it->second);
        // Both containers must shrink together. An id left in known_ would make Remember skip the
        // next edit, which would then never be sent.
        if (forget) known_.erase(id);
        return forget;
    });
}
