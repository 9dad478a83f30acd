#pragma once
// Drag and tap on a 3D object. The gesture kit's global events
// (GestureEvents) carry short taps and drags by finger index; the component
// tracks one drag at a time, on its own object, and reports it in sizes of
// its source box.
//
// The recogniser that raises GestureEvents from raw touches is not part of
// this toolkit; until one is wired, only callers that raise the events
// themselves (tests, tools) drive these components.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEvent.h"
#include "ui/basic/GestureCusom.h"

class Camera;
class Transform;

struct GestureDragInfo {
    int32_t fingerIndex = 0;
    Vector2 position;      // current screen point
    Vector2 deltaMove;     // the last movement
};

namespace GestureEvents {
UIEvent<Vector2>& ShortTap();
UIEvent<const GestureDragInfo&>& DragStart();
UIEvent<const GestureDragInfo&>& Dragging();
UIEvent<const GestureDragInfo&>& DragEnd();
}  // namespace GestureEvents

class GestureComponent : public Component {
public:
    using MODE = GestureMode::MODE;

    Handle<Transform> source;
    Handle<Camera> eventCamera;
    int32_t currentDragIndex = -1;
    MODE dragStartMode = MODE::NONE;
    Vector2 dragStartPoint;

    static MODE GetMode(Vector2 delta) { return GestureMode::GetMode(delta); }
    bool IsHit(Vector2 screenPoint);
    Vector2 DraggingDirection(const GestureDragInfo& drag);

    virtual void OnDraggingStart(const GestureDragInfo& drag);
    virtual void OnDraggingEnd(const GestureDragInfo& drag);
    virtual void EventDraggingStart(const GestureDragInfo&, Vector2) {}
    virtual void EventDragging(const GestureDragInfo&, Vector2) {}
    virtual void EventDraggingEnd(const GestureDragInfo&, Vector2) {}
    virtual void EventTap(Vector2) {}

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    Camera* GetCamera();

private:
    void OnTap(Vector2 p);
    void OnDrag(const GestureDragInfo& drag);
    UIEvent<Vector2>::Id tapId_ = 0;
    UIEvent<const GestureDragInfo&>::Id startId_ = 0, dragId_ = 0, endId_ = 0;
};
