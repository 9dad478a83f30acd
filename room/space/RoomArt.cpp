/*
 * Draws flat shapes pixel by pixel into new textures and wraps each one as a sprite. Both
 * functions test the centre of a pixel, choose transparent, fill or border colour for it, and call
 * Apply once the whole buffer is written, before the sprite is made.
 */
#include "room/space/RoomArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace RoomArt {

AssetRef<Sprite> Polygon(int w, int h, const std::vector<Vector2>& corners, Color32 fill, Color32 line,
                         const std::string& name, float lineWidth) {
    w = std::max(1, w), h = std::max(1, h);
    auto texture = Texture2D::Create(w, h);
    PixelBuffer& px = texture->mutableBuffer();
    const size_t n = corners.size();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Vector2 p{x + 0.5f, y + 0.5f};
            // Fewer than three corners enclose nothing, so the picture stays fully transparent.
            bool inside = n >= 3;
            float nearest = 1e9f;
            float sign = 0;
            for (size_t i = 0; i < n && inside; ++i) {
                const Vector2 a = corners[i], b = corners[(i + 1) % n];
                const Vector2 e = b - a;
                // The sign tells on which side of the edge the pixel centre lies. The first
                // non-zero value fixes the expected side, so corners may run either way round; a
                // later opposite sign means outside.
                const float cross = e.x * (p.y - a.y) - e.y * (p.x - a.x);
                if (sign == 0 && cross != 0) sign = cross > 0 ? 1.0f : -1.0f;
                if (cross * sign < 0) inside = false;
                const float len = std::sqrt(e.x * e.x + e.y * e.y);
                // Distance to the edge's line: for edge (0,0)-(4,0) and centre (0.5,0.5) it is 2 /
                // 4 = 0.5. A repeated corner has length 0 and is skipped, which avoids dividing by
                // zero.
                if (len > 0) nearest = std::min(nearest, std::fabs(cross) / len);
            }
            px.at(x, y) = !inside ? Color32{0, 0, 0, 0} : nearest < lineWidth ? line : fill;
        }
    }
    texture->Apply();
    return Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 1.0f, name);
}

AssetRef<Sprite> Disc(int d, Color32 fill, Color32 ring, bool cross, const std::string& name) {
    d = std::max(4, d);
    auto texture = Texture2D::Create(d, d);
    PixelBuffer& px = texture->mutableBuffer();
    const float r = d / 2.0f;
    for (int y = 0; y < d; ++y) {
        for (int x = 0; x < d; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float dist = std::sqrt(dx * dx + dy * dy);
            Color32 c{0, 0, 0, 0};
            // With d = 20, r is 10: the ring takes distances above 8 up to 10, while the cross
            // stays below 6 and never reaches it.
            if (dist <= r) c = dist > r - d * 0.1f ? ring : fill;
            if (cross && dist < r * 0.6f && (std::fabs(dx - dy) < d * 0.07f || std::fabs(dx + dy) < d * 0.07f))
                c = ring;
            px.at(x, y) = c;
        }
    }
    texture->Apply();
    return Sprite::Create(texture, {0, 0, static_cast<float>(d), static_cast<float>(d)}, {0.5f, 0.5f}, 1.0f, name);
}

}  // namespace RoomArt
