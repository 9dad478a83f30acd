#pragma once
// The page view: the frame in which a page's panels are created. Panels that
// want the 2D camera go under main2DCamera, the others under mainFreeCamera;
// the page view owns them, so destroying it destroys its panels.

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "frame/core/PrefabBehaviour.h"

class Camera;
class PageDisplayOption;

class PageController : public PrefabBehaviour {
public:
    Handle<SceneObject> main2DCamera;
    Handle<SceneObject> mainFreeCamera;
    Handle<SceneObject> panelParent;
    float canvasCameraDepth = 0;

    std::shared_ptr<PageDisplayOption> pageDispOpt() const;
    // The camera that draws the panels of main2DCamera (the nearest camera
    // at or above it), found once; its depth then is remembered.
    Camera* canvasCamera();
    void ChangeCameraDepth(float depth);
    void ResetDepthDefault() { ChangeCameraDepth(canvasCameraDepth); }

    // The page manager deactivates or destroys old pages itself.
    void Initialize() override;

private:
    Handle<Camera> _canvasCamera;
};

// Pages and panels whose templates need no code of their own.
class CommonPageController : public PageController {};
