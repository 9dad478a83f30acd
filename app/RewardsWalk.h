#pragma once
// A scripted walk through the rewards screens, from home, by injected
// touches: the present box, the exchange shop with one exchange (its
// confirmation and result), the item list from the main menu on two of its
// tabs, and the mission page with its rewards received. The login bonus shows before home, in the
// start-up walk. One picture per screen when asked.

#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace RewardsWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// The screen on top ("home", "present", "missions", "exchange", ...), or ""
// while switching.
std::string CurrentScreen();
}  // namespace RewardsWalk
