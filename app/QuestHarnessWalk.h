#pragma once
// The development board opened from home for pictures (development builds):
// the board of quest 1101 as it opens, then the auto-play switch turned on
// by an injected touch and the party well into the zone.

#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace QuestHarnessWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// "harness" while the board waits for a choice, "harness-auto" once auto
// play has carried the party to the fourth wave, else "".
std::string CurrentScreen();
}  // namespace QuestHarnessWalk
