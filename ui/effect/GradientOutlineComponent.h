#pragma once
// An outline whose four shifted copies are coloured by a gradient over the
// mesh's box (bottom to top, or left to right) instead of the effect colour;
// the graphic itself stays on top in its own colour. The mesh step is the
// engine's gradient outline; this type is the name the view templates use.

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

class GradientOutlineComponent : public GradientOutline {
public:
    using DIRECTION = GradientOutline::DIRECTION;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(GradientOutlineComponent)
};
