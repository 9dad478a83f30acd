#pragma once
// The scroll view of the data-view lists and of most scrolling screens. It
// can stop the rubber-band overshoot while the content fits: with an
// auto-hiding bar, the bar's visibility tells whether the content overhangs.

#include "engine/ui/Controls.h"

class ScrollRectComponent : public ScrollRect {
public:
    bool isDisableDragIfFits = false;

    // Whether the fit check applies: a restricted view whose scrolling axis
    // has an auto-hiding bar.
    bool isEnable() const;

    void LateUpdateStep(float unscaledDelta) override;

    // The scroll view's fields plus "isDisableDragIfFits".
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ScrollRectComponent)
};
