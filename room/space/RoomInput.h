#pragma once
// The room's touch handling. A ray caster on the room camera finds the 2D
// colliders under a pointer in draw order; the input module on the touched
// object gets the pointer events. The base pans the view and, a frame after
// the pointer lifts, brings back the hidden interface unless the touch
// panned. The furniture module selects on a tap, picks the piece up on a
// long press in the owner's room, and moves a picked-up piece by dragging
// (any other drag pans). The background module moves the piece being placed
// to a tapped point and deselects on a release without a drag.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Physics.h"
#include "engine/routine/Routine.h"

class RoomContext;
class RoomFurnitureBase;

class RoomInputModuleBase : public Component, public IPointerUpHandler {
public:
    virtual void Prepare(RoomContext* context) { context_ = context; }
    void OnPointerUp(PointerEventData& e) override;
    void PointerUp();
    virtual void OnInputClean();
    virtual void RoomDragBegin();
    virtual void RoomDragEnd();
    void RoomDrag(Vector2 dragVelocity);

    // Screen pixels to content units (the content height over the screen's).
    static Vector2 ToScreenPos(Vector2 v);
    // A screen position relative to the screen's centre.
    static Vector2 ToPivotCenter(Vector2 v);
    // A screen position in room space.
    Vector2 ScreenToRoom(Vector2 screen) const;

    bool isDragStarted() const { return isDragStarted_; }
    RoomContext* context() const { return context_; }

protected:
    void OnPauseChanged(bool paused) override;
    Routine CleanUp();

    RoomContext* context_ = nullptr;
    bool isDragStarted_ = false;
};

class RoomFurnitureInputModule : public RoomInputModuleBase,
                                 public IPointerDownHandler,
                                 public IPointerClickHandler,
                                 public IDragHandler {
public:
    enum class INPUT_STATE { NONE = 0, CLICK = 1, DOWN = 2, PRESS_LONG = 3, DRAG = 4 };

    void Prepare(RoomContext* context, RoomFurnitureBase* furniture);
    void SetCallbackTarget(RoomFurnitureBase* furniture) { furniture_ = furniture; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void RoomDragBegin() override;

    INPUT_STATE inputState() const { return inputState_; }
    RoomFurnitureBase* furniture() const { return furniture_; }
    // Where the touches go now: the piece's own listener (a piece riding on
    // a carrier being moved sends them to the carrier).
    RoomFurnitureBase* target() const;

private:
    bool isIgnored(const PointerEventData& e) const;
    Routine LongPress();

    INPUT_STATE inputState_ = INPUT_STATE::NONE;
    RoomFurnitureBase* furniture_ = nullptr;
    float timer_ = 0;
    RoutineId longPress_;
};

// Forwards pointer events to its listeners (nothing in the room listens).
class RoomGraphicsInputModule : public RoomInputModuleBase,
                                public IPointerClickHandler,
                                public IPointerEnterHandler,
                                public IDragHandler,
                                public IBeginDragHandler {
public:
    using Listener = std::function<void(PointerEventData&)>;
    std::vector<Listener> onClick, onEnter, onDrag, onBeginDrag;
    void ResetListener() {
        onClick.clear();
        onEnter.clear();
        onDrag.clear();
        onBeginDrag.clear();
    }
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
};

class RoomBackgroundInputModule : public RoomInputModuleBase, public IPointerClickHandler, public IDragHandler {
public:
    void OnInputClean() override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool isDragging() const { return isDragging_; }

private:
    bool isDragging_ = false;
};

// The room camera's caster: 2D colliders under the pointer, each reported
// with the sorting layer and order of its object's sprite renderer (0 and 0
// without one), so overlapping furniture is hit in draw order.
class RoomPhysics2DRaycaster : public Physics2DRaycaster {
public:
    int maxDetectCount = 16;
    bool isSingleTapMode = true;
    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) override;
};
