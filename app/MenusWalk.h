#pragma once
// A scripted walk through the sidebar and the main menu, from home, by
// injected touches: the sidebar unfolded, the main menu, the settings on each
// of its three tabs, the back-to-title and bulk-download questions (both
// cancelled), the menu closed by its own button and the sidebar folded
// again; then the help from the menu: the categories, one category, an
// entry, and back home. One picture per screen when asked.

#include <cstdint>
#include <string>

class Engine;
class FrameOutput;
class PixelBuffer;
class SceneObject;

class MenusWalk {
public:
    struct Options {
        std::string screenshotDir;  // empty: no pictures
        double stallSeconds = 60;
    };
    MenusWalk(Engine& engine, FrameOutput& output, Options options);

    void Step();
    void OnScreenDrawn(const PixelBuffer& frame);

    bool finished() const { return finished_; }
    bool succeeded() const { return succeeded_; }
    const std::string& failure() const { return failure_; }

    // The screen on top ("home", "menu", "config-sound", ...), or "" while
    // switching.
    static std::string CurrentScreen();

private:
    void Finish(bool ok, std::string failure);

    Engine& engine_;
    FrameOutput& output_;
    Options options_;
    int step_ = 0;
    bool tapped_ = false;
    std::string screen_;
    double screenSince_ = 0;
    int64_t settledFrames_ = 0;
    int64_t lastTapFrame_ = -1000;
    int64_t fingerUpFrame_ = -1;
    float fingerX_ = 0, fingerY_ = 0;
    int shotIndex_ = 0;
    bool shotPending_ = false;
    bool shotTaken_ = false;
    std::string shotName_;
    bool finished_ = false;
    bool succeeded_ = false;
    std::string failure_;
};
