#pragma once
// The room's commands on the stand-in: "room/status" answers the player's
// room tables (a player without a room gets the sample room of
// fixtures/world/room.json first), and it and "room/status/update_room"
// apply the layout edits a room request carries as "room_change" to the
// player's "user_room_item" rows. A change list with any bad entry changes
// nothing.

#include <string>

class AppValue;
class StandinServer;
struct StandinUser;

namespace StandinRoomCommands {
void Install(StandinServer& server, const std::string& fixturesDir);
// Applies a request's "room_change" list (null: none) all or nothing; empty
// on success, else the reason. Other room commands carry it too.
std::string ApplyRoomChange(StandinUser& user, const AppValue* list);
}  // namespace StandinRoomCommands
