#pragma once
// A sprite: a rectangle of a texture with a pivot, a scale (pixels per world
// unit) and optional outline paths (for picking polygons).

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/render/RenderMath.h"
#include "engine/render/Texture2D.h"

class Sprite : public Asset {
public:
    // `rect` is in texture pixels (from the bottom left); `pivot` is
    // normalised within the rect ((0.5, 0.5) is the centre).
    Sprite(AssetRef<Texture2D> texture, RectF rect, Vector2 pivot, float pixelsPerUnit, std::string name = {});
    static AssetRef<Sprite> Create(AssetRef<Texture2D> texture, RectF rect, Vector2 pivot, float pixelsPerUnit = 100.0f,
                                   std::string name = {});

    const AssetRef<Texture2D>& texture() const { return texture_; }
    RectF rect() const { return rect_; }
    RectF textureRect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }  // normalised
    Vector2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float pixelsPerUnit() const { return ppu_; }
    // The sprite's extent in world units, relative to its pivot.
    RectF bounds() const;
    // The rect as normalised texture coordinates.
    RectF uvRect() const;

    // Outline paths, in world units relative to the pivot.
    const std::vector<std::vector<Vector2>>& outlines() const { return outlines_; }
    void setOutlines(std::vector<std::vector<Vector2>> paths) { outlines_ = std::move(paths); }
    int GetPhysicsShapeCount() const { return static_cast<int>(outlines_.size()); }

protected:
    void OnDestroy() override;

private:
    AssetRef<Texture2D> texture_;
    RectF rect_;
    Vector2 pivot_;
    float ppu_;
    std::vector<std::vector<Vector2>> outlines_;
};

// Named sprites cut from shared textures; lookups by name. Two sprites of one
// name: the first stays, as the table is built in order.
class SpriteAtlasAsset : public Asset {
public:
    explicit SpriteAtlasAsset(std::string name, std::vector<AssetRef<Sprite>> sprites = {});
    AssetRef<Sprite> GetSprite(const std::string& spriteName) const;  // empty when missing
    const std::vector<AssetRef<Sprite>>& sprites() const { return sprites_; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }

protected:
    void OnDestroy() override;

private:
    std::vector<AssetRef<Sprite>> sprites_;
    std::unordered_map<std::string, size_t> index_;
};
