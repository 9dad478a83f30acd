/*
 * Answers the two room requests by editing the player's stored tables in place. Both handlers go
 * through RoomRequest, which looks the player up by auth key and, inside one callback, first seeds
 * a missing room (only "room/status" passes a sample) and then applies the layout edits.
 * ApplyChanges works in two passes: it collects checked edits with pointers to their rows, then
 * writes through those pointers. Failures travel as text, where an empty string means success and
 * anything else becomes a status 400 answer.
 */
#include "tools/standin/RoomCommands.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/tree/AppJson.h"
#include "tools/standin/StandinServer.h"

namespace StandinRoomCommands {

namespace {

const char* const kRoomTables[] = {"user_room", "user_room_status", "user_room_item", "user_room_deck"};

StandinAnswer Refuse(const std::string& message) {
    StandinAnswer a;
    a.status = 400;
    a.message = message;
    return a;
}

// Takes either integer width. A 64-bit number outside the 32-bit range counts as absent, so
// ApplyChanges reports the entry as incomplete instead of storing a truncated coordinate.
std::optional<int32_t> Int(const AppMap& m, const char* key) {
    const AppValue* v = m.find(key);
    if (!v) return std::nullopt;
    if (const auto* i = v->int32()) return *i;
    if (const auto* l = v->int64(); l && *l >= INT32_MIN && *l <= INT32_MAX) return static_cast<int32_t>(*l);
    return std::nullopt;
}

const std::string* Text(const AppMap& m, const char* key) {
    const AppValue* v = m.find(key);
    return v ? v->text() : nullptr;
}

AppList* Rows(StandinUser& user, const char* table) {
    AppMap* tables = user.tables.map();
    if (!tables) return nullptr;
    AppValue* rows = tables->find(table);
    if (!rows || !rows->list()) {
        // A missing table, or one that is not a list, becomes an empty list; the lookup is
        // repeated to get a pointer to the new value.
        tables->set(table, AppValue::NewList());
        rows = tables->find(table);
    }
    return rows->list();
}

// The result points into the player's own rows, so it holds only while that list is not resized or
// replaced. With duplicate ids the first row wins.
AppMap* ItemRow(StandinUser& user, const std::string& id) {
    AppList* rows = Rows(user, "user_room_item");
    if (!rows) return nullptr;
    for (AppValue& row : *rows) {
        AppMap* m = row.map();
        if (!m) continue;
        const AppValue* rowId = m->find("id");
        if (rowId && rowId->TextForm() == id) return m;
    }
    return nullptr;
}

// The sample room a new player starts with.
AppValue ReadRoom(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Without the file the sample has no map, and SeedRoom then leaves the player as is.
    if (!in) return AppValue();
    std::stringstream text;
    text << in.rdbuf();
    AppValue room = AppJson::Parse(text.str());
    const AppMap* m = room.map();
    const AppValue* tables = m ? m->find("user_table") : nullptr;
    return tables && tables->map() ? *tables : AppValue();
}

void SeedRoom(StandinUser& user, const AppValue& sample) {
    AppList* rooms = Rows(user, "user_room");
    // A row in "user_room" is what marks a player as having a room, so seeding happens once and
    // never overwrites an existing one.
    if (!rooms || !rooms->empty() || !sample.map()) return;
    for (const char* table : kRoomTables) {
        const AppValue* rows = sample.map()->find(table);
        if (!rows || !rows->list()) continue;
        // A deep copy: every player edits rows of its own.
        user.tables.map()->set(table, AppJson::Parse(AppJson::Serialize(*rows)));
    }
}

struct Change {
    AppMap* row;
    int32_t roomId, x, y, z, direction;
};

// Checks the whole list before anything changes; empty on success, else
// the reason.
std::string ApplyChanges(StandinUser& user, const AppValue* list) {
    if (!list) return {};
    if (!list->list()) return "room_change is not a list";
    std::vector<Change> changes;
    for (const AppValue& entry : *list->list()) {
        const AppMap* m = entry.map();
        if (!m) return "a room_change entry is not an object";
        const std::string* id = Text(*m, "id");
        const std::string* kind = Text(*m, "room_item_id");
        auto roomId = Int(*m, "room_id");
        auto x = Int(*m, "x");
        auto y = Int(*m, "y");
        auto z = Int(*m, "z");
        auto direction = Int(*m, "item_direction");
        if (!id || !kind || !roomId || !x || !y || !z || !direction) return "a room_change entry is incomplete";
        AppMap* row = ItemRow(user, *id);
        if (!row) return "room item " + *id + " is not the player's";
        const AppValue* rowKind = row->find("room_item_id");
        if (!rowKind || rowKind->TextForm() != *kind) return "room item " + *id + " is of another kind";
        if (*direction < 0 || *direction > 3) return "room item " + *id + " has no such direction";
        if (*x < 0 || *y < 0 || *z < 0) return "room item " + *id + " lies outside the room";
        // Any room_id below 1 is stored as -1 and any other as 1: 0 becomes -1, 3 becomes 1.
        changes.push_back({row, *roomId < 1 ? -1 : 1, *x, *y, *z, *direction});
    }
    // Every entry has passed by now. An item listed twice is written twice, so its last entry
    // stands.
    for (const Change& c : changes) {
        c.row->set("room_id", AppValue(c.roomId));
        c.row->set("x", AppValue(c.x));
        c.row->set("y", AppValue(c.y));
        c.row->set("z", AppValue(c.z));
        c.row->set("item_direction", AppValue(c.direction));
    }
    return {};
}

StandinAnswer RoomRequest(StandinCommand& cmd, const AppValue* sample) {
    const AppMap* action = cmd.action.map();
    const AppValue* change = action ? action->find("room_change") : nullptr;
    std::string error;
    const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
        // Seeding comes first so that edits in the same request can already name the sample's
        // items.
        if (sample) SeedRoom(user, *sample);
        error = ApplyChanges(user, change);
    });
    if (!known) return Refuse("unknown auth key");
    if (!error.empty()) return Refuse(error);
    return StandinAnswer{};
}

}  // namespace

std::string ApplyRoomChange(StandinUser& user, const AppValue* list) { return ApplyChanges(user, list); }

void Install(StandinServer& server, const std::string& fixturesDir) {
    // Read once at install; the handler shares ownership, which keeps the sample alive after this
    // function returns.
    auto sample = std::make_shared<AppValue>(ReadRoom(fixturesDir + "/world/room.json"));
    server.SetCommandHandler("room/status", [sample](StandinCommand& cmd) { return RoomRequest(cmd, sample.get()); });
    server.SetCommandHandler("room/status/update_room", [](StandinCommand& cmd) { return RoomRequest(cmd, nullptr); });
}

}  // namespace StandinRoomCommands
