#pragma once
// A scripted walk through the chara screens, from home, by injected
// touches: the chara list and its released-only switch, a profile's three
// tabs, the trust reward list, a gift to the top of the held bouquets with
// its rank-up and released-chara notices, the representative card change,
// and the grow board (a panel released through its confirmation, the next
// sheet's release modal). One picture per screen when asked.

#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace CharaWalk {
// The walk over the chara screens, opened from home.
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// The chara screen on top ("chara-top", "chara-gift-chosen", ...), or ""
// while switching or busy.
std::string CurrentScreen();
}  // namespace CharaWalk
