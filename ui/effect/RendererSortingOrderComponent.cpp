/*
 * Applies the sorting fields to a renderer in OnCreated; changing the fields afterwards has no
 * effect through this code.
 */
#include "ui/effect/RendererSortingOrderComponent.h"

#include "engine/core/FieldTable.h"

void RendererSortingOrderComponent::OnCreated() {
    // A renderer already set wins over the object's own, and the one found is kept in the field.
    // With neither, nothing is sorted.
    if (!_renderer.IsAlive() && object() != nullptr) _renderer = object()->GetComponent<Renderer>();
    Renderer* r = _renderer.Get();
    if (r == nullptr) return;
    r->SetSortingOrder(sortingOrder);
    r->SetSortingLayerName(layerName);
}

const FieldTable& RendererSortingOrderComponent::Fields() {
    using C = RendererSortingOrderComponent;
    static const FieldTable table = FieldTableOf<C>("RendererSortingOrderComponent")
                                        .Add("sortingOrder", &C::sortingOrder)
                                        .Add("_renderer", &C::_renderer)
                                        .Add("layerName", &C::layerName);
    return table;
}
