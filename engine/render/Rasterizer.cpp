#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define APP_RASTER_AVX2 1
#endif

#include "engine/render/Material.h"
#include "engine/render/MaterialEffect.h"
#include "engine/render/Sampler.h"
#include "engine/render/SamplerAvx2.h"
#include "engine/render/Texture2D.h"

namespace {

RasterPath DetectPath() {
#if defined(APP_RASTER_AVX2)
    if (__builtin_cpu_supports("avx2")) return RasterPath::Avx2;
#endif
    return RasterPath::Sse2;
}

std::atomic<RasterPath> gPath{DetectPath()};

inline RasterPath RasterPathInUse() { return gPath.load(std::memory_order_relaxed); }

constexpr int kSubBits = 4;  // positions in 1/16 pixel
constexpr int kSub = 1 << kSubBits;
constexpr int kExt = 16;  // extra fraction bits of interpolated values

using i128 = __int128;

// Slivers can have enormous gradients; bounding gradients and values keeps
// every sum inside 64 bits for targets up to 32768 pixels a side (real
// gradients stay far below: a whole texture across 1/16 pixel is 2^44).
constexpr int64_t kGradientLimit = int64_t{1} << 44;
constexpr int64_t kValueLimit = int64_t{1} << 48;
inline int64_t Bound(i128 v, int64_t limit) {
    if (v > limit) return limit;
    if (v < -limit) return -limit;
    return static_cast<int64_t>(v);
}

int64_t Snap(float v) {
    double d = static_cast<double>(v) * kSub;
    // Far outside any target; clamping keeps the integer maths in range.
    d = std::clamp(d, -1.0e8, 1.0e8);
    return static_cast<int64_t>(std::floor(d + 0.5));
}

// The first and the last pixel whose centre lies at or above (below) a
// snapped position along one axis.
inline int FirstPixel(int64_t v) { return static_cast<int>((v - kSub / 2 + kSub - 1) >> kSubBits); }
inline int LastPixel(int64_t v) { return static_cast<int>((v - kSub / 2) >> kSubBits); }

struct MaskPrep {
    SamplerState sampler;
    int x0, x1, y0, y1;      // pixels whose centre lies in the target rect, [x0, x1) x [y0, y1)
    int64_t mx0, my0;        // mask texel coordinate (16.16) at pixel (0, 0)'s centre
    int64_t mdx, mdy;        // per pixel
    int tx0, tx1, ty0, ty1;  // texel bounds of the texture rect, inclusive
};

struct Prepared {
    SamplerState tex;
    bool textured = false;
    std::unique_ptr<EffectShader> shader;
    Color32 tint{255, 255, 255, 255};
    RectInt clip;
    std::vector<MaskPrep> masks;
    BlendMode blend = BlendMode::Alpha;
    // Whether a span of one vertex colour gets one colour on every pixel
    // before blending, and the texel it is modulated by: no effect, no mask,
    // and no texture (white) or one of a single texel, which every sample
    // reads whatever the wrap and the filter (a bilinear mix of four equal
    // texels is that texel).
    bool solid = false;
    Color32 solidTexel{255, 255, 255, 255};
};

int CeilCentre(float edge) {
    // The first pixel index whose centre (i + 0.5) is >= edge.
    return static_cast<int>(std::ceil(static_cast<double>(edge) - 0.5));
}

bool PrepareMask(const AlphaMaskLayer& layer, MaskPrep& m) {
    if (!layer.texture || layer.texture->isDestroyed() || layer.texture->buffer().empty()) return false;
    const RectF& t = layer.targetRect;
    const RectF& r = layer.textureRect;
    for (float v : {t.x, t.y, t.width, t.height, r.x, r.y, r.width, r.height})
        if (!std::isfinite(v) || std::fabs(v) > 1.0e6f) return false;
    if (t.width < 1.0e-3f || t.height < 1.0e-3f) return false;
    m.sampler = SamplerState::Of(*layer.texture);
    const RectF& tr = layer.targetRect;
    const RectF& xr = layer.textureRect;
    m.x0 = CeilCentre(tr.x);
    m.x1 = CeilCentre(tr.xMax());
    m.y0 = CeilCentre(tr.y);
    m.y1 = CeilCentre(tr.yMax());
    double sx = static_cast<double>(xr.width) / tr.width, sy = static_cast<double>(xr.height) / tr.height;
    m.mdx = static_cast<int64_t>(std::floor(sx * 65536.0 + 0.5));
    m.mdy = static_cast<int64_t>(std::floor(sy * 65536.0 + 0.5));
    m.mx0 = static_cast<int64_t>(std::floor((xr.x + (0.5 - tr.x) * sx) * 65536.0 + 0.5));
    m.my0 = static_cast<int64_t>(std::floor((xr.y + (0.5 - tr.y) * sy) * 65536.0 + 0.5));
    const PixelBuffer& img = *m.sampler.image;
    m.tx0 = std::clamp(static_cast<int>(std::floor(xr.x)), 0, img.width - 1);
    m.tx1 = std::clamp(static_cast<int>(std::ceil(xr.xMax())) - 1, 0, img.width - 1);
    m.ty0 = std::clamp(static_cast<int>(std::floor(xr.y)), 0, img.height - 1);
    m.ty1 = std::clamp(static_cast<int>(std::ceil(xr.yMax())) - 1, 0, img.height - 1);
    return true;
}

inline uint8_t MaskAlpha(const MaskPrep& m, int x, int y) {
    if (x < m.x0 || x >= m.x1 || y < m.y0 || y >= m.y1) return 0;
    int tx = std::clamp(static_cast<int>((m.mx0 + m.mdx * x) >> 16), m.tx0, m.tx1);
    int ty = std::clamp(static_cast<int>((m.my0 + m.mdy * y) >> 16), m.ty0, m.ty1);
    return m.sampler.image->at(tx, ty).a;
}

inline uint32_t Load32(const Color32* p) {
    uint32_t v;
    std::memcpy(&v, static_cast<const void*>(p), 4);
    return v;
}
inline void Store32(Color32* p, uint32_t v) { std::memcpy(static_cast<void*>(p), &v, 4); }

// The same as Modulate, on packed colours.
inline uint32_t ModulatePacked(uint32_t t, uint32_t c) {
    return MulByte32(t & 255u, c & 255u) | (MulByte32((t >> 8) & 255u, (c >> 8) & 255u) << 8) |
           (MulByte32((t >> 16) & 255u, (c >> 16) & 255u) << 16) | (MulByte32(t >> 24, c >> 24) << 24);
}

inline void BlendAlpha(Color32& d, Color32 s) {
    d = std::bit_cast<Color32>(BlendPacked(std::bit_cast<uint32_t>(d), std::bit_cast<uint32_t>(s)));
}

inline void Blend(Color32& d, Color32 s, BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque: d = s; return;
        case BlendMode::Additive: {
            if (s.a == 0) return;
            auto add = [&](uint8_t dc, uint8_t sc) {
                return static_cast<uint8_t>(std::min(255, dc + MulByte(sc, s.a)));
            };
            d = {add(d.r, s.r), add(d.g, s.g), add(d.b, s.b), static_cast<uint8_t>(s.a + MulByte(d.a, 255 - s.a))};
            return;
        }
        case BlendMode::Alpha: break;
    }
    BlendAlpha(d, s);
}

// The texel (point) or the left/lower texel of the 2 x 2 block (bilinear)
// that a coordinate acc (kExt extra bits) reads along a side of `size`.
inline int64_t TexelIndex(int64_t acc, int size, bool bilinear) {
    int64_t t = (acc >> kExt) * size;
    if (!bilinear) return t >> kUvBits;
    return ((t >> (kUvBits - 8)) - 128) >> 8;
}

// Narrows [lo, hi] (pixel indices along a row) to those whose samples read
// inside the texture without wrapping. The coordinate is affine along the
// row, so the texel index is monotonic and the good pixels form one run.
void NarrowToInside(int64_t acc, int64_t step, int size, bool bilinear, int& lo, int& hi) {
    const int64_t maxIndex = bilinear ? size - 2 : size - 1;
    if (maxIndex < 0) {
        hi = lo - 1;
        return;
    }
    auto ok = [&](int k) {
        int64_t t = TexelIndex(acc + step * k, size, bilinear);
        return t >= 0 && t <= maxIndex;
    };
    if (lo > hi) return;
    const bool okLo = ok(lo), okHi = ok(hi);
    if (okLo && okHi) return;
    if (step == 0) {
        hi = lo - 1;
        return;
    }
    // Most often only an end pixel's sample reaches past the texture (a
    // scaled sprite's first or last one); the good run is one interval, so
    // two good pixels just inside bound it exactly.
    if (lo < hi) {
        const int innerLo = okLo ? lo : lo + 1, innerHi = okHi ? hi : hi - 1;
        if (innerLo <= innerHi && ok(innerLo) && ok(innerHi)) {
            lo = innerLo;
            hi = innerHi;
            return;
        }
    }
    // Find a good pixel, if any: since the good run is one interval and the
    // index moves monotonically, the first bound is found by bisection on
    // "below the lower limit" and the second on "above the upper limit".
    auto below = [&](int k) { return TexelIndex(acc + step * k, size, bilinear) < 0; };
    auto above = [&](int k) { return TexelIndex(acc + step * k, size, bilinear) > maxIndex; };
    // With a rising index, "below" holds on a prefix and "above" on a
    // suffix; with a falling one the other way round.
    bool rising = step > 0;
    auto firstFalse = [&](auto pred, int a, int b) {  // pred true on a prefix of [a, b]
        while (a <= b) {
            int m = a + (b - a) / 2;
            if (pred(m)) a = m + 1;
            else b = m - 1;
        }
        return a;
    };
    auto lastFalse = [&](auto pred, int a, int b) {  // pred true on a suffix of [a, b]
        while (a <= b) {
            int m = a + (b - a) / 2;
            if (pred(m)) b = m - 1;
            else a = m + 1;
        }
        return b;
    };
    int newLo, newHi;
    if (rising) {
        newLo = firstFalse(below, lo, hi);
        newHi = lastFalse(above, lo, hi);
    } else {
        newLo = firstFalse(above, lo, hi);
        newHi = lastFalse(below, lo, hi);
    }
    lo = newLo;
    hi = newHi;
}

// The two texel rows that every bilinear sample of a row with one v reads
// (as along the rows of an upright quad), wrapped by the texture's mode as
// the sampler wraps them, and the weight between them.
struct TexelRows {
    const Color32* row0;
    const Color32* row1;
    uint32_t fy;
};

TexelRows RowsAt(int64_t vAcc, const PixelBuffer& img, TextureWrapMode wrap) {
    const int64_t ty = (((vAcc >> kExt) * img.height) >> (kUvBits - 8)) - 128;
    const int64_t y0 = ty >> 8;
    auto fix = [&](int64_t t) {
        return static_cast<uint64_t>(t) < static_cast<uint64_t>(img.height) ? t : WrapTexel(t, img.height, wrap);
    };
    const Color32* px = img.pixels.data();
    return {px + fix(y0) * img.width, px + fix(y0 + 1) * img.width, static_cast<uint32_t>(ty & 255)};
}

// How many texels apart the blocks of a row's consecutive bilinear samples
// lie when that is a whole number and every sample has the same fraction,
// else 0. Sample i's position is (((u + i * du) >> kExt) * width) >>
// (kUvBits - 8); with du's low kExt bits clear and (du >> kExt) * width a
// multiple of 2^kUvBits, that is the first position plus i whole steps,
// exactly.
inline int64_t WholeTexelStep(int64_t du, int64_t width) {
    if (du <= 0 || (du & ((int64_t{1} << kExt) - 1)) != 0) return 0;
    const int64_t scaled = (du >> kExt) * width;  // du and width are bounded: no overflow
    return (scaled & (kUvOne - 1)) == 0 ? scaled >> kUvBits : 0;
}

