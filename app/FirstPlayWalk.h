#pragma once
// The first-play walk, from home, by the mouse alone: the footer's quest
// button opens the area map, and every quest the map offers when it first
// shows (its pins in both areas, read from the map's own list) is started
// and played to its result as a new player plays it: the pin, the quest's
// row, the start, a supporter, the team, the board's auto switch, the boss
// choice, the battles' overlays, the result's taps and every dialog on the
// way (a stamina shortage is met with a recovery item, other dialogs are
// closed). Pictures per quest: its row chosen, its board, its first battle
// and its result. It fails when a screen makes no progress, when a quest
// ends elsewhere than at its result, or when the map sends the player home.
// Given `quests`, it plays only those of the offered quests, in that order
// (one it is not offered fails).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/TouchWalk.h"

namespace FirstPlayWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir,
                                std::vector<int32_t> quests = {});
}  // namespace FirstPlayWalk
