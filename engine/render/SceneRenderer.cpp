#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"

namespace {

void CollectRenderers(SceneObject* o, std::vector<Renderer*>& out) {
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) return;
    for (Renderer* r : o->GetComponents<Renderer>())
        if (r->isActiveAndEnabled()) out.push_back(r);
    for (SceneObject* c : o->children()) CollectRenderers(c, out);
}

void CollectCameras(SceneObject* o, std::vector<Camera*>& out) {
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) return;
    for (Camera* c : o->GetComponents<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    for (SceneObject* c : o->children()) CollectCameras(c, out);
}

// Where a sorting group puts its items among the others: the group's own
// layer, order and the depth of its origin in the view.
struct GroupKey {
    const SortingGroup* group = nullptr;
    int layer = 0;
    int order = 0;
    float depth = 0;
};

// The key for the items a renderer has just emitted, if it has a group.
void TagGroup(const Renderer& r, const RenderView& view, const std::vector<DrawItem>& items, size_t first,
              std::vector<GroupKey>& keys) {
    keys.resize(items.size());
    if (first >= items.size()) return;
    const SortingGroup* g = SortingGroup::Of(r);
    if (g == nullptr) return;
    Vector3 p;
    GroupKey key{g, SortingLayers::ValueOf(g->sortingLayerName()), g->sortingOrder(),
                 view.project(g->transform()->position(), p) ? p.z : items[first].depth};
    for (size_t i = first; i < items.size(); ++i) keys[i] = key;
}

// Sorts by layer, order, farther first, then the order found; a group sorts
// as one item by its key (ties by its first item's place) and its items by
// their own keys inside it.
void SortAndDraw(std::vector<DrawItem>& items, const std::vector<GroupKey>& groups, PixelBuffer& target) {
    for (size_t i = 0; i < items.size(); ++i) items[i].sequence = i;
    struct Key {
        int layer, order;
        float depth;
        uint64_t sequence;
        bool operator<(const Key& o) const {
            if (layer != o.layer) return layer < o.layer;
            if (order != o.order) return order < o.order;
            if (depth != o.depth) return depth > o.depth;
            return sequence < o.sequence;
        }
    };
    std::unordered_map<const SortingGroup*, uint64_t> first;
    for (size_t i = 0; i < groups.size() && i < items.size(); ++i)
        if (groups[i].group != nullptr) first.try_emplace(groups[i].group, i);
    std::vector<Key> outer(items.size()), inner(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& d = items[i];
        inner[i] = {d.sortingLayer, d.sortingOrder, d.depth, d.sequence};
        const GroupKey* g = i < groups.size() && groups[i].group != nullptr ? &groups[i] : nullptr;
        outer[i] = g != nullptr ? Key{g->layer, g->order, g->depth, first.at(g->group)} : inner[i];
    }
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (outer[a] < outer[b]) return true;
        if (outer[b] < outer[a]) return false;
        return inner[a] < inner[b];
    });
    // Every item holds what it draws with until the loop ends, and nothing
    // reads the target in between: the frame is drawn as one batch.
    Rasterizer raster(target);
    raster.BeginBatch();
    for (size_t index : order) {
        const DrawItem& item = items[index];
        DrawState state;
        state.texture = item.texture.Get();
        state.material = item.material.Get();
        if (item.clip) {
            state.clipEnabled = true;
            state.clip = *item.clip;
        }
        state.masks = item.masks;
        state.blend = item.blend;
        raster.DrawTriangles(item.vertices, item.indices, state);
    }
    raster.EndBatch();
}

std::vector<Renderer*> AllRenderers(Engine& engine) {
    std::vector<Renderer*> out;
    for (SceneObject* root : engine.roots()) CollectRenderers(root, out);
    return out;
}

}  // namespace