#if defined(__SSE2__)
// Modulate by a colour and blend source over, four pixels at once, with
// exactly the integer results of ModulatePacked and BlendPacked.
// `lo` and `hi` hold pixels 0-1 and 2-3 as 16-bit lanes.
// With Masked, the pixels whose 32-bit lanes are set in `keep` stay as they
// were (a run's last pixels, written four wide).
template <bool Masked = false>
inline void Finish16(Color32* out, __m128i lo, __m128i hi, __m128i colour16, bool white,
                     __m128i keep = _mm_setzero_si128()) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c128 = _mm_set1_epi16(128);
    // MulByte's (t + (t >> 8)) >> 8 for t = x * y + 128 <= 65153 equals the
    // high half of t * 257: one multiply instead of a shift and two adds.
    const __m128i k257 = _mm_set1_epi16(257);
    if (!white) {
        auto mul = [&](__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(x, colour16), c128), k257); };
        lo = mul(lo);
        hi = mul(hi);
    }
    __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    __m128i dlo = _mm_unpacklo_epi8(dst, zero), dhi = _mm_unpackhi_epi8(dst, zero);
    auto blend = [&](__m128i s16, __m128i d16) {
        // Each pixel's alpha in all four of its lanes.
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        __m128i w = _mm_add_epi16(a, _mm_srli_epi16(a, 7));  // 0..256
        // d * (256 - w) + s * w as d * 256 + (s - d) * w: the sum is at most
        // 65408, so the wrapping 16-bit arithmetic gives it exactly.
        __m128i mixed = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(d16, 8), _mm_mullo_epi16(_mm_sub_epi16(s16, d16), w)), c128), 8);
        // Alpha: a + d.a * (255 - a) / 255, rounded like MulByte.
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(_mm_set1_epi16(255), a)), c128);
        __m128i outA = _mm_add_epi16(a, _mm_mulhi_epu16(t, k257));
        const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, mixed), _mm_and_si128(alphaLanes, outA));
    };
    __m128i res = _mm_packus_epi16(blend(lo, dlo), blend(hi, dhi));
    if constexpr (Masked) res = _mm_or_si128(_mm_andnot_si128(keep, res), _mm_and_si128(keep, dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), res);
}

inline void Finish4(Color32* out, __m128i src, __m128i colour16, bool white) {
    const __m128i zero = _mm_setzero_si128();
    Finish16(out, _mm_unpacklo_epi8(src, zero), _mm_unpackhi_epi8(src, zero), colour16, white);
}

// Bilinear sample at a 2 x 2 block with 8-bit fractions: the three rounded
// lerps of LerpPacked in 16-bit lanes. The pixel is in the low four lanes.
inline __m128i Bilinear16(const Color32* row0, const Color32* row1, uint32_t fx, uint32_t fy) {
    const __m128i z = _mm_setzero_si128(), r128 = _mm_set1_epi16(128);
    __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0)), z);  // a | b
    __m128i bot = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1)), z);  // c | d
    const short gx = static_cast<short>(256 - fx), fxs = static_cast<short>(fx);
    const __m128i wx = _mm_set_epi16(fxs, fxs, fxs, fxs, gx, gx, gx, gx);
    top = _mm_mullo_epi16(top, wx);
    bot = _mm_mullo_epi16(bot, wx);
    // a*g + b*f in the low half: add the high half onto it.
    __m128i rows =
        _mm_unpacklo_epi64(_mm_add_epi16(top, _mm_srli_si128(top, 8)), _mm_add_epi16(bot, _mm_srli_si128(bot, 8)));
    rows = _mm_srli_epi16(_mm_add_epi16(rows, r128), 8);  // top | bottom
    const short gy = static_cast<short>(256 - fy), fys = static_cast<short>(fy);
    rows = _mm_mullo_epi16(rows, _mm_set_epi16(fys, fys, fys, fys, gy, gy, gy, gy));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rows, _mm_srli_si128(rows, 8)), r128), 8);
}

// Two such samples at once (blocks p and q, rows 0 and 1 of each), with the
// same sums lane for lane; pixel p in the low four lanes, q in the high four.
// Both pixels share each step's registers, so a pair costs far fewer
// operations than two single samples.
inline __m128i Bilinear16x2(const Color32* p0, const Color32* p1, uint32_t pfx, uint32_t pfy, const Color32* q0,
                            const Color32* q1, uint32_t qfx, uint32_t qfy) {
    const __m128i z = _mm_setzero_si128(), r128 = _mm_set1_epi16(128);
    auto load = [&](const Color32* r) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r)), z);
    };
    const short pg = static_cast<short>(256 - pfx), pf = static_cast<short>(pfx);
    const short qg = static_cast<short>(256 - qfx), qf = static_cast<short>(qfx);
    const __m128i pw = _mm_set_epi16(pf, pf, pf, pf, pg, pg, pg, pg),
                  qw = _mm_set_epi16(qf, qf, qf, qf, qg, qg, qg, qg);
    __m128i pTop = _mm_mullo_epi16(load(p0), pw), pBot = _mm_mullo_epi16(load(p1), pw);  // a*g | b*f
    __m128i qTop = _mm_mullo_epi16(load(q0), qw), qBot = _mm_mullo_epi16(load(q1), qw);
    // a*g + b*f for p and q side by side, rounded to bytes.
    __m128i top = _mm_add_epi16(_mm_unpacklo_epi64(pTop, qTop), _mm_unpackhi_epi64(pTop, qTop));
    __m128i bot = _mm_add_epi16(_mm_unpacklo_epi64(pBot, qBot), _mm_unpackhi_epi64(pBot, qBot));
    top = _mm_srli_epi16(_mm_add_epi16(top, r128), 8);
    bot = _mm_srli_epi16(_mm_add_epi16(bot, r128), 8);
    const short pgy = static_cast<short>(256 - pfy), pfys = static_cast<short>(pfy);
    const short qgy = static_cast<short>(256 - qfy), qfys = static_cast<short>(qfy);
    const __m128i gy = _mm_set_epi16(qgy, qgy, qgy, qgy, pgy, pgy, pgy, pgy);
    const __m128i fy = _mm_set_epi16(qfys, qfys, qfys, qfys, pfys, pfys, pfys, pfys);
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(top, gy), _mm_mullo_epi16(bot, fy));
    return _mm_srli_epi16(_mm_add_epi16(sum, r128), 8);
}

// The same from four separate texels (clamped blocks at the edges).
inline __m128i Bilinear16(const Color32* p00, const Color32* p10, const Color32* p01, const Color32* p11, uint32_t fx,
                          uint32_t fy) {
    const __m128i z = _mm_setzero_si128(), r128 = _mm_set1_epi16(128);
    auto pair = [&](const Color32* a, const Color32* b) {
        return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(Load32(a))),
                                                    _mm_cvtsi32_si128(static_cast<int>(Load32(b)))),
                                 z);
    };
    __m128i top = pair(p00, p10), bot = pair(p01, p11);
    const short gx = static_cast<short>(256 - fx), fxs = static_cast<short>(fx);
    const __m128i wx = _mm_set_epi16(fxs, fxs, fxs, fxs, gx, gx, gx, gx);
    top = _mm_mullo_epi16(top, wx);
    bot = _mm_mullo_epi16(bot, wx);
    __m128i rows =
        _mm_unpacklo_epi64(_mm_add_epi16(top, _mm_srli_si128(top, 8)), _mm_add_epi16(bot, _mm_srli_si128(bot, 8)));
    rows = _mm_srli_epi16(_mm_add_epi16(rows, r128), 8);
    const short gy = static_cast<short>(256 - fy), fys = static_cast<short>(fy);
    rows = _mm_mullo_epi16(rows, _mm_set_epi16(fys, fys, fys, fys, gy, gy, gy, gy));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rows, _mm_srli_si128(rows, 8)), r128), 8);
}
#endif

#if defined(APP_RASTER_AVX2)
// The 256-bit forms of the pair sample and the blend above. Every 128-bit
// half does exactly what the SSE2 code does to its pixels (the operations
// used work lane by lane), so the bytes are the same; a half holds pixels
// 0-1 and 4-5, or 2-3 and 6-7, the order that a 256-bit pack restores.
#define AVX2_FN [[gnu::target("avx2"), gnu::always_inline]] inline

// Two texels at `a` (low half) and two at `b` (high half), in 16-bit lanes.
AVX2_FN __m256i LoadTexelPairs(const Color32* a, const Color32* b) {
    return _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b))));
}

// As Bilinear16x2 for the blocks (p, q) in half 0 and (r, s) in half 1.
// `top` and `bottom` point at each block's top-left texel on its two rows,
// in the order p, q, r, s; `wx` and `wy` hold the weights (see Weights).
AVX2_FN __m256i Bilinear16x4(const Color32* const* top, const Color32* const* bottom, __m256i wxPR, __m256i wxQS,
                             __m256i gy, __m256i fy) {
    const __m256i r128 = _mm256_set1_epi16(128);
    __m256i prTop = _mm256_mullo_epi16(LoadTexelPairs(top[0], top[2]), wxPR);
    __m256i prBot = _mm256_mullo_epi16(LoadTexelPairs(bottom[0], bottom[2]), wxPR);
    __m256i qsTop = _mm256_mullo_epi16(LoadTexelPairs(top[1], top[3]), wxQS);
    __m256i qsBot = _mm256_mullo_epi16(LoadTexelPairs(bottom[1], bottom[3]), wxQS);
    __m256i t = _mm256_add_epi16(_mm256_unpacklo_epi64(prTop, qsTop), _mm256_unpackhi_epi64(prTop, qsTop));
    __m256i d = _mm256_add_epi16(_mm256_unpacklo_epi64(prBot, qsBot), _mm256_unpackhi_epi64(prBot, qsBot));
    t = _mm256_srli_epi16(_mm256_add_epi16(t, r128), 8);
    d = _mm256_srli_epi16(_mm256_add_epi16(d, r128), 8);
    __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(t, gy), _mm256_mullo_epi16(d, fy));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, r128), 8);
}

// As Finish16, eight pixels: `lo` holds pixels 0-1 | 4-5, `hi` 2-3 | 6-7.
AVX2_FN void Finish16x8(Color32* out, __m256i lo, __m256i hi, __m256i colour16, bool white) {
    const __m256i zero = _mm256_setzero_si256();
    if (!white) {
        lo = MulByte16(lo, colour16);
        hi = MulByte16(hi, colour16);
    }
    // Eight clear pixels leave the target as it is, and eight opaque ones
    // replace it (as the blend would): neither reads the target.
    const __m256i alphaLanes = _mm256_set1_epi64x(int64_t{0xFF} << 48);
    const __m256i any = _mm256_and_si256(_mm256_or_si256(lo, hi), alphaLanes);
    if (_mm256_testz_si256(any, any)) return;
    if (_mm256_testc_si256(_mm256_and_si256(lo, hi), alphaLanes)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(lo, hi));
        return;
    }
    __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
    __m256i dlo = _mm256_unpacklo_epi8(dst, zero), dhi = _mm256_unpackhi_epi8(dst, zero);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(Blend16x4(lo, dlo), Blend16x4(hi, dhi)));
}

// Texel positions of four samples (64-bit lanes) inside the texture: the
// same sums as the scalar block(), whose values here are never negative
// (so the shifts may be logical) and whose factors fit 32 bits.
struct Positions {
    __m256i index;   // of the block's top-left texel
    __m256i fx, fy;  // 8-bit fractions, spread over the four 16-bit lanes of their quarter
};

AVX2_FN __m256i Spread4(__m256i v) {
    const __m256i t = _mm256_mul_epu32(v, _mm256_set1_epi64x(0x00010001));
    return _mm256_or_si256(t, _mm256_slli_epi64(t, 32));
}

