#pragma once
// Picking in the world, without a physics library:
//   - 2D colliders (boxes, polygons with several paths; concave paths and
//     holes by the even-odd rule) and a caster on a camera that finds the
//     colliders under a pointer, ordered by the sorting layer and order of
//     their renderers, then by distance from the camera;
//   - 3D boxes, rays against them (slab test in the box's own space) and a
//     caster for a perspective camera;
//   - box triggers: overlapping boxes (one of them a trigger) get enter,
//     stay and exit once per fixed step.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/input/EventSystem.h"

class Sprite;
class BoxCollider;

class Collider2D : public Component {
public:
    static const FieldTable& Fields();  // for the colliders' tables
    ~Collider2D() override;
    Vector2 offset;
    bool isTrigger = false;
    // A world point inside the collider (in the plane of its object).
    bool OverlapPoint(Vector2 world) const;
    // Every enabled 2D collider.
    static const std::vector<Collider2D*>& all();

protected:
    virtual bool ContainsLocal(Vector2 local) const = 0;
    void OnEnabled() override;
    void OnDisabled() override;
};

class BoxCollider2D : public Collider2D {
public:
    ENGINE_COMPONENT_FIELDS(BoxCollider2D)

public:
    static const FieldTable& Fields();
    Vector2 size{1, 1};

protected:
    bool ContainsLocal(Vector2 p) const override;
};

class PolygonCollider2D : public Collider2D {
public:
    ENGINE_COMPONENT_FIELDS(PolygonCollider2D)

public:
    static const FieldTable& Fields();
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int n) { paths_.resize(static_cast<size_t>(std::max(0, n))); }
    const std::vector<Vector2>& GetPath(int i) const { return paths_.at(static_cast<size_t>(i)); }
    void SetPath(int i, std::vector<Vector2> points);
    // The sprite's outline paths (world units about its pivot).
    void SetFromSprite(const Sprite& sprite);

    // Even-odd over all paths together: a point inside an odd number of
    // paths is inside.
    static bool PointInPaths(const std::vector<std::vector<Vector2>>& paths, Vector2 p);

protected:
    bool ContainsLocal(Vector2 p) const override { return PointInPaths(paths_, p); }

private:
    std::vector<std::vector<Vector2>> paths_;
};

// On a camera: 2D colliders under the pointer.
class Physics2DRaycaster : public BaseRaycaster {
public:
    ENGINE_COMPONENT_FIELDS(Physics2DRaycaster)

public:
    static const FieldTable& Fields();
    uint32_t eventMask = 0xFFFFFFFFu;
    int32_t maxRayIntersections = 0;  // 0: all
    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) override;
    Camera* eventCamera() const override;
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    float distance = 0;
    Vector3 point;
};

struct ITriggerHandler {
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(BoxCollider& other) { (void)other; }
    virtual void OnTriggerStay(BoxCollider& other) { (void)other; }
    virtual void OnTriggerExit(BoxCollider& other) { (void)other; }
};

class BoxCollider : public Component {
public:
    ENGINE_COMPONENT_FIELDS(BoxCollider)

public:
    static const FieldTable& Fields();
    ~BoxCollider() override;
    Vector3 center;
    Vector3 size{1, 1, 1};
    bool isTrigger = false;

    // Distance along the ray (world units of `direction`'s length) to the
    // box, when the ray meets it within maxDistance.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance) const;
    // World-space bounds (of the turned box's corners).
    void WorldBounds(Vector3& min, Vector3& max) const;
    static const std::vector<BoxCollider*>& all();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

namespace Physics {
// The nearest box on a ray (direction need not be unit length; distances
// are in world units). maxDistance < 0: unlimited.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = -1,
             uint32_t layerMask = 0xFFFFFFFFu);
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = -1,
                                   uint32_t layerMask = 0xFFFFFFFFu);
// One trigger pass: enter, stay and exit to the handlers on both objects.
void SimulateTriggers();
}  // namespace Physics

// On a camera: 3D boxes under the pointer, nearest first.
class PhysicsRaycaster : public BaseRaycaster {
public:
    ENGINE_COMPONENT_FIELDS(PhysicsRaycaster)

public:
    static const FieldTable& Fields();
    uint32_t eventMask = 0xFFFFFFFFu;
    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) override;
    Camera* eventCamera() const override;
};
