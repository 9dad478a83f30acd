/*
 * Finds colliders under a pointer or along a ray, and tells boxes when they start, keep or stop
 * overlapping. Colliders enter one of two process-wide lists when enabled and leave it when
 * disabled or destroyed; the casters and the trigger pass walk those lists. A caster turns the
 * pointer position into a ray through its camera, keeps hits in layers that both its mask and the
 * camera accept, and appends them to the caller's results. Enabled boxes also keep the trigger
 * pass hooked into the engine's fixed step.
 */
#include "engine/input/Physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"

namespace {

template <class T>
void Add(std::vector<T*>& v, T* p) {
    // Enabling twice must not list a collider twice, or it would be hit and reported twice.
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <class T>
void Remove(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

std::vector<Collider2D*>& Colliders2D() {
    static std::vector<Collider2D*> v;
    return v;
}
std::vector<BoxCollider*>& Boxes() {
    static std::vector<BoxCollider*> v;
    return v;
}

// A camera that draws into a texture measures the pointer against that texture, any other camera
// against the UI screen.
void ScreenSize(const Camera& cam, int& w, int& h) {
    if (const RenderTexture* t = cam.targetTexture().Get()) {
        w = t->width();
        h = t->height();
    } else {
        w = UIScreen::width();
        h = UIScreen::height();
    }
}

bool InLayers(const SceneObject* o, uint32_t mask) {
    const int32_t layer = o->layer();
    // The range check comes first because a shift by a negative count or by 32 and more is
    // undefined. Layer 5 tests the bit worth 32.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

}  // namespace

// ---- 2D ----

Collider2D::~Collider2D() { Remove(Colliders2D(), this); }
void Collider2D::OnEnabled() { Add(Colliders2D(), this); }
void Collider2D::OnDisabled() { Remove(Colliders2D(), this); }
const std::vector<Collider2D*>& Collider2D::all() { return Colliders2D(); }

bool Collider2D::OverlapPoint(Vector2 world) const {
    const Transform* t = transform();
    if (!t) return false;
    const Vector3 s = t->lossyScale();
    // A flattened object has no inverse to map the point through, so it is never hit.
    if (s.x == 0 || s.y == 0) return false;
    // The point takes the object's own z and so lies in its plane. The offset is subtracted after
    // the inverse transform, in local units: at scale 2 an offset of (1, 0) moves the shape 2
    // world units.
    const Vector3 local = t->InverseTransformPoint({world.x, world.y, t->position().z});
    return ContainsLocal(Vector2{local.x, local.y} - offset);
}

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}

void PolygonCollider2D::SetPath(int i, std::vector<Vector2> points) {
    if (i < 0) return;
    // Setting path 3 of an empty collider leaves paths 0 to 2 empty, and PointInPaths skips those.
    if (static_cast<size_t>(i) >= paths_.size()) paths_.resize(static_cast<size_t>(i) + 1);
    paths_[static_cast<size_t>(i)] = std::move(points);
}

void PolygonCollider2D::SetFromSprite(const Sprite& sprite) { paths_ = sprite.outlines(); }

// Counts the edges to the right of the point at its height; an odd count is inside. With a square
// from 0 to 4 and a hole from 1 to 3, (2, 2) crosses x = 3 and x = 4 and is outside, while (0.5,
// 2) crosses three edges and is inside.
bool PolygonCollider2D::PointInPaths(const std::vector<std::vector<Vector2>>& paths, Vector2 p) {
    bool inside = false;
    for (const auto& path : paths) {
        const size_t n = path.size();
        if (n < 3) continue;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2 a = path[i], b = path[j];
            // The one-sided comparison counts a corner shared by a rising pair of edges once, and
            // it skips level edges, which would divide by zero below.
            if ((a.y > p.y) != (b.y > p.y)) {
                const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
                if (p.x < x) inside = !inside;
            }
        }
    }
    return inside;
}

Camera* Physics2DRaycaster::eventCamera() const { return object() ? object()->GetComponent<Camera>() : nullptr; }

void Physics2DRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) {
    Camera* cam = eventCamera();
    if (!cam || !cam->isActiveAndEnabled()) return;
    int w = 0, h = 0;
    ScreenSize(*cam, w, h);
    Vector3 origin, dir;
    cam->ScreenPointToRay(e.position, w, h, origin, dir);
    const uint32_t mask = eventMask & cam->cullingMask();
    // The caller's list may already hold other results; only the part from here on is sorted, cut
    // and numbered.
    const size_t first = out.size();
    const std::vector<Collider2D*> colliders = Collider2D::all();
    for (Collider2D* c : colliders) {
        if (!c->isActiveAndEnabled() || !InLayers(c->object(), mask)) continue;
        // Where the ray crosses the collider's plane (z of its object).
        const float z = c->transform()->position().z;
        if (std::fabs(dir.z) < 1e-8f) continue;
        // t counts lengths of dir, so the distance below scales it: from z -10 with dir (0, 0, 2)
        // to a collider at z 0, t is 5 and the distance 10. A negative t lies behind the ray's
        // start.
        const float t = (z - origin.z) / dir.z;
        if (t < 0) continue;
        const Vector3 p = origin + dir * t;
        if (!c->OverlapPoint({p.x, p.y})) continue;
        RaycastResult r;
        r.gameObject = c->object();
        r.module = this;
        r.distance = t * dir.magnitude();
        r.worldPosition = p;
        r.screenPosition = e.position;
        if (const Renderer* rend = c->object()->GetComponentInParent<Renderer>()) {
            r.sortingLayer = SortingLayers::ValueOf(rend->sortingLayerName());
            r.sortingOrder = rend->sortingOrder();
        }
        out.push_back(r);
    }
    std::stable_sort(out.begin() + static_cast<long>(first), out.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
                         if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
                         return a.distance < b.distance;
                     });
    // The cut comes after the sort, so the hits that stay are the first in sorting order.
    if (maxRayIntersections > 0 && out.size() - first > static_cast<size_t>(maxRayIntersections))
        out.resize(first + static_cast<size_t>(maxRayIntersections));
    for (size_t i = first; i < out.size(); ++i) out[i].index = static_cast<int>(i - first);
}

