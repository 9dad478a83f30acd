#pragma once
// Conversions between screen, local and world scales.

#include "engine/core/Math.h"
#include "engine/render/RenderMath.h"

class Camera;
class Transform;

class UtilScreen {
public:
    // A rectangle given in fractions of the screen, in pixels.
    static RectF InstanceRectScreenRatio(float left, float top, float width, float height);
    // The screen-pixel difference between the projections of (x, y, 0) and
    // (0, 0, 0) through the camera.
    static Vector2 LocalToScreenScale(const Camera* camera, Vector2 local);
    // The x of LocalToScreenScale for the camera's own world scale (null:
    // the main camera; without one, 0).
    static float LocalToScreenScaleUnit(const Camera* camera = nullptr);
    // The transform's world scale x (null: the main camera's; without one, 1).
    static float LocalToWorldScaleUnit(const Transform* transform = nullptr);
};
