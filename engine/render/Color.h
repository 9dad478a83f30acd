#pragma once
// Colours: Color holds floats in [0, 1] (what the game code computes with);
// Color32 holds the 8-bit channels that textures and render targets store.

#include <algorithm>
#include <cmath>
#include <cstdint>

class FieldTable;

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr bool operator==(Color32, Color32) = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    static uint8_t ToByte(float v) {
        // Round half up on the clamped value: deterministic and symmetric with
        // FromByte for every byte.
        float c = std::clamp(v, 0.0f, 1.0f);
        return static_cast<uint8_t>(static_cast<int>(c * 255.0f + 0.5f));
    }
    Color32 ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }
    static Color FromColor32(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
    static const FieldTable& Fields();  // {"r", "g", "b", "a"}
};
