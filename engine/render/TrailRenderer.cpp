/*
 * Late updates append world positions stamped with game time, and drawing turns them into one
 * screen-space strip of triangles. Both steps drop expired points first, so the trail also
 * shortens while nothing new is recorded. Drawing projects the points from newest to oldest,
 * merges those that coincide on screen, and gives each remaining node two vertices, one on either
 * side of the path.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Camera.h"

namespace {

float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

double TrailRenderer::Now() const {
    Engine* e = object() && object()->engine() ? object()->engine() : Engine::current();
    return e ? e->time().timeAsDouble() : 0.0;
}

void TrailRenderer::Expire(double now) {
    // A negative or NaN lifetime counts as 0 here, because std::max keeps its first argument when
    // the comparison fails. Points recorded at this very instant then still survive.
    const double keep = std::max(0.0f, time);
    std::erase_if(points_, [&](const Point& p) { return now - p.birth > keep; });
}

void TrailRenderer::OnLateUpdate() {
    const double now = Now();
    Expire(now);
    if (!emitting || !(time > 0)) return;  // NaN too
    const Vector3 here = transform()->position();
    // A still object adds nothing, whatever the minimum distance.
    if (points_.empty() ||
        (Distance(here, points_.back().position) >= minVertexDistance && Distance(here, points_.back().position) > 0))
        points_.push_back({here, now});
}

void TrailRenderer::Emit(const RenderView& view, std::vector<DrawItem>& out) {
    const double now = Now();
    Expire(now);
    if (!(time > 0) || points_.empty()) return;

    // Head to tail: the object's current position while emitting, then the
    // points newest first.
    struct Node {
        Vector3 screen;
        float pixelsPerUnit;
        float age;  // 0 .. 1 of `time`
    };
    // Stepping one world unit along the camera's right axis measures pixels per unit at each node.
    // Dividing by the axis length removes the camera's scale; if the step cannot be projected, the
    // node gets zero width.
    const Vector3 right = view.camera ? view.camera->transform()->TransformVector({1, 0, 0}) : Vector3{1, 0, 0};
    const float rightLength = right.magnitude();
    std::vector<Node> nodes;
    auto add = [&](Vector3 world, double birth) {
        Vector3 s, r;
        if (!view.project(world, s)) return;  // out of the camera's range: left out
        float ppu = 0;
        if (rightLength > 0 && view.project(world + right * (1 / rightLength), r))
            ppu = std::hypot(r.x - s.x, r.y - s.y);
        // Points closer than a hundredth of a pixel on screen are one point.
        if (!nodes.empty() && std::hypot(s.x - nodes.back().screen.x, s.y - nodes.back().screen.y) < 0.01f) return;
        const float age = std::clamp(static_cast<float>((now - birth) / time), 0.0f, 1.0f);
        nodes.push_back({s, ppu, age});
    };
    // The head goes in first with age 0, so a newest point that lies on it on screen is the one
    // dropped.
    if (emitting) add(transform()->position(), now);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, it->birth);
    if (nodes.size() < 2) return;

    DrawItem item = MakeItem();
    const size_t n = nodes.size();
    float depthSum = 0;
    for (size_t i = 0; i < n; ++i) {
        // Across the strip: perpendicular to the screen direction through
        // the neighbours (consecutive nodes are distinct, so it has length).
        const Vector3 a = nodes[i == 0 ? 0 : i - 1].screen, b = nodes[i + 1 < n ? i + 1 : i].screen;
        // Inner nodes take their direction from both neighbours, end nodes from their only one.
        // Where a path doubles back and both neighbours coincide, the length is 0 and the strip
        // pinches to a point instead of dividing by zero.
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::hypot(dx, dy);
        const float nx = len > 0 ? -dy / len : 0, ny = len > 0 ? dx / len : 0;
        const Node& node = nodes[i];
        // Half the width in pixels: going from width 1 to 0, at age 0.5 with 100 pixels per unit,
        // gives 25.
        const float half = (startWidth + (endWidth - startWidth) * node.age) * node.pixelsPerUnit / 2;
        const Color32 c = LerpColor(startColor, endColor, node.age).ToColor32();
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        item.vertices.push_back({node.screen.x + nx * half, node.screen.y + ny * half, u, 1, c});
        item.vertices.push_back({node.screen.x - nx * half, node.screen.y - ny * half, u, 0, c});
        depthSum += node.screen.z;
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        // Two triangles join each pair of nodes: for i = 1 they are 2, 3, 5 and 5, 4, 2.
        const uint32_t k = 2 * i;
        item.indices.insert(item.indices.end(), {k, k + 1, k + 3, k + 3, k + 2, k});
    }
    item.depth = depthSum / static_cast<float>(n);
    out.push_back(std::move(item));
}
