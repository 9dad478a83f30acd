#pragma once
// A scripted walk through the story, from home, by injected touches: the
// story menu, the chapters of part 1, one chapter's episodes, then an
// episode played with its side menu (auto, the backlog, the settings and
// their cancel, the skip confirmation), and back on the episode list once
// the episode has ended. One picture per screen when asked.

#include <string>

#include "app/TouchWalk.h"

class StoryWalk {
public:
    struct Options {
        std::string screenshotDir;  // empty: no pictures
        double stallSeconds = 60;
    };
    StoryWalk(Engine& engine, FrameOutput& output, Options options);

    void Step() { walk_.Step(); }
    void OnScreenDrawn(const PixelBuffer& frame) { walk_.OnScreenDrawn(frame); }

    bool finished() const { return walk_.finished(); }
    bool succeeded() const { return walk_.succeeded(); }
    const std::string& failure() const { return walk_.failure(); }

    // The story screen on top ("story-menu", "story-viewer-log", ...), or ""
    // while switching.
    static std::string CurrentScreen();

private:
    TouchWalk walk_;
};