// (((u >> kExt) * size) >> (kUvBits - 8)) - 128 in four 64-bit lanes: a
// bilinear sample's position in texels with 8 fraction bits, for samples
// inside the texture (never negative, so the shifts may be logical, and the
// factors fit 32 bits).
AVX2_FN __m256i TexelPos4(__m256i u, __m256i size) {
    return _mm256_sub_epi64(_mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(u, kExt), size), kUvBits - 8),
                            _mm256_set1_epi64x(128));
}

AVX2_FN Positions Locate(__m256i u, __m256i v, __m256i w, __m256i h) {
    const __m256i k255 = _mm256_set1_epi64x(255);
    const __m256i tx = TexelPos4(u, w), ty = TexelPos4(v, h);
    Positions p;
    p.index = _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(ty, 8), w), _mm256_srli_epi64(tx, 8));
    p.fx = Spread4(_mm256_and_si256(tx, k255));
    p.fy = Spread4(_mm256_and_si256(ty, k255));
    return p;
}

// One texel row's lerps for eight samples whose blocks start at columns
// x[0..3] (pixels 0, 1, 4, 5) and x[4..7] (pixels 2, 3, 6, 7), with weights
// fA and fB (as Lerp16x16 takes them): `lo` gets pixels 0-1 | 4-5, `hi`
// 2-3 | 6-7. Loaded in that order, the left texels of pixels 0-3 | 4-7 are
// the even 32-bit lanes and come out in order, the right ones likewise.
AVX2_FN void LerpTexelRow(const Color32* row, const int64_t* x, __m256i fA, __m256i fB, __m256i& lo, __m256i& hi) {
    LerpBlocks(LoadBlocks(row, x), LoadBlocks(row, x + 4), fA, fB, lo, hi);
}

// One texel row's lerps for eight samples whose blocks lie `Step` (1 or 2)
// texels apart from `row` on, as LerpTexelRow gives them: contiguous loads
// instead of one per block.
template <int Step>
AVX2_FN void LerpSteppedRow(const Color32* row, __m256i f, __m256i& lo, __m256i& hi) {
    const __m256i* at = reinterpret_cast<const __m256i*>(row);
    if constexpr (Step == 1) {
        LerpLeftRight(_mm256_loadu_si256(at), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 1)), f, f, lo,
                      hi);
    } else {
        // Texels 0-7 are the blocks of pixels 0-3, texels 8-15 those of 4-7.
        const __m256i first = _mm256_loadu_si256(at), second = _mm256_loadu_si256(at + 1);
        LerpBlocks(_mm256_castsi256_ps(_mm256_permute2x128_si256(first, second, 0x20)),
                   _mm256_castsi256_ps(_mm256_permute2x128_si256(first, second, 0x31)), f, f, lo, hi);
    }
}

// Rows with one fraction and blocks a whole number of texels apart (a
// sprite drawn at its size or at half its size from a texture whose width
// is a power of two): `Step` is that number.
template <int Step>
AVX2_FN int SteppedRowsAvx2(Color32* out, int n, int64_t& uAcc, int64_t du, int64_t width, const TexelRows& rows,
                            uint32_t col) {
    const bool white = col == 0xFFFFFFFFu;
    const __m256i colour16 = _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(col)));
    const __m256i fy = _mm256_set1_epi16(static_cast<short>(rows.fy << 7));
    const int64_t t = (((uAcc >> kExt) * width) >> (kUvBits - 8)) - 128;
    const __m256i fx = _mm256_set1_epi16(static_cast<short>((t & 255) << 7));
    const Color32* row0 = rows.row0 + (t >> 8);
    const Color32* row1 = rows.row1 + (t >> 8);
    int i = 0;
    for (; i + 8 <= n; i += 8, out += 8, row0 += 8 * Step, row1 += 8 * Step) {
        __m256i lo0, hi0, lo1, hi1;
        LerpSteppedRow<Step>(row0, fx, lo0, hi0);
        LerpSteppedRow<Step>(row1, fx, lo1, hi1);
        Finish16x8(out, Lerp16x16(lo0, lo1, fy), Lerp16x16(hi0, hi1, fy), colour16, white);
    }
    uAcc += static_cast<int64_t>(i) * du;
    return i;
}

// Bilinear samples from two fixed texel rows, eight pixels a step, every
// sample's block inside the texture; returns how many pixels it drew (a
// multiple of eight) and moves uAcc past them.
[[gnu::target("avx2")]] int BilinearRowsAvx2(Color32* out, int n, int64_t& uAcc, int64_t du, int64_t width,
                                             const TexelRows& rows, uint32_t col) {
    if (n < 8) return 0;
    switch (WholeTexelStep(du, width)) {
        case 1: return SteppedRowsAvx2<1>(out, n, uAcc, du, width, rows, col);
        case 2: return SteppedRowsAvx2<2>(out, n, uAcc, du, width, rows, col);
        default: break;
    }
    const __m256i size = _mm256_set1_epi64x(width);
    const bool white = col == 0xFFFFFFFFu;
    const __m256i colour16 = _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(col)));
    const __m256i fy = _mm256_set1_epi16(static_cast<short>(rows.fy << 7));
    // A 64-bit lane's low byte (the weight) in the four 16-bit lanes of its
    // quarter.
    const __m256i spread = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 8, -1, 8, -1, 8, -1, 8, -1, 0, -1, 0, -1, 0, -1,
                                            0, -1, 8, -1, 8, -1, 8, -1, 8, -1);
    alignas(32) int64_t x[8];
    const Color32 *const row0 = rows.row0, *const row1 = rows.row1;
    // uA holds pixels 0, 1, 4, 5 of a step, uB 2, 3, 6, 7: the halves that a
    // 256-bit pack puts back in order.
    __m256i uA = _mm256_set_epi64x(uAcc + 5 * du, uAcc + 4 * du, uAcc + du, uAcc);
    __m256i uB = _mm256_add_epi64(uA, _mm256_set1_epi64x(2 * du));
    const __m256i step = _mm256_set1_epi64x(8 * du);
    int i = 0;
    for (; i + 8 <= n; i += 8, out += 8) {
        const __m256i tA = TexelPos4(uA, size), tB = TexelPos4(uB, size);
        uA = _mm256_add_epi64(uA, step);
        uB = _mm256_add_epi64(uB, step);
        const __m256i xA = _mm256_srli_epi64(tA, 8), xB = _mm256_srli_epi64(tB, 8);
        const __m256i fA = _mm256_slli_epi16(_mm256_shuffle_epi8(tA, spread), 7);
        const __m256i fB = _mm256_slli_epi16(_mm256_shuffle_epi8(tB, spread), 7);
        _mm256_store_si256(reinterpret_cast<__m256i*>(x), xA);
        _mm256_store_si256(reinterpret_cast<__m256i*>(x + 4), xB);
        __m256i lo0, hi0, lo1, hi1;
        LerpTexelRow(row0, x, fA, fB, lo0, hi0);
        LerpTexelRow(row1, x, fA, fB, lo1, hi1);
        Finish16x8(out, Lerp16x16(lo0, lo1, fy), Lerp16x16(hi0, hi1, fy), colour16, white);
    }
    uAcc += static_cast<int64_t>(i) * du;
    return i;
}

// Bilinear samples wholly inside the texture, eight pixels a step; returns
// how many pixels it drew (a multiple of eight) and moves the accumulators
// past them.
[[gnu::target("avx2")]] int BilinearInsideRowAvx2(Color32* out, int n, int64_t& uAcc, int64_t& vAcc, int64_t du,
                                                  int64_t dv, const PixelBuffer& img, uint32_t col) {
    if (n < 8) return 0;
    const Color32* px = img.pixels.data();
    const int64_t width = img.width;
    const __m256i w = _mm256_set1_epi64x(img.width), h = _mm256_set1_epi64x(img.height);
    const bool white = col == 0xFFFFFFFFu;
    const __m256i colour16 = _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(col)));
    const __m256i k256 = _mm256_set1_epi16(256);
    // u and v of pixels 0-3 and 4-7 of the step.
    __m256i uLo = _mm256_set_epi64x(uAcc + 3 * du, uAcc + 2 * du, uAcc + du, uAcc);
    __m256i vLo = _mm256_set_epi64x(vAcc + 3 * dv, vAcc + 2 * dv, vAcc + dv, vAcc);
    __m256i uHi = _mm256_add_epi64(uLo, _mm256_set1_epi64x(4 * du));
    __m256i vHi = _mm256_add_epi64(vLo, _mm256_set1_epi64x(4 * dv));
    const __m256i uStep = _mm256_set1_epi64x(8 * du), vStep = _mm256_set1_epi64x(8 * dv);
    alignas(32) int64_t index[8];
    // Pixels 0, 1, 4, 5 form the first four-sample group, 2, 3, 6, 7 the
    // second (each in the order p, q, r, s of Bilinear16x4).
    static constexpr int kGroups[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    int i = 0;
    for (; i + 8 <= n; i += 8, out += 8) {
        const Positions lo = Locate(uLo, vLo, w, h);
        const Positions hi = Locate(uHi, vHi, w, h);
        uLo = _mm256_add_epi64(uLo, uStep);
        uHi = _mm256_add_epi64(uHi, uStep);
        vLo = _mm256_add_epi64(vLo, vStep);
        vHi = _mm256_add_epi64(vHi, vStep);
        _mm256_store_si256(reinterpret_cast<__m256i*>(index), lo.index);
        _mm256_store_si256(reinterpret_cast<__m256i*>(index + 4), hi.index);
        const __m256i fx01 = _mm256_permute2x128_si256(lo.fx, hi.fx, 0x20),
                      fx23 = _mm256_permute2x128_si256(lo.fx, hi.fx, 0x31);
        const __m256i fy01 = _mm256_permute2x128_si256(lo.fy, hi.fy, 0x20),
                      fy23 = _mm256_permute2x128_si256(lo.fy, hi.fy, 0x31);
        const __m256i gy01 = _mm256_sub_epi16(k256, fy01), gy23 = _mm256_sub_epi16(k256, fy23);
        const Color32* top[8];
        const Color32* bottom[8];
        for (int k = 0; k < 8; ++k) {
            top[k] = px + index[kGroups[k]];
            bottom[k] = top[k] + width;
        }
        const __m256i gx01 = _mm256_sub_epi16(k256, fx01), gx23 = _mm256_sub_epi16(k256, fx23);
        const __m256i first =
            Bilinear16x4(top, bottom, _mm256_unpacklo_epi64(gx01, fx01), _mm256_unpackhi_epi64(gx01, fx01), gy01, fy01);
        const __m256i second = Bilinear16x4(top + 4, bottom + 4, _mm256_unpacklo_epi64(gx23, fx23),
                                            _mm256_unpackhi_epi64(gx23, fx23), gy23, fy23);
        Finish16x8(out, first, second, colour16, white);
    }
    uAcc += static_cast<int64_t>(i) * du;
    vAcc += static_cast<int64_t>(i) * dv;
    return i;
}
#undef AVX2_FN
#endif

