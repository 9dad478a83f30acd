/*
 * Turns sprites and meshes into draw items: projected vertices, indices, a material and sorting
 * values. Both Emit methods start from MakeItem, which fills in what renderers share, and append
 * their item only once every vertex has projected. Element 0 of the materials lives in material_
 * and the rest in moreMaterials_, each with a flag saying whether it is already the renderer's own
 * copy. material() and materials() clone on demand, while MakeItem takes the elements as they
 * stand, so drawing alone never creates an own copy.
 */
#include "engine/render/Renderers.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"

void AddSpriteMask(DrawItem& item, const AssetRef<Sprite>& sprite, RectF targetRect) {
    const Sprite* s = sprite.Get();
    AssetRef<Texture2D> tex = s ? s->texture() : AssetRef<Texture2D>();
    // A layer without a texture is refused by the rasteriser, which then
    // draws nothing: a broken mask hides rather than shows.
    item.masks.push_back({tex.Get(), s ? s->rect() : RectF{}, targetRect});
    // Pushed even when empty, so masks and maskTextures stay index for index.
    item.maskTextures.push_back(tex);
}

AssetRef<Material> Renderer::material() {
    if (!ownMaterial_ || !material_.IsAlive()) {
        // The clone takes the shared material's place in material_, so sharedMaterial() returns
        // the copy from then on.
        if (const Material* shared = material_.Get()) material_ = shared->Clone();
        else material_ = Material::Create("Default");
        ownMaterial_ = true;
    }
    return material_;
}

std::vector<AssetRef<Material>> Renderer::sharedMaterials() const {
    std::vector<AssetRef<Material>> out{material_};
    out.insert(out.end(), moreMaterials_.begin(), moreMaterials_.end());
    return out;
}

void Renderer::SetSharedMaterials(std::vector<AssetRef<Material>> materials) {
    // An empty list still leaves element 0, as an empty reference, which is why materialCount() is
    // never below 1.
    material_ = materials.empty() ? AssetRef<Material>() : std::move(materials.front());
    ownMaterial_ = false;
    moreMaterials_.clear();
    for (size_t i = 1; i < materials.size(); ++i) moreMaterials_.push_back(std::move(materials[i]));
    // materials() indexes ownMore_ by position in moreMaterials_, so the two must be the same
    // length. Three materials passed in give two entries here and two false flags.
    ownMore_.assign(moreMaterials_.size(), false);
}

std::vector<AssetRef<Material>> Renderer::materials() {
    std::vector<AssetRef<Material>> out{material()};
    for (size_t i = 0; i < moreMaterials_.size(); ++i) {
        if (!ownMore_[i] || !moreMaterials_[i].IsAlive()) {
            if (const Material* shared = moreMaterials_[i].Get()) moreMaterials_[i] = shared->Clone();
            else moreMaterials_[i] = Material::Create("Default");
            ownMore_[i] = true;
        }
        out.push_back(moreMaterials_[i]);
    }
    return out;
}

AssetRef<Material> Renderer::materialAt(size_t index) const {
    if (index == 0) return material_;
    // Index 0 has returned already, so the subtraction cannot wrap. With two extra materials,
    // index 2 reads moreMaterials_[1] and index 3 gives an empty reference.
    return index - 1 < moreMaterials_.size() ? moreMaterials_[index - 1] : AssetRef<Material>();
}

DrawItem Renderer::MakeItem(size_t materialIndex) const {
    DrawItem item;
    item.sortingLayer = SortingLayers::ValueOf(sortingLayerName_);
    item.sortingOrder = sortingOrder_;
    item.material = materialAt(materialIndex);
    item.clip = clip_;
    // Without a block the item refers to the element itself and no draw copy is made.
    if (block_.isEmpty()) return item;
    // The block goes into a private copy of the material, refreshed from the
    // material every time: its overrides replace the material's values and
    // never build on an earlier draw's.
    if (blockMaterials_.size() <= materialIndex) blockMaterials_.resize(materialIndex + 1);
    AssetRef<Material>& drawn = blockMaterials_[materialIndex];
    if (!drawn.IsAlive()) drawn = Material::Create("Default");
    if (const Material* source = item.material.Get()) drawn.Get()->CopyPropertiesFrom(*source);
    else drawn->CopyPropertiesFrom(Material("Default"));
    block_.ApplyTo(*drawn.Get());
    item.material = drawn;
    static const int32_t mainTex = ShaderProperty::PropertyToID("_MainTex");
    if (block_.HasTexture(mainTex)) item.texture = block_.GetTexture(mainTex);
    return item;
}

