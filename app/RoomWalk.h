#pragma once
// A scripted walk through the room, from home, by injected touches: the
// footer's room button opens page 1500; the sofa is tapped and its action
// chosen, so the free characters walk there and sit; the shop sells one
// piece, placed into storage from its placement; the header's back button
// leaves. One picture per screen when asked.

#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace RoomWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// "room" (the room launched, nothing fading), "room-menu", "room-full",
// the room's own states ("room-holding", "room-selected", "room-placing",
// "room-link-walk", "room-link-action", "room-cutaway", "room-shared"), its
// dialogs ("room-shop", "room-storage-sale", "room-costume-change", ...),
// the home screens, or "" while switching.
std::string CurrentScreen();
}  // namespace RoomWalk
