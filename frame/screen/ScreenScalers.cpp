/*
 * Fits world objects and cameras to the sizes kept by AppScreenManager. The two scalers remember
 * the last size they used and return early until it changes, while the cameras read the size once,
 * when created.
 */
#include "frame/screen/ScreenScalers.h"

#include "data/define/DefineApp.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "frame/screen/AppScreenManager.h"

namespace {
// The narrowest allowed aspect: the base width over the largest height.
float NarrowestAspect() { return DEFINE_APP::SCREEN::CONTENT_MIN.x / DEFINE_APP::SCREEN::CONTENT_MAX.y; }
// The widest allowed aspect: the largest width over the base height.
float WidestAspect() { return DEFINE_APP::SCREEN::CONTENT_MAX.x / DEFINE_APP::SCREEN::CONTENT_MIN.y; }
}  // namespace

void ScreenScaler::Apply() {
    float height = AppScreenManager::instance().manualSize().y;
    if (height == currentManualSize || height <= 0) return;
    // A content height of 750 gives a scale of 2 / 750, about 0.00267; 900 gives about 0.00222.
    currentManualSize = height;
    float s = 2.0f / height;
    if (Transform* t = transform()) t->SetLocalScale({s, s, s});
}

void AppTransformScaler::OnCreated() {
    // The original scale has to be read before Apply overwrites it.
    if (Transform* t = transform()) baseScale = t->localScale();
    Apply();
}

void AppTransformScaler::Apply() {
    AppScreenManager& screen = AppScreenManager::instance();
    Vector2 size = screen.currentSize();
    if (size.x == currentSize.x && size.y == currentSize.y) return;
    // All three axes are divided by the y value alone. A base scale of (2, 2, 2) with a y ratio of
    // 1.2 gives 2 / 2.4, about 0.83. The size is stored only after the zero test, so a zero
    // divisor is tried again on the next call.
    float divisor = baseScale.y * screen.currentRatio().y;
    if (divisor == 0) return;
    currentSize = size;
    if (Transform* t = transform()) t->SetLocalScale(baseScale * (1.0f / divisor));
}

RectF CameraController::ViewportFor(float width, float height) {
    if (width <= 0 || height <= 0) return {0, 0, 1, 1};
    float a = width / height;
    float c = a / NarrowestAspect();
    // A 1000 x 1000 screen gives c = 0.75, so the view is {0, 0.125, 1, 0.75} with bars above and
    // below.
    if (c < 1) return {0, (1 - c) * 0.5f, 1, c};
    float e = a / WidestAspect();
    // A 3248 x 750 screen gives e = 2, so the view is {0.25, 0, 0.5, 1} with bars at the sides.
    if (e > 1) return {(1 - 1 / e) * 0.5f, 0, 1 / e, 1};
    return {0, 0, 1, 1};
}

void CameraController::OnCreated() {
    Vector2 size = AppScreenManager::instance().currentSize();
    if (Camera* camera = object()->GetComponent<Camera>()) camera->SetRect(ViewportFor(size.x, size.y));
}

bool FoundationCameraController::IsOutsideAllowedAspect(float width, float height) {
    if (width <= 0 || height <= 0) return false;
    float a = width / height;
    return a / NarrowestAspect() < 1 || a / WidestAspect() > 1;
}

void FoundationCameraController::OnCreated() {
    Vector2 size = AppScreenManager::instance().currentSize();
    object()->SetActive(IsOutsideAllowedAspect(size.x, size.y));
}
