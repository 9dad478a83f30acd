#pragma once
// Small value types of the constant tables. They are plain data so that the
// tables stay below the engine's math and colour types; callers convert
// component-wise where they need an engine type.

namespace define_types {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr bool operator==(const Vector2&) const = default;
};

// Components in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    constexpr bool operator==(const Color&) const = default;
};

// 8-bit components scaled by the single-precision 1/255, the way the
// interface's colour helper converts them (multiplication, not division, so
// the float results match).
constexpr float kColorDivisor = 1.0f / 255.0f;
constexpr Color ConvertColor(int r, int g, int b, int a) {
    return Color{static_cast<float>(r) * kColorDivisor, static_cast<float>(g) * kColorDivisor,
                 static_cast<float>(b) * kColorDivisor, static_cast<float>(a) * kColorDivisor};
}

}  // namespace define_types
