/*
 * Finds the group a renderer draws under by climbing from its own object through the parents. The
 * group's layer name and order are also registered in a field table, built on first use.
 */
#include "engine/render/SortingGroup.h"

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderers.h"

const FieldTable& SortingGroup::Fields() {
    static const auto table = FieldTableOf<SortingGroup>("SortingGroup")
                                  .Add("sortingLayerName", &SortingGroup::sortingLayerName_)
                                  .Add("sortingOrder", &SortingGroup::sortingOrder_);
    return table;
}

const SortingGroup* SortingGroup::Of(const Renderer& renderer) {
    for (const SceneObject* o = renderer.object(); o != nullptr; o = o->parent()) {
        if (o->isDestroyed()) return nullptr;
        // A disabled group is passed over, so an outer enabled one can still take the renderer.
        if (const auto* g = o->GetComponent<SortingGroup>(); g != nullptr && g->isActiveAndEnabled()) return g;
    }
    return nullptr;
}
