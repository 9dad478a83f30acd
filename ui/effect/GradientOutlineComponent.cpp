#include "ui/effect/GradientOutlineComponent.h"

#include "engine/core/FieldTable.h"

const FieldTable& GradientOutlineComponent::Fields() {
    // Everything is the engine outline's: effect colour and distance, the
    // direction and the four gradient colours.
    static const FieldTable table =
        FieldTableOf<GradientOutlineComponent>("GradientOutlineComponent").AddBase<GradientOutline>();
    return table;
}
