/*
 * Drives a graphic's dissolve property and alpha from one clamped factor, finding the graphic and
 * copying its material on first use.
 */
#include "ui/effect/UiDissolve.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

Graphic* UiDissolve::Target() {
    if (target == nullptr && object() != nullptr) target = object()->GetComponent<Graphic>();
    return target;
}

void UiDissolve::SetEffectFactor(float factor) {
    effectFactor_ = std::clamp(factor, 0.0f, 1.0f);
    Graphic* g = Target();
    if (g == nullptr) return;
    // Taken once, before any dimming, so calls do not compound: alpha 0.8 at factor 0.25 gives 0.6
    // however often it is set.
    if (baseAlpha_ < 0) baseAlpha_ = g->color().a;
    // The copy keeps other graphics that share the material untouched.
    if (!material_) {
        material_ = g->material() ? g->material().Get()->Clone() : Material::Create();
        g->SetMaterial(material_);
    }
    material_.Get()->SetFloat(FACTOR_PROPERTY, effectFactor_);
    Color c = g->color();
    c.a = baseAlpha_ * (1 - effectFactor_);
    g->SetColor(c);
}
