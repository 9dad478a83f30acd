/*
 * Advances an angle each frame, shows it through SetAngle, and stops at an end angle if one is
 * set. The base class owns the counting and the stop, while the derived classes supply the objects
 * to turn, the wrap bound and whether the wrap comes before or after showing.
 */
#include "ui/motion/RotateItemAxis.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"

const FieldTable& RotateItemAxisBase::Fields() {
    using C = RotateItemAxisBase;
    static const FieldTable table = FieldTableOf<C>("RotateItemAxisBase")
                                        .Add("rotateFlg", &C::rotateFlg)
                                        .Add("up_angle", &C::up_angle)
                                        .Add("add_angle", &C::add_angle)
                                        .Add("endFlg", &C::endFlg)
                                        .Add("endAngle", &C::endAngle)
                                        .Add("axis", &C::axis);
    return table;
}

const FieldTable& RotateItemAxis::Fields() {
    static const FieldTable table = FieldTableOf<RotateItemAxis>("RotateItemAxis").AddBase<RotateItemAxisBase>();
    return table;
}

const FieldTable& RotateItemAxisPlual::Fields() {
    static const FieldTable table = FieldTableOf<RotateItemAxisPlual>("RotateItemAxisPlual")
                                        .AddBase<RotateItemAxisBase>()
                                        .Add("targetList", &RotateItemAxisPlual::targetList);
    return table;
}

// Leaves up_angle alone, so the rotation goes on from the current angle. If that is already past
// the new end, the next update jumps back to the end and stops.
void RotateItemAxisBase::setRotate(float end) {
    rotateFlg = true;
    endFlg = true;
    endAngle = end;
}

void RotateItemAxisBase::OnUpdate() {
    if (!rotateFlg) return;
    up_angle += Engine::currentTime().deltaTime() * add_angle;
    const float bound = WrapBound();
    const auto wrap = [this, bound] {
        // Restarts at 0 and drops the excess: with a bound of 360, reaching 360.2 gives 0, not
        // 0.2.
        if (up_angle >= bound || up_angle <= -bound) up_angle = 0;
    };
    if (WrapBeforeSet()) wrap();
    SetAngle(axis * up_angle);
    if (!WrapBeforeSet()) wrap();

    // Compares the angle after any wrap, so the end has to lie inside the wrap bound. With speed
    // 10 and end 90, a step from 89.9 to 90.1 stops and shows 90, while up_angle stays 90.1.
    if (endFlg && (add_angle > 0 ? up_angle > endAngle : up_angle < endAngle)) {
        // Cleared before the callback runs, so a setRotate made inside it can start the next
        // rotation.
        rotateFlg = false;
        SetAngle(axis * endAngle);
        // Taken before the call: the callback may set the next one.
        if (std::function<void()> cb = std::move(CallBack)) {
            CallBack = nullptr;
            cb();
        }
    }
}

// Does not stop a running rotation: its next update replaces these angles with axis times the
// restarted angle.
void RotateItemAxis::ResetAngle(float x, float y, float z) {
    up_angle = 0;
    SetAngle({x, y, z});
}

void RotateItemAxis::SetAngle(Vector3 angles) {
    if (Transform* t = transform()) t->SetLocalEulerAngles(angles);
}

void RotateItemAxisPlual::ResetAngle(float x, float y, float z) {
    up_angle = 0;
    SetAngle({x, y, z});
}

void RotateItemAxisPlual::SetAngle(Vector3 angles) {
    // Targets whose handle no longer resolves are skipped; the others still turn.
    for (const Handle<Transform>& h : targetList)
        if (Transform* t = h.Get()) t->SetLocalEulerAngles(angles);
}
