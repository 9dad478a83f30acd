#pragma once
// The rectangle and matrix types the renderer needs beside the core's
// vectors. Column vectors; Mat4f is stored row-major (m[row][col]).

#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

struct Vec4f {
    float x = 0, y = 0, z = 0, w = 0;
};

// A rectangle of floats: (x, y) is the corner with the smallest coordinates.
struct RectF {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    friend constexpr bool operator==(const RectF&, const RectF&) = default;
    static const FieldTable& Fields();  // {"x", "y", "width", "height"}
};

// A rectangle of whole pixels covering [x, x + width) by [y, y + height).
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    RectInt Intersect(const RectInt& o) const;
    friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

struct Mat4f {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4f Identity() { return {}; }
    static Mat4f Translate(float x, float y, float z);
    static Mat4f Scale(float x, float y, float z);
    static Mat4f RotateZ(float degrees);
    // Translation * rotation about z * scale: the usual 2D object pose.
    static Mat4f TRS2D(Vector3 position, float rotationZDegrees, Vector3 scale);
    static Mat4f Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
    // Vertical field of view in degrees; the camera looks along +z.
    static Mat4f Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);

    Mat4f operator*(const Mat4f& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
    Vec4f MultiplyPoint4(Vector3 p) const;   // without it
    bool Inverse(Mat4f& out) const;
};
