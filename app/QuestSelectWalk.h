#pragma once
// A scripted walk through the quest selection, from home, by injected
// touches: the footer's quest button opens the area map, a drag moves it,
// a pin opens its quest list, the down button steps a stage, the appear
// items open and close, back closes the list, the area switch shows the
// extra area, and the header's stamina button opens the recovery choice
// and its confirmation. One picture per step when asked.

#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace QuestSelectWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// "home", "quest-map", "quest-list", "quest-appear-items",
// "stamina-select", "stamina-confirm", or "" while switching.
std::string CurrentScreen();
}  // namespace QuestSelectWalk