// With Wrapped, texel indices outside the texture follow its wrap mode,
// exactly as the general path's sampler does; without it the caller
// guarantees that every sample lies inside.
//
// With FixedV the row keeps one v (dv == 0, as along the rows of an upright
// quad): the texel row is then loop-invariant and worked out once; bilinear
// samples read `rows` (already wrapped), so only u needs to stay inside.
template <bool Bilinear, bool Wrapped, bool FixedV>
void PlainRowImpl(Color32* out, const Color32* end, int n, int64_t uAcc, int64_t vAcc, int64_t du, int64_t dv,
                  const PixelBuffer& img, TextureWrapMode wrap, Color32 vcol, const TexelRows& rows) {
    [[maybe_unused]] const int64_t vRow = vAcc;
    (void)end;  // only the four-wide tail needs the buffer's end
    const Color32* px = img.pixels.data();
    const int64_t w = img.width, h = img.height;
    const uint32_t col = std::bit_cast<uint32_t>(vcol);
    const bool white = col == 0xFFFFFFFFu;
    // Indices inside the texture need no wrapping (nor its division).
    [[maybe_unused]] auto fix = [wrap](int64_t t, int64_t size) -> int64_t {
        return static_cast<uint64_t>(t) < static_cast<uint64_t>(size) ? t : WrapTexel(t, static_cast<int>(size), wrap);
    };
    struct Block {
        const Color32 *p00, *p10, *p01, *p11;
        uint32_t fx, fy;
    };
    auto block = [&](int64_t ua, int64_t va) {
        const int64_t tx = (((ua >> kExt) * w) >> (kUvBits - 8)) - 128, x0 = tx >> 8;
        Block b;
        b.fx = static_cast<uint32_t>(tx & 255);
        const Color32 *row0, *row1;
        if constexpr (FixedV) {
            row0 = rows.row0;
            row1 = rows.row1;
            b.fy = rows.fy;
        } else {
            const int64_t ty = (((va >> kExt) * h) >> (kUvBits - 8)) - 128, y0 = ty >> 8;
            b.fy = static_cast<uint32_t>(ty & 255);
            row0 = px + (Wrapped ? fix(y0, h) : y0) * w;
            row1 = Wrapped ? px + fix(y0 + 1, h) * w : row0 + w;
        }
        if constexpr (Wrapped) {
            const int64_t xa = fix(x0, w), xb = fix(x0 + 1, w);
            b.p00 = row0 + xa;
            b.p10 = row0 + xb;
            b.p01 = row1 + xa;
            b.p11 = row1 + xb;
        } else {
            b.p00 = row0 + x0;
            b.p10 = b.p00 + 1;
            b.p01 = row1 + x0;
            b.p11 = b.p01 + 1;
        }
        return b;
    };
    auto fetch = [&](int64_t ua, int64_t va) -> uint32_t {
        if constexpr (FixedV && !Bilinear) va = vRow;
        if constexpr (Bilinear) {
            Block b = block(ua, va);
            return LerpPacked(LerpPacked(Load32(b.p00), Load32(b.p10), b.fx),
                              LerpPacked(Load32(b.p01), Load32(b.p11), b.fx), b.fy);
        } else {
            int64_t tx = ((ua >> kExt) * w) >> kUvBits, ty = ((va >> kExt) * h) >> kUvBits;
            if constexpr (Wrapped) {
                tx = fix(tx, w);
                ty = fix(ty, h);
            }
            return Load32(px + ty * w + tx);
        }
    };
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(col)), zero);
    if constexpr (Bilinear) {
        // The samples stay in 16-bit lanes all the way to the blend.
        auto sample16 = [&](int64_t ua, int64_t va) {
            Block b = block(ua, va);
            if constexpr (Wrapped) return Bilinear16(b.p00, b.p10, b.p01, b.p11, b.fx, b.fy);
            else return Bilinear16(b.p00, b.p01, b.fx, b.fy);
        };
        // Inside the texture each block is two adjacent texels on two rows:
        // the samples go in pairs.
        auto pair16 = [&](int64_t ua, int64_t va, int64_t ub, int64_t vb) {
            if constexpr (Wrapped) {
                return _mm_unpacklo_epi64(sample16(ua, va), sample16(ub, vb));
            } else {
                Block p = block(ua, va), q = block(ub, vb);
                return Bilinear16x2(p.p00, p.p01, p.fx, p.fy, q.p00, q.p01, q.fx, q.fy);
            }
        };
#if defined(APP_RASTER_AVX2)
        if constexpr (!Wrapped) {
            if (RasterPathInUse() == RasterPath::Avx2) {
                const int done = FixedV ? BilinearRowsAvx2(out, n, uAcc, du, w, rows, col)
                                        : BilinearInsideRowAvx2(out, n, uAcc, vAcc, du, dv, img, col);
                i += done;
                out += done;
            }
        }
#endif
        for (; i + 4 <= n; i += 4, out += 4) {
            __m128i lo = pair16(uAcc, vAcc, uAcc + du, vAcc + dv);
            __m128i hi = pair16(uAcc + 2 * du, vAcc + 2 * dv, uAcc + 3 * du, vAcc + 3 * dv);
            uAcc += 4 * du;
            vAcc += 4 * dv;
            Finish16(out, lo, hi, colour16, white);
        }
    }
    for (; i + 4 <= n; i += 4, out += 4) {
        // Kept in registers: a store and a wide reload would stall.
        uint32_t t0 = fetch(uAcc, vAcc);
        uint32_t t1 = fetch(uAcc + du, vAcc + dv);
        uint32_t t2 = fetch(uAcc + 2 * du, vAcc + 2 * dv);
        uint32_t t3 = fetch(uAcc + 3 * du, vAcc + 3 * dv);
        uAcc += 4 * du;
        vAcc += 4 * dv;
        __m128i src =
            _mm_set_epi32(static_cast<int>(t3), static_cast<int>(t2), static_cast<int>(t1), static_cast<int>(t0));
        if (white && ((t0 & t1 & t2 & t3) >> 24) == 255) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), src);  // all opaque: no blending needed
            continue;
        }
        Finish4(out, src, colour16, white);
    }
    // The last one to three pixels, four wide as well: the lanes past the
    // run repeat its last sample and keep the target's pixels. Only where the
    // wide load and store stay inside the target buffer (`end`); else the
    // scalar loop below.
    if (i < n && end - out >= 4) {
        const int last = n - 1 - i;  // 0..2
        __m128i lo, hi;
        if constexpr (Bilinear) {
            auto sample16 = [&](int64_t ua, int64_t va) {
                Block b = block(ua, va);
                if constexpr (Wrapped) return Bilinear16(b.p00, b.p10, b.p01, b.p11, b.fx, b.fy);
                else return Bilinear16(b.p00, b.p01, b.fx, b.fy);
            };
            // A lane past the run repeats the sample before it, taken once.
            const __m128i p0 = sample16(uAcc, vAcc);
            const __m128i p1 = last >= 1 ? sample16(uAcc + du, vAcc + dv) : p0;
            const __m128i p2 = last >= 2 ? sample16(uAcc + 2 * du, vAcc + 2 * dv) : p1;
            lo = _mm_unpacklo_epi64(p0, p1);
            hi = _mm_unpacklo_epi64(p2, p2);
        } else {
            const uint32_t t0 = fetch(uAcc, vAcc);
            const uint32_t t1 = last >= 1 ? fetch(uAcc + du, vAcc + dv) : t0;
            const uint32_t t2 = last >= 2 ? fetch(uAcc + 2 * du, vAcc + 2 * dv) : t1;
            __m128i src =
                _mm_set_epi32(static_cast<int>(t2), static_cast<int>(t2), static_cast<int>(t1), static_cast<int>(t0));
            lo = _mm_unpacklo_epi8(src, zero);
            hi = _mm_unpackhi_epi8(src, zero);
        }
        const __m128i keep = _mm_cmpgt_epi32(_mm_set_epi32(3, 2, 1, 0), _mm_set1_epi32(last));
        Finish16<true>(out, lo, hi, colour16, white, keep);
        return;
    }
#endif
    for (; i < n; ++i, ++out, uAcc += du, vAcc += dv) {
        uint32_t t = fetch(uAcc, vAcc);
        if (!white) t = ModulatePacked(t, col);
        uint32_t a = t >> 24;
        if (a == 255) Store32(out, t);
        else if (a != 0) Store32(out, BlendPacked(Load32(out), t));
    }
}

template <bool Bilinear, bool Wrapped>
void PlainRow(Color32* out, const Color32* end, int n, int64_t uAcc, int64_t vAcc, int64_t du, int64_t dv,
              const SamplerState& tex, Color32 vcol) {
    const TexelRows rows = Bilinear && dv == 0 ? RowsAt(vAcc, *tex.image, tex.wrap) : TexelRows{};
    if (dv == 0)
        PlainRowImpl<Bilinear, Wrapped, true>(out, end, n, uAcc, vAcc, du, dv, *tex.image, tex.wrap, vcol, rows);
    else PlainRowImpl<Bilinear, Wrapped, false>(out, end, n, uAcc, vAcc, du, dv, *tex.image, tex.wrap, vcol, rows);
}

struct SnappedVertex {
    bool valid = true;  // false for a position that is not a finite number
    int64_t x, y;
    int64_t u, v;
    int64_t c[4];
};

struct Attr {
    int64_t gx, gy;  // per pixel, kExt extra fraction bits
};

// Each row's span along an edge is a floor division of the edge value by
// its step: the first pixel inside is -floor(t / s) for a rising edge, the
// last floor(t / -s) for a falling one. The edge value moves by a constant
// from row to row, so the quotient and remainder are stepped exactly
// instead of dividing on every row.
struct EdgeWalk {
    int64_t t;       // edge value at the row's first box pixel
    int64_t d;       // |step along the row|, 0 for a horizontal edge
    int64_t q, r;    // floor(t / d) and its remainder in [0, d)
    int64_t dq, dr;  // the same for the change per row
    int64_t stepX, stepY;
};

// A triangle made ready to draw: its pixel box, the walks that give each
// row's span, and the planes of its interpolated values. Every value is an
// integer plane over pixel positions, base + gx * (x - bx0) + gy * (y - by0).
struct TriangleSetup {
    int bx0 = 0, bx1 = -1, by0 = 0, by1 = -1;
    EdgeWalk walk[3];
    bool textured = false, flat = true;
    Attr gu{}, gv{}, gc[4]{};
    int64_t uBase = 0, vBase = 0, cBase[4] = {0, 0, 0, 0};
    Color32 flatColor;

    // The next row's span as box columns [lo, hi] (lo > hi: none); rows go
    // upwards from by0, one call each.
    void NextRow(int64_t& lo, int64_t& hi) {
        lo = 0;
        hi = bx1 - bx0;
        for (EdgeWalk& w : walk) {
            if (w.d == 0) {
                if (w.t < 0) hi = -1;
                w.t += w.stepY;
                continue;
            }
            if (w.stepX > 0) lo = std::max(lo, -w.q);
            else hi = std::min(hi, w.q);
            w.q += w.dq;
            w.r += w.dr;
            if (w.r >= w.d) {
                ++w.q;
                w.r -= w.d;
            }
        }
    }

    // Steps past k rows at once, as k calls of NextRow would.
    void SkipRows(int64_t k) {
        if (k <= 0) return;
        for (EdgeWalk& w : walk) {
            if (w.d == 0) {
                w.t += w.stepY * k;
                continue;
            }
            // dr < d and k is at most a target's height: no overflow.
            const int64_t r = w.r + w.dr * k;
            w.q += w.dq * k + r / w.d;
            w.r = r % w.d;
        }
    }

    // Whether the other triangle gives every pixel exactly the values this
    // one gives it (the same gradients and the same value at the origin), so
    // that a row crossing both can be drawn as one span from either.
    bool SamePlanes(const TriangleSetup& o) const {
        auto same = [&](const Attr& g, int64_t base, const Attr& og, int64_t obase) {
            return g.gx == og.gx && g.gy == og.gy &&
                   base - g.gx * bx0 - g.gy * by0 == obase - og.gx * o.bx0 - og.gy * o.by0;
        };
        if (textured != o.textured || flat != o.flat) return false;
        if (textured && !(same(gu, uBase, o.gu, o.uBase) && same(gv, vBase, o.gv, o.vBase))) return false;
        if (flat) return flatColor == o.flatColor;
        for (int k = 0; k < 4; ++k)
            if (!same(gc[k], cBase[k], o.gc[k], o.cBase[k])) return false;
        return true;
    }
};

