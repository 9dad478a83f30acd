#pragma once
// A sorting group: every renderer below the group's object (the object's own
// included) is drawn as one unit. Among the other draw items the unit sorts
// by the group's sorting layer and order and by the depth of the group's
// origin; inside the unit the renderers keep their own layers, orders and
// depths. A renderer belongs to its nearest enabled group above it.
//
// The quest board uses it so that the three stacked sprites of a mass stay
// together: without it every mask of the board would draw over every mass.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class Renderer;

class SortingGroup : public Component {
public:
    ENGINE_COMPONENT_FIELDS(SortingGroup)

public:
    static const FieldTable& Fields();
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The nearest active and enabled group at or above the renderer's object.
    static const SortingGroup* Of(const Renderer& renderer);

private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
};
