/*
 * Computes world poses and UI rectangles from local values on each call. No result is cached, so a
 * change to an ancestor shows in the next read without any invalidation. World getters climb the
 * parent links, which the scene object holds, and world setters convert into the parent's space
 * before using the local setters. A rect's local x and y are not stored but derived from its
 * parent's rect, anchors, pivot and anchored position, and rect sizes recurse upward until a
 * parent is not a rect.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

Transform::Transform() : Transform(false) {}
// isRect_ guards the static_casts to RectLayout in this code, so pass true only when the object
// being built is a RectLayout.
Transform::Transform(bool rect) : isRect_(rect) { isTransform_ = true; }

RectLayout* Transform::asRect() { return isRect_ ? static_cast<RectLayout*>(this) : nullptr; }
const RectLayout* Transform::asRect() const { return isRect_ ? static_cast<const RectLayout*>(this) : nullptr; }

// For a rect, only the z of localPosition_ is live, so read the position through this method and
// not from the field.
Vector3 Transform::localPosition() const {
    if (isRect_) return static_cast<const RectLayout*>(this)->RectLocalPosition();
    return localPosition_;
}

void Transform::SetLocalPosition(Vector3 p) {
    if (!CheckAlive("SetLocalPosition")) return;
    if (isRect_) {
        static_cast<RectLayout*>(this)->SetRectLocalPosition(p);
        return;
    }
    localPosition_ = p;
}

void Transform::SetLocalRotation(const Quaternion& q) {
    if (!CheckAlive("SetLocalRotation")) return;
    // rotation() multiplies these without normalising again, so unit inputs keep its result near
    // unit length.
    localRotation_ = q.Normalized();
}

void Transform::SetLocalRotationZ(float degrees) {
    Vector3 e = localEulerAngles();
    e.z = degrees;
    SetLocalEulerAngles(e);
}

void Transform::SetLocalScale(Vector3 s) {
    if (!CheckAlive("SetLocalScale")) return;
    localScale_ = s;
}

Transform* Transform::parent() const {
    SceneObject* o = object();
    return (o != nullptr && o->parent() != nullptr) ? o->parent()->transform() : nullptr;
}

size_t Transform::childCount() const { return object() != nullptr ? object()->childCount() : 0; }

Transform* Transform::GetChild(size_t index) const {
    SceneObject* c = object() != nullptr ? object()->GetChild(index) : nullptr;
    return c != nullptr ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* c = object() != nullptr ? object()->Find(path) : nullptr;
    return c != nullptr ? c->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (object() == nullptr) return;
    object()->SetParent(parent != nullptr ? parent->object() : nullptr, keepWorldPose);
}

Affine Transform::localToWorld() const {
    Affine m = Affine::TRS(localPosition(), localRotation_, localScale_);
    // Each ancestor multiplies from the left because it acts on a point after the levels below it.
    for (const Transform* p = parent(); p != nullptr; p = p->parent())
        m = Affine::TRS(p->localPosition(), p->localRotation_, p->localScale_) * m;
    return m;
}

Affine Transform::worldToLocal() const {
    // Built from the inverse of each level, so a zero scale stays finite.
    Affine m = Affine::InverseTRS(localPosition(), localRotation_, localScale_);
    // The inverse of a product reverses its order, so here each ancestor goes on the right.
    for (const Transform* p = parent(); p != nullptr; p = p->parent())
        m = m * Affine::InverseTRS(p->localPosition(), p->localRotation_, p->localScale_);
    return m;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    if (p == nullptr) return localPosition();
    // The local position is a point in the parent's space, so this object's own rotation and scale
    // play no part.
    return p->localToWorld().MultiplyPoint(localPosition());
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    SetLocalPosition(p == nullptr ? world : p->worldToLocal().MultiplyPoint(world));
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* p = parent(); p != nullptr; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quaternion& q) {
    const Transform* p = parent();
    SetLocalRotation(p == nullptr ? q : p->rotation().Inverse() * q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // A rotated child under an unevenly scaled parent is sheared, which three factors cannot
    // express; localToWorld() does carry it.
    for (const Transform* p = parent(); p != nullptr; p = p->parent()) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    return s;
}

// ---------------------------------------------------------------------------

RectLayout::RectLayout() : Transform(true) {}

Rect RectLayout::parentRect() const {
    const Transform* p = parent();
    // The zero rect cancels the anchor terms, leaving sizeDelta_ as the size and anchoredPosition_
    // as the local x and y.
    if (p == nullptr || !p->isRect()) return {};
    return static_cast<const RectLayout*>(p)->rect();
}

Vector2 RectLayout::anchorReference() const {
    const Rect pr = parentRect();
    // The pivot picks a point between the anchors. With x anchors 0 and 1, pivot 0.25 and a parent
    // rect from -100 with width 200, the reference x is -50.
    const Vector2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

Vector3 RectLayout::RectLocalPosition() const {
    const Vector2 ref = anchorReference();
    return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition_.z};
}

void RectLayout::SetRectLocalPosition(Vector3 p) {
    // Subtracts the same reference that RectLocalPosition() adds, so a set position reads back
    // while anchors and size stay as they are.
    const Vector2 ref = anchorReference();
    anchoredPosition_ = {p.x - ref.x, p.y - ref.y};
    localPosition_.z = p.z;
}

Rect RectLayout::rect() const {
    const Rect pr = parentRect();
    const Vector2 span = anchorMax_ - anchorMin_;
    // With parent width 200, x anchors 0.25 and 0.75 and sizeDelta 20, the width is 0.5 * 200 + 20
    // = 120. Nothing clamps it, so a sufficiently negative sizeDelta gives a negative size.
    const Vector2 size{span.x * pr.width + sizeDelta_.x, span.y * pr.height + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectLayout::SetAnchorMin(Vector2 v) {
    if (CheckAlive("SetAnchorMin")) anchorMin_ = v;
}
void RectLayout::SetAnchorMax(Vector2 v) {
    if (CheckAlive("SetAnchorMax")) anchorMax_ = v;
}
void RectLayout::SetPivot(Vector2 v) {
    if (CheckAlive("SetPivot")) pivot_ = v;
}
void RectLayout::SetSizeDelta(Vector2 v) {
    if (CheckAlive("SetSizeDelta")) sizeDelta_ = v;
}
void RectLayout::SetAnchoredPosition(Vector2 v) {
    if (CheckAlive("SetAnchoredPosition")) anchoredPosition_ = v;
}

Vector2 RectLayout::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
Vector2 RectLayout::offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2{1, 1} - pivot_); }

void RectLayout::SetOffsetMin(Vector2 v) {
    if (!CheckAlive("SetOffsetMin")) return;
    // Must be read before sizeDelta_ changes, since it is derived from the fields written below.
    // From position 10, size 100 and pivot 0.5 the offsets are -40 and 60; setting the minimum to
    // 0 gives size 60 and position 30, and the maximum stays 60.
    const Vector2 max = offsetMax();
    sizeDelta_ = max - v;
    anchoredPosition_ = v + sizeDelta_ * pivot_;
}

void RectLayout::SetOffsetMax(Vector2 v) {
    if (!CheckAlive("SetOffsetMax")) return;
    const Vector2 min = offsetMin();
    sizeDelta_ = v - min;
    anchoredPosition_ = min + sizeDelta_ * pivot_;
}

void RectLayout::SetSizeWithCurrentAnchors(int axis, float size) {
    if (!CheckAlive("SetSizeWithCurrentAnchors")) return;
    const Rect pr = parentRect();
    // Axis 0 is the width; any other value sets the height. Anchors 0 and 1 in a parent 200 wide
    // need a sizeDelta of -50 for a width of 150.
    if (axis == 0) {
        sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * pr.width;
    } else {
        sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * pr.height;
    }
}

void RectLayout::GetLocalCorners(Vector3 out[4]) const {
    const Rect r = rect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.y + r.height, 0};
    out[2] = {r.x + r.width, r.y + r.height, 0};
    out[3] = {r.x + r.width, r.y, 0};
}

void RectLayout::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    // Built once for the four corners, as each build climbs the whole parent chain.
    const Affine m = localToWorld();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint(out[i]);
}
