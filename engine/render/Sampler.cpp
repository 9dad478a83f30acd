#include "engine/render/Sampler.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/Rasterizer.h"
#include "engine/render/SamplerAvx2.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define APP_SAMPLER_AVX2 1
#endif

namespace {

#if defined(APP_SAMPLER_AVX2)
#define AVX2_FN [[gnu::target("avx2")]]

// Wraps eight texel indices along one axis, and the indices after them, as
// WrapTexel does. Repeat and mirror keep the repeat the last indices fell in
// (as RowWrap does): indices in it or in the repeats either side of it are
// wrapped by a subtraction; when one is not, the repeat of the first is
// found with one division, and eight that lie further apart than that are
// left to the caller.
class AxisWrap8 {
public:
    AVX2_FN AxisWrap8(int size, TextureWrapMode mode)
        : size_(size), period_(mode == TextureWrapMode::Mirror ? 2 * size : size), mode_(mode) {}

    // a = wrap(t), b = wrap(t + 1) in each lane; false when this cannot be
    // done in one go (the caller then samples the eight one by one).
    AVX2_FN bool Wrap(__m256i t, __m256i& a, __m256i& b) {
        if (mode_ == TextureWrapMode::Clamp) {
            const __m256i zero = _mm256_setzero_si256(), last = _mm256_set1_epi32(size_ - 1);
            a = _mm256_min_epi32(_mm256_max_epi32(t, zero), last);
            b = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(t, _mm256_set1_epi32(1)), zero), last);
            return true;
        }
        __m256i m;
        if (!Reduce(t, m)) {
            const int32_t first = _mm256_cvtsi256_si32(t);
            int64_t r = int64_t{first} % period_;
            if (r < 0) r += period_;
            base_ = static_cast<int32_t>(first - r);
            if (!Reduce(t, m)) return false;
        }
        __m256i m1 = _mm256_add_epi32(m, _mm256_set1_epi32(1));
        m1 = _mm256_andnot_si256(_mm256_cmpeq_epi32(m1, _mm256_set1_epi32(period_)), m1);  // the next repeat's 0
        a = Fold(m);
        b = Fold(m1);
        return true;
    }

private:
    // m = t - base brought into [0, period) from the repeats either side;
    // false when a lane lies further off.
    AVX2_FN bool Reduce(__m256i t, __m256i& m) const {
        const __m256i period = _mm256_set1_epi32(period_);
        m = _mm256_sub_epi32(t, _mm256_set1_epi32(base_));
        m = _mm256_add_epi32(m, _mm256_and_si256(_mm256_cmpgt_epi32(_mm256_setzero_si256(), m), period));
        m = _mm256_sub_epi32(m, _mm256_and_si256(_mm256_cmpgt_epi32(m, _mm256_set1_epi32(period_ - 1)), period));
        return Inside(m);
    }
    // Whether every lane lies in [0, period).
    AVX2_FN bool Inside(__m256i m) const {
        const __m256i out = _mm256_or_si256(_mm256_cmpgt_epi32(_mm256_setzero_si256(), m),
                                            _mm256_cmpgt_epi32(m, _mm256_set1_epi32(period_ - 1)));
        return _mm256_testz_si256(out, out);
    }
    // A place in the repeat to the texel: mirrored past the size.
    AVX2_FN __m256i Fold(__m256i m) const {
        if (mode_ != TextureWrapMode::Mirror) return m;
        const __m256i past = _mm256_cmpgt_epi32(m, _mm256_set1_epi32(size_ - 1));
        return _mm256_blendv_epi8(m, _mm256_sub_epi32(_mm256_set1_epi32(period_ - 1), m), past);
    }

    int32_t size_, period_, base_ = 0;
    TextureWrapMode mode_;
};

