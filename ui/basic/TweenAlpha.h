#pragma once
// A canvas group that pulses for ever: 0 -> fadeIn -> fadeOut, then back
// the same way (yo-yo).

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "ui/performer/PerformerBase.h"

class CanvasGroup;

namespace Performances {

class TweenAlpha : public PerformerBase {
public:
    Handle<CanvasGroup> group;
    DoFade fadeIn{1, 0.6f, 0, ::Ease::Linear};
    DoFade fadeOut{0.5f, 0.6f, 0, ::Ease::Linear};

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(TweenAlpha)

protected:
    void OnFirstFrame() override;
};

}  // namespace Performances
