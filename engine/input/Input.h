#pragma once
// Raw input of one run: touches with finger ids and phases, the mouse as one
// pointer, and keys. Events arrive at any time (from SDL or from the
// injection API); BeginFrame turns them into this frame's state, once per
// frame, before the event system reads it.
//
// Touch phases per frame: Began in the frame a finger goes down, Moved when
// it moved since the last frame, Stationary when it did not, Ended or
// Cancelled in the frame it left (the touch is gone the next frame). A
// finger that goes down and up between two frames is seen Began in one
// frame and Ended in the next, so no tap is lost.
//
// Keys: the device back key is Escape; Home and Menu are their own codes.
// Screen positions are pixels with y growing upwards.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

struct Touch {
    int32_t fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;    // where it went down
    Vector2 deltaPosition;  // since the last frame
    float deltaTime = 0;
    int32_t tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// How the device is held. A desktop run reports LandscapeLeft until told
// otherwise (the injection API, or SDL's display orientation events).
enum class DeviceOrientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

enum class KeyCode : int32_t {
    None = 0,
    Escape = 27,  // the device back key
    Return = 13,
    Backspace = 8,
    Space = 32,
    Home = 278,
    Menu = 319,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
};

class Input {
public:
    static Input& instance();
    // Clears every state and queued event (tests, a new run).
    static void Reset();

    // ---- this frame's state ----
    int32_t touchCount() const { return static_cast<int32_t>(touches_.size()); }
    const Touch& GetTouch(int32_t index) const;  // throws std::out_of_range
    const std::vector<Touch>& touches() const { return touches_; }
    bool touchSupported = true;

    Vector2 mousePosition() const { return mousePosition_; }
    bool mousePresent() const { return mousePresent_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mouseScrollDelta() const { return scrollDelta_; }

    bool GetKey(KeyCode k) const;
    bool GetKeyDown(KeyCode k) const;
    bool GetKeyUp(KeyCode k) const;
    bool anyKeyDown() const { return !keysDown_.empty(); }

    DeviceOrientation deviceOrientation() const { return orientation_; }
    // Takes effect at once (the orientation is not a per-frame state).
    void SetDeviceOrientation(DeviceOrientation o) { orientation_ = o; }

    // Text typed this frame (UTF-8), for the focused input field.
    const std::string& inputString() const { return inputString_; }

    // ---- events (any time) ----
    void FingerDown(int32_t fingerId, Vector2 position);
    void FingerMove(int32_t fingerId, Vector2 position);
    void FingerUp(int32_t fingerId, Vector2 position);
    void FingerCancel(int32_t fingerId);
    // The mouse moves the pointer; its primary button (0) is also the finger
    // kMouseFingerId: its press, motion while held and release give that
    // touch the phases and positions a finger would.
    static constexpr int32_t kMouseFingerId = 0;
    void MouseMove(Vector2 position);
    void MouseButton(int button, bool down, Vector2 position);
    void MouseScroll(Vector2 delta);
    void Key(KeyCode k, bool down);
    void TypeText(const std::string& utf8);
    // SDL events (mouse, finger, keys, text); SDL's touch-emulated mouse
    // events are left out. `screenHeight` flips y to grow upwards; finger
    // coordinates are scaled by the screen size.
    void FeedSdlEvent(const SDL_Event& e, int screenWidth, int screenHeight);

    // Applies the queued events: this frame's state. Idempotent within a
    // frame number.
    void BeginFrame(int64_t frame, float deltaTime);
    int64_t frame() const { return frame_; }

private:
    enum class Kind { Down, Move, Up, Cancel, MouseMove, MouseButton, Scroll, Key, Text };
    struct Event {
        Kind kind;
        int32_t id;  // finger, button or key
        Vector2 position;
        bool down;
        std::string text;
    };
    void Push(Event e);

    std::deque<Event> pending_;
    std::vector<Touch> touches_;
    Vector2 mousePosition_;
    DeviceOrientation orientation_ = DeviceOrientation::LandscapeLeft;
    bool mousePresent_ = false;
    bool buttons_[3] = {false, false, false};
    bool buttonsDown_[3] = {false, false, false};
    bool buttonsUp_[3] = {false, false, false};
    Vector2 scrollDelta_;
    std::vector<int32_t> keysHeld_, keysDown_, keysUp_;
    std::string inputString_;
    int64_t frame_ = -1;
};
