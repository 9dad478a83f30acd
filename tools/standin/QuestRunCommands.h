#pragma once
// A quest run on the stand-in: "quest/start" (and "tutorial/quest/start"),
// "quest/map", "quest/continue" (the three also under "event/NNN/" for every
// event type 000 to 999) and "quest/retire".
//
// The board is dealt from fixtures/world/quest_board.json over the zones and
// wave counts of the master tables m_quest_map and m_quest_zone. Each player
// has at most one run; a start or continue sent again with a token already
// answered gets the same answer and changes nothing (the client resends
// after a lost answer). A continue keeps the quest's limits and takes its
// price from the paid balances (free first, then bought, then bonus).
// Refusals are plain 400 answers; the day-change refusal (2325) is a fault
// the tests set on the command.

#include <string>

#include "data/tree/AppValue.h"

class StandinServer;

namespace StandinQuestRunCommands {
// Where a player's run lives beside the player's tables (a name no client
// asks for); the battle commands read it too.
inline constexpr const char* RUN_KEY = "standin_quest_run";
void Install(StandinServer& server, const std::string& fixturesDir);
}  // namespace StandinQuestRunCommands
