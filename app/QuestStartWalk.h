#pragma once
// A scripted walk through quest start and skip, by injected touches: the
// area map opens on a cleared quest, its skip goes through the ticket modal
// to the result, whose taps lead back to the map; then its start goes
// through the supporter and the team selection onto the quest board. One
// picture per screen when asked.

#include <string>

#include "app/TouchWalk.h"

class QuestStartWalk {
public:
    static constexpr int32_t kQuestId = 10102;  // cleared, with a skip row
    struct Options {
        std::string screenshotDir;  // empty: no pictures
        double stallSeconds = 60;
    };
    QuestStartWalk(Engine& engine, FrameOutput& output, Options options);

    void Step() { walk_.Step(); }
    void OnScreenDrawn(const PixelBuffer& frame) { walk_.OnScreenDrawn(frame); }

    bool finished() const { return walk_.finished(); }
    bool succeeded() const { return walk_.succeeded(); }
    const std::string& failure() const { return walk_.failure(); }

    // "quest-list", "quest-ticket", "quest-result-wait", "quest-supporter",
    // "quest-team", "quest-board", or "" while switching or playing.
    static std::string CurrentScreen();

private:
    TouchWalk walk_;
};
