/*
 * Changes which characters stand in a room and which costume a character wears. Both handlers
 * check the shape of the request first, then look up the player and test ownership inside the
 * WithUser callback, where the answer is filled in by reference. Rows are written only after the
 * ownership checks have passed, so a refusal changes nothing. On success the answer names the
 * tables concerned.
 */
#include "tools/standin/RoomCharaCommands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinRoomCharaCommands {

namespace {

using StandinRows::Number;
using StandinRows::NumberField;
using StandinRows::Refuse;
using StandinRows::Rows;

// Returns the first matching row in place, so writes through it change the player's data; use it
// only inside the callback. A null result means either no such table or no such row.
AppMap* RowOf(StandinUser& user, const char* table, const std::string& key, int64_t id) {
    if (AppList* rows = Rows(user, table))
        for (AppValue& row : *rows)
            if (NumberField(row, key) == id) return row.map();
    return nullptr;
}

// A slot's text: "" for an empty slot, else a positive decimal id.
std::optional<int64_t> SlotId(const AppValue* v, bool& bad) {
    // An empty result alone does not mean an error: an empty slot returns it with bad untouched.
    // The flag is only ever raised, so one flag can serve all five calls.
    const std::string* text = v ? v->text() : nullptr;
    if (text == nullptr) {
        bad = true;
        return std::nullopt;
    }
    if (text->empty()) return std::nullopt;
    // Refuses signs and spaces, so "-3" and "+3" are bad.
    if (!std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; })) {
        bad = true;
        return std::nullopt;
    }
    const std::optional<int64_t> id = Number(v);
    // Catches "0" and digits that Number cannot turn into a value.
    if (!id || *id <= 0) bad = true;
    return id;
}

}  // namespace

StandinAnswer ChangeChara(StandinCommand& cmd) {
    const AppMap* action = cmd.action.map();
    const std::optional<int64_t> roomId = Number(action ? action->find("room_id") : nullptr);
    const AppValue* charaIds = action ? action->find("chara_ids") : nullptr;
    if (!roomId || !charaIds || !charaIds->map()) return Refuse("room_id or chara_ids is missing");
    std::vector<int64_t> slots;
    bool bad = false;
    for (int n = 1; n <= 5; ++n) {
        const std::optional<int64_t> id = SlotId(charaIds->map()->find(std::to_string(n)), bad);
        // 0 can stand for an empty slot because valid ids are positive. The texts "12", "", "7",
        // "", "" give slots 12, 0, 7, 0, 0 and chosen 12, 7.
        slots.push_back(id.value_or(0));
    }
    if (bad) return Refuse("chara_ids needs the keys 1 to 5 with decimal ids or \"\"");
    std::vector<int64_t> chosen;
    for (int64_t id : slots)
        if (id != 0) chosen.push_back(id);
    std::vector<int64_t> unique = chosen;
    // std::unique only finds equal neighbours, so the copy must be sorted first. The slots keep
    // the order of the request.
    std::sort(unique.begin(), unique.end());
    if (chosen.empty() || std::unique(unique.begin(), unique.end()) != unique.end())
        return Refuse("a room needs one to five different characters");
    StandinAnswer answer;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        if (!RowOf(user, "user_room", "room_id", *roomId)) {
            answer = Refuse("the player has no such room");
            return;
        }
        // Checks every character before the deck is touched; a failure at the last one must not
        // leave the deck half changed.
        for (int64_t id : chosen) {
            if (!RowOf(user, "user_chara", "chara_id", id)) {
                answer = Refuse("the player does not own chara " + std::to_string(id));
                return;
            }
        }
        // A room without a deck row gets one on its first change. The pointer is taken after the
        // push, from the list's own last row, because the local row has been moved from.
        AppMap* deck = RowOf(user, "user_room_deck", "room_id", *roomId);
        if (deck == nullptr) {
            AppList* rows = Rows(user, "user_room_deck");
            AppValue row = AppValue::NewMap();
            row.map()->set("room_id", AppValue(*roomId));
            rows->push_back(std::move(row));
            deck = rows->back().map();
        }
        // Writes all five slots, with 0 for the empty ones, so characters from the earlier line-up
        // do not linger.
        for (int n = 1; n <= 5; ++n) deck->set("slot_no" + std::to_string(n), AppValue(slots[n - 1]));
        answer.updatedTables = {"user_chara", "user_room_deck"};
    });
    if (!known) return Refuse("unknown auth key");
    return answer;
}

StandinAnswer ChangeCostume(StandinCommand& cmd) {
    const AppMap* action = cmd.action.map();
    const std::optional<int64_t> charaId = Number(action ? action->find("chara_id") : nullptr);
    const std::optional<int64_t> costumeId = Number(action ? action->find("costume_id") : nullptr);
    if (!charaId || !costumeId) return Refuse("chara_id or costume_id is missing");
    StandinAnswer answer;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        AppMap* chara = RowOf(user, "user_chara", "chara_id", *charaId);
        bool owned = false;
        // Both ids must match in the same row; owning this costume id for another character does
        // not count.
        if (AppList* rows = Rows(user, "user_chara_costume"))
            for (const AppValue& row : *rows)
                owned = owned || (NumberField(row, "chara_id") == *charaId &&
                                  NumberField(row, "chara_costume_id") == *costumeId);
        if (chara == nullptr || !owned) {
            answer = Refuse("the player holds no such costume of the chara");
            return;
        }
        chara->set("chara_costume_id", AppValue(*costumeId));
        answer.updatedTables = {"user_chara", "user_chara_costume"};
    });
    // The callback did not run for an unknown key, so the answer is still blank and must not be
    // returned as a success.
    if (!known) return Refuse("unknown auth key");
    return answer;
}

void Install(StandinServer& server) {
    server.SetCommandHandler("room/status/change_chara", ChangeChara);
    server.SetCommandHandler("room/status/change_chara_costume", ChangeCostume);
}

}  // namespace StandinRoomCharaCommands
