#pragma once
// The one driver of the scripted walks. It owns the walk's finger (a tap, a
// long press, a stroke and a drag, all pressed through the window's mouse
// events), the settle rule (nothing loading, nothing in transition), the
// pictures, the stall watch and the end. A walk is a script of moves over
// it: the screen that must be on top, what is touched there, and the screen
// the walk expects next.
//
// By default the driver watches which screen is on top, takes one picture
// per screen once it has settled, touches what the move names on it (a
// press the screen ignored is tried again a second later), steps on when
// the next move's screen shows, and gives up when a screen makes no
// progress. A script whose screens do not always change between moves
// (`stepOnAct`) names each move's picture instead and counts a move done
// once it has acted.
//
// A walk whose progress is not a chain of screens (the quest board plays by
// itself between touches, the start-up flow answers whatever comes) gives
// its own `drive` instead of moves and uses the driver's touches, pictures
// and end through Press, Drag, Shot and Finish.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class Engine;
class FrameOutput;
class ModalController;
class PageMonoManager;
class PixelBuffer;
class SceneObject;

class TouchWalk {
public:
    // How long the walks hold a tap. One frame adds at most a third of a
    // second to game time, short of every hold the screens tell from a tap
    // (a long press, a repeating press, the card view's hold); two slow
    // frames on a loaded machine, one of them writing a picture, can reach
    // them.
    static constexpr int kTapHoldFrames = 1;
    // A long press: past the one-second long-tap time on any frame rate.
    static constexpr int kLongPressFrames = 90;

    struct Move {
        const char* screen;  // what must be on top
        const char* tap;     // the object touched there (its name, or the start of it); null: the end
        // A long press (past the one-second long-tap time) instead of a tap;
        // the walk goes on once it is lifted.
        bool hold = false;
        // The picture taken before the move, once its screen has settled
        // (`stepOnAct` scripts; null: none).
        const char* shot = nullptr;
        // Not zero: the finger is dragged this far from the object's centre
        // instead of tapping it.
        Vector2 drag{0, 0};
        // When nothing can be touched by that name, this many moves are
        // skipped instead of failing (a full stamina switches every use off).
        int skipWhenMissing = 0;
    };
    struct Script {
        std::string shotPrefix;   // pictures are "<prefix>-NN-<screen>.png" ("NN-<screen>.png" without one)
        std::string successLine;  // printed after "walk: " at the end
        std::string name;         // "card walk", for the failure line
        std::vector<Move> moves{};
        std::function<std::string()> screen{};  // the screen on top, or "" while switching
        // What else the walk's screens count as moving, on top of Settled.
        std::function<bool()> settled{};
        std::function<void()> open{};  // run at the first step, when given
        // How a move's object is found by its name (default: FindTarget).
        std::function<SceneObject*(std::string_view)> find{};
        // In place of the moves: run every frame after the first, once the
        // finger's due events are sent.
        std::function<void(TouchWalk&)> drive{};
        // A move's own action in place of touching a found object (a touch
        // on the room itself, typing into a field, a call a restart makes);
        // true when it took the move, false to find and touch the object.
        std::function<bool(TouchWalk&, std::string_view)> act{};
        // Each move is done once it has acted and is pictured by its `shot`;
        // the screen gets `actPauseFrames` after the finger's lift to react.
        bool stepOnAct = false;
        int actPauseFrames = 0;
        // The walk ends the run when it succeeds (another walk may go on).
        bool quitOnSuccess = true;
        // The screen on top is a dialog holding the request that raised it.
        std::function<bool()> holdsRequest{};
        // Moves taken whenever their screen comes up, between the script's
        // own: a question the game may or may not ask on the way (scripts
        // that do not step on their acts only).
        std::vector<Move> anytime{};
    };
    TouchWalk(Engine& engine, FrameOutput& output, std::string screenshotDir, double stallSeconds, Script script);

    void Step();
    void OnScreenDrawn(const PixelBuffer& frame);

    bool finished() const { return finished_; }
    bool succeeded() const { return succeeded_; }
    const std::string& failure() const { return failure_; }