void SpriteRenderer::Emit(const RenderView& view, std::vector<DrawItem>& out) {
    const Sprite* sprite = sprite_.Get();
    if (!sprite || !sprite->texture().IsAlive()) return;
    RectF b = sprite->bounds();
    RectF uv = sprite->uvRect();
    float x0 = b.x, x1 = b.xMax(), y0 = b.y, y1 = b.yMax();
    // Negating mirrors about the local origin, not the sprite's centre: x from -1 to 3 becomes 1
    // to -3. The texture coordinates stay with their corners, so the picture flips too.
    if (flipX_) x0 = -x0, x1 = -x1;
    if (flipY_) y0 = -y0, y1 = -y1;
    const Vector3 local[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    const float us[4] = {uv.x, uv.xMax(), uv.xMax(), uv.x};
    const float vs[4] = {uv.y, uv.y, uv.yMax(), uv.yMax()};
    Affine toWorld = transform()->localToWorld();
    DrawItem item = MakeItem();
    Color32 c = color_.ToColor32();
    float depthSum = 0;
    for (int i = 0; i < 4; ++i) {
        Vector3 p;
        // One corner outside the depth range drops the whole sprite; nothing is cut at the near or
        // far plane.
        if (!view.project(toWorld.MultiplyPoint(local[i]), p)) return;
        item.vertices.push_back({p.x, p.y, us[i], vs[i], c});
        depthSum += p.z;
    }
    item.indices = {0, 1, 2, 2, 3, 0};
    // Corners at depths 4, 4, 6 and 6 sort as 5.
    item.depth = depthSum / 4;
    if (!item.texture) item.texture = sprite->texture();  // unless the property block sets one
    out.push_back(std::move(item));
}

Mesh::Mesh(std::string name) : Asset(AssetType::Mesh, std::move(name)) {}

AssetRef<Mesh> Mesh::Create(std::string name) { return MakeAsset<Mesh>(std::move(name)); }

void Mesh::OnDestroy() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

void MeshRenderer::Emit(const RenderView& view, std::vector<DrawItem>& out) {
    const MeshFilter* filter = object()->GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh().Get() : nullptr;
    if (!mesh || mesh->vertices.empty() || mesh->triangles.size() < 3) return;
    Affine toWorld = transform()->localToWorld();
    DrawItem item = MakeItem();
    float depthSum = 0;
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        Vector3 p;
        if (!view.project(toWorld.MultiplyPoint(mesh->vertices[i]), p)) return;
        // Lists shorter than the vertices are allowed: missing coordinates take the default,
        // missing colours white.
        Vector2 t = i < mesh->uv.size() ? mesh->uv[i] : Vector2{};
        Color32 c = i < mesh->colors.size() ? mesh->colors[i] : Color32{255, 255, 255, 255};
        // Vertices go in one for one and in mesh order, so the mesh's indices serve unchanged.
        item.vertices.push_back({p.x, p.y, t.x, t.y, c});
        depthSum += p.z;
    }
    const size_t n = mesh->vertices.size();
    // Leftover indices are ignored: seven make two triangles.
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        int32_t a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= n || static_cast<size_t>(b) >= n ||
            static_cast<size_t>(c) >= n)
            continue;  // a bad index drops its triangle only
        item.indices.insert(item.indices.end(),
                            {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)});
    }
    // The mean covers all vertices, even those no triangle uses; the early return on an empty mesh
    // keeps n above zero.
    item.depth = depthSum / static_cast<float>(n);
    out.push_back(std::move(item));
}
