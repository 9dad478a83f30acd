/*
 * Computes integer rectangle overlap and the 4x4 transforms that place and project points. The
 * matrix builders start from the identity and write just the cells that differ. In a product A * B
 * the point meets B first. A perspective matrix leaves its divisor in w, which MultiplyPoint then
 * applies.
 */
#include "engine/render/RenderMath.h"

#include <algorithm>

// Rectangles that merely touch count as empty: x ranges [0, 10) and [10, 20) give x0 = x1 = 10.
// The size is then set to zero, so distant rectangles never yield a negative one.
RectInt RectInt::Intersect(const RectInt& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

Mat4f Mat4f::Translate(float x, float y, float z) {
    Mat4f r;
    r.m[0][3] = x;
    r.m[1][3] = y;
    r.m[2][3] = z;
    return r;
}

Mat4f Mat4f::Scale(float x, float y, float z) {
    Mat4f r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}

Mat4f Mat4f::RotateZ(float degrees) {
    Mat4f r;
    double rad = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
    r.m[0][0] = c;
    r.m[0][1] = -s;
    r.m[1][0] = s;
    r.m[1][1] = c;
    return r;
}

// With scale 2, rotation 90 and position (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2,
// 0), then (5, 2, 0).
Mat4f Mat4f::TRS2D(Vector3 position, float rotationZDegrees, Vector3 scale) {
    return Translate(position.x, position.y, position.z) * RotateZ(rotationZDegrees) * Scale(scale.x, scale.y, scale.z);
}

// Maps the box to -1..1 on each axis, nearZ to -1. With left 0 and right 800, x = 800 gives 2 - 1
// = 1. Opposite bounds must differ, or the divisions are by zero.
Mat4f Mat4f::Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4f r;
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = 2.0f / (farZ - nearZ);
    r.m[0][3] = -(right + left) / (right - left);
    r.m[1][3] = -(top + bottom) / (top - bottom);
    r.m[2][3] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4f Mat4f::Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    Mat4f r;
    // Dividing by 360 rather than 180 halves the angle: 90 degrees gives tan 45, so f is 1.
    double f = 1.0 / std::tan(static_cast<double>(fovYDegrees) * 3.14159265358979323846 / 360.0);
    r.m[0][0] = static_cast<float>(f / aspect);
    r.m[1][1] = static_cast<float>(f);
    r.m[2][2] = (farZ + nearZ) / (farZ - nearZ);
    r.m[2][3] = -2.0f * farZ * nearZ / (farZ - nearZ);
    // Copies z into w, so the divide shrinks distant points and takes depth to -1 at nearZ and 1
    // at farZ.
    r.m[3][2] = 1.0f;
    r.m[3][3] = 0.0f;
    return r;
}

Mat4f Mat4f::operator*(const Mat4f& o) const {
    Mat4f r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

Vec4f Mat4f::MultiplyPoint4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3],
            m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3]};
}

Vector3 Mat4f::MultiplyPoint(Vector3 p) const {
    Vec4f v = MultiplyPoint4(p);
    // A w of 0 has no finite point, so the coordinates come back undivided.
    if (v.w == 0.0f || v.w == 1.0f) return {v.x, v.y, v.z};
    return {v.x / v.w, v.y / v.w, v.z / v.w};
}

bool Mat4f::Inverse(Mat4f& out) const {
    // Gauss-Jordan with partial pivoting, in double for stability.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        // The limit is absolute, so a matrix with very tiny scales also counts as singular.
        if (std::fabs(a[p][c]) < 1e-12) return false;
        if (p != c)
            for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
        double inv = 1.0 / a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            double f = a[r][c];
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
        }
    }
    // Nothing is written to out before this point: a failed call leaves it unchanged, and out may
    // be this same matrix.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out.m[i][j] = static_cast<float>(a[i][j + 4]);
    return true;
}
