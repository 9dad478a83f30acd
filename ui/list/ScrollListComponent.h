#pragma once
// A list of selectable objects with page points and end signs, laid out on
// a SpeedGrid.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SwitchingControls.h"
#include "ui/list/SpeedGrid.h"

class ScrollPointComponent : public ButtonComponent {
public:
    std::vector<SpriteSwitchingComponent*> points;
    SpeedGrid* speedGrid = nullptr;
    RectLayout* anchorBackGround = nullptr;
    // Copies the first point under its parent; unset: the object is cloned.
    std::function<SpriteSwitchingComponent*(SpriteSwitchingComponent* first, SceneObject* parent)> pointFactory;

    void AddSwitchingPoint(int32_t count);
    void SwitchingPoint(int32_t index);

    // The button's fields plus the points, the grid and the background;
    // the factory is code.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ScrollPointComponent)
};

class ScrollListComponent : public ContentsBehaviour {
public:
    SceneObject* parentRoot = nullptr;
    std::vector<SceneObject*> objectList;
    SceneObject* leftestObject = nullptr;
    SceneObject* rightestObject = nullptr;
    SceneObject* leftSignObject = nullptr;
    SceneObject* rightSignObject = nullptr;
    SceneObject* readendObject = nullptr;
    SceneObject* unreadendObject = nullptr;
    // The selection zone whose target object the points and signs follow.
    Handle<ObjectSelectTarget> objectSelectTarget;
    ScrollPointComponent* scrollPoint = nullptr;
    SpeedGrid* speedGrid = nullptr;
    float stopTime = 0;
    float checkIntervalTime = 0.2f;

    SceneObject* centerObject() const { return centerObject_; }
    void SetCenterObject(SceneObject* o) { centerObject_ = o; }

    void AddObject(SceneObject* obj);
    void AddEnd();
    void UpdateSignObject(bool leftmost, bool rightmost);

    // The objects, signs, points and grid it drives and the check interval;
    // the stop timer and the centred object are not fields.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ScrollListComponent)

protected:
    void OnUpdate() override;

private:
    SceneObject* centerObject_ = nullptr;
};
