#pragma once
// The driver the scripted walks share: it watches which screen is on top,
// takes one picture per screen once it has settled (and no picture it asked
// for is still loading), taps the object a move
// names on that screen (a finger down, and up a frame later; a press the
// screen ignored is tried again a second later), steps on when the next
// move's screen shows, and gives up when a screen makes no progress.
//
// A walk whose progress is not a chain of screens (the quest board plays by
// itself between touches) gives its own `drive` instead of moves and uses
// the driver's touches, pictures and end through Press, Shot and Finish.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/StartupWalk.h"

class Engine;
class FrameOutput;
class ModalController;
class PageMonoManager;
class PixelBuffer;
class SceneObject;

class TouchWalk {
public:
    struct Move {
        const char* screen;  // what must be on top
        const char* tap;     // the object tapped there (its name, or the start of it); null: the end
        bool hold = false;   // a long press (past the one-second long-tap time) instead of a tap
    };
    struct Script {
        std::string shotPrefix;   // pictures are "<prefix>-NN-<screen>.png"
        std::string successLine;  // printed after "walk: " at the end
        std::string name;         // "card walk", for the failure line
        std::vector<Move> moves{};
        std::function<std::string()> screen{};  // the screen on top, or "" while switching
        std::function<bool()> settled{};        // nothing moves any more (default: Settled)
        std::function<void()> open{};           // run at the first step, when given
        // How a move's object is found by its name (default: FindTarget).
        std::function<SceneObject*(std::string_view)> find{};
        // In place of the moves: run every frame after the first, once a
        // finger to lift has been lifted.
        std::function<void(TouchWalk&)> drive{};
    };
    TouchWalk(Engine& engine, FrameOutput& output, std::string screenshotDir, double stallSeconds, Script script);

    void Step();
    void OnScreenDrawn(const PixelBuffer& frame);

    bool finished() const { return finished_; }
    bool succeeded() const { return succeeded_; }
    const std::string& failure() const { return failure_; }

    // For a walk's own drive: a finger down on the object's centre, lifted
    // `holdFrames` later (false when there is nothing to touch), or at a
    // point of the screen; the picture of the next drawn frame, named after
    // `screen`; the end of the walk.
    bool Press(SceneObject* target, int holdFrames = StartupWalk::kTapHoldFrames);
    void PressAt(float x, float y, int holdFrames = StartupWalk::kTapHoldFrames);
    void Shot(const std::string& screen);
    void Finish(bool ok, std::string failure);
    // A finger is down or a picture is awaited.
    bool fingerDown() const { return fingerUpFrame_ >= 0; }
    bool shotPending() const { return shotPending_; }
    double stallSeconds() const { return stallSeconds_; }
    Engine& engine() { return engine_; }

    // The first active object whose name starts with `prefix` (list cells
    // carry a numbered suffix), under the scene and then the top modal.
    static SceneObject* FindTarget(std::string_view prefix);
    // The same among the objects whose centre is on the screen (a list
    // scrolled aside keeps its cells active).
    static SceneObject* FindOnScreen(std::string_view prefix);
    static SceneObject* FindActive(SceneObject* root, std::string_view prefix, bool onScreenOnly = false);
    // No scene switch, request or navigation is under way.
    static bool Settled();
    // Without a modal on top: the panel shown, the header, the footer or the
    // sidebar is still busy with its entry (home's entry animation counts),
    // so a picture now would show the screen half drawn.
    static bool ScreenBusy();
    // Image and asset-bundle loads queued or running for the screens. They
    // run on the request queue's None line, which the queue's busy flag
    // leaves out (a late picture must not hold a button), so a screen can be
    // idle while a plate still waits for its picture. The driver counts a
    // screen as settled only once this is 0.
    static int LoadsInFlight();
    // " (N image or bundle loads still in flight)", or "" when none: the end
    // of a stall message, so a load that never ends says so.
    static std::string LoadsInFlightNote();

    // The walks' screen functions: `read` gets the page manager (never null)
    // and the modal on top of the page (null when none). "" while there is
    // no page manager, and with `waitForModal` also while the top modal has
    // not finished opening or still animates.
    using ScreenReader = std::string (*)(PageMonoManager* page, ModalController* top);
    static std::string ReadScreen(ScreenReader read, bool waitForModal = false);
    // The home page's sidebar: not there (or hidden), closed, or open.
    enum class Sidebar { None, Closed, Open };
    static Sidebar HomeSidebar();

private:
    void StepMoves(int64_t frame, double now);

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
    double settledSince_ = 0;  // when the screen last became quiet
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
