#pragma once
// Puts a renderer (its own object's when none is named) into a sorting
// layer and order once, when the component is created.

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderers.h"

class RendererSortingOrderComponent : public Component {
public:
    int32_t sortingOrder = 0;
    Handle<Renderer> _renderer;
    std::string layerName;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(RendererSortingOrderComponent)

protected:
    void OnCreated() override;
};