    // The finger, for a walk's own drive or act. Press: down on the object's
    // centre, lifted `holdFrames` later (false when there is nothing to
    // touch); PressAt: the same at a screen point. LongPressAt: held past the
    // long-tap time and, unlike a held Press, pictured while it holds (what
    // it lifts, a room character, shows only then). Stroke: down, moved to `to` two frames later, lifted
    // there three frames after that. Drag: down, moved evenly by `by` over
    // `moveFrames`, held still `stillFrames` (so nothing keeps speed), then
    // lifted. A finger already down takes no new touch.
    bool Press(SceneObject* target, int holdFrames = kTapHoldFrames);
    void PressAt(float x, float y, int holdFrames = kTapHoldFrames);
    void LongPressAt(Vector2 at);
    void Stroke(Vector2 from, Vector2 to);
    void Drag(Vector2 from, Vector2 by, int moveFrames, int stillFrames);
    // The picture of the next drawn frame, named after `screen`; the end of
    // the walk.
    void Shot(const std::string& screen);
    void Finish(bool ok, std::string failure);
    // A finger is down (or a stroke under way), or a picture is awaited.
    bool fingerDown() const { return !touches_.empty(); }
    bool shotPending() const { return shotPending_; }
    // The frame the finger was last lifted on.
    int64_t liftFrame() const { return liftFrame_; }
    double stallSeconds() const { return stallSeconds_; }
    Engine& engine() { return engine_; }

    // The first active object whose name starts with `prefix` (list cells
    // carry a numbered suffix), under the scene and then the top modal.
    static SceneObject* FindTarget(std::string_view prefix);
    // The same among the objects whose centre is on the screen (a list
    // scrolled aside keeps its cells active).
    static SceneObject* FindOnScreen(std::string_view prefix);
    static SceneObject* FindActive(SceneObject* root, std::string_view prefix, bool onScreenOnly = false);
    // The screen has settled: nothing is loading (no scene switch, no
    // request, no image or bundle load; `requestHeld`: a dialog on top holds
    // the request that raised it until it is answered) and nothing is in
    // transition (the page's cross-fade, the panel's or the chrome's entry,
    // a modal opening or closing). The one rule of every walk.
    static bool Settled(bool requestHeld = false);
    // How long a screen has stayed quiet, in frames and in seconds. A slow
    // machine draws fewer frames, and a screen that waits on its own clock
    // (auto play waits at a choice) must still be caught, so a spell is
    // long enough after `frames` quiet frames, or after `seconds` and four
    // frames at the least. At the usual 50 frames a second the frames come
    // first.
    struct QuietSpell {
        int64_t count = 0;
        double since = 0;
        void Step(bool quiet, double now) {
            if (quiet && count == 0) since = now;
            count = quiet ? count + 1 : 0;
        }
        void Reset() { count = 0; }
        bool Lasted(int64_t frames, double seconds, double now) const {
            return count >= frames || (count >= 4 && now - since >= seconds);
        }
    };
    // Without a modal on top: the panel shown, the header, the footer or the
    // sidebar is still busy with its entry (home's entry animation counts),
    // so a picture now would show the screen half drawn.
    static bool ScreenBusy();
    // Image and asset-bundle loads queued or running for the screens. They
    // run on the request queue's None line, which the queue's busy flag
    // leaves out (a late picture must not hold a button), so a screen can be
    // idle while a plate still waits for its picture. Settled counts a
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
    struct TouchEvent {
        int64_t frame;
        bool lift;  // else a move
        Vector2 at;
    };
    void StepMoves(int64_t frame, double now);
    bool Down(Vector2 at);
    void SendDueTouches(int64_t frame);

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
    QuietSpell quiet_;
    int64_t lastTapFrame_ = -1000;
    int64_t lastAnytimeTapFrame_ = -1000;
    std::vector<TouchEvent> touches_;  // the finger's events still to send, in frame order
    bool longPress_ = false;           // the finger down is a long press
    int64_t liftFrame_ = -1000;
    int shotIndex_ = 0;
    bool shotPending_ = false;
    bool shotTaken_ = false;
    std::string shotName_;
    bool finished_ = false;
    bool succeeded_ = false;
    std::string failure_;
};
