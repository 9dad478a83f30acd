#pragma once
// A text outline drawn as copies of the glyph quads placed evenly around
// circles: one ring per step of thickness, each ring one effect distance
// (its x) further out than the last. The copies are tinted with the effect
// colour (carrying the graphic's alpha when `useGraphicAlpha`) and drawn
// under the original, outer rings first.
//
// The colour is the Shadow base's `effectColor()` / `SetEffectColor()`;
// setting it, or any value here through its setter, rebuilds the mesh.

#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

class CircleOutline : public Shadow {
public:
    // Bounds that keep a mistyped template value from multiplying a label
    // into millions of vertices.
    static constexpr int32_t kMaxThickness = 8;
    static constexpr int32_t kMaxStepsPerRing = 32;

    // Rings of copies (the outline's thickness in steps); 0 draws none.
    int32_t thickness() const;
    void SetThickness(int32_t t);
    // Copies on each ring, the first at angle 0 (to the right), the rest
    // counter-clockwise at equal angles.
    int32_t stepsPerRing() const;
    void SetStepsPerRing(int32_t s);

    // Number of copies the effect adds in front of the original.
    int32_t copyCount() const;

    void ModifyMesh(VertexHelper& vh) override;

    // The shadow's fields plus "thickness" and "stepsPerRing"; values read
    // from template data are bounded when the mesh is built.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CircleOutline)

private:
    int32_t thickness_ = 1;
    int32_t stepsPerRing_ = 8;
};
