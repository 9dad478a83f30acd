#pragma once
// A component for view templates that raises chosen controls above a panel
// by giving each its own canvas one order above a reference canvas, and
// drives the panel's cover animation through one bool parameter. Templates
// bind its operations to controls and animation events; no code calls them.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"

class Animator;
class Canvas;
class ScrollRect;
class SceneObject;

class TutorialDispOnlyTarget : public ContentsBehaviour {
public:
    Handle<SceneObject> tranActiveIcon;
    Handle<Canvas> canvas;  // none: the nearest canvas on this object or above
    Handle<ScrollRect> scrollRect;
    Handle<SceneObject> tranMainTarget;
    Handle<Animator> panelAnimator;
    bool activeOnAwake = false;
    std::string boolKeyActivate = "isActive";
    bool openReservation = false;
    bool preOpenReservation = true;
    bool wasAnimatorSeted = false;

    void ApearBlackCover();
    void HideBlackCover();
    void SetDragScrollView(ScrollRect* view);
    void SetMainTarget(SceneObject* target);
    void SetPanelForTarget(SceneObject* target);
    void AetSubTargets(const std::vector<SceneObject*>& targets);
    void AddSubTarget(SceneObject* target);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDisabled() override;

private:
    Canvas* ReferenceCanvas() const;
    bool started_ = false;
};
