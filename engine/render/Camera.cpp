/*
 * Converts points between world, camera and pixel space for a target whose size the caller passes
 * in. The conversions start from the pixel viewport and its aspect, and the two directions use
 * matching formulas, so they must be changed together.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

RectInt Camera::pixelRect(int w, int h) const {
    // Rounds edges, not sizes, so neighbouring viewports meet without a gap: at width 101, the
    // halves 0 to 0.5 and 0.5 to 1 become 0 to 51 and 51 to 101.
    auto edge = [](float v, int size) { return static_cast<int>(std::floor(std::clamp(v, 0.0f, 1.0f) * size + 0.5f)); };
    int x0 = edge(rect_.x, w), x1 = edge(rect_.x + rect_.width, w);
    int y0 = edge(rect_.y, h), y1 = edge(rect_.y + rect_.height, h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

float Camera::aspect(int w, int h) const {
    RectInt r = pixelRect(w, h);
    // An empty viewport gets 1, which avoids a division by zero.
    return r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, int w, int h) const {
    return ViewToScreenPoint(transform()->worldToLocal().MultiplyPoint(world), w, h);
}

Vector3 Camera::ViewToScreenPoint(Vector3 v, int w, int h) const {
    RectInt vp = pixelRect(w, h);
    float a = aspect(w, h);
    float nx, ny;
    if (orthographic_) {
        nx = v.x / (orthographicSize_ * a);
        ny = v.y / orthographicSize_;
    } else {
        float t = std::tan(fieldOfView_ * MathUtil::kDegToRad * 0.5f);
        // Keeps the division finite at the camera's own plane; the returned depth is still the
        // unchanged v.z, negative for points behind the camera.
        float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
        nx = v.x / (z * t * a);
        ny = v.y / (z * t);
    }
    // Maps -1..1 onto the viewport: nx 0.5 in a viewport 800 wide starting at 0 gives pixel 600.
    return {vp.x + (nx + 1) * 0.5f * vp.width, vp.y + (ny + 1) * 0.5f * vp.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen, int w, int h) const {
    RectInt vp = pixelRect(w, h);
    float a = aspect(w, h);
    float nx = vp.width > 0 ? (screen.x - vp.x) / vp.width * 2 - 1 : 0;
    float ny = vp.height > 0 ? (screen.y - vp.y) / vp.height * 2 - 1 : 0;
    Vector3 v;
    if (orthographic_) {
        v = {nx * orthographicSize_ * a, ny * orthographicSize_, screen.z};
    } else {
        float t = std::tan(fieldOfView_ * MathUtil::kDegToRad * 0.5f);
        // Offsets grow with depth, so at depth 0 every pixel maps to the camera's position.
        v = {nx * screen.z * t * a, ny * screen.z * t, screen.z};
    }
    return transform()->localToWorld().MultiplyPoint(v);
}

void Camera::ScreenPointToRay(Vector2 screen, int w, int h, Vector3& origin, Vector3& direction) const {
    Vector3 forward = transform()->TransformVector({0, 0, 1});
    if (orthographic_) {
        origin = ScreenToWorldPoint({screen.x, screen.y, near_}, w, h);
        direction = forward;
    } else {
        origin = transform()->position();
        // Any positive depth gives the same direction; the length is normalised below.
        direction = ScreenToWorldPoint({screen.x, screen.y, 1.0f}, w, h) - origin;
    }
    float len = direction.magnitude();
    if (len > 0) direction = direction * (1.0f / len);
}
