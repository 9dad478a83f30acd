#pragma once
// The stand-in's gacha commands: "gacha/list", "tutorial/gacha/list",
// "gacha/exec" and "gacha/list/detail", drawing from world/gacha.json.

#include <string>

class StandinServer;

namespace StandinGachaCommands {
void Install(StandinServer& server, const std::string& fixturesDir);
}  // namespace StandinGachaCommands
