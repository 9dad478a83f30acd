#pragma once
// A scripted walk through the card page, from home, by injected touches: the
// card top, all cards, one card's detail, the enhance view, one card's
// enhancement to its level cap (automatic choice, confirmation, result; at
// the cap the panel goes back by itself), the awakening tab, and the album
// with its owned-only switch. One picture per screen when asked.

#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace CardWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// A walk over long lists (the team editor's, the versus and event walks):
// it taps only objects on the screen, and opens on the card page unless the
// script opens its own first screen.
std::unique_ptr<TouchWalk> MakeOverLists(Engine& engine, FrameOutput& output, const std::string& screenshotDir,
                                         TouchWalk::Script script);
// The card-page screen on top ("card-top", "card-enhance-result", ...),
// or "" while switching.
std::string CurrentScreen();
}  // namespace CardWalk