// Whether the pixel rows between snapped heights minY and maxY (a
// triangle's box as SetUpTriangle finds it, or a kept draw's), clipped,
// meet rows [rowLo, rowHi]: a test from the corners alone, so that a band
// passes by what lies outside it without setting it up.
bool ReachesRows(int64_t minY, int64_t maxY, const RectInt& clip, int rowLo, int rowHi) {
    const int by0 = std::max(FirstPixel(minY), clip.y);
    const int by1 = std::min(LastPixel(maxY), clip.yMax() - 1);
    return by0 <= by1 && by1 >= rowLo && by0 <= rowHi;
}
bool ReachesRows(const SnappedVertex& a, const SnappedVertex& b, const SnappedVertex& c, const RectInt& clip, int rowLo,
                 int rowHi) {
    return ReachesRows(std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}), clip, rowLo, rowHi);
}

// False when the triangle covers no pixel of the clip rectangle.
bool SetUpTriangle(SnappedVertex a, SnappedVertex b, SnappedVertex c, const Prepared& P, TriangleSetup& s) {
    int64_t area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0) return false;
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    // Pixels whose centre lies within the bounding box, clipped.
    int64_t minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    int64_t minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    s.bx0 = std::max(FirstPixel(minX), P.clip.x);
    s.bx1 = std::min(LastPixel(maxX), P.clip.xMax() - 1);
    s.by0 = std::max(FirstPixel(minY), P.clip.y);
    s.by1 = std::min(LastPixel(maxY), P.clip.yMax() - 1);
    if (s.bx0 > s.bx1 || s.by0 > s.by1) return false;

    // Edge functions, positive inside (counter-clockwise, y up).
    const SnappedVertex* vs[3] = {&a, &b, &c};
    const int64_t px0 = int64_t{s.bx0} * kSub + kSub / 2, py0 = int64_t{s.by0} * kSub + kSub / 2;
    auto floorDiv = [](int64_t n, int64_t d, int64_t& q, int64_t& r) {
        q = n / d;
        r = n - q * d;
        if (r < 0) {
            --q;
            r += d;
        }
    };
    for (int i = 0; i < 3; ++i) {
        const SnappedVertex& p = *vs[i];
        const SnappedVertex& q = *vs[(i + 1) % 3];
        const int64_t ex = q.x - p.x, ey = q.y - p.y;
        // Fill rule: a pixel covers [x, x+1) by [y, y+1), so a centre exactly
        // on a left edge or a bottom edge (smallest y) belongs to the
        // triangle, and one on a right or top edge does not. With y up and
        // counter-clockwise order, left edges run downwards and bottom edges
        // run to the right. (This is the usual top-left rule, seen with the
        // rows flipped.)
        const bool topLeft = ey < 0 || (ey == 0 && ex > 0);
        EdgeWalk& w = s.walk[i];
        w.stepX = -ey * kSub;
        w.stepY = ex * kSub;
        w.t = ex * (py0 - p.y) - ey * (px0 - p.x) + (topLeft ? 0 : -1);
        w.d = w.stepX < 0 ? -w.stepX : w.stepX;
        w.q = w.r = w.dq = w.dr = 0;
        if (w.d != 0) {
            floorDiv(w.t, w.d, w.q, w.r);
            floorDiv(w.stepY, w.d, w.dq, w.dr);
        }
    }

    // Interpolation set-up: attribute = a + gx * dx + gy * dy (per pixel).
    int64_t e1x = b.x - a.x, e1y = b.y - a.y, e2x = c.x - a.x, e2y = c.y - a.y;
    auto gradient = [&](int64_t va, int64_t vb, int64_t vc) {
        i128 d1 = vb - va, d2 = vc - va;
        Attr g;
        g.gx = Bound(((d1 * e2y - d2 * e1y) * (kSub << kExt)) / area, kGradientLimit);
        g.gy = Bound(((d2 * e1x - d1 * e2x) * (kSub << kExt)) / area, kGradientLimit);
        return g;
    };
    auto valueAt = [&](int64_t va, int64_t vb, int64_t vc, int64_t sx, int64_t sy) {
        i128 d1 = vb - va, d2 = vc - va;
        i128 dx = sx - a.x, dy = sy - a.y;
        i128 n = d1 * (e2y * dx - e2x * dy) + d2 * (e1x * dy - e1y * dx);
        return Bound((static_cast<i128>(va) << kExt) + (n << kExt) / area, kValueLimit);
    };
    s.textured = P.textured || P.shader;
    if (s.textured) {
        s.gu = gradient(a.u, b.u, c.u);
        s.gv = gradient(a.v, b.v, c.v);
        s.uBase = valueAt(a.u, b.u, c.u, px0, py0);
        s.vBase = valueAt(a.v, b.v, c.v, px0, py0);
    }
    s.flat = a.c[0] == b.c[0] && a.c[0] == c.c[0] && a.c[1] == b.c[1] && a.c[1] == c.c[1] && a.c[2] == b.c[2] &&
             a.c[2] == c.c[2] && a.c[3] == b.c[3] && a.c[3] == c.c[3];
    if (!s.flat)
        for (int k = 0; k < 4; ++k) {
            s.gc[k] = gradient(a.c[k], b.c[k], c.c[k]);
            s.cBase[k] = valueAt(a.c[k], b.c[k], c.c[k], px0, py0);
        }
    s.flatColor = {static_cast<uint8_t>(a.c[0]), static_cast<uint8_t>(a.c[1]), static_cast<uint8_t>(a.c[2]),
                   static_cast<uint8_t>(a.c[3])};
    return true;
}

// n pixels of one colour drawn with the blend (not additive).
void SolidRow(Color32* out, int n, Color32 c, BlendMode blend) {
    if (blend == BlendMode::Opaque || c.a == 255) ColourRows::Fill(static_cast<size_t>(n), out, c);
    else if (c.a != 0) ColourRows::BlendOver(n, out, c);
}

// Draws pixels [xStart, xEnd] of row y with the triangle's values there.
// `end` bounds the four-wide writes at a row's end, which may reach into
// the next row but never past the band: another thread may be drawing
// there.
void DrawSpan(PixelBuffer& target, const Prepared& P, const TriangleSetup& s, int y, int xStart, int xEnd,
              const Color32* end) {
    const Attr &gu = s.gu, &gv = s.gv;
    const Attr* gc = s.gc;
    const bool flat = s.flat;
    const Color32 flatColor = s.flatColor;
    const Color32 white{255, 255, 255, 255};
    // Rows whose texture coordinates stay inside the texture take the plain
    // path: no wrapping, no effect, no mask, flat colour, alpha blending.
    const bool bilinear = P.textured && P.tex.filter == FilterMode::Bilinear;
    const bool fastRows = P.textured && !P.shader && P.masks.empty() && P.blend == BlendMode::Alpha && flat;
    // Values at the span's first pixel, stepped from the exact values at the
    // box's first pixel (integer sums: the same on every machine).
    const int64_t dx = xStart - s.bx0, row = y - s.by0;
    int64_t uAcc = 0, vAcc = 0, cAcc[4] = {0, 0, 0, 0};
    if (s.textured) {
        uAcc = s.uBase + gu.gx * dx + gu.gy * row;
        vAcc = s.vBase + gv.gx * dx + gv.gy * row;
    }
    if (!flat)
        for (int k = 0; k < 4; ++k) cAcc[k] = s.cBase[k] + gc[k].gx * dx + gc[k].gy * row;
    Color32* rowOut = &target.at(xStart, y);
    const int n = xEnd - xStart + 1;
    // Draws land anywhere in a large target: ask for the next row early.
    if (y + 1 < target.height) {
        const Color32* next = rowOut + target.width;
        __builtin_prefetch(next, 1);
        __builtin_prefetch(next + n - 1, 1);
    }
    // The general path, for pixels [k0, k1] of the span, a run at a time:
    // the vertex colours, the coordinates, the texels and the shaded
    // colours of a run each in one pass, then masked and blended.
    auto general = [&](int k0, int k1) {
        constexpr int kRun = EffectShader::kMaxRun;
        int64_t uA = uAcc + gu.gx * k0, vA = vAcc + gv.gx * k0, cA[4];
        for (int k = 0; k < 4; ++k) cA[k] = cAcc[k] + gc[k].gx * k0;
        Color32 vcol[kRun], texel[kRun], src[kRun];
        int64_t us[kRun], vs[kRun];
        // A flat colour and the white of no texture are the same for every
        // run: filled once, as far as the first (longest) run reaches.
        const size_t first = static_cast<size_t>(std::min(kRun, k1 - k0 + 1));
        if (flat) ColourRows::Fill(first, vcol, flatColor);
        if (!P.textured) ColourRows::Fill(first, texel, white);
        for (int k = k0; k <= k1; k += kRun) {
            const int m = std::min(kRun, k1 - k + 1);
            if (!flat) {
                auto ch = [](int64_t acc) {
                    int64_t v = acc >> kExt;
                    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
                };
                for (int i = 0; i < m; ++i) {
                    vcol[i] = {ch(cA[0]), ch(cA[1]), ch(cA[2]), ch(cA[3])};
                    for (int q = 0; q < 4; ++q) cA[q] += gc[q].gx;
                }
            }
            for (int i = 0; i < m; ++i) {
                us[i] = uA >> kExt;
                vs[i] = vA >> kExt;
                uA += gu.gx;
                vA += gv.gx;
            }
            if (P.textured) P.tex.SampleRow(m, us, vs, texel);
            if (P.shader) {
                P.shader->ShadeRow(m, texel, vcol, us, vs, src);
            } else {
                std::copy(vcol, vcol + m, src);
                if (P.textured) ColourRows::Modulate(m, src, texel);
            }
            Color32* out = rowOut + k;
            if (P.masks.empty() && P.blend == BlendMode::Alpha) {
                ColourRows::BlendOver(m, out, src);
                continue;
            }
            const int x0 = xStart + k;
            for (int i = 0; i < m; ++i) {
                Color32 c = src[i];
                for (const MaskPrep& mask : P.masks) {
                    if (c.a == 0) break;
                    c.a = MulByte(c.a, MaskAlpha(mask, x0 + i, y));
                }
                Blend(out[i], c, P.blend);
            }
        }
    };
    // Pixels [k0, k1] of a plain span, their samples following the wrap mode.
    auto wrapped = [&](int k0, int k1) {
        int64_t u0 = uAcc + gu.gx * k0, v0 = vAcc + gv.gx * k0;
        if (bilinear) PlainRow<true, true>(rowOut + k0, end, k1 - k0 + 1, u0, v0, gu.gx, gv.gx, P.tex, flatColor);
        else PlainRow<false, true>(rowOut + k0, end, k1 - k0 + 1, u0, v0, gu.gx, gv.gx, P.tex, flatColor);
    };
    if (flat && P.solid) {
        SolidRow(rowOut, n, P.textured ? Modulate(flatColor, P.solidTexel) : flatColor, P.blend);
        return;
    }
    // Clear sources over the target change nothing.
    if (flat && flatColor.a == 0 && !P.shader && P.masks.empty() && P.blend == BlendMode::Alpha) return;
    if (!fastRows) {
        general(0, n - 1);
        return;
    }
    int lo = 0, hi = n - 1;
    NarrowToInside(uAcc, gu.gx, P.tex.image->width, bilinear, lo, hi);
    // A bilinear row of one v reads two fixed texel rows, wrapped once for
    // the whole row: only u must stay inside.
    if (!bilinear || gv.gx != 0) NarrowToInside(vAcc, gv.gx, P.tex.image->height, bilinear, lo, hi);
    if (lo > hi) {
        wrapped(0, n - 1);
        return;
    }
    // The same sums as the general path, so both give the same pixels; the
    // pixels whose samples wrap (often one at a span's end) take the
    // wrapping plain row rather than the general one.
    if (lo > 0) wrapped(0, lo - 1);
    int64_t u0 = uAcc + gu.gx * lo, v0 = vAcc + gv.gx * lo;
    if (bilinear) PlainRow<true, false>(rowOut + lo, end, hi - lo + 1, u0, v0, gu.gx, gv.gx, P.tex, flatColor);
    else PlainRow<false, false>(rowOut + lo, end, hi - lo + 1, u0, v0, gu.gx, gv.gx, P.tex, flatColor);
    if (hi < n - 1) wrapped(hi + 1, n - 1);
}

