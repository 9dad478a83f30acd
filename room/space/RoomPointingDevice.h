#pragma once
// The finger tracker the room page polls once per frame: taps, drags and
// releases per finger, and the two-finger gesture (pinch and turn) of the
// first two fingers down. A third finger never joins the gesture; fingers
// that took part in one report no drag and no release of their own.

#include <array>
#include <memory>
#include <optional>

#include "engine/core/Math.h"

class IRoomPointingDeviceListener {
public:
    virtual ~IRoomPointingDeviceListener() = default;
    virtual void onTap(int id, float x, float y) = 0;
    virtual void onDrag(int id, float x, float y, Vector2 fromTap) = 0;
    virtual void onDragFrame(int id, float x, float y, Vector2 thisFrame) = 0;
    virtual void onRelease(int id, float x, float y, Vector2 fromTap) = 0;
    // |v| / |g|: the distance between the two fingers against the last step.
    virtual void onZoom(bool isRelease, float rate) = 0;
    // The raw cross and dot products of the last and the new finger vector
    // (not divided by their lengths).
    virtual void onRotate(bool isRelease, float sinT, float cosT) = 0;
};

class RoomPointingDevice {
public:
    static constexpr int MAX_TOUCH = 5;
    struct TouchInfo {
        int touchId = 0;
        Vector2 posTap;
        Vector2 posNow;
        Vector2 posPre;
        bool isGesture = false;
    };

    virtual ~RoomPointingDevice() = default;
    // Always the touch tracker: the room is a touch screen.
    static std::unique_ptr<RoomPointingDevice> CreateInstance();
    void SetListener(IRoomPointingDeviceListener* listener) { listener_ = listener; }
    virtual void Init() {}
    virtual void UpdateStatus() = 0;

    void pointTap(int id, float x, float y);
    void pointDrag(int id, float x, float y);
    void pointRelease(int id, float x, float y);
    // A touch the system took away: it ends without a report, so its slot
    // is free for the next finger with that id.
    void pointCancel(int id);

    const std::optional<TouchInfo>& touchInfo(int id) const { return touchInfo_.at(static_cast<size_t>(id)); }
    Vector2 gestureVector() const { return gestureVector_; }

private:
    bool getVector(int id, Vector2& vector);
    bool checkGesture(bool isRelease, int id);
    static bool isValidId(int id) { return id >= 0 && id < MAX_TOUCH; }

    IRoomPointingDeviceListener* listener_ = nullptr;
    std::array<std::optional<TouchInfo>, MAX_TOUCH> touchInfo_;
    Vector2 gestureVector_;
};

// Reads the engine's touches: began, moved and ended phases become tap,
// drag and release; a cancelled touch frees its slot.
class RoomTouchEvent : public RoomPointingDevice {
public:
    void UpdateStatus() override;
};

// The mouse as finger 0 (button 0). Nothing in the room creates it; it
// serves desktop tools.
class RoomMouseEvent : public RoomPointingDevice {
public:
    void Init() override;
    void UpdateStatus() override;

private:
    std::array<bool, 2> pressPre_{}, pressNow_{}, pressDown_{}, pressUp_{};
    Vector2 lastPosition_;
};
