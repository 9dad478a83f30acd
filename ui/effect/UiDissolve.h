#pragma once
// Dissolves a UI graphic by a factor: 0 shows it whole, 1 has it gone. The
// factor goes to the graphic's own material copy as "_DissolveFactor" for a
// dissolve effect to read, and the graphic's alpha follows it so the
// default drawing fades it the same way.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class Graphic;

class UiDissolve : public Component {
public:
    static constexpr const char* FACTOR_PROPERTY = "_DissolveFactor";

    Graphic* target = nullptr;  // the object's own graphic when unset

    float effectFactor() const { return effectFactor_; }
    void SetEffectFactor(float factor);

private:
    Graphic* Target();
    float effectFactor_ = 0;
    float baseAlpha_ = -1;  // the graphic's alpha before the first dissolve
    AssetRef<Material> material_;
};
