#pragma once
// Keeps a label readable on the plate it is drawn on. Texts written for a
// dark plate mark names in white; on a light plate those glyphs vanish. This
// effect redraws every glyph whose colour stands out from the plate by less
// than `minContrast` in `ink`, keeping its alpha; glyphs that read well keep
// their colour, so the label's own colour and readable accents (red) are
// drawn as written. The label's text is never changed.

#include "engine/core/FieldTable.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

class ReadableInk : public BaseMeshEffect {
public:
    // Below 3:1 a colour no longer reads as text on the plate; the accent
    // red of the dialogs stands at about 3.6:1 on the light plate.
    static constexpr float kMinContrast = 3.0f;

    // The contrast ratio of two opaque colours by their relative luminance
    // (sRGB): 1 for equal colours, 21 for black on white.
    static float ContrastRatio(Color a, Color b);

    Color plate() const { return plate_; }
    Color ink() const { return ink_; }
    float minContrast() const { return minContrast_; }
    void Set(Color plate, Color ink, float minContrast = kMinContrast);

    void ModifyMesh(VertexHelper& vh) override;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ReadableInk)

private:
    Color plate_ = Color::white();
    Color ink_ = Color::black();
    float minContrast_ = kMinContrast;
};
