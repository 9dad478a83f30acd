#pragma once
// A scripted walk through the gachas, from home, by injected touches: the
// footer's gacha button opens the list, the ten-card draw goes through the
// confirm modal into the card show (the touch, two details, the skip to the
// result list, the end), the list comes back with that gacha selected, and
// a ticket draws once the same way. The stand-in's draws are seeded, so the
// cards repeat from run to run. One picture per screen when asked.

#include <string>

#include "app/TouchWalk.h"

class GachaWalk {
public:
    struct Options {
        std::string screenshotDir;  // empty: no pictures
        double stallSeconds = 60;
    };
    GachaWalk(Engine& engine, FrameOutput& output, Options options);

    void Step() { walk_.Step(); }
    void OnScreenDrawn(const PixelBuffer& frame) { walk_.OnScreenDrawn(frame); }

    bool finished() const { return walk_.finished(); }
    bool succeeded() const { return walk_.succeeded(); }
    const std::string& failure() const { return walk_.failure(); }

    // "home", "gacha-top", "gacha-confirm", "gacha-touch", "gacha-detail-N-in",
    // "gacha-detail-N-shown", "gacha-result", or "" while switching.
    static std::string CurrentScreen();

private:
    TouchWalk walk_;
};
