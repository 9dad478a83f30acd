#pragma once
// A counted rotation: each frame the accumulated angle grows by frame time x
// speed and the local Euler angles become axis x angle; with an end angle
// set, it stops exactly there and runs its callback once.
//
// The two kinds differ in when the accumulated angle wraps back to 0:
// RotateItemAxis (one object) wraps at +-360 before showing the angle, so
// the frame that reaches 360 shows 0; RotateItemAxisPlual (several objects)
// shows the unwrapped angle and wraps afterwards, at +-36000.
// The end flag stays set after a stop: a later setRotate stops at its new
// end angle, and the rotation never runs freely again.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class Transform;

class RotateItemAxisBase : public Component {
public:
    bool rotateFlg = true;
    float up_angle = 0;    // degrees
    float add_angle = 10;  // degrees per second; negative turns the other way
    bool endFlg = false;
    float endAngle = 0;
    std::function<void()> CallBack;
    Vector3 axis{0, 0, 0};  // weights of the angle on x, y and z

    // Rotates on and stops at endAngle.
    void setRotate(float endAngle);
    void SetCalBack(std::function<void()> callback) { CallBack = std::move(callback); }

    static const FieldTable& Fields();

protected:
    void OnUpdate() override;
    // The objects turned; `angles` are local Euler degrees.
    virtual void SetAngle(Vector3 angles) = 0;
    virtual float WrapBound() const = 0;
    virtual bool WrapBeforeSet() const = 0;
};

class RotateItemAxis : public RotateItemAxisBase {
public:
    // up_angle = 0 and the local Euler angles = (x, y, z).
    void ResetAngle(float x, float y, float z);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(RotateItemAxis)

protected:
    void SetAngle(Vector3 angles) override;
    float WrapBound() const override { return 360.0f; }
    bool WrapBeforeSet() const override { return true; }
};

class RotateItemAxisPlual : public RotateItemAxisBase {
public:
    std::vector<Handle<Transform>> targetList;

    // up_angle = 0 and every target's local Euler angles = (x, y, z).
    void ResetAngle(float x, float y, float z);
    void SetAngle(Vector3 angles) override;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(RotateItemAxisPlual)

protected:
    float WrapBound() const override { return 36000.0f; }
    bool WrapBeforeSet() const override { return false; }
};
