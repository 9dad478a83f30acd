/*
 * Draws placeholder-style card pictures and a sheet of small icons pixel by pixel, without loading
 * image files. Both entry points create a texture, paint into its buffer through the helpers here
 * and call Apply() once the pixels are final. A picture is made anew on each call, while the icons
 * are built once, cut into named sprites and registered as an atlas. The attribute colours are
 * shared, so a card and its attribute icon match.
 */
#include "cards/CardArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "net/atlas/SpriteAtlas.h"

namespace CardArt {

namespace {

// Values outside 1 to 5 give a neutral grey, so an unknown attribute still draws.
Color32 AttributeColour(int32_t attribute) {
    switch (attribute) {
        case 1: return {214, 72, 72, 255};   // 紅
        case 2: return {70, 118, 214, 255};  // 蒼
        case 3: return {74, 170, 98, 255};   // 翠
        case 4: return {222, 186, 58, 255};  // 黄
        case 5: return {150, 86, 196, 255};  // 紫
        default: return {140, 140, 150, 255};
    }
}

// Blends each channel from a at t = 0 to b at t = 1. Red 214 towards 255 at 0.55 gives 236.55,
// rounded to 237. t must stay within 0 and 1, as the result is cast to 8 bits without clamping.
Color32 Mix(Color32 a, Color32 b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Visits only the square around the circle, cut to the buffer, so a disc may reach over the edge.
// The upper bound is exclusive, hence the + 1: centre 10 and radius 3 cover rows 7 to 13.
void Disc(PixelBuffer& px, float cx, float cy, float r, Color32 c) {
    for (int y = std::max(0, static_cast<int>(cy - r)); y < std::min(px.height, static_cast<int>(cy + r) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(cx - r)); x < std::min(px.width, static_cast<int>(cx + r) + 1); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) px.at(x, y) = c;
}

// One 32 x 32 cell of the atlas sheet, drawn by `paint`.
template <class Paint>
void Cell(PixelBuffer& px, int cell, Paint paint) {
    // Eight cells form a row, so cell 10 is column 2, row 1 and starts at pixel 64, 32.
    const int ox = (cell % 8) * 32, oy = (cell / 8) * 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) px.at(ox + x, oy + y) = paint(x, y);
}

}  // namespace

AssetRef<Texture2D> CardPicture(int32_t attribute, int32_t rarity, int width, int height) {
    AssetRef<Texture2D> tex = Texture2D::Create(width, height);
    PixelBuffer& px = tex.Get()->mutableBuffer();
    const Color32 base = AttributeColour(attribute);
    const Color32 light = Mix(base, {255, 255, 255, 255}, 0.55f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) px.at(x, y) = Mix(light, base, static_cast<float>(y) / height);
    // A chara silhouette: head and shoulders.
    const Color32 shade = Mix(base, {30, 24, 40, 255}, 0.6f);
    Disc(px, width * 0.5f, height * 0.40f, width * 0.17f, shade);
    for (int y = static_cast<int>(height * 0.58f); y < height; ++y) {
        // The shoulders widen downwards: at a width of 100 they reach about 18 pixels to each side
        // at the top and nearly 39 at the bottom.
        const float half = width * (0.18f + 0.5f * (y - height * 0.58f) / height);
        for (int x = std::max(0, static_cast<int>(width * 0.5f - half));
             x < std::min(width, static_cast<int>(width * 0.5f + half)); ++x)
            px.at(x, y) = shade;
    }
    // Rarity is clamped to 0 to 6 dots. The sixth sits at 0.77 of the width, so the row fits, and
    // the radius never falls below 2 pixels.
    for (int i = 0; i < std::clamp(rarity, 0, 6); ++i)
        Disc(px, width * (0.12f + 0.13f * i), height * 0.09f, std::max(2.0f, width * 0.045f), {255, 236, 120, 255});
    // Drawn top-down; texture rows run bottom-up.
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width; ++x) std::swap(px.at(x, y), px.at(x, height - 1 - y));
    tex.Get()->Apply();
    return tex;
}

