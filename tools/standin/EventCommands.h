#pragma once
// Events on the stand-in: "event/{type}/top" and "ranking/list". Each player
// has points per event (a starting amount by event); the period follows the
// stand-in's clock against the event's dates (running before the finish
// time, the ranking counted for a day after it, then its result until the
// close time); the first top request of a player is their first entry, and
// a later one after the result reports the ranking reward once.

#include <cstdint>
#include <string>

#include "data/tree/AppValue.h"

class SampleWorld;
class StandinServer;

namespace StandinEventCommands {
void Install(StandinServer& server);
// The "event" block of a quest result: adds the quest's points and coins
// ("m_event_quest" clear_event_pt, clear_event_coin) to the player's
// standing in its event and reports the new total, what was gained, the
// stories the new total released and whether the extra quest opened. The
// quest result command calls it for a quest of an event (not while it holds
// the player: this takes the player itself). Empty for another quest or an
// unknown player.
AppValue QuestResultEventBlock(SampleWorld& world, const std::string& authKey, int64_t questId);
// Whether the player has entered the event, that is, has asked for its top
// at least once (not while the caller holds the player: this takes the
// player itself). False for an unknown player.
bool HasEntered(SampleWorld& world, const std::string& authKey, int64_t eventId);
}  // namespace StandinEventCommands
