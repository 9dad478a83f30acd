#pragma once
// Cloning copies a component's field table, which cannot carry colours and
// distances; the effect types of this folder add themselves to a copied
// object through these, so that a clone keeps its look.

#include "engine/ui/Graphic.h"

namespace EffectClone {

inline void CopyShadow(const Shadow& from, Shadow& to) {
    to.SetEffectColor(from.effectColor());
    to.SetEffectDistance(from.effectDistance());
    to.SetUseGraphicAlpha(from.useGraphicAlpha());
}

inline void CopyGraphic(const Graphic& from, Graphic& to) {
    to.SetColor(from.color());
    to.SetTintColor(from.tintColor());
    to.SetMaterial(from.material());  // shared, as the original shares it with its template
    to.SetRaycastTarget(from.raycastTarget());
}

}  // namespace EffectClone

// In place of ENGINE_COMPONENT_FIELDS for a type whose AddSameType copies
// more than its table.
#define EFFECT_COMPONENT_FIELDS(Type)                                          \
public:                                                                        \
    const FieldTable* fieldTable() const override { return &Type::Fields(); } \
    void* fieldBase() override { return static_cast<Type*>(this); }            \
    Component* AddSameType(SceneObject* to) const override;                    \
                                                                               \
private:
