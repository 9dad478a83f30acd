/*
 * Paints a frame and a name plate for each of three spot types, pixel by pixel, and registers the
 * six sprites as one atlas. EnsureAtlas hands Paint a pixel function for each sprite; both
 * functions colour a pixel by the distance Outside gives to the rounded edge. The atlas registry
 * itself is the record of whether the work is done, so repeated calls return early.
 */
#include "quest/select/QuestMapArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "net/atlas/SpriteAtlas.h"

namespace QuestMapArt {

namespace {

constexpr int kFrame = 118;
constexpr int kPlateW = 160;
constexpr int kPlateH = 34;
constexpr Color32 kClear{0, 0, 0, 0};

// How far (x, y) lies outside a w x h box with corners rounded by r: 0 on
// or inside the edge.
float Outside(int x, int y, int w, int h, float r) {
    // Inside the box the result is negative and gives the depth below the edge, which the pixel
    // functions use for their bands. At pixel (59, 59) of the 118 frame with r 16, cx and cy are
    // -42.5 and the result is -58.5.
    const float cx = std::abs(x + 0.5f - w / 2.0f) - (w / 2.0f - r);
    const float cy = std::abs(y + 0.5f - h / 2.0f) - (h / 2.0f - r);
    const float ox = std::max(cx, 0.0f), oy = std::max(cy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(cx, cy), 0.0f) - r;
}

enum class Kind { Normal, Special, Event };

// Colours by depth, from the edge inwards. Halfway up the left side, column 0 has d -0.5 and is
// outline, columns 1 and 2 are rim, column 3 at -3.5 takes the line, and the rim resumes at column
// 4.
Color32 FramePixel(int x, int y, Color32 rim, Kind kind) {
    const float d = Outside(x, y, kFrame, kFrame, 16);
    if (d > 0) return kClear;
    if (d > -1.5f) return {20, 24, 40, 255};  // dark outline
    // A line through the rim: dark on the special frame, light on the
    // event one (the pin's picture covers the frame's middle).
    if (d < -2.5f && d > -4) {
        if (kind == Kind::Special) return {36, 20, 52, 255};
        if (kind == Kind::Event) return {255, 250, 225, 255};
    }
    // A little lighter towards the top (rows count from the bottom).
    const float lift = 0.85f + 0.15f * static_cast<float>(y) / kFrame;
    // The factor runs from 0.85 in the bottom row to just under 1 in the top one: a red of 146
    // becomes 124 at the bottom.
    return {static_cast<uint8_t>(std::min(255.0f, rim.r * lift)), static_cast<uint8_t>(std::min(255.0f, rim.g * lift)),
            static_cast<uint8_t>(std::min(255.0f, rim.b * lift)), 255};
}

// The edge is two pixels wide on the straight sides, at depths 0.5 and 1.5.
Color32 PlatePixel(int x, int y, Color32 edge, Color32 fill) {
    const float d = Outside(x, y, kPlateW, kPlateH, 8);
    if (d > 0) return kClear;
    if (d > -2) return edge;
    return fill;
}

AssetRef<Sprite> Paint(const std::string& name, int w, int h, auto pixel) {
    AssetRef<Texture2D> texture = Texture2D::Create(w, h);
    PixelBuffer& px = texture.Get()->mutableBuffer();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.at(x, y) = pixel(x, y);
    // Comes after the last pixel is written, so the texture takes over the finished picture.
    texture.Get()->Apply();
    return Sprite::Create(texture, RectF{0, 0, static_cast<float>(w), static_cast<float>(h)}, Vector2{0.5f, 0.5f},
                          100.0f, name);
}

}  // namespace

void EnsureAtlas() {
    if (SpriteAtlas::GetSpriteAtlas(kAtlasName) != nullptr) return;
    struct Look {
        const char* frame;
        const char* plate;
        Kind kind;
        Color32 rim, fill;
    };
    const Look looks[] = {
        {"map_icon_normal", "map_plate", Kind::Normal, {146, 244, 255, 255}, {20, 26, 51, 235}},
        {"map_icon_special", "map_special_plate", Kind::Special, {234, 146, 255, 255}, {52, 26, 70, 235}},
        {"map_icon_event", "map_event_plate", Kind::Event, {255, 196, 84, 255}, {78, 36, 18, 235}},
    };
    std::vector<AssetRef<Sprite>> sprites;
    for (const Look& l : looks) {
        sprites.push_back(
            Paint(l.frame, kFrame, kFrame, [l](int x, int y) { return FramePixel(x, y, l.rim, l.kind); }));
        sprites.push_back(
            Paint(l.plate, kPlateW, kPlateH, [l](int x, int y) { return PlatePixel(x, y, l.rim, l.fill); }));
    }
    SpriteAtlas::RegisterKept(kAtlasName, std::move(sprites));
}

}  // namespace QuestMapArt