namespace SceneRenderer {

void DrawItems(std::vector<DrawItem>& items, PixelBuffer& target) { SortAndDraw(items, {}, target); }

void BlitThroughMaterial(PixelBuffer& target, RectInt region, const Material& material) {
    region = region.Intersect({0, 0, target.width, target.height});
    if (region.empty() || material.isDestroyed()) return;
    Texture2D source(region.width, region.height, TextureFormat::RGBA32, "post pass");
    ReadPixels(target, region, source, 0, 0);
    source.setWrapMode(TextureWrapMode::Clamp);
    source.setFilterMode(FilterMode::Point);
    const float x0 = static_cast<float>(region.x), y0 = static_cast<float>(region.y);
    const float x1 = static_cast<float>(region.xMax()), y1 = static_cast<float>(region.yMax());
    const Color32 white{255, 255, 255, 255};
    RasterVertex q[4] = {{x0, y0, 0, 0, white}, {x1, y0, 1, 0, white}, {x1, y1, 1, 1, white}, {x0, y1, 0, 1, white}};
    DrawState state;
    state.texture = &source;
    state.material = &material;
    state.blend = BlendMode::Opaque;
    Rasterizer(target).DrawQuad(q, state);
}

namespace {

uint64_t gatheredEpoch = 0;

// Gathers a pass's items, and again while a texture they point into was
// rewritten meanwhile (the rebuilt items then point at its new contents). A
// pass whose items cannot all fit at once draws its last gathering.
template <typename Gather>
void GatherUntilSettled(std::vector<DrawItem>& items, std::vector<GroupKey>& groups, Gather gather) {
    constexpr int kMaxGatherings = 3;
    for (int i = 0; i < kMaxGatherings; ++i) {
        items.clear();
        groups.clear();
        const uint64_t before = gatheredEpoch;
        gather();
        if (gatheredEpoch == before) return;
    }
}

}  // namespace

void InvalidateGathered() { ++gatheredEpoch; }

void RenderCamera(Engine& engine, const Camera& camera, PixelBuffer& target) {
    RectInt vp = camera.pixelRect(target.width, target.height);
    if (vp.empty()) return;
    if (camera.clearFlags() == CameraClearFlags::SolidColor) {
        Color32 bg = camera.backgroundColor().ToColor32();
        for (int y = vp.y; y < vp.yMax(); ++y)
            for (int x = vp.x; x < vp.xMax(); ++x) target.at(x, y) = bg;
    }
    const int tw = target.width, th = target.height;
    const float nearZ = camera.nearClipPlane(), farZ = camera.farClipPlane();
    RenderView view;
    view.camera = &camera;
    view.viewport = vp;
    const Affine toView = camera.transform()->worldToLocal();
    view.project = [&camera, toView, tw, th, nearZ, farZ](Vector3 world, Vector3& out) {
        out = camera.ViewToScreenPoint(toView.MultiplyPoint(world), tw, th);
        return out.z >= nearZ && out.z <= farZ && std::isfinite(out.x) && std::isfinite(out.y);
    };
    std::vector<DrawItem> items;
    std::vector<GroupKey> groups;
    uint32_t mask = camera.cullingMask();
    GatherUntilSettled(items, groups, [&] {
        for (Renderer* r : AllRenderers(engine)) {
            if (r->isScreenOverlay()) continue;
            int layer = r->object()->layer();
            if (layer < 0 || layer > 31 || !(mask & (1u << layer))) continue;
            const size_t first = items.size();
            r->Emit(view, items);
            TagGroup(*r, view, items, first, groups);
        }
    });
    // Nothing outside the viewport.
    for (DrawItem& item : items) item.clip = item.clip ? item.clip->Intersect(vp) : vp;
    SortAndDraw(items, groups, target);
}

void Render(Engine& engine, PixelBuffer* screen) {
    std::vector<Camera*> cameras;
    for (SceneObject* root : engine.roots()) CollectCameras(root, cameras);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (Camera* cam : cameras) {
        if (cam->isDestroyed() || !cam->isActiveAndEnabled()) continue;  // a post-render hook may turn one off
        AssetRef<RenderTexture> rt = cam->targetTexture();
        if (RenderTexture* t = rt.Get()) {
            RenderCamera(engine, *cam, t->mutableBuffer());
            t->Apply();
        } else if (screen) {
            RenderCamera(engine, *cam, *screen);
        } else {
            continue;
        }
        if (cam->onPostRender) {
            auto hook = cam->onPostRender;  // the hook may replace itself
            hook(*cam);
        }
    }
    if (!screen) return;
    RenderView overlay;
    overlay.viewport = {0, 0, screen->width, screen->height};
    overlay.project = [](Vector3 world, Vector3& out) {
        out = world;
        return true;
    };
    std::vector<DrawItem> items;
    std::vector<GroupKey> groups;
    GatherUntilSettled(items, groups, [&] {
        for (Renderer* r : AllRenderers(engine)) {
            if (!r->isScreenOverlay()) continue;
            const size_t first = items.size();
            r->Emit(overlay, items);
            TagGroup(*r, overlay, items, first, groups);
        }
    });
    // Overlays go by order and hierarchy only.
    for (DrawItem& item : items) item.depth = 0;
    for (GroupKey& g : groups) g.depth = 0;
    SortAndDraw(items, groups, *screen);
}

}  // namespace SceneRenderer
