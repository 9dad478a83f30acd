#pragma once
// The driver the scripted walks share: it watches which screen is on top,
// takes one picture per screen once it has settled, taps the object a move
// names on that screen (a finger down, and up two frames later; a press the
// screen ignored is tried again a second later), steps on when the next
// move's screen shows, and gives up when a screen makes no progress.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Engine;
class FrameOutput;
class PixelBuffer;
class SceneObject;

class TouchWalk {
public:
    struct Move {
        const char* screen;  // what must be on top
        const char* tap;     // the object tapped there (its name, or the start of it); null: the end
    };
    struct Script {
        std::string shotPrefix;   // pictures are "<prefix>-NN-<screen>.png"
        std::string successLine;  // printed after "walk: " at the end
        std::string name;         // "card walk", for the failure line
        std::vector<Move> moves;
        std::function<std::string()> screen;  // the screen on top, or "" while switching
        std::function<bool()> settled;        // nothing moves any more (default: Settled)
        std::function<void()> open;           // run at the first step, when given
    };
    TouchWalk(Engine& engine, FrameOutput& output, std::string screenshotDir, double stallSeconds, Script script);

    void Step();
    void OnScreenDrawn(const PixelBuffer& frame);

    bool finished() const { return finished_; }
    bool succeeded() const { return succeeded_; }
    const std::string& failure() const { return failure_; }

    // The first active object whose name starts with `prefix` (list cells
    // carry a numbered suffix), under the scene and then the top modal.
    static SceneObject* FindTarget(std::string_view prefix);
    static SceneObject* FindActive(SceneObject* root, std::string_view prefix);
    // No scene switch, request or navigation is under way.
    static bool Settled();

private:
    void Finish(bool ok, std::string failure);

    Engine& engine_;
    FrameOutput& output_;
    std::string screenshotDir_;
    double stallSeconds_;
    Script script_;
    bool opened_ = false;
    size_t step_ = 0;
    bool tapped_ = false;
    std::string screen_;
    double screenSince_ = -1;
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
