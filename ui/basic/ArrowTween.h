#pragma once
// A pair of arrows that bounce apart and back for ever along one axis while
// they shrink and grow.

#include <vector>

#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"

class RectLayout;

class ArrowTween : public ContentsBehaviour {
public:
    std::vector<Handle<RectLayout>> arrowRect;  // the two arrows
    bool isUpDown = false;                      // false: they point left and right
    float distance = 15;
    float size = 0.75f;
    float duration = 1;

    // Starts the four endless tweens; nothing unless both arrows exist.
    void InitPath();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ArrowTween)

protected:
    void OnFirstFrame() override;
};
