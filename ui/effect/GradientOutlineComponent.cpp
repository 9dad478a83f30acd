#include "ui/effect/GradientOutlineComponent.h"

#include "engine/core/FieldTable.h"

const FieldTable& GradientOutlineComponent::Fields() {
    // Colours have no field kind; templates set them through the builder.
    static const FieldTable table =
        FieldTableOf<GradientOutlineComponent>("GradientOutlineComponent").Add("direction", &GradientOutlineComponent::direction);
    return table;
}
