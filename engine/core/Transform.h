#pragma once
// Transforms: the local pose of an object (position, rotation, scale) and the
// world pose derived through its parents. RectLayout adds the rectangular
// layout of UI objects: anchors, pivot, size delta and anchored position
// within the parent's rect. Arithmetic only.
//
// Conventions: rotations are quaternions; Euler angles are degrees applied
// about z, then x, then y. A negative scale mirrors. World values under a
// zero-scale parent stay finite (a zero scale inverts as zero).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SceneObject;
class RectLayout;

class Transform : public Component {
public:
    Transform();

    // Local pose.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    // The z angle alone (the 2D turn), degrees.
    float localRotationZ() const { return localEulerAngles().z; }
    void SetLocalRotationZ(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // World pose.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the scales up the chain (exact without rotation).
    Vector3 lossyScale() const;

    // Matrices and point conversion.
    Affine localToWorld() const;
    Affine worldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const { return localToWorld().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocal().MultiplyPoint(world); }
    Vector3 TransformVector(Vector3 local) const { return localToWorld().MultiplyVector(local); }
    Vector3 InverseTransformVector(Vector3 world) const { return worldToLocal().MultiplyVector(world); }

    // Hierarchy shortcuts (the hierarchy itself lives on the object).
    Transform* parent() const;
    size_t childCount() const;
    Transform* GetChild(size_t index) const;
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool keepWorldPose = true);

    bool isRect() const { return isRect_; }
    RectLayout* asRect();
    const RectLayout* asRect() const;

protected:
    explicit Transform(bool rect);

private:
    friend class SceneObject;
    friend class RectLayout;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    bool isRect_ = false;
};

// A rectangle in an object's local space.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    bool operator==(const Rect&) const = default;
};

class RectLayout final : public Transform {
public:
    RectLayout();

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // The pivot's offset from the anchors' reference point.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    // The lower-left and upper-right corners' offsets from their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rect in local space (pivot at the origin); its size follows the
    // parent's rect for stretched anchors.
    Rect rect() const;
    // Width or height set so that the rect has that size with the anchors as
    // they are (sizeDelta adjusted).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Corners in local and world space: lower-left, upper-left, upper-right,
    // lower-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;

private:
    friend class Transform;
    // The parent's rect (zero at the origin when the parent is not a rect).
    Rect parentRect() const;
    Vector2 anchorReference() const;
    Vector3 RectLocalPosition() const;
    void SetRectLocalPosition(Vector3 p);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_{};
};
