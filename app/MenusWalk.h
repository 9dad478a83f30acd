#pragma once
// A scripted walk through the sidebar and the main menu, from home, by
// injected touches: the sidebar unfolded, the main menu, the settings on each
// of its three tabs, the back-to-title and bulk-download questions (both
// cancelled), the menu closed by its own button and the sidebar folded
// again; then the help from the menu: the categories, one category, an
// entry, and back home; the news, the friend screens and the account
// transfer screens. One picture per screen when asked.

#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace MenusWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// The screen on top ("home", "menu", "config-sound", ...), or "" while
// switching.
std::string CurrentScreen();
}  // namespace MenusWalk
