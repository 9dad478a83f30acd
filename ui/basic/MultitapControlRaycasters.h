#pragma once
// Ray casters that let only the first finger reach the UI: in single-tap
// mode a pointer with id 1 or more (any finger after the first) finds
// nothing; the mouse (-1) and the first finger (0) are cast as usual.

#include "engine/input/EventSystem.h"
#include "engine/input/Physics.h"

class MultitapControlGraphicRaycaster : public GraphicRaycaster {
public:
    bool isSingleTapMode = true;
    bool AcceptsPointer(const PointerEventData& e) const override {
        return !(isSingleTapMode && e.pointerId >= 1) && GraphicRaycaster::AcceptsPointer(e);
    }

    // The caster's fields plus "isSingleTapMode".
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(MultitapControlGraphicRaycaster)
};

class MultitapControlPhysics2DRaycaster : public Physics2DRaycaster {
public:
    bool isSingleTapMode = true;
    bool AcceptsPointer(const PointerEventData& e) const override {
        return !(isSingleTapMode && e.pointerId >= 1) && Physics2DRaycaster::AcceptsPointer(e);
    }

    // The caster's fields plus "isSingleTapMode".
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(MultitapControlPhysics2DRaycaster)
};
