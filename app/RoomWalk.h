#pragma once
// A scripted walk through the room, from home, by injected touches: the
// footer's room button opens page 1500, the main menu is unfolded and
// folded again, and the header's back button leaves (saving an owner's changed layout first). One picture
// per screen when asked.

#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace RoomWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// "room" (the room launched), "room-menu" (the menu unfolded), "room-full"
// (the interface hidden), the home screens, or "" while switching.
std::string CurrentScreen();
}  // namespace RoomWalk
