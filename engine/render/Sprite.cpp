/*
 * Describes rectangles of shared textures, converting their pixel rects to world units and texture
 * coordinates, and looks such sprites up by name in an atlas. On destruction both types drop their
 * handles.
 */
#include "engine/render/Sprite.h"

// A scale that is not above zero becomes 100, so bounds() has no zero to divide by.
Sprite::Sprite(AssetRef<Texture2D> texture, RectF rect, Vector2 pivot, float pixelsPerUnit, std::string name)
    : Asset(AssetType::Sprite, std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      ppu_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {}

AssetRef<Sprite> Sprite::Create(AssetRef<Texture2D> texture, RectF rect, Vector2 pivot, float pixelsPerUnit,
                                std::string name) {
    return MakeAsset<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, std::move(name));
}

RectF Sprite::bounds() const {
    float w = rect_.width / ppu_, h = rect_.height / ppu_;
    // The pivot lies at the origin: 200 x 100 pixels at 100 per unit with a centre pivot give {-1,
    // -0.5, 2, 1}.
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

RectF Sprite::uvRect() const {
    const Texture2D* t = texture_.Get();
    if (!t || t->width() == 0 || t->height() == 0) return {0, 0, 1, 1};
    float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
    return {rect_.x / tw, rect_.y / th, rect_.width / tw, rect_.height / th};
}

void Sprite::OnDestroy() {
    // A sprite does not own its texture (atlases share one); just let go.
    texture_.Reset();
    outlines_.clear();
}

SpriteAtlasAsset::SpriteAtlasAsset(std::string name, std::vector<AssetRef<Sprite>> sprites)
    : Asset(AssetType::SpriteAtlas, std::move(name)), sprites_(std::move(sprites)) {
    // The index holds positions in sprites_, so that list must keep its order. Empty handles keep
    // their place but get no name.
    for (size_t i = 0; i < sprites_.size(); ++i)
        if (const Sprite* s = sprites_[i].Get()) index_.emplace(s->name(), i);
}

AssetRef<Sprite> SpriteAtlasAsset::GetSprite(const std::string& spriteName) const {
    if (DeadCall("GetSprite")) return {};
    auto it = index_.find(spriteName);
    if (it == index_.end()) return {};
    return sprites_[it->second];
}

void SpriteAtlasAsset::OnDestroy() {
    sprites_.clear();
    index_.clear();
}
