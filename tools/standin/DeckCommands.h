#pragma once
// The team editor's commands on the stand-in: saving edited teams (also as
// the tutorial's step command, TutorialCommands), disbanding, renaming and choosing the chara
// lent to friends. They change the player's "user_deck" and
// "user_param_leader" rows; the answer carries the tables the request asks
// for, as every command's does, and the rows of the tables it changed.

#include "tools/standin/StandinServer.h"

namespace StandinDeckCommands {
void Install(StandinServer& server);
// The save of the edited teams in the command's "deck" (the tutorial's step
// command carries it too).
StandinAnswer SaveDecks(StandinCommand& cmd);
}  // namespace StandinDeckCommands
