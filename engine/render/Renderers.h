#pragma once
// Things a camera draws. A Renderer component emits draw items for a view;
// the scene renderer sorts them by sorting layer, order and distance and
// rasterises them. Sprite renderers and mesh renderers are here; other layers
// (the UI's canvases) derive their own renderers.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprite.h"

class Camera;

// How world points reach the target during one camera's pass.
struct RenderView {
    const Camera* camera = nullptr;  // null for the screen-overlay pass
    RectInt viewport;                // target pixels
    // World point -> target pixel (x, y) and view depth (z, larger is
    // farther). False when the point is outside the near/far range.
    std::function<bool(Vector3 world, Vector3& out)> project;
};

// One batch of triangles, already in target pixels.
struct DrawItem {
    int sortingLayer = 0;  // SortingLayers::ValueOf
    int sortingOrder = 0;
    float depth = 0;        // view depth, farther drawn first within an order
    uint64_t sequence = 0;  // filled by the scene renderer: stable tie-break
    std::vector<RasterVertex> vertices;
    std::vector<uint32_t> indices;
    AssetRef<Texture2D> texture;  // else the material's main texture
    AssetRef<Material> material;
    std::optional<RectInt> clip;
    std::vector<AlphaMaskLayer> masks;
    std::vector<AssetRef<Texture2D>> maskTextures;  // keeps the masks' textures alive
    BlendMode blend = BlendMode::Alpha;
};

// Adds an alpha mask made from a sprite (its rect of its texture) laid over
// `targetRect` (target pixels) to an item; the item keeps the texture alive.
// A sprite without a live texture hides the item entirely.
void AddSpriteMask(DrawItem& item, const AssetRef<Sprite>& sprite, RectF targetRect);

class Renderer : public Component {
public:
    static const FieldTable& Fields();  // for the renderers' tables
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    const AssetRef<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(AssetRef<Material> m) {
        material_ = std::move(m);
        ownMaterial_ = false;  // a new shared material gets its own copy afresh
    }
    // The renderer's own copy of its material, made on first use.
    AssetRef<Material> material();

    // The materials array; element 0 is sharedMaterial() / material().
    // Setting it resets the own copies (material() makes them afresh).
    std::vector<AssetRef<Material>> sharedMaterials() const;
    void SetSharedMaterials(std::vector<AssetRef<Material>> materials);
    // Own copies of every element, made on first use, like material().
    std::vector<AssetRef<Material>> materials();
    void SetMaterials(std::vector<AssetRef<Material>> materials) { SetSharedMaterials(std::move(materials)); }
    size_t materialCount() const { return 1 + moreMaterials_.size(); }
    // Element `index` as drawn (the own copy when there is one); none past
    // the end.
    AssetRef<Material> materialAt(size_t index) const;

    // Overrides of material properties for this renderer alone, applied at
    // draw time to a private copy; the materials are never changed. The
    // block is copied in; an empty block clears.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    // A clip rectangle (target pixels) for everything this renderer draws.
    void SetClip(std::optional<RectInt> clip) { clip_ = clip; }
    const std::optional<RectInt>& clip() const { return clip_; }

    // Drawn by the screen-overlay pass (target pixels as world units) instead
    // of by cameras.
    virtual bool isScreenOverlay() const { return false; }
    virtual void Emit(const RenderView& view, std::vector<DrawItem>& out) = 0;

protected:
    // An item with this renderer's sorting and clip, drawn with material
    // `materialIndex` with the property block applied; a block "_MainTex"
    // becomes the item's texture.
    DrawItem MakeItem() const { return MakeItem(0); }
    DrawItem MakeItem(size_t materialIndex) const;

private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    AssetRef<Material> material_;
    bool ownMaterial_ = false;
    std::optional<RectInt> clip_;
    std::vector<AssetRef<Material>> moreMaterials_;  // elements 1..
    std::vector<bool> ownMore_;
    MaterialPropertyBlock block_;
    // Private draw copies with the block applied, one per element, reused
    // from frame to frame.
    mutable std::vector<AssetRef<Material>> blockMaterials_;
};

class SpriteRenderer : public Renderer {
public:
    ENGINE_COMPONENT_FIELDS(SpriteRenderer)

public:
    static const FieldTable& Fields();
    const AssetRef<Sprite>& sprite() const { return sprite_; }
    void SetSprite(AssetRef<Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    void Emit(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    AssetRef<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

// A mesh: positions (local units), texture coordinates, optional colours and
// triangles.
class Mesh : public Asset {
public:
    explicit Mesh(std::string name = {});
    static AssetRef<Mesh> Create(std::string name = {});

    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color32> colors;     // empty: white
    std::vector<int32_t> triangles;  // index triples

protected:
    void OnDestroy() override;
};

class MeshFilter : public Component {
public:
    ENGINE_COMPONENT_FIELDS(MeshFilter)

public:
    static const FieldTable& Fields();
    const AssetRef<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(AssetRef<Mesh> m) { mesh_ = std::move(m); }

private:
    AssetRef<Mesh> mesh_;
};

// Draws the MeshFilter's mesh on the same object with its material.
class MeshRenderer : public Renderer {
public:
    ENGINE_COMPONENT_FIELDS(MeshRenderer)

public:
    static const FieldTable& Fields();
    void Emit(const RenderView& view, std::vector<DrawItem>& out) override;
};