// ---- 3D ----

namespace {
// One state for the whole process: the engine that runs the pass, its handler, the count of
// enabled boxes, and the pairs that touched in the last pass. Pairs are handles because a box may
// be gone by the next pass.
struct TriggerState {
    Engine* engine = nullptr;
    PhaseHandlerId handler = 0;
    int users = 0;
    std::vector<std::pair<Handle<BoxCollider>, Handle<BoxCollider>>> touchingHandles;
};
TriggerState& Triggers() {
    static TriggerState s;
    return s;
}
}  // namespace

BoxCollider::~BoxCollider() { Remove(Boxes(), this); }

void BoxCollider::OnEnabled() {
    Add(Boxes(), this);
    TriggerState& s = Triggers();
    Engine* e = object() ? object()->engine() : nullptr;
    if (!e) return;
    if (s.engine != e) {
        if (s.engine && s.handler) s.engine->RemovePhaseHandler(s.handler);
        s.engine = e;
        s.users = 0;
        s.handler = e->AddPhaseHandler(FramePhase::FixedStep, "physics.triggers", [] { Physics::SimulateTriggers(); });
    }
    ++s.users;
}

void BoxCollider::OnDisabled() {
    Remove(Boxes(), this);
    TriggerState& s = Triggers();
    Engine* e = object() ? object()->engine() : nullptr;
    // Only boxes of the current engine lower the count. The last one takes the handler off, and
    // the next box enabled adds it again.
    if (e && e == s.engine && --s.users <= 0) {
        s.engine->RemovePhaseHandler(s.handler);
        s.engine = nullptr;
        s.handler = 0;
        s.users = 0;
    }
}

const std::vector<BoxCollider*>& BoxCollider::all() { return Boxes(); }

