#pragma once
// Texture sampling in fixed point, shared by the rasteriser and the material
// effects. Texture coordinates are normalised with 24 fraction bits
// (kUvOne is 1.0), so the same coordinate serves textures of any size and
// every machine reads the same texel.

#include <bit>
#include <cmath>
#include <cstddef>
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

// Wraps the texel indices of the samples along one row as WrapTexel does.
// Along a row the indices move steadily, so the repeat an index falls in is
// kept while the next indices stay in it: the division happens where the
// row enters another repeat, not at every sample.
class RowWrap {
public:
    RowWrap(int size, TextureWrapMode mode)
        : size_(size), period_(mode == TextureWrapMode::Mirror ? 2 * int64_t{size} : size), mode_(mode) {}
    int operator()(int64_t t) {
        if (mode_ == TextureWrapMode::Clamp)
            return t < 0 ? 0 : (t >= size_ ? static_cast<int>(size_ - 1) : static_cast<int>(t));
        int64_t m = t - base_;
        if (static_cast<uint64_t>(m) >= static_cast<uint64_t>(period_)) {
            m = t % period_;
            if (m < 0) m += period_;
            base_ = t - m;
        }
        return static_cast<int>(m < size_ ? m : period_ - 1 - m);  // past size only when mirrored
    }

private:
    int64_t size_, period_, base_ = 0;
    TextureWrapMode mode_;
};

// Two channels per 32-bit lane pair: p + (q - p) * f / 256 for every byte of
// a packed RGBA colour, rounded; f is 0..256.
inline uint32_t LerpPacked(uint32_t p, uint32_t q, uint32_t f) {
    uint32_t g = 256 - f;
    uint32_t rb = ((((p & 0x00FF00FFu) * g + (q & 0x00FF00FFu) * f) + 0x00800080u) >> 8) & 0x00FF00FFu;
    uint32_t ga = ((((p >> 8) & 0x00FF00FFu) * g + ((q >> 8) & 0x00FF00FFu) * f) + 0x00800080u) & 0xFF00FF00u;
    return rb | ga;
}

inline Color32 BilinearTexel(Color32 a, Color32 b, Color32 c, Color32 d, int fx, int fy) {
    uint32_t top = LerpPacked(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b), static_cast<uint32_t>(fx));
    uint32_t bottom = LerpPacked(std::bit_cast<uint32_t>(c), std::bit_cast<uint32_t>(d), static_cast<uint32_t>(fx));
    return std::bit_cast<Color32>(LerpPacked(top, bottom, static_cast<uint32_t>(fy)));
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
        return BilinearTexel(img.at(xa, ya), img.at(xb, ya), img.at(xa, yb), img.at(xb, yb), fx, fy);
    }

    // Sample(u[i], v[i]) into out[i] for a run of samples along a row: on
    // the rasteriser's AVX2 path eight samples at a time (Sampler.cpp), else
    // SampleRowScalar. Both give the bytes of Sample.
    void SampleRow(int n, const int64_t* u, const int64_t* v, Color32* out) const;

    void SampleRowScalar(int n, const int64_t* u, const int64_t* v, Color32* out) const {
        const PixelBuffer& img = *image;
        const Color32* px = img.pixels.data();
        const int64_t w = img.width, h = img.height;
        if (filter == FilterMode::Point) {
            RowWrap wx(img.width, wrap), wy(img.height, wrap);
            for (int i = 0; i < n; ++i) out[i] = px[int64_t{wy((v[i] * h) >> kUvBits)} * w + wx((u[i] * w) >> kUvBits)];
            return;
        }
        RowWrap wxa(img.width, wrap), wxb(img.width, wrap), wya(img.height, wrap), wyb(img.height, wrap);
        for (int i = 0; i < n; ++i) {
            const int64_t tx = ((u[i] * w) >> (kUvBits - 8)) - 128;
            const int64_t ty = ((v[i] * h) >> (kUvBits - 8)) - 128;
            const int64_t x0 = tx >> 8, y0 = ty >> 8;
            const Color32* row0 = px + int64_t{wya(y0)} * w;
            const Color32* row1 = px + int64_t{wyb(y0 + 1)} * w;
            const int xa = wxa(x0), xb = wxb(x0 + 1);
            out[i] = BilinearTexel(row0[xa], row0[xb], row1[xa], row1[xb], static_cast<int>(tx & 255),
                                   static_cast<int>(ty & 255));
        }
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

inline uint32_t MulByte32(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Source over: colour channels mixed by the source alpha (two channels per
// multiply), alpha combined as a + d.a * (1 - a).
inline uint32_t BlendPacked(uint32_t d, uint32_t s) {
    uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    uint32_t mixed = LerpPacked(d, s, a + (a >> 7));
    uint32_t outA = a + MulByte32(d >> 24, 255 - a);
    return (mixed & 0x00FFFFFFu) | (outA << 24);
}

// Colour arithmetic over a run of pixels, eight at a time on the
// rasteriser's AVX2 path, with the bytes of the scalar forms.
namespace ColourRows {
// c[i] = Modulate(c[i], by[i]).
void Modulate(int n, Color32* c, const Color32* by);
// c[i] = Modulate(c[i], by).
void Modulate(int n, Color32* c, Color32 by);
// Each colour channel of c[i] moves towards o[i]'s by o[i]'s alpha; c[i]'s
// alpha stays.
void Overlay(int n, Color32* c, const Color32* o);
Color32 Overlay(Color32 c, Color32 o);
// Source over: d[i] = BlendPacked(d[i], s[i]).
void BlendOver(int n, Color32* d, const Color32* s);
// The same with one source for the whole run.
void BlendOver(int n, Color32* d, Color32 s);
// d[i] = c.
void Fill(size_t n, Color32* d, Color32 c);
}  // namespace ColourRows
