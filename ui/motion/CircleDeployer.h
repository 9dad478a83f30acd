#pragma once
// Lays its direct children out on a circle of `_radius` around itself when
// its settings are validated in the view-template tools; nothing at run
// time. Children are taken in name order (culture-aware comparison).
// Child i of n stands at the angle (90 - 360 i / n) degrees, converted to
// radians, plus 90 radians: the first at about 206.6 degrees counter-
// clockwise from +x, the others following clockwise in equal steps. The
// layouts authored with it depend on that angle, so it is kept.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Performances {

class CircleDeployer : public Component {
public:
    float _radius = 0;

    // What the tools call when the settings change.
    void OnValidate();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CircleDeployer)
};

}  // namespace Performances
