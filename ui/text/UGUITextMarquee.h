#pragma once
// Scrolls a caption that does not fit its rectangle: after a pause of
// WAITTIME it moves left at MARQUEE_SPEED until the whole text has passed,
// then jumps back and pauses again. The label sits under a rectangular mask
// (CreateMask makes one) so that only its rectangle shows.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class Mask;
class RectLayout;
class Text;

class UGUITextMarquee : public Component {
public:
    static constexpr float MARQUEE_SPEED = 80;  // layout units per second
    static constexpr float WAITTIME = 1.0f;     // seconds
    static constexpr float MARGIN = 0;

    Handle<Text> text;
    Handle<Mask> mask;
    Handle<RectLayout> rectTransform;
    Vector2 initPosition;
    float elapsedTime = 0;

    // Puts the label under a new object "Mask" (a mask that does not draw
    // its own image) at the label's place and size; nothing when a mask
    // exists.
    void CreateMask();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(UGUITextMarquee)

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};
