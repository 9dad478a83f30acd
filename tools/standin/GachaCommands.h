#pragma once
// The stand-in's gacha commands: "gacha/list", "tutorial/gacha/list",
// "gacha/exec" and "gacha/list/detail", drawing from world/gacha.json.

#include <string>

#include "tools/standin/StandinServer.h"

namespace StandinGachaCommands {
void Install(StandinServer& server, const std::string& fixturesDir);
// The tutorial's draw: the ten cards of world/gacha.json's "tutorial_cards",
// granted as a draw grants them, in "result"."cards" as "gacha/exec"
// answers. `now` is the server's clock ("yyyy-MM-dd HH:mm:ss").
StandinAnswer TutorialDraw(StandinCommand& cmd, const std::string& fixturesDir, const std::string& now);
}  // namespace StandinGachaCommands
