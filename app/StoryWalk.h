#pragma once
// A scripted walk through the story, from home, by injected touches: the
// story menu, the chapters of part 1, one chapter's episodes, then an
// episode played with its side menu (auto, the backlog, the settings and
// their cancel, the skip confirmation), and back on the episode list once
// the episode has ended. One picture per screen when asked.

#include <memory>
#include <string>

#include "app/TouchWalk.h"

namespace StoryWalk {
std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// The story screen on top ("story-menu", "story-viewer-log", ...), or ""
// while switching.
std::string CurrentScreen();
}  // namespace StoryWalk
