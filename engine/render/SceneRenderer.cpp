#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"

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

std::vector<Renderer*> AllRenderers(Engine& engine) {
    std::vector<Renderer*> out;
    for (SceneObject* root : engine.roots()) CollectRenderers(root, out);
    return out;
}

}  // namespace

namespace SceneRenderer {

void DrawItems(std::vector<DrawItem>& items, PixelBuffer& target) {
    for (size_t i = 0; i < items.size(); ++i) items[i].sequence = i;
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    Rasterizer raster(target);
    for (const DrawItem& item : items) {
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
}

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
    uint32_t mask = camera.cullingMask();
    for (Renderer* r : AllRenderers(engine)) {
        if (r->isScreenOverlay()) continue;
        int layer = r->object()->layer();
        if (layer < 0 || layer > 31 || !(mask & (1u << layer))) continue;
        r->Emit(view, items);
    }
    // Nothing outside the viewport.
    for (DrawItem& item : items) item.clip = item.clip ? item.clip->Intersect(vp) : vp;
    DrawItems(items, target);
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
    for (Renderer* r : AllRenderers(engine))
        if (r->isScreenOverlay()) r->Emit(overlay, items);
    for (DrawItem& item : items) item.depth = 0;  // overlays go by order and hierarchy only
    DrawItems(items, *screen);
}

}  // namespace SceneRenderer
