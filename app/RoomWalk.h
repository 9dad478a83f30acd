#pragma once
// A scripted walk through the room, from home, by injected touches: the
// footer's room button opens page 1500; a character is lifted by a long
// press, carried and dropped; the sofa is tapped and its action chosen, so
// the characters walk there and sit; the shop sells one piece into the room
// and several together into storage; the storage sells one, is extended and
// places a stored piece; the character select and a costume change; the
// cut-away on and off; a share of the room's picture; and the header's back
// button leaves, saving the changed layout first. One picture per screen
// when asked.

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
