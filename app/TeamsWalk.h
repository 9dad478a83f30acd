#pragma once
// A scripted walk through the team editor, from home, by injected touches:
// the card top's team button, the second team centred by its arrow, the
// automatic build with its detail (ranked by 体力) and free charas, the
// save, the chara lent to friends, a slot's power detail on both tabs and
// its main card's detail (long presses), the slot's card list and its chara
// choice. One picture per screen when
// asked.

#include <memory>
#include <string>

#include "app/CardWalk.h"

namespace TeamsWalk {

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// The screen on top ("team-2", "team-2-auto-set", "team-2-saved", ...), or
// "" while switching.
std::string CurrentScreen();

}  // namespace TeamsWalk
