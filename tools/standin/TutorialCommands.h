#pragma once
// The tutorial's step command on the stand-in, "tutorial/step/update": it
// moves the player to the step asked for (or the next one of
// m_tutorial_step), keeps the chosen nickname and favourite chara, saves the
// teams it carries as the team editor's save does, and at the gacha step
// draws the tutorial's ten cards (world/gacha.json's "tutorial_cards").

#include <string>

class StandinServer;

namespace StandinTutorialCommands {
void Install(StandinServer& server, const std::string& fixturesDir);
}  // namespace StandinTutorialCommands