// A pixel's weight (the low half of its 32-bit lane) in the four 16-bit
// lanes of its channels: pixels 0-1 (4-5) unpack into the low half of a
// 128-bit lane, 2-3 (6-7) into the high one.
#define SPREAD(a, b) a, a + 1, a, a + 1, a, a + 1, a, a + 1, b, b + 1, b, b + 1, b, b + 1, b, b + 1
APP_AVX2_INLINE __m256i SpreadLo(__m256i f) {
    return _mm256_shuffle_epi8(f, _mm256_setr_epi8(SPREAD(0, 4), SPREAD(0, 4)));
}
APP_AVX2_INLINE __m256i SpreadHi(__m256i f) {
    return _mm256_shuffle_epi8(f, _mm256_setr_epi8(SPREAD(8, 12), SPREAD(8, 12)));
}
#undef SPREAD

// LerpPacked for eight packed colours at once, each with its own weight
// (f << 7 in the low half of its 32-bit lane).
AVX2_FN inline __m256i LerpColours(__m256i p, __m256i q, __m256i f7) {
    const __m256i z = _mm256_setzero_si256();
    const __m256i lo = Lerp16x16(_mm256_unpacklo_epi8(p, z), _mm256_unpacklo_epi8(q, z), SpreadLo(f7));
    const __m256i hi = Lerp16x16(_mm256_unpackhi_epi8(p, z), _mm256_unpackhi_epi8(q, z), SpreadHi(f7));
    return _mm256_packus_epi16(lo, hi);
}

// ((c * size) >> shift) - offset in four 64-bit lanes, with the bits of the
// same int64 sums (size below 2^15): the product from its two 32-bit
// halves, the arithmetic shift as a logical one between two sign flips.
AVX2_FN inline __m256i Position4(const int64_t* c, __m256i size, __m128i shift, __m256i offset) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c));
    const __m256i p = _mm256_add_epi64(_mm256_mul_epu32(v, size),
                                       _mm256_slli_epi64(_mm256_mul_epi32(_mm256_srli_epi64(v, 32), size), 32));
    const __m256i sign = _mm256_srai_epi32(_mm256_shuffle_epi32(p, 0xF5), 31);
    return _mm256_sub_epi64(_mm256_xor_si256(_mm256_srl_epi64(_mm256_xor_si256(p, sign), shift), sign), offset);
}

// Texel positions of eight samples along one axis, as Sample finds them,
// in 32-bit lanes; false when one lies beyond 2^30 either way (then no
// difference of two of them, nor a repeat's start, overflows 32 bits).
AVX2_FN inline bool Positions(const int64_t* c, int64_t size, int shift, int64_t offset, __m256i& out) {
    const __m256i sz = _mm256_set1_epi64x(size), off = _mm256_set1_epi64x(offset);
    const __m128i sh = _mm_cvtsi32_si128(shift);
    const __m256i a = Position4(c, sz, sh, off), b = Position4(c + 4, sz, sh, off);
    const __m256i limit = _mm256_set1_epi64x(int64_t{1} << 30), below = _mm256_set1_epi64x(-(int64_t{1} << 30) - 1);
    const __m256i fits = _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi64(limit, a), _mm256_cmpgt_epi64(a, below)),
                                          _mm256_and_si256(_mm256_cmpgt_epi64(limit, b), _mm256_cmpgt_epi64(b, below)));
    const __m256i low = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);  // each lane's low half
    out = _mm256_permute2x128_si256(_mm256_permutevar8x32_epi32(a, low), _mm256_permutevar8x32_epi32(b, low), 0x20);
    return _mm256_testc_si256(fits, _mm256_set1_epi32(-1));
}

// The same for a side of 2^log2 texels (log2 -1: not a power of two):
// where every coordinate lies within 2^30 either way, (c << log2) >> shift
// is c >> (shift - log2) exactly, taken on 32-bit lanes.
AVX2_FN inline bool AxisPositions(const int64_t* c, int64_t size, int log2, int shift, int64_t offset, __m256i& out) {
    if (log2 >= 0) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + 4));
        const __m256i bias = _mm256_set1_epi64x(int64_t{1} << 30);
        // c + 2^30 below 2^31 (as unsigned) in each lane: c in [-2^30, 2^30).
        const __m256i far = _mm256_or_si256(_mm256_srli_epi64(_mm256_add_epi64(a, bias), 31),
                                            _mm256_srli_epi64(_mm256_add_epi64(b, bias), 31));
        if (_mm256_testz_si256(far, far)) {
            const __m256i low = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);  // each lane's low half
            const __m256i c32 = _mm256_permute2x128_si256(_mm256_permutevar8x32_epi32(a, low),
                                                          _mm256_permutevar8x32_epi32(b, low), 0x20);
            out = _mm256_sub_epi32(_mm256_sra_epi32(c32, _mm_cvtsi32_si128(shift - log2)),
                                   _mm256_set1_epi32(static_cast<int>(offset)));
            return true;
        }
    }
    return Positions(c, size, shift, offset, out);
}

