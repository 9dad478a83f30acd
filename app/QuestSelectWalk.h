#pragma once
// A scripted walk through the quest selection, from home, by injected
// touches: the footer's quest button opens the area map, a drag moves it,
// a pin opens its quest list, the down button steps a stage, the appear
// items open and close, back closes the list, the area switch shows the
// extra area, and the header's stamina button opens the recovery choice
// and its confirmation. One picture per step when asked.

#include <cstdint>
#include <string>

class Engine;
class FrameOutput;
class PixelBuffer;

class QuestSelectWalk {
public:
    struct Options {
        std::string screenshotDir;  // empty: no pictures
        double stallSeconds = 60;
    };
    QuestSelectWalk(Engine& engine, FrameOutput& output, Options options);

    void Step();
    void OnScreenDrawn(const PixelBuffer& frame);

    bool finished() const { return finished_; }
    bool succeeded() const { return succeeded_; }
    const std::string& failure() const { return failure_; }

    // "home", "quest-map", "quest-list", "quest-appear-items",
    // "stamina-select", "stamina-confirm", or "" while switching.
    static std::string CurrentScreen();

private:
    void Finish(bool ok, const std::string& failure);

    Engine& engine_;
    FrameOutput& output_;
    Options options_;
    size_t step_ = 0;
    double stepSince_ = 0;
    int64_t settledFrames_ = 0;
    int64_t actedFrame_ = -1000;
    int64_t fingerUpFrame_ = -1;
    int dragLeft_ = 0;
    float fingerX_ = 0, fingerY_ = 0;
    bool shotTaken_ = false;
    bool shotPending_ = false;
    int shotIndex_ = 0;
    std::string shotName_;
    bool finished_ = false;
    bool succeeded_ = false;
    std::string failure_;
};
