#pragma once
// The versus walk: from home, the versus page opened by its id, then top,
// matching (the question cancelled once, then confirmed), the mock battle,
// the result, a fresh top with its points dialog and the reward modal, and
// the reward list and back to that top, which greets no more, by injected
// touches.

#include <memory>
#include <string>

#include "app/CardWalk.h"

namespace VersusWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// The versus screen on top ("pvp-top", "pvp-matching-confirm", ...), or "".
std::string CurrentScreen();
}  // namespace VersusWalk
