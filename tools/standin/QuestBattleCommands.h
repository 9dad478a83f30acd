#pragma once
// The battles of a quest run on the stand-in: "quest/battle" (a normal
// battle won; "tutorial/quest/battle" in the tutorial), "quest/result" (the
// boss won, the run over), both also under "event/NNN/" for every event
// type 000 to 999, and "quest/start/check" (whether a suspended run can be
// resumed).
//
// A won battle raises the trust of the run's deck members and may grant
// the quest's treasure (the first battle of a run that has one); the
// changed characters travel back in the answer. A battle report sent again
// with a token already answered gets the same answer and changes nothing.
// The quest report ends the run: the quest counts as cleared, its missions
// as achieved where the report shows them, and its clear experience and
// coins are paid (the rank rising with the experience); the result carries
// the experience before and after, as the real server's does.

#include <string>

class StandinServer;

namespace StandinQuestBattleCommands {
void Install(StandinServer& server);
}  // namespace StandinQuestBattleCommands
