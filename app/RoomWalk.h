#pragma once
// A scripted walk through the room, from home, by injected touches: the
// footer's room button opens page 1500; a character is lifted, the cut-away
// turned on and off; the sofa is tapped and its action chosen, so the free
// characters walk there and sit; the shop sells one piece, placed into
// storage from its placement; the storage gives a piece to a placement and
// takes it back, sells one and grows; a character leaves the room and
// another wears a new costume; the room's picture is shared; a piece is
// turned in place, and the header's back button leaves, saving the layout.
// One picture per screen when asked (and a copy of the shared picture).

#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace RoomWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// "room" (the room launched, nothing fading), "room-menu", "room-full",
// the room's own states ("room-holding", "room-selected", "room-moving",
// "room-placing", "room-link-walk", "room-link-action", "room-cutaway",
// "room-shared"), its dialogs ("room-shop", "room-storage-sale",
// "room-costume-change", ..., with "-picked" or "-changed" once a choice
// differs from what was there),
// the home screens, or "" while switching.
std::string CurrentScreen();
}  // namespace RoomWalk
