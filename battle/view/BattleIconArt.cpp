/*
 * Paints small icons pixel by pixel into one sheet, cuts the sheet into named sprites and
 * registers them as an atlas, beside a second atlas that is loaded from built-in files. Both
 * Ensure functions return early once their atlas is found, so they can be called before each use.
 * Show then picks a sprite by name on an icon and hides the icon's image if there is nothing to
 * draw.
 */
#include "battle/view/BattleIconArt.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/atlas/SpriteCellTable.h"

namespace BattleIconArt {

namespace {

constexpr int kCell = 32;
constexpr int kColumns = 8;
constexpr Color32 kClear{0, 0, 0, 0};

// A rounded plate with a white arrow pointing up or down.
Color32 StatusPixel(int x, int y, Color32 plate, bool up) {
    // 15.5 is the middle of the pixel range 0 to 31, so cx and cy run from -15.5 to 15.5 in whole
    // steps.
    const float cx = x - 15.5f, cy = y - 15.5f;
    // Squared distance beyond an inner square of half-width 10; anything over 5 squared is cut,
    // which rounds the corners. Pixel (1, 1) lies 4.5 outside on both axes, 40.5 in sum, and is
    // clear, while (1, 15) has 20.25 and stays. The outermost row and column on each side, at
    // 15.5, are clear as well.
    const float corner = std::max(std::abs(cx) - 10, 0.0f) * std::max(std::abs(cx) - 10, 0.0f) +
                         std::max(std::abs(cy) - 10, 0.0f) * std::max(std::abs(cy) - 10, 0.0f);
    if (std::abs(cx) > 15 || std::abs(cy) > 15 || corner > 25) return kClear;
    // The sheet's rows run bottom-up, so "up" is towards larger y.
    const float along = up ? cy : -cy;
    // The head narrows towards its tip: 20 pixels wide at along 1.5, 2 pixels at 10.5. The shaft
    // below it is 6 pixels wide.
    const bool head = along >= 1 && along <= 11 && std::abs(cx) <= 11 - along;
    const bool shaft = along >= -10 && along < 1 && std::abs(cx) <= 3;
    if (head || shaft) return {255, 255, 255, 255};
    if (std::abs(cx) > 13.5f || std::abs(cy) > 13.5f) return {24, 24, 32, 255};  // rim
    return plate;
}

// Only the distance from the centre counts: fill up to 12, a near-white ring up to 14, clear
// beyond. Pixel (28, 15) lies about 12.5 out and falls in the ring.
Color32 AttributePixel(int x, int y, Color32 fill) {
    const float cx = x - 15.5f, cy = y - 15.5f, d = std::sqrt(cx * cx + cy * cy);
    if (d > 14) return kClear;
    if (d > 12) return {250, 250, 250, 255};
    return fill;
}

}  // namespace

void EnsureAtlas() {
    if (SpriteAtlas::GetSpriteAtlas(kAtlasName) != nullptr) return;
    // Two rows of eight hold 16 cells, and the lists below fill exactly that many: 6 status icons,
    // 5 passive banners and 5 attributes. One more icon needs another row here, or its pixels fall
    // outside the sheet.
    AssetRef<Texture2D> sheet = Texture2D::Create(kCell * kColumns, kCell * 2);
    PixelBuffer& px = sheet.Get()->mutableBuffer();
    std::vector<std::string> names;
    auto cell = [&](const std::string& name, auto paint) {
        // The next free cell follows from how many names are stored. Index 9,
        // passive_buff_recovery, goes to column 1 of row 1, so its pixels start at (32, 32).
        const int index = static_cast<int>(names.size());
        const int ox = (index % kColumns) * kCell, oy = (index / kColumns) * kCell;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) px.at(ox + x, oy + y) = paint(x, y);
        names.push_back(name);
    };
    const std::pair<const char*, Color32> stats[] = {
        {"attack", {226, 96, 52, 255}}, {"defense", {62, 112, 214, 255}}, {"speed", {58, 176, 96, 255}}};
    for (const auto& [stat, colour] : stats) {
        const Color32 c = colour;
        // The debuff plate is the buff colour at half strength: 226, 96, 52 becomes 113, 48, 26.
        const Color32 dim{static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2),
                          255};
        cell(std::string("buff_") + stat, [c](int x, int y) { return StatusPixel(x, y, c, true); });
        cell(std::string("debuff_") + stat, [dim](int x, int y) { return StatusPixel(x, y, dim, false); });
    }
    // The banners that rise over a unit its passive buff lifts: the buffed
    // stat's plate with its arrow up.
    const std::pair<const char*, Color32> passives[] = {{"passive_buff_atk", {226, 96, 52, 255}},
                                                        {"passive_buff_def", {62, 112, 214, 255}},
                                                        {"passive_buff_spd", {58, 176, 96, 255}},
                                                        {"passive_buff_recovery", {232, 112, 168, 255}},
                                                        {"passive_buff_skill_ratio", {222, 186, 58, 255}}};
    for (const auto& [name, colour] : passives) {
        const Color32 c = colour;
        cell(name, [c](int x, int y) { return StatusPixel(x, y, c, true); });
    }
    using A = DEFINE_APP::COMMON::ATTRIBUTE;
    const std::pair<A, Color32> attributes[] = {{A::RED, {214, 72, 72, 255}},
                                                {A::BLUE, {70, 118, 214, 255}},
                                                {A::GREEN, {74, 170, 98, 255}},
                                                {A::YELLOW, {222, 186, 58, 255}},
                                                {A::PURPLE, {150, 86, 196, 255}}};
    for (const auto& [attribute, colour] : attributes) {
        const Color32 c = colour;
        cell(DEFINE_APP::COMMON::ATTRIBUTE_ICON().at(attribute), [c](int x, int y) { return AttributePixel(x, y, c); });
    }
    sheet.Get()->Apply();
    std::vector<AssetRef<Sprite>> sprites;
    // Uses the same index arithmetic as the painting above; if only one of them changed, names
    // would point at the wrong pictures.
    for (size_t i = 0; i < names.size(); ++i) {
        const auto x = static_cast<float>((i % kColumns) * kCell), y = static_cast<float>((i / kColumns) * kCell);
        sprites.push_back(Sprite::Create(sheet, RectF{x, y, kCell, kCell}, Vector2{0.5f, 0.5f}, 100.0f, names[i]));
    }
    SpriteAtlas::RegisterKept(kAtlasName, std::move(sprites));
}

void EnsureFrameAtlas() {
    if (SpriteAtlas::GetSpriteAtlas(kFrameAtlasName) != nullptr) return;
    AssetRef<SpriteAtlasAsset> cells =
        SpriteCellTable::LoadBuiltin("battle", "battle_deck_atlas", 100.0f, "[BattleArt]");
    // A failed load still registers the name, with an empty sprite list.
    SpriteAtlas::RegisterKept(kFrameAtlasName, cells ? cells->sprites() : std::vector<AssetRef<Sprite>>{});
}

void Show(SpriteAtlasUV* uv, const std::string& spriteName) {
    if (uv == nullptr) return;
    // Set even when empty, and before sprite() is read, so that the test below judges the new name
    // and not the previous one.
    uv->setSpriteName(spriteName);
    // A name the atlas lacks draws nothing either, rather than a white plate.
    if (Image* image = uv->image()) image->SetEnabled(!spriteName.empty() && uv->sprite());
}

}  // namespace BattleIconArt
