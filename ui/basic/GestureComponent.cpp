/*
 * Filters global gesture events down to those that concern one object. While enabled it listens to
 * four events; a drag is accepted if its start hits the object, and its finger index then selects
 * the later move and end events. Subclasses receive the result through the Event hooks.
 */
#include "ui/basic/GestureComponent.h"

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

void GestureComponent::OnEnabled() {
    Component::OnEnabled();
    // A drag cut off by disabling gets no end event here, and its leftover index would make
    // OnDraggingStart refuse every new drag.
    currentDragIndex = -1;
    dragStartMode = MODE::NONE;
    tapId_ = GestureEvents::ShortTap().AddListener([this](Vector2 p) { OnTap(p); });
    startId_ = GestureEvents::DragStart().AddListener([this](const GestureDragInfo& d) { OnDraggingStart(d); });
    dragId_ = GestureEvents::Dragging().AddListener([this](const GestureDragInfo& d) { OnDrag(d); });
    endId_ = GestureEvents::DragEnd().AddListener([this](const GestureDragInfo& d) { OnDraggingEnd(d); });
}

void GestureComponent::OnDisabled() {
    // The listeners capture this, so they must be gone before the component is; the stored ids are
    // the means to remove them.
    GestureEvents::ShortTap().RemoveListener(tapId_);
    GestureEvents::DragStart().RemoveListener(startId_);
    GestureEvents::Dragging().RemoveListener(dragId_);
    GestureEvents::DragEnd().RemoveListener(endId_);
    Component::OnDisabled();
}

Camera* GestureComponent::GetCamera() {
    // Searches from the object itself upwards and keeps the nearest camera. An emptied handle
    // starts a new search, and without a camera IsHit is false.
    if (!eventCamera) {
        for (SceneObject* o = object(); o; o = o->parent())
            if (Camera* c = o->GetComponent<Camera>()) {
                eventCamera = c;
                break;
            }
    }
    return eventCamera.Get();
}

bool GestureComponent::IsHit(Vector2 p) { return GestureCusom::IsHit(GetCamera(), transform(), p); }

// Measures the whole way from dragStartPoint, not the last move, so OnDraggingStart must have set
// that point. A world distance of 3 at scale 2 with a box size of 1.5 gives 1, one box width. The
// scale is this object's, the box is the source's; without a box the size counts as 1.
Vector2 GestureComponent::DraggingDirection(const GestureDragInfo& drag) {
    Camera* cam = GetCamera();
    if (!cam) return {};
    const int w = UIScreen::width(), h = UIScreen::height();
    const Vector3 a = cam->ScreenToWorldPoint({dragStartPoint.x, dragStartPoint.y, 0}, w, h);
    const Vector3 b = cam->ScreenToWorldPoint({drag.position.x, drag.position.y, 0}, w, h);
    Vector2 d{b.x - a.x, b.y - a.y};
    const Vector3 scale = transform()->lossyScale();
    Vector3 size{1, 1, 1};
    if (Transform* s = source.Get())
        if (BoxCollider* box = s->object()->GetComponent<BoxCollider>()) size = box->size;
    // A zero scale or size leaves that axis unmeasured rather than dividing by zero.
    d.x = (scale.x != 0 && size.x != 0) ? d.x / scale.x / size.x : 0;
    d.y = (scale.y != 0 && size.y != 0) ? d.y / scale.y / size.y : 0;
    return d;
}

void GestureComponent::OnTap(Vector2 p) {
    if (IsHit(p)) EventTap(p);
}

void GestureComponent::OnDraggingStart(const GestureDragInfo& drag) {
    if (currentDragIndex != -1 || !IsHit(drag.position)) return;
    // Steps back over the movement that triggered the drag: position (120, 50) with delta (20, 0)
    // gives (100, 50).
    dragStartPoint = drag.position - drag.deltaMove;
    dragStartMode = GetMode(drag.deltaMove);
    EventDraggingStart(drag, DraggingDirection(drag));
    // Set after the hook, so EventDraggingStart still sees -1.
    currentDragIndex = drag.fingerIndex;
}

void GestureComponent::OnDrag(const GestureDragInfo& drag) {
    if (drag.fingerIndex != currentDragIndex) return;
    EventDragging(drag, DraggingDirection(drag));
}

void GestureComponent::OnDraggingEnd(const GestureDragInfo& drag) {
    if (drag.fingerIndex != currentDragIndex) return;
    EventDraggingEnd(drag, DraggingDirection(drag));
    // Cleared after the hook, so EventDraggingEnd can still read the finger index and
    // dragStartMode.
    currentDragIndex = -1;
    dragStartMode = MODE::NONE;
}

const FieldTable& GestureComponent::Fields() {
    static const FieldTable table = FieldTableOf<GestureComponent>("GestureComponent")
                                        .Add("source", &GestureComponent::source)
                                        .Add("eventCamera", &GestureComponent::eventCamera);
    return table;
}
