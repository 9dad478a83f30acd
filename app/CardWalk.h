#pragma once
// A scripted walk through the card page, from home, by injected touches: the
// card top, all cards, one card's detail, the enhance view, one card's
// enhancement to its level cap (automatic choice, confirmation, result; at
// the cap the panel goes back by itself), the awakening tab, and the album
// with its owned-only switch. One picture per screen when asked.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Engine;
class FrameOutput;
class PixelBuffer;
class SceneObject;

class CardWalk {
public:
    struct Options {
        std::string screenshotDir;  // empty: no pictures
        double stallSeconds = 60;
    };
    struct Move {
        const char* screen;  // what must be on top
        const char* tap;     // the object tapped there (its name, or the start of it); null: the end
        bool hold = false;   // a long press instead of a tap
    };
    // What a walk through the card page does: its moves, how it names the
    // screen on top, its pictures' prefix and its last line.
    struct Script {
        std::vector<Move> moves;
        std::function<std::string()> screen;
        std::string shotPrefix;      // of the pictures, and the walk's name in log lines
        std::string doneText;        // the last line
        std::function<void()> open;  // opens the first screen; empty: the card page
    };
    CardWalk(Engine& engine, FrameOutput& output, Options options);
    // Another walk that starts on the card page (the team editor's).
    CardWalk(Engine& engine, FrameOutput& output, Options options, Script script);

    void Step();
    void OnScreenDrawn(const PixelBuffer& frame);

    bool finished() const { return finished_; }
    bool succeeded() const { return succeeded_; }
    const std::string& failure() const { return failure_; }

    // The card-page screen on top ("card-top", "card-enhance-result", ...),
    // or "" while switching.
    static std::string CurrentScreen();

private:
    void Finish(bool ok, std::string failure);

    Engine& engine_;
    FrameOutput& output_;
    Options options_;
    Script script_;
    bool opened_ = false;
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