// Which pixels of a band later draws of its batch overwrite without reading
// them: `owner` holds, for each pixel of the target, the number of the last
// draw that does (draws count from 1; 0 for none), and the draw numbered
// `id` leaves alone every pixel whose owner is greater. Those pixels would
// be overwritten with bytes that do not depend on what lies under them, so
// skipping them changes no byte of the picture.
struct Cover {
    // Row by row, `stride` apart: each row has kCoverPad more than the
    // target's width, so the wide reads past a span's end stay on its own
    // row, which no other band writes.
    const uint16_t* owner = nullptr;
    const uint16_t* rowLast = nullptr;  // per row, the greatest owner on it
    int stride = 0;
    uint16_t id = 0;
};
constexpr int kCoverPad = 16;
constexpr uint32_t kMaxCovering = 0x7FFF;  // draw numbers and owners stay below it

// The first pixel from x on, up to xEnd + 1, whose owner is (Covered) or is
// not (!Covered) greater than id; sixteen (or eight) at a time. Owners and
// ids stay below 2^15, so signed compares are exact.
#if defined(APP_RASTER_AVX2)
template <bool Covered>
[[gnu::target("avx2")]] int NextWhereAvx2(const uint16_t* owner, int x, int xEnd, uint16_t id) {
    const __m256i limit = _mm256_set1_epi16(static_cast<short>(id));
    for (; x <= xEnd; x += 16) {
        const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(owner + x));
        unsigned bits = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpgt_epi16(o, limit)));
        if (!Covered) bits = ~bits;
        if (bits != 0) return std::min(x + std::countr_zero(bits) / 2, xEnd + 1);
    }
    return xEnd + 1;
}
#endif
template <bool Covered>
inline int NextWhere(const uint16_t* owner, int x, int xEnd, uint16_t id) {
#if defined(APP_RASTER_AVX2)
    if (RasterPathInUse() == RasterPath::Avx2) return NextWhereAvx2<Covered>(owner, x, xEnd, id);
#endif
#if defined(__SSE2__)
    const __m128i limit = _mm_set1_epi16(static_cast<short>(id));
    for (; x <= xEnd; x += 8) {
        const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(owner + x));
        unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi16(o, limit)));
        if (!Covered) bits ^= 0xFFFFu;
        if (bits != 0) return std::min(x + std::countr_zero(bits) / 2, xEnd + 1);
    }
    return xEnd + 1;
#else
    while (x <= xEnd && (owner[x] > id) != Covered) ++x;
    return x;
#endif
}

// Draws the pixels of span [xStart, xEnd] that no later draw covers (all of
// them without a cover) and counts the whole span: every pixel of it is
// drawn, if not by this draw then over it.
void DrawSpanCovered(PixelBuffer& target, const Prepared& P, const TriangleSetup& s, int y, int xStart, int xEnd,
                     const Color32* end, uint64_t& drawn, const Cover* cover) {
    drawn += static_cast<uint64_t>(xEnd - xStart + 1);
    if (!cover || cover->rowLast[y] <= cover->id) {
        DrawSpan(target, P, s, y, xStart, xEnd, end);
        return;
    }
    const uint16_t* owner = cover->owner + static_cast<size_t>(y) * cover->stride;
    for (int x = xStart; x <= xEnd;) {
        const int from = NextWhere<false>(owner, x, xEnd, cover->id);
        if (from > xEnd) break;
        x = NextWhere<true>(owner, from, xEnd, cover->id);
        DrawSpan(target, P, s, y, from, x - 1, end);
    }
}

// The four-wide writes of rows up to rowHi stop at this pixel.
inline const Color32* BandEnd(const PixelBuffer& target, int rowHi) {
    return target.pixels.data() + static_cast<size_t>(rowHi + 1) * target.width;
}

// Calls span(y, lo, hi) for each row of rows [rowLo, rowHi] that the
// triangle covers, with its span in box columns: the rows below are stepped
// as usual, so every row gets the span it gets when the whole triangle is
// drawn.
template <class Span>
void ForEachRow(TriangleSetup& s, int rowLo, int rowHi, Span&& span) {
    const int firstRow = std::max(s.by0, rowLo), lastRow = std::min(s.by1, rowHi);
    s.SkipRows(firstRow - s.by0);
    for (int y = firstRow; y <= lastRow; ++y) {
        int64_t lo, hi;
        s.NextRow(lo, hi);
        if (lo <= hi) span(y, lo, hi);
    }
}

// Only rows [rowLo, rowHi] are drawn (a band of a batch).
void DrawSetUp(PixelBuffer& target, TriangleSetup s, const Prepared& P, uint64_t& drawn, int rowLo, int rowHi,
               const Cover* cover) {
    if (s.by1 < rowLo || s.by0 > rowHi) return;
    const Color32* const end = BandEnd(target, rowHi);
    ForEachRow(s, rowLo, rowHi, [&](int y, int64_t lo, int64_t hi) {
        DrawSpanCovered(target, P, s, y, s.bx0 + static_cast<int>(lo), s.bx0 + static_cast<int>(hi), end, drawn, cover);
    });
}

void DrawTriangle(PixelBuffer& target, const SnappedVertex& a, const SnappedVertex& b, const SnappedVertex& c,
                  const Prepared& P, uint64_t& drawn, int rowLo, int rowHi, const Cover* cover) {
    if (!ReachesRows(a, b, c, P.clip, rowLo, rowHi)) return;
    TriangleSetup s;
    if (SetUpTriangle(a, b, c, P, s)) DrawSetUp(target, s, P, drawn, rowLo, rowHi, cover);
}

// Two triangles in drawing order. Where they share an edge and give every
// pixel the same values (a quad whose texture and colours are one affine
// map, as an upright sprite's), each row is drawn as one span across both:
// the pixels and their order of drawing stay those of drawing the two one
// after the other, since the two cover no pixel twice and every pixel gets
// the same values from either. Otherwise they are drawn one after the
// other.
void DrawTrianglePair(PixelBuffer& target, const SnappedVertex* first, const SnappedVertex* second, const Prepared& P,
                      uint64_t& drawn, int rowLo, int rowHi, const Cover* cover) {
    // One that stays outside the band draws nothing there: the other one is
    // drawn alone, which gives the rows in the band the same pixels.
    const bool reachS = ReachesRows(first[0], first[1], first[2], P.clip, rowLo, rowHi);
    const bool reachT = ReachesRows(second[0], second[1], second[2], P.clip, rowLo, rowHi);
    if (!reachS || !reachT) {
        if (reachS) DrawTriangle(target, first[0], first[1], first[2], P, drawn, rowLo, rowHi, cover);
        if (reachT) DrawTriangle(target, second[0], second[1], second[2], P, drawn, rowLo, rowHi, cover);
        return;
    }
    TriangleSetup s, t;
    const bool hasS = SetUpTriangle(first[0], first[1], first[2], P, s);
    const bool hasT = SetUpTriangle(second[0], second[1], second[2], P, t);
    if (!hasS || !hasT || !s.SamePlanes(t)) {
        if (hasS) DrawSetUp(target, s, P, drawn, rowLo, rowHi, cover);
        if (hasT) DrawSetUp(target, t, P, drawn, rowLo, rowHi, cover);
        return;
    }
    const int y0 = std::min(s.by0, t.by0), y1 = std::min(std::max(s.by1, t.by1), rowHi);
    if (y0 > y1 || std::max(s.by1, t.by1) < rowLo) return;
    const Color32* const end = BandEnd(target, rowHi);
    // The rows below the band in one step.
    const int start = std::max(y0, rowLo);
    s.SkipRows(std::min(start, s.by1 + 1) - s.by0);
    t.SkipRows(std::min(start, t.by1 + 1) - t.by0);
    for (int y = start; y <= y1; ++y) {
        // Each span in target columns; empty (lo > hi) outside its rows.
        int64_t sLo = 1, sHi = 0, tLo = 1, tHi = 0;
        if (y >= s.by0 && y <= s.by1) {
            s.NextRow(sLo, sHi);
            sLo += s.bx0;
            sHi += s.bx0;
        }
        if (y >= t.by0 && y <= t.by1) {
            t.NextRow(tLo, tHi);
            tLo += t.bx0;
            tHi += t.bx0;
        }
        const bool hasSpanS = sLo <= sHi, hasSpanT = tLo <= tHi;
        if (hasSpanS && hasSpanT && (sHi + 1 == tLo || tHi + 1 == sLo)) {
            DrawSpanCovered(target, P, s, y, static_cast<int>(std::min(sLo, tLo)), static_cast<int>(std::max(sHi, tHi)),
                            end, drawn, cover);
            continue;
        }
        // Apart, or only one of them on this row: the first before the second,
        // as drawn one by one.
        if (hasSpanS) DrawSpanCovered(target, P, s, y, static_cast<int>(sLo), static_cast<int>(sHi), end, drawn, cover);
        if (hasSpanT) DrawSpanCovered(target, P, t, y, static_cast<int>(tLo), static_cast<int>(tHi), end, drawn, cover);
    }
}

// Whether two triangles share an edge (two corners at the same positions).
bool ShareAnEdge(const SnappedVertex* a, const SnappedVertex* b) {
    int shared = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (a[i].x == b[j].x && a[i].y == b[j].y) {
                ++shared;
                break;
            }
    return shared >= 2;
}

// Draws triangles in the order they come, pairing each with the next one
// when the two share an edge.
class TriangleRun {
public:
    TriangleRun(PixelBuffer& target, const Prepared& P, uint64_t& drawn, int rowLo, int rowHi,
                const Cover* cover = nullptr)
        : target_(target), P_(P), drawn_(drawn), rowLo_(rowLo), rowHi_(rowHi), cover_(cover) {}
    ~TriangleRun() { Finish(); }
    TriangleRun(const TriangleRun&) = delete;
    TriangleRun& operator=(const TriangleRun&) = delete;

    void Add(const SnappedVertex& a, const SnappedVertex& b, const SnappedVertex& c) {
        const SnappedVertex next[3] = {a, b, c};
        if (!pending_) {
            std::copy(next, next + 3, held_);
            pending_ = true;
            return;
        }
        if (ShareAnEdge(held_, next)) {
            DrawTrianglePair(target_, held_, next, P_, drawn_, rowLo_, rowHi_, cover_);
            pending_ = false;
            return;
        }
        DrawTriangle(target_, held_[0], held_[1], held_[2], P_, drawn_, rowLo_, rowHi_, cover_);
        std::copy(next, next + 3, held_);
    }
    void Finish() {
        if (pending_) DrawTriangle(target_, held_[0], held_[1], held_[2], P_, drawn_, rowLo_, rowHi_, cover_);
        pending_ = false;
    }

private:
    PixelBuffer& target_;
    const Prepared& P_;
    uint64_t& drawn_;
    int rowLo_, rowHi_;
    const Cover* cover_;
    SnappedVertex held_[3];
    bool pending_ = false;
};

// Which of a kept draw's pixels get bytes that do not depend on the target:
// every pixel of its spans (the opaque blend writes its source as it is),
// every pixel of a one-colour span whose colour is opaque, or the pixels
// whose samples read only opaque texels, where the source over the target
// is the source.
enum class Covers : uint8_t { Nothing, Spans, SolidSpans, Texels };

Covers CoversOf(const Prepared& P) {
    if (P.blend == BlendMode::Opaque) return Covers::Spans;
    if (P.solid) return Covers::SolidSpans;
    if (P.textured && !P.shader && P.masks.empty() && P.blend == BlendMode::Alpha) return Covers::Texels;
    return Covers::Nothing;
}

