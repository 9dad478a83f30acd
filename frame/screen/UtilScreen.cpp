/*
 * Converts between screen fractions, pixels and scales. Pixel sizes are read straight from
 * AppScreenManager's source, not from its cached sizes, and the two unit functions fall back to
 * the main camera when given null.
 */
#include "frame/screen/UtilScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Camera.h"
#include "frame/screen/AppScreenManager.h"

namespace {
// The main camera: the first active camera of the world, lowest depth first.
const Camera* MainCamera() {
    Engine* engine = Engine::current();
    if (engine == nullptr) return nullptr;
    const Camera* best = nullptr;
    for (SceneObject* root : engine->roots()) {
        for (Camera* c : root->GetComponentsInChildren<Camera>(false)) {
            // The strict comparison keeps the first camera found among equal depths.
            if (best == nullptr || c->depth() < best->depth()) best = c;
        }
    }
    return best;
}
}  // namespace

RectF UtilScreen::InstanceRectScreenRatio(float left, float top, float width, float height) {
    ScreenPixels screen = AppScreenManager::ScreenSize();
    float w = static_cast<float>(screen.width);
    float h = static_cast<float>(screen.height);
    // On a 1200 x 750 screen, (0.25, 0, 0.5, 1) gives {300, 0, 600, 750}.
    return {w * left, h * top, w * width, h * height};
}

Vector2 UtilScreen::LocalToScreenScale(const Camera* camera, Vector2 local) {
    if (camera == nullptr) return {0, 0};
    ScreenPixels screen = AppScreenManager::ScreenSize();
    Vector3 a = camera->WorldToScreenPoint({local.x, local.y, 0}, screen.width, screen.height);
    // Subtracting the projected origin removes the offset of the camera and the screen centre, so
    // only the distance in pixels is left.
    Vector3 o = camera->WorldToScreenPoint({0, 0, 0}, screen.width, screen.height);
    return {a.x - o.x, a.y - o.y};
}

float UtilScreen::LocalToScreenScaleUnit(const Camera* camera) {
    if (camera == nullptr) camera = MainCamera();
    if (camera == nullptr) return 0;
    Vector3 scale = camera->transform()->lossyScale();
    // Only x is returned, so a camera with unequal x and y scales is measured by its x scale.
    return LocalToScreenScale(camera, {scale.x, scale.y}).x;
}

float UtilScreen::LocalToWorldScaleUnit(const Transform* transform) {
    if (transform == nullptr) {
        const Camera* camera = MainCamera();
        if (camera == nullptr) return 1;
        transform = camera->transform();
    }
    // The scale includes the parents' scales, so moving the object under a scaled parent changes
    // the result.
    return transform->lossyScale().x;
}
