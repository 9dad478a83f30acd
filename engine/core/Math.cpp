/*
 * Converts rotations between axis-angle, Euler, quaternion and matrix form, and builds the affine
 * matrices that carry points into and out of a local space. AngleAxis feeds Euler, eulerAngles
 * reverses it, and RotationMatrix supplies the linear part of both TRS and InverseTRS. Angles are
 * degrees at the interface and radians inside. Near-zero quaternions and axes yield the identity
 * instead of a division by zero.
 */
#include "engine/core/Math.h"

#include <algorithm>

// Expects a unit quaternion: the length of q is not divided out here.
Vector3 Quaternion::Rotate(Vector3 v) const {
    // v' = q v q*, expanded.
    const float tx = 2 * (y * v.z - z * v.y);
    const float ty = 2 * (z * v.x - x * v.z);
    const float tz = 2 * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz), v.z + w * tz + (x * ty - y * tx)};
}

Quaternion Quaternion::Inverse() const {
    const float n = x * x + y * y + z * z + w * w;
    if (n < 1e-30f) return identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-30f) return identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float len = axis.magnitude();
    if (len < 1e-30f) return identity();
    // Half the angle, because q v q* applies it twice: 90 degrees about y gives y = w = 0.707.
    // Dividing by len lets callers pass an axis that is not normalized.
    const float half = degrees * MathUtil::kDegToRad * 0.5f;
    const float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
    const Quaternion qx = AngleAxis(d.x, {1, 0, 0});
    const Quaternion qy = AngleAxis(d.y, {0, 1, 0});
    const Quaternion qz = AngleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which has to come back as 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

// asin limits x to -90..90 before wrapping, so the angles can differ from those given to Euler and
// still mean the same turn: (120, 0, 0) comes back as (60, 180, 180).
Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = Normalized();
    // Rotation matrix of q; for R = Ry Rx Rz: m12 = -sin(x).
    const float m12 = 2 * (q.y * q.z - q.w * q.x);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.9999f) {
        const float m02 = 2 * (q.x * q.z + q.w * q.y);
        const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        const float m10 = 2 * (q.x * q.y + q.w * q.z);
        const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        // Both arguments carry the same positive factor cos(x), which cancels in atan2; the same
        // holds for ez.
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: put the whole turn in y.
        const float m01 = 2 * (q.x * q.y - q.w * q.z);
        const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        // With x at 90 degrees the matrix depends only on y - z, and at -90 only on y + z, so z
        // can be set to zero.
        ey = sx > 0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
        ez = 0;
    }
    return {Wrap360(ex * MathUtil::kRadToDeg), Wrap360(ey * MathUtil::kRadToDeg), Wrap360(ez * MathUtil::kRadToDeg)};
}

namespace {
void RotationMatrix(const Quaternion& q0, float r[3][3]) {
    const Quaternion q = q0.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r[0][0] = 1 - 2 * (yy + zz);
    r[0][1] = 2 * (xy - wz);
    r[0][2] = 2 * (xz + wy);
    r[1][0] = 2 * (xy + wz);
    r[1][1] = 1 - 2 * (xx + zz);
    r[1][2] = 2 * (yz - wx);
    r[2][0] = 2 * (xz - wy);
    r[2][1] = 2 * (yz + wx);
    r[2][2] = 1 - 2 * (xx + yy);
}
}  // namespace

Affine Affine::TRS(Vector3 p, const Quaternion& q, Vector3 s) {
    Affine a;
    float r[3][3];
    RotationMatrix(q, r);
    const float sc[3] = {s.x, s.y, s.z};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * sc[j];
    a.t = p;
    return a;
}

Affine Affine::InverseTRS(Vector3 p, const Quaternion& q, Vector3 s) {
    // (T R S)^-1 = S^-1 R^T T^-1
    Affine a;
    float r[3][3];
    RotationMatrix(q, r);
    // The inverse scales rows where TRS scales columns. With p.x = 10, scale 2 and no rotation, x
    // maps to 0.5x - 5, so 14 gives 2.
    const float inv[3] = {MathUtil::SafeInverse(s.x), MathUtil::SafeInverse(s.y), MathUtil::SafeInverse(s.z)};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a.m[i][j] = inv[i] * r[j][i];
    const Vector3 np = -p;
    a.t = a.MultiplyVector(np);
    return a;
}

Affine Affine::operator*(const Affine& b) const {
    Affine c;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
    // b acts first, so its translation goes through the whole of this transform.
    c.t = MultiplyPoint(b.t);
    return c;
}

Vector3 Affine::MultiplyPoint(Vector3 p) const { return MultiplyVector(p) + t; }

Vector3 Affine::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}
