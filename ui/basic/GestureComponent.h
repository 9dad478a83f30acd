#pragma once
// Drag and tap on a 3D object. The gesture kit's global events
// (GestureEvents, raised from raw touches by the detectors of
// GestureDetectors.h) carry short taps and drags by finger index; the
// component tracks one drag at a time, on its own object, and reports it in
// sizes of its source box.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEvent.h"
#include "ui/basic/GestureCusom.h"
#include "ui/basic/GestureDetectors.h"

class Camera;
class Transform;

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

    // "source" and "eventCamera"; the drag in progress is not a field.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(GestureComponent)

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
