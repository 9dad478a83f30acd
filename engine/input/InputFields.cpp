// Field tables of the colliders, the ray casters and the event system
// (settings only; pointer state and filters set by code are not fields).
#include "engine/core/FieldTable.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Physics.h"

// Each table is built on the first call and kept in a static, so the returned reference outlives
// the call and later calls reuse it; the other Fields methods below work the same way. The two
// derived 2D colliders take these entries over through AddBase, so a field added here reaches
// both.
const FieldTable& Collider2D::Fields() {
    static const auto table = FieldTableOf<Collider2D>("Collider2D")
                                  .Add("offset", &Collider2D::offset)
                                  .Add("isTrigger", &Collider2D::isTrigger);
    return table;
}

// Only size is its own entry; offset and isTrigger come from the base table.
const FieldTable& BoxCollider2D::Fields() {
    static const auto table =
        FieldTableOf<BoxCollider2D>("BoxCollider2D").AddBase<Collider2D>().Add("size", &BoxCollider2D::size);
    return table;
}

// paths_ is private; its address can be taken here because Fields is a member of the class.
const FieldTable& PolygonCollider2D::Fields() {
    static const auto table = FieldTableOf<PolygonCollider2D>("PolygonCollider2D")
                                  .AddBase<Collider2D>()
                                  .Add("paths", &PolygonCollider2D::paths_);
    return table;
}

const FieldTable& Physics2DRaycaster::Fields() {
    static const auto table = FieldTableOf<Physics2DRaycaster>("Physics2DRaycaster")
                                  .Add("eventMask", &Physics2DRaycaster::eventMask)
                                  .Add("maxRayIntersections", &Physics2DRaycaster::maxRayIntersections);
    return table;
}

// BoxCollider derives from Component, not from Collider2D, so it lists its own isTrigger instead
// of taking it from a base table.
const FieldTable& BoxCollider::Fields() {
    static const auto table = FieldTableOf<BoxCollider>("BoxCollider")
                                  .Add("center", &BoxCollider::center)
                                  .Add("size", &BoxCollider::size)
                                  .Add("isTrigger", &BoxCollider::isTrigger);
    return table;
}

// There is no limit on the number of hits as in the 2D caster, so the mask is the only entry.
const FieldTable& PhysicsRaycaster::Fields() {
    static const auto table =
        FieldTableOf<PhysicsRaycaster>("PhysicsRaycaster").Add("eventMask", &PhysicsRaycaster::eventMask);
    return table;
}

const FieldTable& GraphicRaycaster::Fields() {
    static const auto table = FieldTableOf<GraphicRaycaster>("GraphicRaycaster")
                                  .Add("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
    return table;
}

const FieldTable& EventSystem::Fields() {
    static const auto table = FieldTableOf<EventSystem>("EventSystem")
                                  .Add("pixelDragThreshold", &EventSystem::pixelDragThreshold)
                                  .Add("clickInterval", &EventSystem::clickInterval)
                                  .Add("sendNavigationEvents", &EventSystem::sendNavigationEvents);
    return table;
}
