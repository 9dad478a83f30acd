#pragma once
// The room's character commands on the stand-in.
//  - "room/status/change_chara" sets the characters of one of the player's
//    rooms: "chara_ids" holds the keys "1" to "5", each a character id as
//    decimal text or "" for an empty slot; one to five different characters,
//    all owned. The slots are written in that order to "user_room_deck".
//  - "room/status/change_chara_costume" dresses an owned character in one of
//    its owned costumes ("chara_id", "costume_id").
// A refused request changes nothing.

class StandinServer;
struct StandinAnswer;
struct StandinCommand;

namespace StandinRoomCharaCommands {
void Install(StandinServer& server);
// The two handlers, for tests that watch what reaches them.
StandinAnswer ChangeChara(StandinCommand& cmd);
StandinAnswer ChangeCostume(StandinCommand& cmd);
}  // namespace StandinRoomCharaCommands
