/*
 * Switches the scroll view between elastic and clamped movement in the late update, going by
 * whether the bar of its scrolling axis is active.
 */
#include "ui/list/ScrollRectComponent.h"

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"

namespace {
bool AutoHides(ScrollRect::ScrollbarVisibility v) {
    return v == ScrollRect::ScrollbarVisibility::AutoHide ||
           v == ScrollRect::ScrollbarVisibility::AutoHideAndExpandViewport;
}
}  // namespace

bool ScrollRectComponent::isEnable() const {
    // An unrestricted view is left alone; otherwise LateUpdateStep would overwrite its movement
    // type.
    if (movementType == MovementType::Unrestricted) return false;
    // With both axes on, the vertical bar alone decides, matching the choice of bar in
    // LateUpdateStep.
    if (vertical) return verticalScrollbar() != nullptr && AutoHides(verticalScrollbarVisibility);
    if (horizontal) return horizontalScrollbar() != nullptr && AutoHides(horizontalScrollbarVisibility);
    return false;
}

void ScrollRectComponent::LateUpdateStep(float unscaledDelta) {
    // The base step goes first, so the bar state read below is the one it leaves for this frame.
    ScrollRect::LateUpdateStep(unscaledDelta);
    if (!isDisableDragIfFits || !isEnable()) return;
    Scrollbar* bar = vertical ? verticalScrollbar() : horizontalScrollbar();
    if (bar == nullptr) return;
    // A shown bar means the content does not fit: let it bounce; a hidden
    // bar means it fits: no overshoot at all.
    movementType = bar->object()->activeSelf() ? MovementType::Elastic : MovementType::Clamped;
}

const FieldTable& ScrollRectComponent::Fields() {
    static const FieldTable table = FieldTableOf<ScrollRectComponent>("ScrollRectComponent")
                                        .AddBase<ScrollRect>()
                                        .Add("isDisableDragIfFits", &ScrollRectComponent::isDisableDragIfFits);
    return table;
}
