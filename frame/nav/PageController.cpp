/*
 * Finds the camera above the page's 2D holder on demand and changes its depth.
 */
#include "frame/nav/PageController.h"

#include "engine/render/Camera.h"
#include "frame/nav/DisplayOption.h"

std::shared_ptr<PageDisplayOption> PageController::pageDispOpt() const { return GetOption<PageDisplayOption>(); }

Camera* PageController::canvasCamera() {
    if (Camera* known = _canvasCamera.Get()) return known;
    SceneObject* holder = main2DCamera.Get();
    if (holder == nullptr) return nullptr;
    Camera* camera = holder->GetComponentInParent<Camera>(true);
    if (camera == nullptr) return nullptr;
    _canvasCamera = Handle<Camera>(camera);
    // Recorded only when the camera is found; ChangeCameraDepth also comes through here, so the
    // depth is read before that call alters it.
    canvasCameraDepth = camera->depth();
    return camera;
}

void PageController::ChangeCameraDepth(float depth) {
    if (Camera* camera = canvasCamera()) camera->SetDepth(depth);
}

void PageController::Initialize() { isAutoInActive = false; }
