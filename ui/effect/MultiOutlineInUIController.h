#pragma once
// Recolours or fades every outline of a text together. Each outline keeps
// the colour it had when the list was built; the fade factor scales those
// default alphas, and a change of the factor writes the default colours
// back (so it also undoes an earlier SetColorRGB).

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

class MultiOutlineInUIController : public Component {
public:
    struct OutlineStruct {
        Handle<Outline> outline;
        Color defaultColor;
        // "outline" (remapped into a clone) and "defaultColor". Read from
        // data without a default colour (or with a fully clear one), an
        // entry takes its outline's present colour, as SetOuntlineComponent
        // does.
        static const FieldTable& Fields();
    };

    std::vector<OutlineStruct> outlineList;
    // Factor on every outline's default alpha (animated by the templates).
    float AlphaColorAmount = 1;
    // The factor last applied; starts apart from any factor so that the
    // first frame applies it.
    float prevalphaColorAmount = -1;

    // Every outline's colour = (r, g, b, its default alpha x AlphaColorAmount).
    void SetColorRGB(float r, float g, float b);
    // Rebuilds the list from the outlines on this object, in component
    // order, each with its present colour as default.
    void SetOuntlineComponent();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(MultiOutlineInUIController)

protected:
    // After the animators, so a factor animated this frame shows this frame.
    void OnLateUpdate() override;
};
