#pragma once
// Quest start and skip on the stand-in.
//
// "quest/supporter" and "tutorial/quest/supporter" answer the supporters of
// fixtures/world/supporters.json as "supporter_list" (an object keyed by
// user id), each record's last login set from the server clock and its
// "login_minutes_ago" (-1 gives an empty login).
//
// "quest/skip" ("quest_id") and "event/{0:D3}/quest/skip" ("quest_id",
// "event_id" of an event of that type on the quest's spot) spend one skip
// ticket and the quest's stamina, grant the quest's clear experience and
// coins and answer a result: the experience before and after, no card
// experience, no new objectives and the boxes of the quest's skip rows at
// their largest counts. Free plays of special spots are not tracked here.
// A quest without a skip row, a player without a skip ticket or without
// the stamina is refused and nothing changes.

#include <cstdint>
#include <vector>

class AppValue;
class StandinServer;

namespace StandinQuestStartCommands {
void Install(StandinServer& server);

// A cleared quest's pay, as a skip and a played result both grant it: the
// quest's clear experience and coins go to the player's parameters, and
// the rank rises with the experience (`ranks`: the rows of "m_user_rank",
// read before the player is locked; the rank takes its stamina maximum).
// The experience before and after, for the result.
struct ClearPay {
    int64_t beforeExp = 0;
    int64_t afterExp = 0;
};
ClearPay PayClear(const std::vector<AppValue>& ranks, AppValue& param, const AppValue& quest);
}  // namespace StandinQuestStartCommands