// log2 of a power of two up to 2^15, else -1.
inline int SideLog2(int size) {
    return size > 0 && size <= 1 << 15 && std::has_single_bit(static_cast<unsigned>(size))
               ? std::countr_zero(static_cast<unsigned>(size))
               : -1;
}

AVX2_FN void SampleRowAvx2(const SamplerState& s, int n, const int64_t* u, const int64_t* v, Color32* out) {
    const PixelBuffer& img = *s.image;
    const int* px = reinterpret_cast<const int*>(img.pixels.data());
    const int64_t w = img.width, h = img.height;
    const __m256i width = _mm256_set1_epi32(img.width);
    AxisWrap8 wx(img.width, s.wrap), wy(img.height, s.wrap);
    const int wLog2 = SideLog2(img.width), hLog2 = SideLog2(img.height);
    int i = 0;
    if (s.filter == FilterMode::Point) {
        for (; i + 8 <= n; i += 8) {
            __m256i tx, ty, xa, xb, ya, yb;
            if (!AxisPositions(u + i, w, wLog2, kUvBits, 0, tx) || !AxisPositions(v + i, h, hLog2, kUvBits, 0, ty) ||
                !wx.Wrap(tx, xa, xb) || !wy.Wrap(ty, ya, yb)) {
                for (int k = i; k < i + 8; ++k) out[k] = s.Sample(u[k], v[k]);
                continue;
            }
            const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(ya, width), xa);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_i32gather_epi32(px, at, 4));
        }
    } else {
        const __m256i k255 = _mm256_set1_epi32(255);
        for (; i + 8 <= n; i += 8) {
            // Texel centres sit at half coordinates: half a texel back, then
            // whole texels and an 8-bit fraction.
            __m256i t, r, xa, xb, ya, yb;
            if (!AxisPositions(u + i, w, wLog2, kUvBits - 8, 128, t) ||
                !AxisPositions(v + i, h, hLog2, kUvBits - 8, 128, r) || !wx.Wrap(_mm256_srai_epi32(t, 8), xa, xb) ||
                !wy.Wrap(_mm256_srai_epi32(r, 8), ya, yb)) {
                for (int k = i; k < i + 8; ++k) out[k] = s.Sample(u[k], v[k]);
                continue;
            }
            const __m256i fx = _mm256_slli_epi32(_mm256_and_si256(t, k255), 7);
            const __m256i fy = _mm256_slli_epi32(_mm256_and_si256(r, k255), 7);
            const __m256i rowA = _mm256_mullo_epi32(ya, width), rowB = _mm256_mullo_epi32(yb, width);
            const __m256i apart = _mm256_sub_epi32(_mm256_add_epi32(xa, _mm256_set1_epi32(1)), xb);
            if (_mm256_testz_si256(apart, apart)) {
                // Every block's two texels side by side (no wrap between
                // them): each row's pair in one 8-byte load, the pixels'
                // blocks taken in the order 0, 1, 4, 5, 2, 3, 6, 7 that the
                // 16-bit halves hold them in.
                const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
                alignas(32) int32_t top[8], bottom[8];
                _mm256_store_si256(reinterpret_cast<__m256i*>(top),
                                   _mm256_permutevar8x32_epi32(_mm256_add_epi32(rowA, xa), order));
                _mm256_store_si256(reinterpret_cast<__m256i*>(bottom),
                                   _mm256_permutevar8x32_epi32(_mm256_add_epi32(rowB, xa), order));
                const __m256i fxLo = SpreadLo(fx), fxHi = SpreadHi(fx);
                __m256i lo0, hi0, lo1, hi1;
                const Color32* texels = img.pixels.data();
                LerpBlocks(LoadBlocks(texels, top), LoadBlocks(texels, top + 4), fxLo, fxHi, lo0, hi0);
                LerpBlocks(LoadBlocks(texels, bottom), LoadBlocks(texels, bottom + 4), fxLo, fxHi, lo1, hi1);
                const __m256i lo = Lerp16x16(lo0, lo1, SpreadLo(fy));
                const __m256i hi = Lerp16x16(hi0, hi1, SpreadHi(fy));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
                continue;
            }
            const __m256i a = _mm256_i32gather_epi32(px, _mm256_add_epi32(rowA, xa), 4);
            const __m256i b = _mm256_i32gather_epi32(px, _mm256_add_epi32(rowA, xb), 4);
            const __m256i c = _mm256_i32gather_epi32(px, _mm256_add_epi32(rowB, xa), 4);
            const __m256i d = _mm256_i32gather_epi32(px, _mm256_add_epi32(rowB, xb), 4);
            const __m256i res = LerpColours(LerpColours(a, b, fx), LerpColours(c, d, fx), fy);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), res);
        }
    }
    // The last few through the row form: its wrap divides only where the row
    // enters another repeat, not four times a sample.
    if (i < n) s.SampleRowScalar(n - i, u + i, v + i, out + i);
}