void EnsureIconAtlas() {
    // An atlas registered earlier ends the call here, so repeated calls do not draw it again.
    if (SpriteAtlas::GetSpriteAtlas(kIconAtlasName) != nullptr) return;
    AssetRef<Texture2D> sheet = Texture2D::Create(256, 128);
    PixelBuffer& px = sheet.Get()->mutableBuffer();
    std::vector<std::pair<std::string, int>> names;
    // Runs on through all four groups, which take cells 0 to 22 of the 32 that a 256 x 128 sheet
    // holds. Each name is stored with its cell, so the sprites can be cut afterwards.
    int cell = 0;
    // Awakening marks: a petal ring (evolution) or a diamond (over-limit)
    // with one notch per step.
    for (int n = 0; n <= 5; ++n, ++cell) {
        // The centre of a 32 pixel cell is 15.5. The outline swings between radius 8 and 14 five
        // times around, which makes five petals; the bright core appears for n above 0.
        Cell(px, cell, [n](int x, int y) {
            const float dx = x - 15.5f, dy = y - 15.5f, d = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx);
            const float petal = 11 + 3 * std::cos(5 * a);
            if (d > petal) return Color32{0, 0, 0, 0};
            const bool lit = d < 6 && n > 0;
            return lit ? Color32{255, 240, 150, 255} : Color32{236, 104, 150, 255};
        });
        names.emplace_back("icon_" + std::to_string(n) + "_kaika", cell);
    }
    for (int n = 0; n <= 5; ++n, ++cell) {
        Cell(px, cell, [n](int x, int y) {
            // Adding the two distances instead of squaring them gives a diamond. Values above 11
            // up to 14 form the pale rim.
            const float d = std::abs(x - 15.5f) + std::abs(y - 15.5f);
            if (d > 14) return Color32{0, 0, 0, 0};
            if (d > 11) return Color32{240, 248, 255, 255};
            return n > 0 ? Color32{90, 190, 250, 255} : Color32{120, 130, 160, 255};
        });
        names.emplace_back("icon_" + std::to_string(n) + "_shouka", cell);
    }
    const std::pair<const char*, Color32> statuses[] = {
        {"common_status_heart", {232, 84, 110, 255}},    {"common_status_attack", {240, 140, 60, 255}},
        {"common_status_guard", {90, 140, 220, 255}},    {"common_status_speed", {90, 200, 120, 255}},
        {"common_status_support", {180, 120, 220, 255}}, {"common_status_battle", {230, 190, 60, 255}},
    };
    for (const auto& [name, colour] : statuses) {
        const Color32 c = colour;
        Cell(px, cell, [c](int x, int y) {
            const float dx = x - 15.5f, dy = y - 15.5f;
            // 196 is 14 squared, so the disc leaves a narrow transparent margin in its cell.
            return dx * dx + dy * dy <= 196 ? c : Color32{0, 0, 0, 0};
        });
        names.emplace_back(name, cell++);
    }
    for (int a = 1; a <= 5; ++a, ++cell) {
        const Color32 c = AttributeColour(a);
        Cell(px, cell, [c](int x, int y) {
            const float dx = x - 15.5f, dy = y - 15.5f;
            return dx * dx + dy * dy <= 196 ? c : Color32{0, 0, 0, 0};
        });
        names.emplace_back("common_attribute_" + std::to_string(a), cell);
    }
    sheet.Get()->Apply();
    std::vector<AssetRef<Sprite>> sprites;
    for (const auto& [name, index] : names) {
        // Must use the same cell layout as Cell(). No flip is needed as in CardPicture(), because
        // every icon is symmetric from top to bottom.
        const float x = static_cast<float>((index % 8) * 32), y = static_cast<float>((index / 8) * 32);
        sprites.push_back(Sprite::Create(sheet, RectF{x, y, 32, 32}, Vector2{0.5f, 0.5f}, 100.0f, name));
    }
    SpriteAtlas::RegisterKept(kIconAtlasName, std::move(sprites));
}

}  // namespace CardArt
