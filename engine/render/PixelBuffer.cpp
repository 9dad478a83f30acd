/*
 * Creates, fills, resizes and compares images in memory. Resizing maps each target pixel back to a
 * place in the source and writes into a new buffer, in integer arithmetic throughout.
 */
#include "engine/render/PixelBuffer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/Sampler.h"

// Negative sizes become 0 in the fields and in the pixel count alike, so the two agree.
PixelBuffer::PixelBuffer(int w, int h, Color32 fill)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      pixels(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)), fill) {}

void PixelBuffer::Fill(Color32 c) { ColourRows::Fill(pixels.size(), pixels.data(), c); }

PixelBuffer ResizePixels(const PixelBuffer& src, int width, int height, ResizeFilter filter) {
    if (width <= 0 || height <= 0 || src.empty()) return {};
    PixelBuffer out(width, height);
    if (filter == ResizeFilter::Nearest) {
        for (int y = 0; y < height; ++y) {
            // Rounds down, so the index stays below src.height: going from 4 rows to 8, row 7
            // reads row 3.
            int sy = static_cast<int>((static_cast<int64_t>(y) * src.height) / height);
            for (int x = 0; x < width; ++x) {
                int sx = static_cast<int>((static_cast<int64_t>(x) * src.width) / width);
                out.at(x, y) = src.at(sx, sy);
            }
        }
        return out;
    }
    // Bilinear on pixel centres, in 16.16 fixed point so that every machine
    // computes the same bytes; edges clamp.
    auto coord = [](int i, int dst, int srcSize, int& i0, int& i1, int& frac) {
        // This is (i + 0.5) * srcSize / dst - 0.5 in 16.16. Halving 4 pixels to 2, pixel 0 lands
        // on 0.5 and mixes source pixels 0 and 1 equally.
        int64_t p = ((2 * static_cast<int64_t>(i) + 1) * srcSize * 65536) / (2 * static_cast<int64_t>(dst)) - 32768;
        if (p < 0) p = 0;
        int64_t maxP = static_cast<int64_t>(srcSize - 1) * 65536;
        if (p > maxP) p = maxP;
        i0 = static_cast<int>(p >> 16);
        // On the last source pixel both indices are the same, so no read passes the edge.
        i1 = std::min(i0 + 1, srcSize - 1);
        frac = static_cast<int>((p & 0xffff) >> 8);  // 0..255
    };
    // The column positions are the same for every row, so they are worked out once.
    std::vector<int> xs0(width), xs1(width), fx(width);
    for (int x = 0; x < width; ++x) coord(x, width, src.width, xs0[x], xs1[x], fx[x]);
    for (int y = 0; y < height; ++y) {
        int y0, y1, fy;
        coord(y, height, src.height, y0, y1, fy);
        for (int x = 0; x < width; ++x) {
            Color32 a = src.at(xs0[x], y0), b = src.at(xs1[x], y0), c = src.at(xs0[x], y1), d = src.at(xs1[x], y1);
            int wx = fx[x];
            auto ch = [&](uint8_t pa, uint8_t pb, uint8_t pc, uint8_t pd) {
                int top = pa * (256 - wx) + pb * wx;
                int bot = pc * (256 - wx) + pd * wx;
                // The four weights add up to 65536, and 32768 rounds to nearest.
                int v = (top * (256 - fy) + bot * fy + 32768) >> 16;
                return static_cast<uint8_t>(std::min(v, 255));
            };
            out.at(x, y) = {ch(a.r, b.r, c.r, d.r), ch(a.g, b.g, c.g, d.g), ch(a.b, b.b, c.b, d.b),
                            ch(a.a, b.a, c.a, d.a)};
        }
    }
    return out;
}

size_t CountDifferentPixels(const PixelBuffer& a, const PixelBuffer& b, int tolerance) {
    // Also keeps the loop below from indexing past the smaller image.
    if (a.width != b.width || a.height != b.height) return std::max(a.pixels.size(), b.pixels.size());
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        Color32 p = a.pixels[i], q = b.pixels[i];
        // Bytes widen to int before subtracting, so differences may be negative until abs.
        int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        if (d > tolerance) ++n;
    }
    return n;
}