// Eight colours in 16-bit lanes, pixels 0-1 | 4-5 and 2-3 | 6-7, and back.
struct Colours16 {
    __m256i lo, hi;
};
AVX2_FN inline Colours16 Load16(const Color32* c) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c)), z = _mm256_setzero_si256();
    return {_mm256_unpacklo_epi8(v, z), _mm256_unpackhi_epi8(v, z)};
}
AVX2_FN inline void Store16(Color32* c, __m256i lo, __m256i hi) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(c), _mm256_packus_epi16(lo, hi));
}

// c[i] = op(c[i], o[i]) eight at a time, op working on 16-bit lanes;
// returns how many it did.
template <typename Op>
AVX2_FN int EachEight(int n, Color32* c, const Color32* o, Op op) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const Colours16 p = Load16(c + i), q = Load16(o + i);
        Store16(c + i, op(p.lo, q.lo), op(p.hi, q.hi));
    }
    return i;
}

struct ModulateOp {
    AVX2_FN __m256i operator()(__m256i p, __m256i q) const { return MulByte16(p, q); }
};
// Overlay: p - a * p never goes below 0, and above 255 it is clamped; p's
// alpha stays.
struct OverlayOp {
    AVX2_FN __m256i operator()(__m256i p, __m256i q) const {
        const __m256i a = Alphas16(q);
        const __m256i r = _mm256_sub_epi16(_mm256_add_epi16(p, MulByte16(a, q)), MulByte16(a, p));
        return _mm256_blend_epi16(_mm256_min_epi16(r, _mm256_set1_epi16(255)), p, 0x88);
    }
};
// Source over, eight at a time: eight clear sources leave the target
// unread, and eight opaque ones replace it (as the blend would).
AVX2_FN int BlendOverAvx2(int n, Color32* d, const Color32* s) {
    const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        if (_mm256_testz_si256(src, alphas)) continue;
        if (_mm256_testc_si256(src, alphas)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), src);
            continue;
        }
        const Colours16 p = Load16(d + i), q = Load16(s + i);
        Store16(d + i, Blend16x4(q.lo, p.lo), Blend16x4(q.hi, p.hi));
    }
    return i;
}

