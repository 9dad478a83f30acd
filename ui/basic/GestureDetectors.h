#pragma once
// The gesture-recognition kit: detectors that read the raw touches of each
// frame (engine Input) and raise the kit's global events. They sit on the
// application's root object beside GestureCusom, which scales their
// thresholds to the screen.
//
//   BasicGestureDetector      TouchStart / TouchEnd by finger id
//   DragGestureDetector       DragStart / Dragging / DragEnd once a finger has
//                             moved minDragDistance pixels from where it went
//                             down; DragStart's movement is the whole way from
//                             there, so position - deltaMove is the touch point
//   TapGestureDetector        Tap for every finger group that went down and
//                             up again quickly without moving; ShortTap for the
//                             one-finger ones
//   SwipeGestureDetector      Swipe for a finger that lifts after a straight
//                             enough stroke of at least minDistance
//   TwoFingerGestureDetector  TwoFingerStart / TwoFinger / TwoFingerEnd while
//                             exactly two fingers are down
//
// Every detector turns the queued raw input into this frame's state itself
// (Input::BeginFrame is idempotent within a frame), so the kit works with or
// without an event system in the scene. Positions are screen pixels, y up.
// A cancelled touch ends drags and two-finger gestures but is never a tap or
// a swipe.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIEvent.h"

struct GestureTouchInfo {
    int32_t fingerId = 0;
    Vector2 position;
};

struct GestureDragInfo {
    int32_t fingerIndex = 0;
    Vector2 position;   // current screen point
    Vector2 deltaMove;  // the last movement
};

struct GestureTapInfo {
    Vector2 position;         // the centre of the group's fingers
    int32_t fingerCount = 1;  // fingers that tapped together
    int32_t tapCount = 1;     // 2 for the second tap of a double tap, ...
};

struct GestureSwipeInfo {
    int32_t fingerId = 0;
    Vector2 startPosition;
    Vector2 endPosition;
    Vector2 direction;  // unit vector from start to end
    float distance = 0;
};

struct GestureTwoFingerInfo {
    Vector2 center;
    float distance = 0;   // between the two fingers
    Vector2 deltaCenter;  // since the last event
    float deltaDistance = 0;
};

namespace GestureEvents {
UIEvent<const GestureTouchInfo&>& TouchStart();
UIEvent<const GestureTouchInfo&>& TouchEnd();
UIEvent<Vector2>& ShortTap();
UIEvent<const GestureTapInfo&>& Tap();
UIEvent<const GestureDragInfo&>& DragStart();
UIEvent<const GestureDragInfo&>& Dragging();
UIEvent<const GestureDragInfo&>& DragEnd();
UIEvent<const GestureSwipeInfo&>& Swipe();
UIEvent<const GestureTwoFingerInfo&>& TwoFingerStart();
UIEvent<const GestureTwoFingerInfo&>& TwoFinger();
UIEvent<const GestureTwoFingerInfo&>& TwoFingerEnd();
}  // namespace GestureEvents

// Touches by finger id, as this frame's input has them.
namespace GestureTouches {
// False when no touch has that id this frame.
bool Find(int32_t fingerId, Vector2& position);
}  // namespace GestureTouches

// The base: brings the input up to this frame before a detector reads it.
class GestureDetector : public Component {
protected:
    void OnUpdate() override;
    virtual void Detect() = 0;
};

class BasicGestureDetector : public GestureDetector {
public:
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(BasicGestureDetector)

protected:
    void Detect() override;
};

class DragGestureDetector : public GestureDetector {
public:
    int32_t minDragDistance = 15;  // pixels

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DragGestureDetector)

protected:
    void Detect() override;
    void OnDisabled() override;

private:
    struct Finger {
        Vector2 start;
        Vector2 last;
        bool dragging = false;
    };
    std::map<int32_t, Finger> fingers_;
};

class TapGestureDetector : public GestureDetector {
public:
    float multiTapPosSpacing = 20;   // pixels between taps of one multi-tap
    float maxFingerGroupDist = 200;  // pixels between fingers of one group
    float maxMoveDistance = 15;      // pixels a tapping finger may move
    float maxTapDuration = 0.5f;     // seconds from first down to last up
    float multiTapInterval = 0.3f;   // seconds between taps of one multi-tap
    float groupJoinTime = 0.25f;     // seconds after a group's first finger

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(TapGestureDetector)

protected:
    void Detect() override;
    void OnDisabled() override;

private:
    struct Member {
        int32_t fingerId = 0;
        Vector2 down;  // where it went down
        bool up = false;
    };
    struct Group {
        std::vector<Member> members;
        float startTime = 0;
        bool valid = true;
    };
    struct LastTap {
        Vector2 position;
        float time = 0;
        int32_t fingerCount = 0;
        int32_t tapCount = 0;
        bool any = false;
    };
    void Finish(Group& g, float now);
    std::vector<Group> groups_;
    LastTap last_;
};

class SwipeGestureDetector : public GestureDetector {
public:
    float minDistance = 15;         // pixels from start to end
    float maxDirectionChange = 35;  // pixels the path may stray from the line

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SwipeGestureDetector)

protected:
    void Detect() override;
    void OnDisabled() override;

private:
    std::map<int32_t, std::vector<Vector2>> paths_;
};

class TwoFingerGestureDetector : public GestureDetector {
public:
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(TwoFingerGestureDetector)

protected:
    void Detect() override;
    void OnDisabled() override;

private:
    bool active_ = false;
    int32_t a_ = 0, b_ = 0;
    GestureTwoFingerInfo last_;
};
