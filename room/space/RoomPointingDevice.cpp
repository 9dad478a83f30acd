/*
 * Turns polled touches or mouse states into tap, drag and release reports per finger, or into zoom
 * and turn steps while two fingers are down. UpdateStatus feeds the point methods, which keep one
 * slot per finger id and ask getVector whether the finger belongs to the current pair. If it does,
 * checkGesture reports the change against the stored gestureVector_ and the single-finger report
 * is left out. A tap must come first: drags and releases for an empty slot are ignored.
 */
#include "room/space/RoomPointingDevice.h"

#include <cmath>

#include "engine/input/Input.h"

std::unique_ptr<RoomPointingDevice> RoomPointingDevice::CreateInstance() { return std::make_unique<RoomTouchEvent>(); }

void RoomPointingDevice::pointTap(int id, float x, float y) {
    if (!isValidId(id)) return;
    auto& slot = touchInfo_[static_cast<size_t>(id)];
    slot = TouchInfo{id, {x, y}, {x, y}, {x, y}, false};
    Vector2 vector;
    // The finger that completes a pair sets the vector the first step is compared with, and its
    // own tap is not reported.
    if (getVector(id, vector)) {
        gestureVector_ = vector;
        return;
    }
    if (listener_) listener_->onTap(id, x, y);
}

void RoomPointingDevice::pointDrag(int id, float x, float y) {
    if (!isValidId(id) || !touchInfo_[static_cast<size_t>(id)]) return;
    TouchInfo& info = *touchInfo_[static_cast<size_t>(id)];
    info.posPre = info.posNow;
    info.posNow = {x, y};
    if (checkGesture(false, id)) return;
    // A finger left over after its partner lifted keeps its mark, so it stays silent until it
    // lifts and taps anew.
    if (info.isGesture) return;
    if (!listener_) return;
    listener_->onDrag(id, x, y, info.posNow - info.posTap);
    listener_->onDragFrame(id, x, y, info.posNow - info.posPre);
}

void RoomPointingDevice::pointRelease(int id, float x, float y) {
    if (!isValidId(id) || !touchInfo_[static_cast<size_t>(id)]) return;
    // Must run before the slot is reset: getVector needs both fingers to send the last step with
    // isRelease set.
    const bool handled = checkGesture(true, id);
    const TouchInfo info = *touchInfo_[static_cast<size_t>(id)];
    if (!handled && !info.isGesture && listener_) listener_->onRelease(id, x, y, info.posNow - info.posTap);
    touchInfo_[static_cast<size_t>(id)].reset();
}

void RoomPointingDevice::pointCancel(int id) {
    if (isValidId(id)) touchInfo_[static_cast<size_t>(id)].reset();
}

bool RoomPointingDevice::getVector(int id, Vector2& vector) {
    TouchInfo* first = nullptr;
    TouchInfo* second = nullptr;
    for (auto& slot : touchInfo_) {
        if (!slot) continue;
        if (!first) {
            first = &*slot;
        } else {
            second = &*slot;
            break;
        }
    }
    // The pair is the two lowest occupied slots: with 0, 1 and 2 taken, id 2 gets false here.
    if (!second || (first->touchId != id && second->touchId != id)) {
        vector = {0, 0};
        return false;
    }
    vector = second->posNow - first->posNow;
    first->isGesture = true;
    second->isGesture = true;
    return true;
}

bool RoomPointingDevice::checkGesture(bool isRelease, int id) {
    Vector2 v;
    if (!getVector(id, v)) return false;
    // From g (100, 0) to v (0, 200) the listener gets cross 20000, dot 0 and zoom 2.0; v is then
    // the base of the next step.
    const Vector2 g = gestureVector_;
    if (listener_) {
        listener_->onRotate(isRelease, g.x * v.y - g.y * v.x, g.x * v.x + g.y * v.y);
        const float lg = std::sqrt(g.x * g.x + g.y * g.y);
        const float lv = std::sqrt(v.x * v.x + v.y * v.y);
        // Fingers that went down on one point have no length to compare
        // with yet: that step keeps the zoom.
        listener_->onZoom(isRelease, lg > 0 ? lv / lg : 1.0f);
    }
    gestureVector_ = v;
    return true;
}

void RoomTouchEvent::UpdateStatus() {
    const Input& input = Input::instance();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began: pointTap(t.fingerId, t.position.x, t.position.y); break;
            case TouchPhase::Moved: pointDrag(t.fingerId, t.position.x, t.position.y); break;
            case TouchPhase::Ended: pointRelease(t.fingerId, t.position.x, t.position.y); break;
            case TouchPhase::Cancelled: pointCancel(t.fingerId); break;
            case TouchPhase::Stationary: break;
        }
    }
}

void RoomMouseEvent::Init() {
    pressPre_ = {};
    pressNow_ = {};
    pressDown_ = {};
    pressUp_ = {};
}

void RoomMouseEvent::UpdateStatus() {
    const Input& input = Input::instance();
    const Vector2 pos = input.mousePosition();
    for (size_t b = 0; b < 2; ++b) {
        // The last poll's state is saved before the new one is read, since a press or release is
        // the difference between the two.
        pressPre_[b] = pressNow_[b];
        pressNow_[b] = input.GetMouseButton(static_cast<int>(b));
        pressDown_[b] = pressNow_[b] && !pressPre_[b];
        pressUp_[b] = !pressNow_[b] && pressPre_[b];
    }
    if (pressDown_[0]) {
        pointTap(0, pos.x, pos.y);
    } else if (pressUp_[0]) {
        pointRelease(0, pos.x, pos.y);
    } else if (pressNow_[0] && (pos.x != lastPosition_.x || pos.y != lastPosition_.y)) {
        pointDrag(0, pos.x, pos.y);
    }
    lastPosition_ = pos;
}