// Source over from one colour: the blend's sums with the source's share
// worked out once. Each colour channel is (d * (256 - w) + s * w + 128) >> 8,
// the alpha a + MulByte(d.a, 255 - a), both from one product per lane (d
// times the lane's weight, plus its constant), which stays below 2^16.
AVX2_FN int BlendOverOneAvx2(int n, Color32* d, Color32 s) {
    const int a = s.a, w = a + (a >> 7);
    // One pixel's four 16-bit lanes, in every pixel.
    auto lanes = [](uint64_t r, uint64_t g, uint64_t b, uint64_t alpha) {
        return static_cast<long long>(r | g << 16 | b << 32 | alpha << 48);
    };
    const uint64_t u = static_cast<uint64_t>(w);
    const __m256i weight = _mm256_set1_epi64x(lanes(256 - u, 256 - u, 256 - u, 255 - static_cast<uint64_t>(a)));
    const __m256i share = _mm256_set1_epi64x(lanes(s.r * u + 128, s.g * u + 128, s.b * u + 128, 128));
    const __m256i alpha = _mm256_set1_epi64x(lanes(0, 0, 0, static_cast<uint64_t>(a))), k257 = _mm256_set1_epi16(257);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const Colours16 p = Load16(d + i);
        const __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(p.lo, weight), share);
        const __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(p.hi, weight), share);
        Store16(
            d + i,
            _mm256_blend_epi16(_mm256_srli_epi16(lo, 8), _mm256_add_epi16(alpha, _mm256_mulhi_epu16(lo, k257)), 0x88),
            _mm256_blend_epi16(_mm256_srli_epi16(hi, 8), _mm256_add_epi16(alpha, _mm256_mulhi_epu16(hi, k257)), 0x88));
    }
    return i;
}

AVX2_FN int ModulateByAvx2(int n, Color32* c, Color32 by) {
    const __m256i b = _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(std::bit_cast<uint32_t>(by))));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const Colours16 a = Load16(c + i);
        Store16(c + i, MulByte16(a.lo, b), MulByte16(a.hi, b));
    }
    return i;
}

#undef AVX2_FN
#endif

// How many of the first pixels the AVX2 form took (none off that path).
template <typename F>
int Wide(F f) {
#if defined(APP_SAMPLER_AVX2)
    if (Rasterizer::path() == RasterPath::Avx2) return f();
#endif
    (void)f;
    return 0;
}

}  // namespace

void SamplerState::SampleRow(int n, const int64_t* u, const int64_t* v, Color32* out) const {
#if defined(APP_SAMPLER_AVX2)
    if (Rasterizer::path() == RasterPath::Avx2) {
        SampleRowAvx2(*this, n, u, v, out);
        return;
    }
#endif
    SampleRowScalar(n, u, v, out);
}

namespace ColourRows {

void Modulate(int n, Color32* c, const Color32* by) {
    for (int i = Wide([&] { return EachEight(n, c, by, ModulateOp{}); }); i < n; ++i) c[i] = ::Modulate(c[i], by[i]);
}

void Modulate(int n, Color32* c, Color32 by) {
    for (int i = Wide([&] { return ModulateByAvx2(n, c, by); }); i < n; ++i) c[i] = ::Modulate(c[i], by);
}

Color32 Overlay(Color32 c, Color32 o) {
    auto mix = [&](int p, int q) { return static_cast<uint8_t>(std::min(255, p + MulByte(o.a, q) - MulByte(o.a, p))); };
    return {mix(c.r, o.r), mix(c.g, o.g), mix(c.b, o.b), c.a};
}

void Overlay(int n, Color32* c, const Color32* o) {
    for (int i = Wide([&] { return EachEight(n, c, o, OverlayOp{}); }); i < n; ++i) c[i] = Overlay(c[i], o[i]);
}

void BlendOver(int n, Color32* d, const Color32* s) {
    for (int i = Wide([&] { return BlendOverAvx2(n, d, s); }); i < n; ++i)
        d[i] = std::bit_cast<Color32>(BlendPacked(std::bit_cast<uint32_t>(d[i]), std::bit_cast<uint32_t>(s[i])));
}

void BlendOver(int n, Color32* d, Color32 s) {
    const uint32_t src = std::bit_cast<uint32_t>(s);
    for (int i = Wide([&] { return BlendOverOneAvx2(n, d, s); }); i < n; ++i)
        d[i] = std::bit_cast<Color32>(BlendPacked(std::bit_cast<uint32_t>(d[i]), src));
}

void Fill(size_t n, Color32* d, Color32 c) {
    size_t i = 0;
#if defined(__SSE2__)
    // Four pixels a store: a frame's clear is one of the larger writes.
    const __m128i v = _mm_set1_epi32(static_cast<int>(std::bit_cast<uint32_t>(c)));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
#endif
    for (; i < n; ++i) d[i] = c;
}

}  // namespace ColourRows
