#pragma once
// The 256-bit colour arithmetic shared by the rasteriser's AVX2 rows and the
// AVX2 row sampler, with exactly the integer results of the scalar forms in
// Sampler.h. Only for functions compiled for AVX2.

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#define APP_AVX2_INLINE [[gnu::target("avx2"), gnu::always_inline]] inline

// p + (q - p) * f / 256 rounded as LerpPacked rounds it, in 16-bit lanes,
// with the weight given as f << 7 (f 0..255). LerpPacked's
// (p * (256 - f) + q * f + 128) >> 8 is p + ((q - p) * f + 128) >> 8, and
// the rounding multiply gives the latter exactly: ((q - p) * (f << 7) +
// 2^14) >> 15, the product well inside 32 bits.
APP_AVX2_INLINE __m256i Lerp16x16(__m256i p, __m256i q, __m256i f7) {
    return _mm256_add_epi16(p, _mm256_mulhrs_epi16(_mm256_sub_epi16(q, p), f7));
}

// MulByte in 16-bit lanes: (t + (t >> 8)) >> 8 for t = x * y + 128 <=
// 65153 is the high half of t * 257.
APP_AVX2_INLINE __m256i MulByte16(__m256i x, __m256i y) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(128)),
                              _mm256_set1_epi16(257));
}

// Each pixel's alpha (its fourth 16-bit lane) in all four of its lanes.
APP_AVX2_INLINE __m256i Alphas16(__m256i c16) {
    const __m256i alphas = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7, 6,
                                            7, 14, 15, 14, 15, 14, 15, 14, 15);
    return _mm256_shuffle_epi8(c16, alphas);
}

// Source over in 16-bit lanes (two pixels a 128-bit half), as BlendPacked:
// colour mixed by the source alpha, alpha combined as a + d.a * (1 - a).
APP_AVX2_INLINE __m256i Blend16x4(__m256i s16, __m256i d16) {
    const __m256i c128 = _mm256_set1_epi16(128), k257 = _mm256_set1_epi16(257);
    __m256i a = Alphas16(s16);
    __m256i w = _mm256_add_epi16(a, _mm256_srli_epi16(a, 7));
    // d * (256 - w) + s * w as d * 256 + (s - d) * w: the sum is at most
    // 65408, so the wrapping 16-bit arithmetic gives it exactly.
    __m256i mixed = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(_mm256_slli_epi16(d16, 8), _mm256_mullo_epi16(_mm256_sub_epi16(s16, d16), w)),
                         c128),
        8);
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a)), c128);
    __m256i outA = _mm256_add_epi16(a, _mm256_mulhi_epu16(t, k257));
    return _mm256_blend_epi16(mixed, outA, 0x88);  // the alpha lanes from outA
}

// The two texels at each of four columns x of a row, 8 bytes each, the
// first two in the low half.
template <typename Index>
APP_AVX2_INLINE __m256 LoadBlocks(const Color32* row, const Index* x) {
    auto two = [row](Index p, Index q) {
        const __m128d lo = _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + p)));
        return _mm_castpd_si128(_mm_loadh_pd(lo, reinterpret_cast<const double*>(row + q)));
    };
    return _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(two(x[0], x[1])), two(x[2], x[3]), 1));
}

// A texel row's lerps for eight samples from the left texels of pixels
// 0-3 | 4-7 and their right ones, 32 bits each: `lo` gets pixels 0-1 | 4-5,
// `hi` 2-3 | 6-7, with weights fA and fB as Lerp16x16 takes them.
APP_AVX2_INLINE void LerpLeftRight(__m256i left, __m256i right, __m256i fA, __m256i fB, __m256i& lo, __m256i& hi) {
    const __m256i z = _mm256_setzero_si256();
    lo = Lerp16x16(_mm256_unpacklo_epi8(left, z), _mm256_unpacklo_epi8(right, z), fA);
    hi = Lerp16x16(_mm256_unpackhi_epi8(left, z), _mm256_unpackhi_epi8(right, z), fB);
}

// The same from the blocks of pixels 0, 1, 4, 5 in `a` and 2, 3, 6, 7 in `b`
// (two texels each).
APP_AVX2_INLINE void LerpBlocks(__m256 a, __m256 b, __m256i fA, __m256i fB, __m256i& lo, __m256i& hi) {
    LerpLeftRight(_mm256_castps_si256(_mm256_shuffle_ps(a, b, 0x88)),
                  _mm256_castps_si256(_mm256_shuffle_ps(a, b, 0xDD)), fA, fB, lo, hi);
}

#endif