// The first texel from x on, up to n, that is (Opaque) or is not (!Opaque)
// wholly opaque; sixteen at a time.
template <bool Opaque>
int NextOpacity(const Color32* row, int x, int n) {
#if defined(__SSE2__)
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF), ones = _mm_set1_epi32(-1);
    auto opaque4 = [&](int at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
        return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_or_si128(v, rgb), ones))));
    };
    for (; x + 16 <= n; x += 16) {
        unsigned bits = opaque4(x) | opaque4(x + 4) << 4 | opaque4(x + 8) << 8 | opaque4(x + 12) << 12;
        if (!Opaque) bits ^= 0xFFFFu;
        if (bits != 0) return x + std::countr_zero(bits);
    }
#endif
    while (x < n && (row[x].a == 255) != Opaque) ++x;
    return x;
}

// The runs of opaque texels, as [first, last] columns, on each row of an
// area of a texture (none outside it); read once a batch, since a
// texture's pixels may change between frames without a new version.
class OpaqueRuns {
public:
    OpaqueRuns(const PixelBuffer& img, RectInt texels) : image(&img), area(texels) {
        rowStart_.reserve(static_cast<size_t>(area.height) + 1);
        for (int y = area.y; y < area.yMax(); ++y) {
            rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
            const Color32* row = img.pixels.data() + static_cast<size_t>(y) * img.width;
            for (int x = area.x; x < area.xMax();) {
                const int first = NextOpacity<true>(row, x, area.xMax());
                x = NextOpacity<false>(row, first, area.xMax());
                if (first < x) runs_.push_back({first, x - 1});
            }
        }
        rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
    }
    std::span<const std::pair<int, int>> Row(int y) const {
        if (y < area.y || y >= area.yMax()) return {};
        const auto at = static_cast<size_t>(y - area.y);
        return {runs_.data() + rowStart_[at], runs_.data() + rowStart_[at + 1]};
    }
    const PixelBuffer* image;
    RectInt area;

private:
    std::vector<uint32_t> rowStart_;
    std::vector<std::pair<int, int>> runs_;
};

// A draw kept by a batch: its prepared state, its triangles and the span of
// snapped heights they cover (so that a band skips a draw that cannot reach
// it).
struct KeptDraw {
    Prepared prepared;
    AssetRef<Texture2D> keepMain;
    std::vector<std::array<SnappedVertex, 3>> triangles;
    int64_t minY = INT64_MAX, maxY = INT64_MIN;
    int64_t minX = INT64_MAX, maxX = INT64_MIN;
    Covers covers = Covers::Nothing;
    const OpaqueRuns* opaque = nullptr;  // with Covers::Texels

    // Whether any pixel row of rows [rowLo, rowHi] may be drawn.
    bool Reaches(int rowLo, int rowHi) const {
        return !triangles.empty() && ReachesRows(minY, maxY, prepared.clip, rowLo, rowHi);
    }
};

// The texels a draw's samples may read opaque pixels from: the columns
// between its corners' (a sample's block starts at most one texel before
// its coordinate's), wrapped ones never counting as opaque, and the rows
// between its corners' unless they wrap. A texel the samples read outside
// it only goes unmarked.
RectInt TexelsRead(const KeptDraw& d, const PixelBuffer& img) {
    int64_t u0 = INT64_MAX, u1 = INT64_MIN, v0 = INT64_MAX, v1 = INT64_MIN;
    for (const auto& tri : d.triangles)
        for (const SnappedVertex& p : tri) {
            u0 = std::min(u0, p.u);
            u1 = std::max(u1, p.u);
            v0 = std::min(v0, p.v);
            v1 = std::max(v1, p.v);
        }
    auto texels = [](int64_t lo, int64_t hi, int size, int& first, int& count) {
        first = static_cast<int>(std::clamp<int64_t>(((lo * size) >> kUvBits) - 1, 0, size - 1));
        count = static_cast<int>(std::clamp<int64_t>(((hi * size) >> kUvBits) + 1, 0, size - 1)) - first + 1;
    };
    RectInt area{0, 0, img.width, img.height};
    texels(u0, u1, img.width, area.x, area.width);
    if (v0 >= 0 && v1 <= kUvOne) texels(v0, v1, img.height, area.y, area.height);
    return area;
}

// Marks, on rows [rowLo, rowHi], the pixels that draw `id` gives bytes that
// do not depend on the target (see Covers) as owned by it. Only upright
// mappings are followed texel by texel (u along the rows, v along the
// columns, as an upright sprite's): each row then reads one or two fixed
// texel rows, and a texel column is a function of the pixel column alone.
// `count` is scratch.
void MarkCovered(uint16_t* owner, uint16_t* rowLast, int stride, const KeptDraw& d, uint16_t id, int rowLo, int rowHi,
                 std::vector<int>& count) {
    const Prepared& P = d.prepared;
    for (const auto& tri : d.triangles) {
        if (!ReachesRows(tri[0], tri[1], tri[2], P.clip, rowLo, rowHi)) continue;
        TriangleSetup s;
        if (!SetUpTriangle(tri[0], tri[1], tri[2], P, s)) continue;
        const bool whole =
            d.covers == Covers::Spans || (d.covers == Covers::SolidSpans && s.flat &&
                                          (P.textured ? Modulate(s.flatColor, P.solidTexel) : s.flatColor).a == 255);
        const bool byTexel = !whole && d.covers == Covers::Texels && d.opaque && s.flat && s.flatColor.a == 255 &&
                             s.gv.gx == 0 && s.gu.gy == 0;
        if (!whole && !byTexel) continue;
        const PixelBuffer* img = P.tex.image;  // read only by texel
        const bool bilinear = P.tex.filter == FilterMode::Bilinear;
        const int boxWidth = s.bx1 - s.bx0 + 1;
        // The texel columns [first, first + columns) that may hold opaque runs.
        const int first = byTexel ? d.opaque->area.x : 0, columns = byTexel ? d.opaque->area.width : 0;
        if (byTexel) {
            // count[t]: how many of the box's columns sample at texel
            // columns below first + t (t in [0, columns]); as the column
            // moves steadily along a row, those are its first or its last
            // ones.
            count.assign(static_cast<size_t>(columns) + 2, 0);
            for (int k = 0; k < boxWidth; ++k) {
                const int64_t t = TexelIndex(s.uBase + s.gu.gx * k, img->width, bilinear) - first;
                ++count[static_cast<size_t>(t < 0 ? 0 : (t >= columns ? columns + 1 : t + 1))];
            }
            for (size_t t = 1; t < count.size(); ++t) count[t] += count[t - 1];
        }
        ForEachRow(s, rowLo, rowHi, [&](int y, int64_t lo, int64_t hi) {
            uint16_t* row = owner + static_cast<size_t>(y) * stride + s.bx0;
            if (whole) {
                std::fill(row + lo, row + hi + 1, id);
                rowLast[y] = id;
                return;
            }
            // The texel rows this row's samples read, wrapped as the sampler
            // wraps them; a bilinear sample is opaque when the four texels
            // of its block are.
            const int64_t ty = TexelIndex(s.vBase + s.gv.gy * (y - s.by0), img->height, bilinear);
            auto wrap = [&](int64_t t) {
                return static_cast<uint64_t>(t) < static_cast<uint64_t>(img->height)
                           ? static_cast<int>(t)
                           : WrapTexel(t, img->height, P.tex.wrap);
            };
            const std::span<const std::pair<int, int>> r0 = d.opaque->Row(wrap(ty));
            const std::span<const std::pair<int, int>> r1 = bilinear ? d.opaque->Row(wrap(ty + 1)) : r0;
            for (size_t i = 0, j = 0; i < r0.size() && j < r1.size();) {
                const int a = std::max(r0[i].first, r1[j].first), b = std::min(r0[i].second, r1[j].second);
                if (r0[i].second < r1[j].second) ++i;
                else ++j;
                // Samples at columns [a, end) read only opaque texels.
                const int end = bilinear ? b : b + 1;
                if (a >= end) continue;
                const auto uA = static_cast<size_t>(a - first), uEnd = static_cast<size_t>(end - first);
                const int64_t k0 = s.gu.gx >= 0 ? count[uA] : boxWidth - count[uEnd];
                const int64_t k1 = s.gu.gx >= 0 ? count[uEnd] - 1 : boxWidth - count[uA] - 1;
                const int64_t from = std::max(k0, lo), to = std::min(k1, hi);
                if (from <= to) {
                    std::fill(row + from, row + to + 1, id);
                    rowLast[y] = id;
                }
            }
        });
    }
}

// Worker threads for the bands of a batch, started when first needed and
// kept for the life of the program (joined when it ends), so a frame's
// passes do not start threads of their own. One batch runs on them at a
// time; a batch that finds them busy (drawn from another thread meanwhile)
// draws its bands on its own thread.
class BandWorkers {
public:
    static BandWorkers& Shared() {
        static BandWorkers workers;
        return workers;
    }
    ~BandWorkers() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    // Runs work(0) .. work(count - 1), this thread taking its share, and
    // returns when all have run.
    void Run(int count, const std::function<void(int)>& work) {
        std::unique_lock run(running_, std::try_to_lock);
        if (!run.owns_lock() || count <= 1) {
            for (int i = 0; i < count; ++i) work(i);
            return;
        }
        std::unique_lock lock(mutex_);
        // No more helpers than the machine has other hardware threads: a
        // batch of more bands shares them out.
        const int helpers =
            std::min(count - 1, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) - 1);
        while (static_cast<int>(threads_.size()) < helpers) {
            try {
                threads_.emplace_back([this] { Loop(); });
            } catch (const std::system_error&) {
                break;  // no thread to be had: fewer helpers take the bands
            }
        }
        work_ = &work;
        count_ = count;
        next_ = 0;
        finished_ = 0;
        ++generation_;
        wake_.notify_all();
        TakeBands(lock);
        done_.wait(lock, [&] { return finished_ == count_; });
        work_ = nullptr;
    }

private:
    BandWorkers() = default;

    // Runs bands while any is left; the lock is held between them.
    void TakeBands(std::unique_lock<std::mutex>& lock) {
        while (work_ && next_ < count_) {
            const int band = next_++;
            const std::function<void(int)>& work = *work_;
            lock.unlock();
            work(band);
            lock.lock();
            if (++finished_ == count_) done_.notify_all();
        }
    }

    void Loop() {
        std::unique_lock lock(mutex_);
        uint64_t seen = generation_;
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            TakeBands(lock);
        }
    }

    std::mutex running_;  // held by the batch on the workers
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* work_ = nullptr;
    int count_ = 0, next_ = 0, finished_ = 0;
    uint64_t generation_ = 0;
    bool stop_ = false;
};

SnappedVertex SnapVertex(const RasterVertex& v, Color32 tint) {
    SnappedVertex s;
    s.valid = std::isfinite(v.x) && std::isfinite(v.y);
    s.x = s.valid ? Snap(v.x) : 0;
    s.y = s.valid ? Snap(v.y) : 0;
    s.u = UvToFixed(v.u);
    s.v = UvToFixed(v.v);
    Color32 c = Modulate(v.color, tint);
    s.c[0] = c.r;
    s.c[1] = c.g;
    s.c[2] = c.b;
    s.c[3] = c.a;
    return s;
}

}  // namespace

struct Rasterizer::Batch {
    int bands = 1;
    std::vector<RowSpan> rows;  // sorted and apart, inside the target
    std::vector<KeptDraw> draws;
};

