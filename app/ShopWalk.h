#pragma once
// A scripted walk through the paid shop, from home, by injected touches:
// the birthday gate (a wrong month, then a good one), the product list, a
// product's detail and a legal text, one purchase to its complete modal; two
// purchases the server refuses to finish, which stay open in the store; then
// a fresh manager's restore, as at the next start, finishing both with one
// notice and a complete modal each. One picture per screen when asked.

#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace ShopWalk {
// `serverUrl`: the stand-in's origin, for its fault board.
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir,
                                const std::string& serverUrl);
// The shop screen on top ("shop-list", "shop-complete", ...), or "home".
std::string CurrentScreen();
}  // namespace ShopWalk
