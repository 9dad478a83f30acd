#include "ui/effect/GradientOutlineComponent.h"

#include "engine/core/FieldTable.h"

Component* GradientOutlineComponent::AddSameType(SceneObject* to) const {
    auto* c = to->AddComponent<GradientOutlineComponent>();
    EffectClone::CopyShadow(*this, *c);
    c->colorTop = colorTop;
    c->colorBottom = colorBottom;
    c->colorLeft = colorLeft;
    c->colorRight = colorRight;
    return c;
}

const FieldTable& GradientOutlineComponent::Fields() {
    // Colours have no field kind; templates set them through the builder and
    // clones copy them in AddSameType.
    static const FieldTable table =
        FieldTableOf<GradientOutlineComponent>("GradientOutlineComponent").Add("direction", &GradientOutlineComponent::direction);
    return table;
}
