#pragma once
// A scripted walk through quest start and skip, by injected touches: the
// area map opens on a cleared quest, its skip goes through the ticket modal
// to the result, whose taps lead back to the map; then its start goes
// through the supporter and the team selection onto the quest board. One
// picture per screen when asked.

#include <cstdint>
#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace QuestStartWalk {
inline constexpr int32_t kQuestId = 10102;  // cleared, with a skip row
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// "quest-list", "quest-ticket", "quest-result-wait", "quest-supporter",
// "quest-team", "quest-board", or "" while switching or playing.
std::string CurrentScreen();
}  // namespace QuestStartWalk
