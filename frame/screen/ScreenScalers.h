#pragma once
// World-space scalers and the camera viewports of the screen-size rule.
//
//   ScreenScaler        scales its object so that the content height spans
//                       two world units (when created, enabled, and each frame)
//   AppTransformScaler  rescales its object by the vertical growth factor
//   CameraController    letterboxes or pillarboxes its camera for screens
//                       outside the allowed aspects (4:3 to 1624:750)
//   FoundationCameraController  the camera behind the bars: active only when
//                       the screen's aspect is outside that range

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderMath.h"

class ScreenScaler : public Component {
public:
    float currentManualSize = 0;
    void Apply();

protected:
    void OnCreated() override { Apply(); }
    void OnEnabled() override { Apply(); }
    void OnUpdate() override { Apply(); }
};

class AppTransformScaler : public Component {
public:
    Vector3 baseScale{1, 1, 1};
    Vector2 currentSize{0, 0};
    void Apply();

protected:
    void OnCreated() override;
    void OnUpdate() override { Apply(); }
};

class CameraController : public Component {
public:
    // The normalised viewport for a screen of this size.
    static RectF ViewportFor(float width, float height);

protected:
    void OnCreated() override;
};

class FoundationCameraController : public Component {
public:
    // Whether a screen of this size is narrower than 4:3 or wider than
    // 1624:750.
    static bool IsOutsideAllowedAspect(float width, float height);

protected:
    void OnCreated() override;
};
