#pragma once
// A scripted walk over the quest board, from home: the board opens on a new
// run of the sample quest, the player chooses a mass of the front row by an
// injected touch through the board's camera (a picture while it is lifted),
// then the auto-play switch is turned on by a touch, and the party steps
// through the first zone's waves by itself until it leaves the first zone.
// Then the party meets an enemy as an enemy mass would open it: the battle
// plays, the trust overlay is tapped away by an injected touch and the run
// is back on the board. One picture per board state and per battle moment
// when asked.

#include <cstdint>
#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace QuestWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir,
                                int32_t questId = 10101);
}  // namespace QuestWalk
