/*
 * Changes a transform by read, modify and write: a single-component setter fetches the current
 * vector into the static scratch vector, replaces one component and hands the whole vector back,
 * so the other two keep their values. The setters given x, y and z skip the read. SetPositionX
 * works on position(), the other position setters on localPosition(). The transform pointer is
 * used unchecked, so it must not be null.
 */
#include "ui/basic/TransformExtension.h"

#include "engine/core/Transform.h"

Vector3 TransformExtension::temp{};

void TransformExtension::SetPositionX(Transform* t, float x) {
    temp = t->position();
    temp.x = x;
    t->SetPosition(temp);
}
void TransformExtension::SetLocalPosition(Transform* t, float x, float y, float z) {
    temp = Vector3{x, y, z};
    t->SetLocalPosition(temp);
}
void TransformExtension::SetLocalPositionX(Transform* t, float x) {
    temp = t->localPosition();
    temp.x = x;
    t->SetLocalPosition(temp);
}
void TransformExtension::SetLocalPositionY(Transform* t, float y) {
    temp = t->localPosition();
    temp.y = y;
    t->SetLocalPosition(temp);
}
void TransformExtension::SetLocalPositionZ(Transform* t, float z) {
    temp = t->localPosition();
    temp.z = z;
    t->SetLocalPosition(temp);
}
void TransformExtension::AddLocalPositionX(Transform* t, float dx) {
    temp = t->localPosition();
    // Adds to the current value, so repeated calls accumulate: from x = 3, two calls with dx = 2
    // give 5 and then 7.
    temp.x += dx;
    t->SetLocalPosition(temp);
}
void TransformExtension::AddLocalPositionY(Transform* t, float dy) {
    temp = t->localPosition();
    temp.y += dy;
    t->SetLocalPosition(temp);
}
void TransformExtension::SetLocalScale(Transform* t, float x, float y, float z) {
    temp = Vector3{x, y, z};
    t->SetLocalScale(temp);
}
void TransformExtension::SetLocalScaleX(Transform* t, float x) {
    temp = t->localScale();
    temp.x = x;
    t->SetLocalScale(temp);
}
