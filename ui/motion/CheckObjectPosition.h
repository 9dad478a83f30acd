#pragma once
// An object riding on a moving source jumps to a destination once the
// source has passed a line (its local y at or above the line's), and comes
// back to the source when it falls below. While over the line the object is
// re-parented and re-activated every frame, so its disable and enable
// handlers run each frame.

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "frame/core/ContentsBehaviour.h"

class Transform;

class CheckObjectPosition : public ContentsBehaviour {
public:
    Handle<Transform> trDestination;
    Handle<Transform> trMovingSource;
    Handle<Transform> trOverLine;
    Vector3 vecOverObject{0, 0, 0};
    Vector3 vecNotOverObject{0, 0, 0};

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CheckObjectPosition)

protected:
    void OnUpdate() override;
};
