/*
 * Queues raw finger, mouse, key and text input and turns it into per-frame state that stays steady
 * while a frame runs. FeedSdlEvent translates SDL events into calls such as FingerDown or Key, and
 * these only append to the pending queue. BeginFrame then clears the previous frame's edges and
 * replays the queue in order into the touch list, button flags, key lists and typed text. The
 * getters read that result, so new input shows up only after the next BeginFrame. All state lives
 * in the single object returned by instance().
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

Input& Input::instance() {
    static Input input;
    return input;
}

// Assigns a fresh value into the same object, so references obtained from instance() stay valid
// while queued events, touches and held keys are dropped.
void Input::Reset() { instance() = Input(); }

// The reference points into the touch list, which BeginFrame erases from and appends to, so use it
// within the frame and do not keep it.
const Touch& Input::GetTouch(int32_t index) const {
    if (index < 0 || index >= touchCount()) throw std::out_of_range("Input::GetTouch: no touch at that index");
    return touches_[static_cast<size_t>(index)];
}

// The range test comes first so that an out-of-range button answers false and never indexes the
// three-element arrays.
bool Input::GetMouseButton(int b) const { return b >= 0 && b < 3 && buttons_[b]; }
bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && buttonsDown_[b]; }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && buttonsUp_[b]; }

namespace {
bool Has(const std::vector<int32_t>& v, int32_t k) { return std::find(v.begin(), v.end(), k) != v.end(); }
}  // namespace

bool Input::GetKey(KeyCode k) const { return Has(keysHeld_, static_cast<int32_t>(k)); }
bool Input::GetKeyDown(KeyCode k) const { return Has(keysDown_, static_cast<int32_t>(k)); }
bool Input::GetKeyUp(KeyCode k) const { return Has(keysUp_, static_cast<int32_t>(k)); }

void Input::Push(Event e) { pending_.push_back(std::move(e)); }
void Input::FingerDown(int32_t id, Vector2 p) { Push({Kind::Down, id, p, true, {}}); }
void Input::FingerMove(int32_t id, Vector2 p) { Push({Kind::Move, id, p, true, {}}); }
void Input::FingerUp(int32_t id, Vector2 p) { Push({Kind::Up, id, p, false, {}}); }
void Input::FingerCancel(int32_t id) { Push({Kind::Cancel, id, {}, false, {}}); }
void Input::MouseMove(Vector2 p) { Push({Kind::MouseMove, 0, p, false, {}}); }
void Input::MouseButton(int b, bool down, Vector2 p) { Push({Kind::MouseButton, b, p, down, {}}); }
// The wheel delta travels in the event's position field; the Scroll case in BeginFrame reads it
// back from there.
void Input::MouseScroll(Vector2 d) { Push({Kind::Scroll, 0, d, false, {}}); }
void Input::Key(KeyCode k, bool down) { Push({Kind::Key, static_cast<int32_t>(k), {}, down, {}}); }
void Input::TypeText(const std::string& utf8) { Push({Kind::Text, 0, {}, false, utf8}); }

// w and h are the window size that positions are scaled to. SDL counts y downwards from the top,
// while the positions stored here count upwards from the bottom: with h = 600, a mouse y of 100
// becomes 500.
void Input::FeedSdlEvent(const SDL_Event& e, int w, int h) {
    const float fh = static_cast<float>(h);
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL can synthesize mouse events from touches. Those are skipped here and for
            // buttons, since the finger events already report the same contact and it would
            // otherwise count twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID) MouseMove({static_cast<float>(e.motion.x), fh - e.motion.y});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Every button other than left and right, including the extra side buttons, is
            // reported as button 2.
            const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, {static_cast<float>(e.button.x), fh - e.button.y});
            break;
        }
        case SDL_MOUSEWHEEL: MouseScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}); break;
        case SDL_DISPLAYEVENT:
            if (e.display.event == SDL_DISPLAYEVENT_ORIENTATION) {
                switch (e.display.data1) {
                    case SDL_ORIENTATION_LANDSCAPE: SetDeviceOrientation(DeviceOrientation::LandscapeLeft); break;
                    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
                        SetDeviceOrientation(DeviceOrientation::LandscapeRight);
                        break;
                    case SDL_ORIENTATION_PORTRAIT: SetDeviceOrientation(DeviceOrientation::Portrait); break;
                    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
                        SetDeviceOrientation(DeviceOrientation::PortraitUpsideDown);
                        break;
                    default: SetDeviceOrientation(DeviceOrientation::Unknown); break;
                }
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL finger coordinates are normalized to 0..1, so they are scaled to the window as
            // well as flipped: (0.25, 0.1) in an 800 x 600 window gives (200, 540).
            const Vector2 p{e.tfinger.x * w, fh - e.tfinger.y * fh};
            const auto id = static_cast<int32_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) FingerDown(id, p);
            else if (e.type == SDL_FINGERMOTION) FingerMove(id, p);
            else FingerUp(id, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so holding a key queues a single down.
            if (e.key.repeat) break;
            KeyCode k = KeyCode::None;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK: k = KeyCode::Escape; break;
                case SDLK_HOME:
                case SDLK_AC_HOME: k = KeyCode::Home; break;
                case SDLK_MENU: k = KeyCode::Menu; break;
                case SDLK_RETURN: k = KeyCode::Return; break;
                case SDLK_BACKSPACE: k = KeyCode::Backspace; break;
                case SDLK_SPACE: k = KeyCode::Space; break;
                default: break;
            }
            // Keys without a mapping above are not queued at all; characters arrive separately
            // through SDL_TEXTINPUT.
            if (k != KeyCode::None) Key(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT: TypeText(e.text.text); break;
        default: break;
    }
}

void Input::BeginFrame(int64_t frame, float deltaTime) {
    // A repeated call with the same frame number does nothing, so edges are not cleared halfway
    // through a frame and newly queued events wait for the next number.
    if (frame == frame_) return;
    frame_ = frame;
    // A finished touch stays listed for the whole frame in which it ended, so readers can see the
    // Ended or Cancelled phase, and goes away here at the start of the next.
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; }),
        touches_.end());
    for (Touch& t : touches_) {
        // Resetting the phase before the replay is also what lets a lift held back last frame go
        // through now, because its touch no longer reads Began.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime = deltaTime;
    }
    // Edges, scroll and text last one frame; buttons_ and keysHeld_ are left alone because they
    // describe what is still down.
    for (int i = 0; i < 3; ++i) buttonsDown_[i] = buttonsUp_[i] = false;
    scrollDelta_ = {};
    keysDown_.clear();
    keysUp_.clear();
    inputString_.clear();

    auto find = [this](int32_t id) -> Touch* {
        for (Touch& t : touches_)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    // An event that would undo an edge of this frame (a finger that went
    // down lifting again, a button released after its press) waits for the
    // next frame, with everything after it, so that order is kept.
    while (!pending_.empty()) {
        Event& e = pending_.front();
        // A break inside the switch leaves only the switch, so this flag carries the decision to
        // end the replay out to the loop.
        bool stop = false;
        switch (e.kind) {
            case Kind::Down: {
                Touch* t = find(e.id);
                if (t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled)) {
                    stop = true;
                    break;
                }
                if (t) {  // a second down without an up: start over
                    t->position = t->rawPosition = e.position;
                    t->phase = TouchPhase::Began;
                    break;
                }
                Touch n;
                n.fingerId = e.id;
                n.position = n.rawPosition = e.position;
                n.deltaTime = deltaTime;
                n.phase = TouchPhase::Began;
                touches_.push_back(n);
                break;
            }
            case Kind::Move: {
                Touch* t = find(e.id);
                if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled) break;
                // Deltas add up over all moves of the frame: from x = 10, moves to 13 and then 18
                // give 3 + 5 = 8.
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
                // A touch that began this frame keeps Began even if it also moved, so the press is
                // not hidden from readers.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                break;
            }
            case Kind::Up:
            case Kind::Cancel: {
                Touch* t = find(e.id);
                if (!t) break;
                // Two quick taps queued together as down, up, down, up therefore spread over four
                // frames: Began, Ended, Began, Ended.
                if (t->phase == TouchPhase::Began) {
                    stop = true;
                    break;
                }
                if (e.kind == Kind::Up) {
                    t->deltaPosition = t->deltaPosition + (e.position - t->position);
                    t->position = e.position;
                    t->phase = TouchPhase::Ended;
                } else {
                    // A cancel carries no position, so the touch keeps its last one.
                    t->phase = TouchPhase::Cancelled;
                }
                break;
            }
            case Kind::MouseMove:
                mousePresent_ = true;
                mousePosition_ = e.position;
                // Moves reach the mouse's touch only while the primary button is held; hovering
                // changes mousePosition_ alone.
                if (Touch* t = buttons_[0] ? find(kMouseFingerId) : nullptr;
                    t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Cancelled) {
                    t->deltaPosition = t->deltaPosition + (e.position - t->position);
                    t->position = e.position;
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                break;
            case Kind::MouseButton: {
                const int b = std::clamp(e.id, 0, 2);
                // Keeps the down and up flags of one button from both being set in the same frame.
                if ((e.down && buttonsUp_[b]) || (!e.down && buttonsDown_[b])) {
                    stop = true;
                    break;
                }
                Touch* finger = b == 0 ? find(kMouseFingerId) : nullptr;
                // The finger the button plays may still be a real one in its
                // last frame; the press waits for the next frame then.
                if (b == 0 && e.down && finger &&
                    (finger->phase == TouchPhase::Ended || finger->phase == TouchPhase::Cancelled)) {
                    stop = true;
                    break;
                }
                mousePresent_ = true;
                mousePosition_ = e.position;
                // Edges come from a change of state, so a repeated down or a release without a
                // press sets no flag.
                const bool pressed = e.down && !buttons_[b];
                const bool released = !e.down && buttons_[b];
                if (pressed) buttonsDown_[b] = true;
                if (released) buttonsUp_[b] = true;
                buttons_[b] = e.down;
                if (b != 0) break;
                // The primary button is a finger: every reader of touches
                // (gestures, drags, idle timers) works with the mouse alike.
                if (pressed && !finger) {
                    Touch n;
                    n.fingerId = kMouseFingerId;
                    n.position = n.rawPosition = e.position;
                    n.deltaTime = deltaTime;
                    n.phase = TouchPhase::Began;
                    touches_.push_back(n);
                } else if (released && finger) {
                    finger->deltaPosition = finger->deltaPosition + (e.position - finger->position);
                    finger->position = e.position;
                    finger->phase = TouchPhase::Ended;
                }
                break;
            }
            case Kind::Scroll: scrollDelta_ = scrollDelta_ + e.position; break;
            case Kind::Key: {
                // Same rule as for buttons: a key pressed and released between two frames reads as
                // down in one and up in the next.
                if ((e.down && Has(keysUp_, e.id)) || (!e.down && Has(keysDown_, e.id))) {
                    stop = true;
                    break;
                }
                // keysHeld_ holds each key at most once, which is why erasing a single entry on
                // release is enough.
                const bool held = Has(keysHeld_, e.id);
                if (e.down && !held) {
                    keysHeld_.push_back(e.id);
                    keysDown_.push_back(e.id);
                } else if (!e.down && held) {
                    keysHeld_.erase(std::find(keysHeld_.begin(), keysHeld_.end(), e.id));
                    keysUp_.push_back(e.id);
                }
                break;
            }
            case Kind::Text: inputString_ += e.text; break;
        }
        // Leaving before pop_front keeps the blocked event at the head of the queue, where the
        // next frame tries it first.
        if (stop) break;
        pending_.pop_front();
    }
}
