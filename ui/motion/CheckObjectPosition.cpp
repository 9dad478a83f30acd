/*
 * Each frame compares the heights of a moving source and a line, and hangs this object under the
 * destination or under the source accordingly. No state is kept between frames, so the choice
 * follows the current heights alone.
 */
#include "ui/motion/CheckObjectPosition.h"

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

const FieldTable& CheckObjectPosition::Fields() {
    using C = CheckObjectPosition;
    static const FieldTable table = FieldTableOf<C>("CheckObjectPosition")
                                        .Add("trDestination", &C::trDestination)
                                        .Add("trMovingSource", &C::trMovingSource)
                                        .Add("trOverLine", &C::trOverLine)
                                        .Add("vecOverObject", &C::vecOverObject)
                                        .Add("vecNotOverObject", &C::vecNotOverObject);
    return table;
}

void CheckObjectPosition::OnUpdate() {
    Transform* source = trMovingSource.Get();
    Transform* line = trOverLine.Get();
    Transform* self = transform();
    if (!source || !line || !self) return;
    SceneObject* o = object();
    if (source->localPosition().y >= line->localPosition().y) {
        Transform* destination = trDestination.Get();
        // Without a destination the object keeps its present parent and position.
        if (!destination) return;
        self->SetParent(destination);
        // Set after the re-parenting, because the offset is meant in the new parent's space.
        self->SetLocalPosition(vecOverObject);
        o->SetActive(false);
        o->SetActive(true);
    } else {
        self->SetParent(source);
        self->SetLocalPosition(vecNotOverObject);
        // Only switches on, so an object already active is not restarted on this side.
        o->SetActive(true);
    }
}
