#pragma once
// Small vector, quaternion and affine-matrix types for transforms. Single
// precision, as the callers compute in it.

#include <cmath>

class FieldTable;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }  // per component
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr bool operator==(const Vector2&) const = default;
    static const FieldTable& Fields();  // {"x", "y"}
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr bool operator==(const Vector3&) const = default;
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static const FieldTable& Fields();  // {"x", "y", "z"}
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Hamilton product: (a * b) rotates by b first, then by a.
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Vector3 Rotate(Vector3 v) const;
    Quaternion Inverse() const;  // conjugate over the squared norm
    Quaternion Normalized() const;

    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Euler angles in degrees, applied about z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    // Back to Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;

    constexpr bool operator==(const Quaternion&) const = default;
    static const FieldTable& Fields();  // {"x", "y", "z", "w"}
};

// An affine transform: a 3x3 linear part m (row-major) and a translation t.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t;

    static Affine TRS(Vector3 position, const Quaternion& rotation, Vector3 scale);
    // The inverse of TRS, with a zero scale inverted as zero so that the
    // result stays finite.
    static Affine InverseTRS(Vector3 position, const Quaternion& rotation, Vector3 scale);

    Affine operator*(const Affine& b) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
};

namespace MathUtil {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
// 1/v, or 0 when v is (nearly) zero.
inline float SafeInverse(float v) { return std::fabs(v) < 1e-20f ? 0.0f : 1.0f / v; }
// a/b, or a when b is (nearly) zero.
inline float SafeDivide(float a, float b) { return std::fabs(b) < 1e-20f ? a : a / b; }
}  // namespace MathUtil
