#pragma once
// A scripted walk through the gachas, from home, by injected touches: the
// footer's gacha button opens the list, the ten-card draw goes through the
// confirm modal into the card show (the touch, two details, the skip to the
// result list, the end), the list comes back with that gacha selected, and
// a ticket draws once the same way; then the two package gachas are
// selected in turn, with a picture half way through the cross-fade between
// their animated backgrounds. The stand-in's draws are seeded, so the cards
// repeat from run to run. One picture per screen when asked.

#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace GachaWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// "home", "gacha-top-N", "gacha-confirm", "gacha-touch", "gacha-detail-N-in",
// "gacha-detail-N-shown", "gacha-result", or "" while switching.
std::string CurrentScreen();
}  // namespace GachaWalk
