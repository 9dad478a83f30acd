#pragma once
// A scripted walk through the chara screens, from home, by injected
// touches: the chara list and its released-only switch, a profile's three
// tabs, the trust reward list, a gift to the top of the held bouquets with
// its rank-up and released-chara notices, the representative card change,
// and the grow board (a panel released through its confirmation, the next
// sheet's release modal). One picture per screen when asked.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Engine;
class FrameOutput;
class PixelBuffer;

// The moves of a walk: on each screen (as the walk names it) tap the first
// active object whose name starts with `tap`; a null tap ends the walk.
class ScriptedWalk {
public:
    struct Move {
        const char* screen;
        const char* tap;
    };
    struct Options {
        std::string name;           // "chara": the log lines and the picture names
        std::string screenshotDir;  // empty: no pictures
        double stallSeconds = 60;
    };
    ScriptedWalk(Engine& engine, FrameOutput& output, Options options, std::vector<Move> moves,
                 std::function<std::string()> currentScreen, std::function<void()> open);

    void Step();
    void OnScreenDrawn(const PixelBuffer& frame);
    bool finished() const { return finished_; }
    bool succeeded() const { return succeeded_; }
    const std::string& failure() const { return failure_; }

private:
    void Finish(bool ok, std::string failure);

    Engine& engine_;
    FrameOutput& output_;
    Options options_;
    std::vector<Move> moves_;
    std::function<std::string()> currentScreen_;
    std::function<void()> open_;
    bool opened_ = false;
    size_t step_ = 0;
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

namespace CharaWalk {
// The walk over the chara screens, opened from home.
ScriptedWalk Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir);
// The chara screen on top ("chara-top", "chara-gift-chosen", ...), or ""
// while switching or busy.
std::string CurrentScreen();
}  // namespace CharaWalk
