/*
 * Orders the textures by height, tries growing square sides until they all fit in rows, then
 * copies the pixels into a fresh buffer. The trial layout, the copy and the returned rectangles
 * share one list of places, indexed like the input. The atlas is touched only after the copy, so a
 * failed layout leaves it as it was.
 */
#include "engine/render/TexturePacking.h"

#include <algorithm>
#include <numeric>

namespace TexturePacking {

std::vector<RectF> PackTextures(Texture2D& atlas, const std::vector<const Texture2D*>& textures, int padding,
                                int maximumAtlasSize) {
    if (textures.empty() || maximumAtlasSize <= 0 || atlas.isDestroyed()) return {};
    padding = std::max(padding, 0);
    for (const Texture2D* t : textures)
        if (!t || t->isDestroyed() || !t->isReadable() || t->width() <= 0 || t->height() <= 0) return {};
    std::vector<size_t> order(textures.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return textures[a]->height() > textures[b]->height(); });
    std::vector<RectInt> places(textures.size());
    // Each attempt rewrites the places, so the last successful one counts. Padding separates
    // neighbours but not edges: on a side of 64 with padding 4, two textures 30 wide sit at x 0
    // and 34.
    auto tryPack = [&](int side) {
        int x = 0, y = 0, rowHeight = 0;
        for (size_t i : order) {
            int w = textures[i]->width(), h = textures[i]->height();
            if (w > side || h > side) return false;
            if (x + w > side) {
                x = 0;
                y += rowHeight + padding;
                rowHeight = 0;
            }
            if (y + h > side) return false;
            places[i] = {x, y, w, h};
            x += w + padding;
            rowHeight = std::max(rowHeight, h);
        }
        return true;
    };
    // A maximum that is no power of two can become the side itself: with 1000, a failure at 512
    // gives 1024, which is cut to 1000.
    int side = 1;
    while (side < maximumAtlasSize && !tryPack(side)) side *= 2;
    side = std::min(side, maximumAtlasSize);
    if (!tryPack(side)) return {};
    PixelBuffer out(side, side);
    for (size_t i = 0; i < textures.size(); ++i) {
        const PixelBuffer& src = textures[i]->buffer();
        for (int y = 0; y < src.height; ++y)
            for (int x = 0; x < src.width; ++x) out.at(places[i].x + x, places[i].y + y) = src.at(x, y);
    }
    atlas.SetBuffer(std::move(out));
    std::vector<RectF> rects;
    const float s = static_cast<float>(side);
    for (const RectInt& r : places) rects.push_back({r.x / s, r.y / s, r.width / s, r.height / s});
    return rects;
}

}  // namespace TexturePacking
