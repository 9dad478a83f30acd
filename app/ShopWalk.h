#pragma once
// A scripted walk through the paid shop, from home, by injected touches:
// the birthday gate (a wrong month, then a good one), the product list, a
// product's detail and a legal text, one purchase to its complete modal; two
// purchases the server refuses to finish, which stay open in the store; then
// a fresh manager's restore, as at the next start, finishing both with one
// notice and a complete modal each. One picture per screen when asked.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Engine;
class FrameOutput;
class PixelBuffer;
class SceneObject;
class WebRequest;

class ShopWalk {
public:
    struct Options {
        std::string screenshotDir;  // empty: no pictures
        std::string serverUrl;      // the stand-in's origin, for its fault board
        double stallSeconds = 60;
    };
    ShopWalk(Engine& engine, FrameOutput& output, Options options);
    ~ShopWalk();

    void Step();
    void OnScreenDrawn(const PixelBuffer& frame);

    bool finished() const { return finished_; }
    bool succeeded() const { return succeeded_; }
    const std::string& failure() const { return failure_; }

    // The shop screen on top ("shop-list", "shop-complete", ...), or "".
    static std::string CurrentScreen();

private:
    struct Move {
        std::string screen;  // what must be on top first
        std::string shot;    // picture name ("" for none)
        int action;
        int32_t arg;
    };
    void Tap(SceneObject* target);
    void Act(const Move& move);
    void Finish(bool ok, std::string failure);
    void RefuseFinishes(int times);

    Engine& engine_;
    FrameOutput& output_;
    Options options_;
    std::vector<Move> moves_;
    size_t next_ = 0;
    bool opened_ = false;
    double waitingSince_ = -1;
    int64_t settledFrames_ = 0;
    int64_t lastTapFrame_ = -1000;
    int64_t fingerUpFrame_ = -1;
    float fingerX_ = 0, fingerY_ = 0;
    int shotIndex_ = 0;
    bool shotPending_ = false;
    std::string shotName_;  // the move whose picture was taken last
    std::string pendingFile_;
    bool finished_ = false;
    bool succeeded_ = false;
    bool restoreDone_ = false;
    std::string failure_;
    std::unique_ptr<WebRequest> control_;
};