void Rasterizer::DrawTriangles(std::span<const RasterVertex> vertices, std::span<const uint32_t> indices,
                               const DrawState& state) {
    if (target_.empty() || indices.size() < 3) return;
    Prepared P;
    P.blend = state.blend;
    P.clip = {0, 0, target_.width, target_.height};
    if (state.clipEnabled) P.clip = P.clip.Intersect(state.clip);
    if (P.clip.empty()) return;
    const Texture2D* tex = state.texture;
    AssetRef<Texture2D> keepMain;  // holds the material's texture during the draw
    if (state.material && state.material->isDestroyed()) return;
    if (!tex && state.material) {
        keepMain = state.material->mainTexture();
        tex = keepMain.Get();
    }
    if (tex && !tex->isDestroyed() && !tex->buffer().empty()) {
        P.tex = SamplerState::Of(*tex);
        P.textured = true;
    }
    if (state.material) {
        P.shader = MaterialEffects::Find(state.material->effectName()).Prepare(*state.material);
        if (!P.shader) P.tint = state.material->color().ToColor32();
    }
    for (const AlphaMaskLayer& layer : state.masks) {
        MaskPrep m;
        // A mask that cannot be read hides everything rather than nothing.
        if (!PrepareMask(layer, m)) return;
        P.masks.push_back(m);
    }
    P.solid = !P.shader && P.masks.empty() && P.blend != BlendMode::Additive &&
              (!P.textured || (P.tex.image->width == 1 && P.tex.image->height == 1));
    if (P.solid && P.textured) P.solidTexel = P.tex.image->at(0, 0);
    // Kept from draw to draw: a screen of sprites would allocate it each time.
    thread_local std::vector<SnappedVertex> snapped;
    snapped.clear();
    for (const RasterVertex& v : vertices) snapped.push_back(SnapVertex(v, P.tint));
    KeptDraw* kept = nullptr;
    if (batch_) {
        batch_->draws.emplace_back();
        kept = &batch_->draws.back();
        kept->keepMain = std::move(keepMain);
        kept->triangles.reserve(indices.size() / 3);
    }
    TriangleRun run(target_, P, pixelsDrawn_, 0, target_.height - 1);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
        if (i0 >= snapped.size() || i1 >= snapped.size() || i2 >= snapped.size()) continue;
        if (!snapped[i0].valid || !snapped[i1].valid || !snapped[i2].valid) continue;
        if (kept) {
            kept->triangles.push_back({snapped[i0], snapped[i1], snapped[i2]});
            kept->minY = std::min({kept->minY, snapped[i0].y, snapped[i1].y, snapped[i2].y});
            kept->minX = std::min({kept->minX, snapped[i0].x, snapped[i1].x, snapped[i2].x});
            kept->maxX = std::max({kept->maxX, snapped[i0].x, snapped[i1].x, snapped[i2].x});
            kept->maxY = std::max({kept->maxY, snapped[i0].y, snapped[i1].y, snapped[i2].y});
        } else {
            run.Add(snapped[i0], snapped[i1], snapped[i2]);
        }
    }
    run.Finish();
    if (kept) kept->prepared = std::move(P);
}

void JoinRowSpans(std::vector<RowSpan>& spans, int maxGap) {
    std::erase_if(spans, [](const RowSpan& r) { return r.lo > r.hi; });
    std::sort(spans.begin(), spans.end(), [](const RowSpan& a, const RowSpan& b) { return a.lo < b.lo; });
    size_t n = 0;
    for (const RowSpan& r : spans) {
        if (n > 0 && r.lo - spans[n - 1].hi - 1 <= maxGap) spans[n - 1].hi = std::max(spans[n - 1].hi, r.hi);
        else spans[n++] = r;
    }
    spans.resize(n);
}

int64_t RowCount(std::span<const RowSpan> spans) {
    int64_t total = 0;
    for (const RowSpan& r : spans) total += r.hi - r.lo + 1;
    return total;
}

Rasterizer::Rasterizer(PixelBuffer& target) : target_(target) {}

Rasterizer::~Rasterizer() {
    if (batch_) EndBatch();
}

void Rasterizer::BeginBatch(int bands) {
    const RowSpan whole{0, target_.height - 1};
    BeginBatch(std::span<const RowSpan>(&whole, 1), bands);
}

void Rasterizer::BeginBatch(std::span<const RowSpan> rows, int bands) {
    if (batch_) DrawKept();
    else batch_ = std::make_unique<Batch>();
    std::vector<RowSpan>& kept = batch_->rows;
    kept.clear();
    for (const RowSpan& r : rows) kept.push_back({std::max(r.lo, 0), std::min(r.hi, target_.height - 1)});
    JoinRowSpans(kept, 0);
    if (bands <= 0) {
        const int64_t total = RowCount(kept);
        const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        bands = static_cast<int>(std::clamp<int64_t>(std::min<int64_t>(threads, total / 64), 1, kMaxBands));
    }
    batch_->bands = bands;
}

void Rasterizer::EndBatch() {
    if (!batch_) return;
    DrawKept();
    batch_.reset();
}

void Rasterizer::Clear(Color32 c) {
    if (batch_) DrawKept();
    target_.Fill(c);
}

PixelBuffer& Rasterizer::target() {
    if (batch_) DrawKept();
    return target_;
}

void Rasterizer::DrawKept() {
    std::vector<KeptDraw> draws = std::move(batch_->draws);
    batch_->draws.clear();
    if (draws.empty() || target_.empty() || batch_->rows.empty()) return;
    // The rows, laid end to end, are cut into `bands` runs of (nearly) the
    // same length; a run that crosses a gap between spans is a piece on
    // each side. On the whole target, each band is one piece.
    struct Piece {
        int lo, hi;
        std::vector<uint32_t> draws;  // in order: a piece visits only those that reach it
    };
    const std::vector<RowSpan>& rows = batch_->rows;
    const int64_t total = RowCount(rows);
    const int bands = static_cast<int>(std::clamp<int64_t>(batch_->bands, 1, total));
    std::vector<std::vector<Piece>> pieces(static_cast<size_t>(bands));
    size_t span = 0;
    int next = rows.front().lo;  // the first row not yet given to a band
    for (int band = 0; band < bands; ++band) {
        int64_t take = total * (band + 1) / bands - total * band / bands;
        while (take > 0) {
            const int hi = static_cast<int>(std::min<int64_t>(rows[span].hi, next + take - 1));
            pieces[static_cast<size_t>(band)].push_back({next, hi, {}});
            take -= hi - next + 1;
            next = hi + 1;
            if (next > rows[span].hi && ++span < rows.size()) next = rows[span].lo;
        }
    }
    for (std::vector<Piece>& band : pieces)
        for (Piece& piece : band)
            for (uint32_t i = 0; i < draws.size(); ++i)
                if (draws[i].Reaches(piece.lo, piece.hi)) piece.draws.push_back(i);
    // Pixels that a later draw overwrites without reading them are left
    // alone (see Cover). Draws are numbered in 15 bits, so a larger batch
    // draws every pixel.
    std::vector<OpaqueRuns> opaque;
    bool covering = false;
    if (draws.size() < kMaxCovering) {
        opaque.reserve(draws.size());
        // A draw's marks pay only where it lies over an earlier draw that
        // costs more than a fill of one colour: marking costs about as much
        // as such a fill. The target's tiles of 32 x 32 pixels tell which
        // areas such draws reach.
        constexpr int kTile = 32;
        const int tilesX = (target_.width + kTile - 1) / kTile, tilesY = (target_.height + kTile - 1) / kTile;
        std::vector<uint8_t> reached(static_cast<size_t>(tilesX) * tilesY, 0);
        for (KeptDraw& d : draws) {
            if (d.triangles.empty()) continue;
            const RectInt& clip = d.prepared.clip;
            const int x0 = std::max(FirstPixel(d.minX), clip.x), x1 = std::min(LastPixel(d.maxX), clip.xMax() - 1);
            const int y0 = std::max(FirstPixel(d.minY), clip.y), y1 = std::min(LastPixel(d.maxY), clip.yMax() - 1);
            if (x0 > x1 || y0 > y1) continue;
            bool over = false;
            const bool costly = !d.prepared.solid;
            for (int ty = y0 / kTile; ty <= y1 / kTile; ++ty)
                for (int tx = x0 / kTile; tx <= x1 / kTile; ++tx) {
                    uint8_t& tile = reached[static_cast<size_t>(ty) * tilesX + tx];
                    over = over || tile;
                    tile = tile || costly;
                }
            if (over) d.covers = CoversOf(d.prepared);
            covering = covering || d.covers != Covers::Nothing;
            if (d.covers != Covers::Texels) continue;
            const PixelBuffer* img = d.prepared.tex.image;
            const RectInt area = TexelsRead(d, *img);
            auto known = std::find_if(opaque.begin(), opaque.end(),
                                      [&](const OpaqueRuns& o) { return o.image == img && o.area == area; });
            d.opaque = known != opaque.end() ? &*known : &opaque.emplace_back(*img, area);
        }
    }
    // The marks stay from batch to batch: each batch numbers its draws after
    // the last one's, so older marks never cover a draw, and the owners are
    // cleared only when the numbers run out.
    thread_local std::vector<uint16_t> owners, rowsLast;
    thread_local uint32_t numbered = 0;
    uint32_t firstId = 0;
    const int stride = target_.width + kCoverPad;
    if (covering) {
        if (numbered + draws.size() >= kMaxCovering) {
            std::fill(owners.begin(), owners.end(), uint16_t{0});
            std::fill(rowsLast.begin(), rowsLast.end(), uint16_t{0});
            numbered = 0;
        }
        owners.resize(std::max(owners.size(), static_cast<size_t>(stride) * static_cast<size_t>(target_.height)));
        rowsLast.resize(std::max(rowsLast.size(), static_cast<size_t>(target_.height)));
        firstId = numbered;
        numbered += static_cast<uint32_t>(draws.size());
    }
    // By pointer: the bands' threads each have `owners` of their own.
    uint16_t* const owner = owners.data();
    uint16_t* const rowLast = rowsLast.data();
    std::vector<uint64_t> drawn(static_cast<size_t>(bands), 0);
    const std::function<void(int)> drawBand = [&](int band) {
        uint64_t count = 0;  // counted here: the bands' counts share a cache line
        std::vector<int> scratch;
        for (const Piece& piece : pieces[static_cast<size_t>(band)]) {
            uint32_t lastCovering = 0;  // the last draw that marks a pixel
            if (covering)
                for (uint32_t i : piece.draws)
                    if (draws[i].covers != Covers::Nothing) {
                        MarkCovered(owner, rowLast, stride, draws[i], static_cast<uint16_t>(firstId + i + 1), piece.lo,
                                    piece.hi, scratch);
                        lastCovering = i + 1;
                    }
            for (uint32_t i : piece.draws) {
                const KeptDraw& d = draws[i];
                const Cover cover{owner, rowLast, stride, static_cast<uint16_t>(firstId + i + 1)};
                TriangleRun run(target_, d.prepared, count, piece.lo, piece.hi,
                                i + 1 < lastCovering ? &cover : nullptr);
                for (const auto& t : d.triangles) run.Add(t[0], t[1], t[2]);
            }
        }
        drawn[static_cast<size_t>(band)] = count;
    };
    BandWorkers::Shared().Run(bands, drawBand);
    for (uint64_t n : drawn) pixelsDrawn_ += n;
}

std::vector<RasterPath> Rasterizer::AvailablePaths() {
    std::vector<RasterPath> paths{RasterPath::Sse2};
    if (DetectPath() == RasterPath::Avx2) paths.push_back(RasterPath::Avx2);
    return paths;
}

RasterPath Rasterizer::path() { return RasterPathInUse(); }

bool Rasterizer::SetPath(RasterPath p) {
    const auto paths = AvailablePaths();
    if (std::find(paths.begin(), paths.end(), p) == paths.end()) return false;
    gPath.store(p);
    return true;
}

void Rasterizer::DrawQuad(const RasterVertex (&corners)[4], const DrawState& state) {
    static constexpr uint32_t kQuad[6] = {0, 1, 2, 2, 3, 0};
    DrawTriangles(std::span<const RasterVertex>(corners, 4), kQuad, state);
}
