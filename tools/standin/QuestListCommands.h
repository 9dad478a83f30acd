#pragma once
// The quest list on the stand-in: "quest/list" answers the free plays left
// today of every special spot (the master's "m_quest_special" free counts),
// the open events (those of "m_event" open at the server's time, each
// entered once the player has asked for its top) and no extra event quests. "user/recover/stamina" spends the
// configured paid currency for one full recovery; "user/recover/stamina/item"
// uses `count` stamina items of `item_consume_id`. Both add to the stamina
// the player has now, past the maximum if need be; a 1125 refusal is made
// through the fault board.

#include <cstdint>
#include <string>

class AppValue;
class StandinServer;

namespace StandinQuestListCommands {
void Install(StandinServer& server);
// The stamina a player's parameters hold at `now`: the stored value grows
// by one every `cureSeconds` since it was stored, up to the maximum.
int64_t CurrentStamina(const AppValue& param, const std::string& now, int64_t cureSeconds);
}  // namespace StandinQuestListCommands
