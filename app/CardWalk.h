#pragma once
// A scripted walk through the card page, from home, by injected touches: the
// card top, all cards, one card's detail, the enhance view, one card's
// enhancement to its level cap (automatic choice, confirmation, result; at
// the cap the panel goes back by itself), the awakening tab, and the album
// with its owned-only switch. One picture per screen when asked.

#include <string>

#include "app/TouchWalk.h"

class CardWalk {
public:
    struct Options {
        std::string screenshotDir;  // empty: no pictures
        double stallSeconds = 60;
    };
    CardWalk(Engine& engine, FrameOutput& output, Options options);

    void Step() { walk_.Step(); }
    void OnScreenDrawn(const PixelBuffer& frame) { walk_.OnScreenDrawn(frame); }

    bool finished() const { return walk_.finished(); }
    bool succeeded() const { return walk_.succeeded(); }
    const std::string& failure() const { return walk_.failure(); }

    // The card-page screen on top ("card-top", "card-enhance-result", ...),
    // or "" while switching.
    static std::string CurrentScreen();

private:
    TouchWalk walk_;
};
