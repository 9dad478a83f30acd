#include "teams/chara/GrowBoardArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "net/atlas/SpriteAtlas.h"

namespace GrowBoardArt {

namespace {

constexpr int kCell = 32;
constexpr float kC = 15.5f;  // the cell's centre

// Whether the glyph covers (x, y); y runs downwards from the top row.
using Shape = std::function<bool(float x, float y)>;

bool Heart(float x, float y) {
    const auto disc = [&](float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
    if (disc(9.5f, 10.5f, 6.5f) || disc(21.5f, 10.5f, 6.5f)) return true;
    // The point: a triangle below the two lobes.
    return y >= 11 && y <= 28 && std::abs(x - kC) <= (28 - y) * 0.95f;
}

bool Sword(float x, float y) {
    // The blade along the rising diagonal, a cross guard and a grip.
    const float along = (x - y) / std::sqrt(2.0f), across = (x + y - 31) / std::sqrt(2.0f);
    const bool blade = std::abs(across) <= 2.5f && along >= -3 && along <= 17;
    const bool guard = std::abs(along + 5) <= 1.8f && std::abs(across) <= 7;
    const bool grip = std::abs(across) <= 1.8f && along >= -12 && along < -5;
    return blade || guard || grip;
}

bool Shield(float x, float y) {
    if (y < 4 || y > 28) return false;
    const float half = y < 16 ? 11.5f : 11.5f * (28 - y) / 12;
    return std::abs(x - kC) <= half;
}

bool Chevrons(float x, float y) {
    const auto chevron = [&](float tip) {
        const float d = tip - x - std::abs(y - kC) * 0.9f;
        return d >= 0 && d <= 5;
    };
    return y >= 4 && y <= 27 && (chevron(17) || chevron(28));
}

bool Cross(float x, float y) {
    return (std::abs(x - kC) <= 4 && std::abs(y - kC) <= 12) || (std::abs(y - kC) <= 4 && std::abs(x - kC) <= 12);
}

bool Star(float x, float y) {
    // A five-pointed star: the radius swings between the inner and outer
    // radius with the angle.
    const float dx = x - kC, dy = kC - y, d = std::sqrt(dx * dx + dy * dy);
    const float pi = 3.14159265f;
    float a = std::atan2(dx, dy);  // 0 at the top point
    const float step = 2 * pi / 5;
    a = std::fmod(a + step * 10, step);
    const float t = std::abs(a - step / 2) / (step / 2);  // 1 at a point, 0 between
    return d <= 6 + 7.5f * t;
}

}  // namespace

void EnsureAtlas() {
    if (SpriteAtlas::GetSpriteAtlas(kAtlasName) != nullptr) return;
    const std::vector<std::pair<const char*, Shape>> glyphs = {
        {"member_panel_life", Heart},     {"member_panel_attack", Sword},  {"member_panel_guard", Shield},
        {"member_panel_speed", Chevrons}, {"member_panel_support", Cross}, {"member_panel_battle", Star},
    };
    AssetRef<Texture2D> sheet = Texture2D::Create(kCell * static_cast<int>(glyphs.size()), kCell);
    PixelBuffer& px = sheet.Get()->mutableBuffer();
    for (size_t g = 0; g < glyphs.size(); ++g)
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                // Texture rows run bottom-up; the shapes are drawn top-down.
                // A clear border keeps a filtered sprite from picking up its
                // neighbour's edge.
                const bool border = x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1;
                const bool on = !border && glyphs[g].second(static_cast<float>(x), static_cast<float>(kCell - 1 - y));
                px.at(static_cast<int>(g) * kCell + x, y) = on ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0};
            }
    sheet.Get()->Apply();
    SceneObject* holder = SceneObject::Create(kAtlasName);
    holder->SetKeepAcrossScenes(true);
    auto* atlas = holder->AddComponent<SpriteAtlas>();
    atlas->packingTag = kAtlasName;
    for (size_t g = 0; g < glyphs.size(); ++g)
        atlas->sprites.push_back(Sprite::Create(sheet, RectF{static_cast<float>(g * kCell), 0, kCell, kCell},
                                                Vector2{0.5f, 0.5f}, 100.0f, glyphs[g].first));
    SpriteAtlas::spriteAtlas()[kAtlasName] = Handle<SpriteAtlas>(atlas);
}

}  // namespace GrowBoardArt