// Narrows the range tmin to tmax by each pair of faces; the ray hits if something is left. For a
// box of size 2 at the origin, a ray from z -5 along +z leaves 4 to 6, so the distance is 4. As
// tmin starts at 0, a ray starting inside reports 0 and a box behind is missed. distance is
// written only on a hit.
bool BoxCollider::Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance) const {
    const Transform* t = transform();
    if (!t) return false;
    const Vector3 s = t->lossyScale();
    if (s.x == 0 || s.y == 0 || s.z == 0) return false;
    // In the box's space the ray keeps its parameter: o + d * t.
    const Vector3 o = t->InverseTransformPoint(origin);
    const Vector3 d = t->InverseTransformVector(direction);
    const float lo[3] = {center.x - size.x / 2, center.y - size.y / 2, center.z - size.z / 2};
    const float hi[3] = {center.x + size.x / 2, center.y + size.y / 2, center.z + size.z / 2};
    const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
    float tmin = 0, tmax = 1e30f;
    for (int a = 0; a < 3; ++a) {
        // The ray runs parallel to this pair of faces: it either stays between them all the way or
        // misses the box.
        if (std::fabs(dd[a]) < 1e-12f) {
            if (oo[a] < lo[a] || oo[a] > hi[a]) return false;
            continue;
        }
        float t1 = (lo[a] - oo[a]) / dd[a], t2 = (hi[a] - oo[a]) / dd[a];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    const float dist = tmin * direction.magnitude();
    if (maxDistance >= 0 && dist > maxDistance) return false;
    distance = dist;
    return true;
}

void BoxCollider::WorldBounds(Vector3& mn, Vector3& mx) const {
    const Transform* t = transform();
    mn = {1e30f, 1e30f, 1e30f};
    mx = {-1e30f, -1e30f, -1e30f};
    // The bits of i pick the corner: 5 is +x, -y, +z. All eight are needed because after a turn
    // any of them can be the outermost.
    for (int i = 0; i < 8; ++i) {
        const Vector3 c{center.x + ((i & 1) ? 0.5f : -0.5f) * size.x, center.y + ((i & 2) ? 0.5f : -0.5f) * size.y,
                        center.z + ((i & 4) ? 0.5f : -0.5f) * size.z};
        const Vector3 w = t ? t->TransformPoint(c) : c;
        mn = {std::min(mn.x, w.x), std::min(mn.y, w.y), std::min(mn.z, w.z)};
        mx = {std::max(mx.x, w.x), std::max(mx.y, w.y), std::max(mx.z, w.z)};
    }
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    for (BoxCollider* b : BoxCollider::all()) {
        if (!b->isActiveAndEnabled() || b->isTrigger || !InLayers(b->object(), layerMask)) continue;
        float d = 0;
        if (b->Raycast(origin, direction, maxDistance, d)) {
            const float len = direction.magnitude();
            // d is in world units, so it is divided by the direction's length: d 10 with length 2
            // moves 5 directions along. A zero direction leaves the point at the origin.
            hits.push_back({b, d, origin + direction * (len > 0 ? d / len : 0)});
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    auto all = RaycastAll(origin, direction, maxDistance, layerMask);
    if (all.empty()) return false;
    hit = all.front();
    return true;
}

namespace {
// Compares axis-aligned world bounds; faces that just touch count as overlapping.
bool Overlap(const BoxCollider& a, const BoxCollider& b) {
    Vector3 amin, amax, bmin, bmax;
    a.WorldBounds(amin, amax);
    b.WorldBounds(bmin, bmax);
    return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y && amin.z <= bmax.z &&
           bmin.z <= amax.z;
}

template <class F>
void Tell(BoxCollider* to, F&& f) {
    if (!to || !to->object()) return;
    for (ITriggerHandler* h : to->object()->GetComponents<ITriggerHandler>()) f(*h);
}
}  // namespace

void Physics::SimulateTriggers() {
    TriggerState& s = Triggers();
    std::vector<std::pair<Handle<BoxCollider>, Handle<BoxCollider>>> now;
    const std::vector<BoxCollider*> boxes = BoxCollider::all();
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            BoxCollider* a = boxes[i];
            BoxCollider* b = boxes[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            // A box disabled since the last pass drops out here, so its old pair is treated as an
            // exit below.
            if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled() || a->object() == b->object()) continue;
            if (Overlap(*a, *b)) now.emplace_back(a, b);
        }
    auto same = [](const std::pair<Handle<BoxCollider>, Handle<BoxCollider>>& x,
                   const std::pair<Handle<BoxCollider>, Handle<BoxCollider>>& y) {
        return x.first == y.first && x.second == y.second;
    };
    const auto before = s.touchingHandles;
    // Stored before any handler runs. The loops below use their own copies, so handlers can move
    // or disable boxes without changing the pairs being walked.
    s.touchingHandles = now;
    for (const auto& p : before) {
        if (std::any_of(now.begin(), now.end(), [&](const auto& q) { return same(p, q); })) continue;
        BoxCollider* a = p.first.Get();
        BoxCollider* b = p.second.Get();
        // Both boxes must still exist, since each handler is given a reference to the other one.
        if (a && b) {
            Tell(a, [&](ITriggerHandler& h) { h.OnTriggerExit(*b); });
            Tell(b, [&](ITriggerHandler& h) { h.OnTriggerExit(*a); });
        }
    }
    for (const auto& p : now) {
        const bool was = std::any_of(before.begin(), before.end(), [&](const auto& q) { return same(p, q); });
        BoxCollider* a = p.first.Get();
        BoxCollider* b = p.second.Get();
        if (!a || !b) continue;
        if (was) {
            Tell(a, [&](ITriggerHandler& h) { h.OnTriggerStay(*b); });
            Tell(b, [&](ITriggerHandler& h) { h.OnTriggerStay(*a); });
        } else {
            Tell(a, [&](ITriggerHandler& h) { h.OnTriggerEnter(*b); });
            Tell(b, [&](ITriggerHandler& h) { h.OnTriggerEnter(*a); });
        }
    }
}

Camera* PhysicsRaycaster::eventCamera() const { return object() ? object()->GetComponent<Camera>() : nullptr; }

void PhysicsRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) {
    Camera* cam = eventCamera();
    if (!cam || !cam->isActiveAndEnabled()) return;
    int w = 0, h = 0;
    ScreenSize(*cam, w, h);
    Vector3 origin, dir;
    cam->ScreenPointToRay(e.position, w, h, origin, dir);
    // Hits are limited to the depth of the clip range: planes at 0.5 and 100 give 99.5.
    const float far = cam->farClipPlane() - cam->nearClipPlane();
    const auto hits = Physics::RaycastAll(origin, dir, far, eventMask & cam->cullingMask());
    int index = 0;
    for (const RaycastHit& hit : hits) {
        RaycastResult r;
        r.gameObject = hit.collider->object();
        r.module = this;
        r.distance = hit.distance;
        r.worldPosition = hit.point;
        r.screenPosition = e.position;
        r.index = index++;
        out.push_back(r);
    }
}
