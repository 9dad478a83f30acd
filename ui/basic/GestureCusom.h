#pragma once
// The gesture thresholds in layout units, converted to device pixels by the
// screen's pixels per layout unit, and the conversion of a drag into one of
// four directions. The recognition itself lives in the engine's input; this
// component only holds and scales the thresholds it reads.

#include <cstdint>

#include "engine/core/Math.h"
#include "frame/core/ContentsBehaviour.h"

class Camera;
class Transform;

class GestureCusom : public ContentsBehaviour {
public:
    enum class DIRECTION : int32_t { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4 };

    int32_t dragMinDragDistance = 15;
    float tapMultiTapPosSpacing = 20;
    float tapMaxFingerGroupDist = 200;
    float swipeMinDistance = 15;
    float swipeMaxDirectionChange = 35;

    // The thresholds in device pixels, as last applied by Setting.
    struct Applied {
        int32_t dragMinDistance = 0;
        float multiTapPosSpacing = 0;
        float maxFingerGroupDist = 0;
        float swipeMinDistance = 0;
        float swipeMaxDirectionChange = 0;
    };
    Applied applied;

    // Scales every threshold by the screen's pixels per layout unit
    // (the drag distance truncated to whole pixels).
    void Setting();
    void Setting(float unitSize);

    static DIRECTION GetDirection(Vector2 delta);
    // True only when a ray of unlimited length from the camera through the
    // screen point hits something first and that is `target`.
    static bool IsHit(Camera* camera, Transform* target, Vector2 screenPoint);

protected:
    void OnCreated() override;
};

// The axis of a drag: up-down, sideways, or none.
namespace GestureMode {
enum class MODE : int32_t { NONE = 0, UPDOWN = 1, SIDE = 2 };
MODE GetMode(Vector2 delta);
}  // namespace GestureMode
