#pragma once
// A scripted walk through the sidebar and the main menu, from home, by
// injected touches: the sidebar unfolded, the main menu, the settings on each
// of its three tabs, the back-to-title and bulk-download questions (both
// cancelled), the menu closed by its own button and the sidebar folded
// again; then the help from the menu: the categories, one category, an
// entry, and back home. One picture per screen when asked.

#include <string>

#include "app/TouchWalk.h"

class MenusWalk {
public:
    struct Options {
        std::string screenshotDir;  // empty: no pictures
        double stallSeconds = 60;
    };
    MenusWalk(Engine& engine, FrameOutput& output, Options options);

    void Step() { walk_.Step(); }
    void OnScreenDrawn(const PixelBuffer& frame) { walk_.OnScreenDrawn(frame); }

    bool finished() const { return walk_.finished(); }
    bool succeeded() const { return walk_.succeeded(); }
    const std::string& failure() const { return walk_.failure(); }

    // The screen on top ("home", "menu", "config-sound", ...), or "" while
    // switching.
    static std::string CurrentScreen();

private:
    TouchWalk walk_;
};
