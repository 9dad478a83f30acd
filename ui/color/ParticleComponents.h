#pragma once
// Small particle helpers carried by the effect templates: the start alpha
// of particle materials, and two value holders (sorting order, scale) that
// the templates keep for the effects.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Performances {

class ParticleStartAlpha : public Component {
public:
    std::vector<Handle<SceneObject>> particleObjects;

    // "_Color" of each object's renderer (its own material instance) keeps
    // its red, green and blue and takes `value` as alpha.
    void SetAlpha(float value);
    void SetAlpha() { SetAlpha(0.5f); }

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ParticleStartAlpha)
};

class ParticleLayer : public Component {
public:
    int32_t orderInLayer = 20;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ParticleLayer)
};

class ParticleScaler : public Component {
public:
    float scalingValue = 0.4f;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ParticleScaler)
};

}  // namespace Performances
