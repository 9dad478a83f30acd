#pragma once
// Texture sampling in fixed point, shared by the rasteriser and the material
// effects. Texture coordinates are normalised with 24 fraction bits
// (kUvOne is 1.0), so the same coordinate serves textures of any size and
// every machine reads the same texel.

#include <cmath>
#include <cstdint>

#include "engine/render/Color.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture2D.h"

constexpr int kUvBits = 24;
constexpr int64_t kUvOne = int64_t{1} << kUvBits;

inline int64_t UvToFixed(float v) {
    double d = static_cast<double>(v) * static_cast<double>(kUvOne);
    if (d != d) return 0;  // NaN
    // Clamp far repeats (128 times over is plenty) so that the interpolation
    // never overflows.
    if (d > 2147483648.0) d = 2147483648.0;
    if (d < -2147483648.0) d = -2147483648.0;
    return static_cast<int64_t>(d < 0 ? d - 0.5 : d + 0.5);
}

inline int WrapTexel(int64_t t, int size, TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp: return t < 0 ? 0 : (t >= size ? size - 1 : static_cast<int>(t));
    case TextureWrapMode::Mirror: {
        int64_t period = 2 * int64_t{size};
        int64_t m = t % period;
        if (m < 0) m += period;
        return static_cast<int>(m < size ? m : period - 1 - m);
    }
    case TextureWrapMode::Repeat: break;
    }
    int64_t m = t % size;
    if (m < 0) m += size;
    return static_cast<int>(m);
}

struct SamplerState {
    const PixelBuffer* image = nullptr;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    FilterMode filter = FilterMode::Bilinear;

    static SamplerState Of(const Texture2D& t) { return {&t.buffer(), t.wrapMode(), t.filterMode()}; }
    bool valid() const { return image && !image->empty(); }

    Color32 Sample(int64_t u, int64_t v) const {
        const PixelBuffer& img = *image;
        if (filter == FilterMode::Point) {
            int x = WrapTexel((u * img.width) >> kUvBits, img.width, wrap);
            int y = WrapTexel((v * img.height) >> kUvBits, img.height, wrap);
            return img.at(x, y);
        }
        // Texel centres sit at half coordinates: shift by half a texel, then
        // split into whole texel and an 8-bit fraction.
        int64_t tx = ((u * img.width) >> (kUvBits - 8)) - 128;
        int64_t ty = ((v * img.height) >> (kUvBits - 8)) - 128;
        int fx = static_cast<int>(tx & 255), fy = static_cast<int>(ty & 255);
        int64_t x0 = tx >> 8, y0 = ty >> 8;
        int xa = WrapTexel(x0, img.width, wrap), xb = WrapTexel(x0 + 1, img.width, wrap);
        int ya = WrapTexel(y0, img.height, wrap), yb = WrapTexel(y0 + 1, img.height, wrap);
        Color32 a = img.at(xa, ya), b = img.at(xb, ya), c = img.at(xa, yb), d = img.at(xb, yb);
        int w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
        auto ch = [&](int pa, int pb, int pc, int pd) {
            return static_cast<uint8_t>((pa * w00 + pb * w10 + pc * w01 + pd * w11 + 32768) >> 16);
        };
        return {ch(a.r, b.r, c.r, d.r), ch(a.g, b.g, c.g, d.g), ch(a.b, b.b, c.b, d.b), ch(a.a, b.a, c.a, d.a)};
    }
};

// x * y / 255 rounded, for bytes.
inline uint8_t MulByte(int x, int y) {
    int t = x * y + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

inline Color32 Modulate(Color32 a, Color32 b) {
    return {MulByte(a.r, b.r), MulByte(a.g, b.g), MulByte(a.b, b.b), MulByte(a.a, b.a)};
}
