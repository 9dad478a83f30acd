/*
 * Fits root canvases to the screen or a camera, turns the UI tree below them into draw items, and
 * maps points between the screen and canvas planes. An enabled canvas registers a layout phase
 * handler; for a root it runs the scaler, places the rect and then rebuilds the layout. Walk is
 * the one tree traversal: Emit gives it a view and gets draw items, CollectGraphics gives none and
 * gets a list of graphics, so both follow the same order. Alpha, clip, mask count and sorting
 * order pass down by value, while WalkState carries the outputs and the mask stack. The canvas
 * group queries climb the parents instead.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace {
int g_screenWidth = 1200;
int g_screenHeight = 750;
// Empty means the whole screen, worked out at each read so that it follows the current size.
std::optional<RectF> g_safeArea;

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

int UIScreen::width() { return g_screenWidth; }
int UIScreen::height() { return g_screenHeight; }
void UIScreen::SetSize(int width, int height) {
    // At least one pixel each way: the canvas code divides by the height and takes logarithms of
    // size ratios, which a zero would turn infinite.
    g_screenWidth = std::max(1, width);
    g_screenHeight = std::max(1, height);
    g_safeArea.reset();
}
RectF UIScreen::safeArea() {
    return g_safeArea.value_or(RectF{0, 0, static_cast<float>(g_screenWidth), static_cast<float>(g_screenHeight)});
}
void UIScreen::SetSafeArea(RectF area) { g_safeArea = area; }

// ---- Canvas ----

Canvas::~Canvas() { UIKind::Clear(this); }

void Canvas::OnEnabled() {
    Engine* e = object() ? object()->engine() : nullptr;
    // The zero test keeps a second enable from adding a second handler. The engine is remembered
    // so that OnDisabled removes the handler from the same engine it was added to.
    if (e != nullptr && layoutHandler_ == 0) {
        layoutEngine_ = e;
        // The handler holds a bare `this`, so it has to be removed before the canvas goes away.
        // Root status is tested at each run because reparenting can change it.
        layoutHandler_ = e->AddPhaseHandler(FramePhase::Layout, "ui.canvas", [this] {
            if (isActiveAndEnabled() && isRootCanvas()) UpdateCanvas();
        });
    }
}

void Canvas::OnDisabled() {
    if (layoutEngine_ != nullptr && layoutHandler_ != 0) layoutEngine_->RemovePhaseHandler(layoutHandler_);
    layoutHandler_ = 0;
    layoutEngine_ = nullptr;
}

// True when no canvas is found from the parent upwards, and also for a canvas without an object. A
// false answer therefore guarantees a parent with a canvas at or above it, which the climbing
// loops and renderOrder dereference without a test.
bool Canvas::isRootCanvas() const {
    const SceneObject* p = object() ? object()->parent() : nullptr;
    return p == nullptr || p->GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (!c->isRootCanvas()) c = c->object()->parent()->GetComponentInParent<Canvas>(true);
    return c;
}

// Climbs until it meets a root or an overriding canvas. With a root at order 5, a plain nested
// canvas answers 5, and so does a plain one inside that; an overriding one answers its own order.
int Canvas::renderOrder() const {
    if (isRootCanvas() || overrideSorting_) return sortingOrder();
    return object()->parent()->GetComponentInParent<Canvas>(true)->renderOrder();
}

int Canvas::screenWidth() const {
    if (renderMode_ == RenderMode::ScreenSpaceCamera)
        if (const Camera* c = worldCamera_.Get())
            if (const RenderTexture* t = c->targetTexture().Get()) return t->width();
    return UIScreen::width();
}

int Canvas::screenHeight() const {
    if (renderMode_ == RenderMode::ScreenSpaceCamera)
        if (const Camera* c = worldCamera_.Get())
            if (const RenderTexture* t = c->targetTexture().Get()) return t->height();
    return UIScreen::height();
}

// The root decides, whatever mode a nested canvas has set. Null also comes back for a camera or
// world mode root with no camera set, and the point conversions then treat screen pixels as world
// units.
const Camera* Canvas::eventCamera() const {
    const Canvas* root = this;
    while (!root->isRootCanvas()) root = root->object()->parent()->GetComponentInParent<Canvas>(true);
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->worldCamera_.Get();
}

bool Canvas::isScreenOverlay() const {
    return renderMode_ == RenderMode::ScreenSpaceOverlay ||
           (renderMode_ == RenderMode::ScreenSpaceCamera && !worldCamera_.Get());
}

void Canvas::UpdateCanvas() {
    if (!isRootCanvas() || object() == nullptr) return;
    // The scaler has to go first, since the rect's size and scale below are both derived from
    // scaleFactor_.
    if (CanvasScaler* s = object()->GetComponent<CanvasScaler>(); s && s->isActiveAndEnabled()) s->Handle();
    RectLayout* rt = object()->rect();
    if (rt != nullptr && renderMode_ != RenderMode::WorldSpace) {
        const float w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
        const float s = scaleFactor_;
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        // At 1200 x 750 with a scale of 1.5 the rect is 800 x 500 units, and the local scale of
        // 1.5 brings it back to 1200 x 750 pixels.
        rt->SetSizeDelta({w / s, h / s});
        const Camera* cam = worldCamera_.Get();
        if (renderMode_ == RenderMode::ScreenSpaceCamera && cam != nullptr) {
            const Transform* ct = cam->transform();
            const Quaternion q = ct->rotation();
            const Vector3 fwd = q.Rotate({0, 0, 1});
            // World units covered by one pixel at the canvas plane. An orthographic size of 5 is
            // half the view height, so 750 pixels span 10 units, about 0.0133 each. In perspective
            // the half height is the distance times the tangent of half the field of view;
            // dividing degrees by 360 instead of 180 does the halving.
            float worldPerPixel;
            if (cam->orthographic()) worldPerPixel = 2 * cam->orthographicSize() / h;
            else worldPerPixel = 2 * planeDistance_ * std::tan(cam->fieldOfView() * 3.14159265f / 360.0f) / h;
            rt->SetPosition(ct->position() + fwd * planeDistance_);
            rt->SetRotation(q);
            // The rect is h / s units tall, so scaling by s * worldPerPixel makes it exactly h *
            // worldPerPixel, the full height of the camera's view.
            const float k = s * worldPerPixel;
            // World scale k: divide out any parent scale (roots have none).
            rt->SetLocalScale({k, k, k});
        } else {
            // Rotation and z are written as well, so values left over from a time in camera mode
            // do not persist.
            rt->SetLocalRotation(Quaternion::identity());
            rt->SetLocalScale({s, s, 1});
            rt->SetAnchoredPosition({w / 2, h / 2});
            Vector3 p = rt->localPosition();
            rt->SetLocalPosition({p.x, p.y, 0});
        }
    }
    // Comes last because the children's layout depends on the size just given to the root rect.
    // World space canvases skip the placement but are still laid out.
    LayoutRebuilder::RebuildTree(object());
}

// Without an event camera the pixel itself is the world point, at z 0. Otherwise the camera ray is
// cut with the plane through the canvas's position, whose normal is its local z axis. `world` is
// left untouched when the answer is false.
bool Canvas::ScreenToWorld(Vector2 screen, Vector3& world) const {
    const Camera* cam = eventCamera();
    if (cam == nullptr) {
        world = {screen.x, screen.y, 0};
        return true;
    }
    Vector3 origin, dir;
    cam->ScreenPointToRay(screen, screenWidth(), screenHeight(), origin, dir);
    const Transform* t = transform();
    const Vector3 n = t->rotation().Rotate({0, 0, 1});
    const float denom = Dot(dir, n);
    // A ray almost parallel to the plane would divide by nearly zero.
    if (std::fabs(denom) < 1e-8f) return false;
    const float d = Dot(t->position() - origin, n) / denom;
    // The plane lies behind the ray's origin.
    if (d < 0) return false;
    world = origin + dir * d;
    return true;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    const Camera* cam = eventCamera();
    if (cam == nullptr) return {world.x, world.y};
    const Vector3 s = cam->WorldToScreenPoint(world, screenWidth(), screenHeight());
    return {s.x, s.y};
}

// State shared by one whole traversal. `view` and `out` are set for drawing and `entries` for
// collecting; a null pointer switches that part of the walk off. `masks` and `maskTextures` are
// parallel stacks and must be resized together.
struct Canvas::WalkState {
    const RenderView* view = nullptr;
    std::vector<DrawItem>* out = nullptr;
    std::vector<Entry>* entries = nullptr;
    std::vector<AlphaMaskLayer> masks;
    std::vector<AssetRef<Texture2D>> maskTextures;
    int depth = 0;
    int sortingLayer = 0;
};

namespace {

bool Project(const RenderView& view, const Affine& m, Vector3 local, Vector3& out) {
    return view.project(m.MultiplyPoint(local), out);
}

// Screen-aligned bounds of a rect in target pixels.
std::optional<RectF> ProjectedBounds(const RenderView& view, const RectLayout& rt) {
    Vector3 corners[4];
    rt.GetWorldCorners(corners);
    // Starts as an inverted box so that the first corner sets all four edges. One corner that
    // fails to project voids the result, as a box from the remaining corners would be too small.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& c : corners) {
        Vector3 p;
        if (!view.project(c, p)) return std::nullopt;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return RectF{x0, y0, x1 - x0, y1 - y0};
}

// Rounds the edges, not the size, so that rects sharing an edge still meet on the same pixel. x
// 10.4 with width 5.3 gives edges 10 and 16 (from 15.7), hence a width of 6.
RectInt ToPixels(const RectF& r) {
    const int x0 = static_cast<int>(std::floor(r.x + 0.5f)), y0 = static_cast<int>(std::floor(r.y + 0.5f));
    const int x1 = static_cast<int>(std::floor(r.xMax() + 0.5f)), y1 = static_cast<int>(std::floor(r.yMax() + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// Visits an object before its children, in child order. The components are scanned first, so a
// group or mask counts for the graphic on its own object whatever their order there. `maskCount`
// says how many entries at the bottom of the mask stack apply here.
void Canvas::Walk(SceneObject* o, WalkState& s, float alpha, std::optional<RectInt> clip, size_t maskCount, int order) {
    if (!o->activeInHierarchy()) return;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    for (size_t i = 0, n = o->componentCount(); i < n; ++i) {
        Component* comp = o->GetComponentAt(i);
        if (comp == nullptr || comp->isDestroyed()) continue;
        switch (UIKind::Of(comp)) {
            case UIKind::kGraphic:
                if (!graphic) graphic = static_cast<Graphic*>(comp);
                break;
            case UIKind::kGroup: {
                auto* g = static_cast<CanvasGroup*>(comp);
                // A group of 0.8 under an alpha of 0.5 gives 0.4; one that ignores its parents
                // starts afresh at 0.8.
                if (g->isActiveAndEnabled()) alpha = g->ignoreParentGroups ? g->alpha() : alpha * g->alpha();
                break;
            }
            case UIKind::kMask:
                if (!mask) mask = static_cast<Mask*>(comp);
                break;
            case UIKind::kRectMask:
                if (!rectMask) rectMask = static_cast<RectMask2D*>(comp);
                break;
            case UIKind::kCanvas: {
                auto* nested = static_cast<Canvas*>(comp);
                // The starting canvas is left out because the caller already passed its order. The
                // new order holds for this object and its subtree only, since it travels by value.
                if (o != object() && nested->enabled() && nested->overrideSorting()) order = nested->sortingOrder();
                break;
            }
            default: break;
        }
    }
    // A disabled mask must neither hide its own graphic through showMaskGraphic nor mask the
    // children.
    if (mask && !mask->isActiveAndEnabled()) mask = nullptr;
    if (Graphic* g = graphic; g && g->isActiveAndEnabled()) {
        if (s.entries) s.entries->push_back({g, order, s.depth});
        // Counts enabled graphics even if they end up not drawn, so depth is the place in the tree
        // order and does not depend on alpha or meshes.
        ++s.depth;
        if (s.out && (!mask || mask->showMaskGraphic) && alpha > 0 && !UIGeometry::HasDegenerateScale(g->transform())) {
            const std::vector<UIVertex>& mesh = g->GetMesh();
            if (!mesh.empty()) {
                DrawItem item = MakeItem();
                item.sortingLayer = s.sortingLayer;
                item.sortingOrder = order;
                item.material = g->material();
                item.texture = AssetRef<Texture2D>(const_cast<Texture2D*>(g->mainTexture()));
                item.clip = clip;
                // Copies only the first maskCount layers; the stack may be longer at this point.
                item.masks.assign(s.masks.begin(), s.masks.begin() + static_cast<long>(maskCount));
                item.maskTextures.assign(s.maskTextures.begin(), s.maskTextures.begin() + static_cast<long>(maskCount));
                const Affine m = g->transform()->localToWorld();
                const Color tint = g->tintColor();
                const bool tinted = !(tint == Color::white());
                item.vertices.reserve(mesh.size());
                bool ok = true;
                for (const UIVertex& v : mesh) {
                    Vector3 p;
                    // One vertex that cannot be projected drops the whole item, since a partial
                    // mesh would draw wrong triangles.
                    if (!Project(*s.view, m, v.position, p)) {
                        ok = false;
                        break;
                    }
                    Color32 c = v.color;
                    float a = std::clamp(alpha, 0.0f, 1.0f);
                    if (tinted) {
                        c.r = static_cast<uint8_t>(std::lround(c.r * std::clamp(tint.r, 0.0f, 1.0f)));
                        c.g = static_cast<uint8_t>(std::lround(c.g * std::clamp(tint.g, 0.0f, 1.0f)));
                        c.b = static_cast<uint8_t>(std::lround(c.b * std::clamp(tint.b, 0.0f, 1.0f)));
                        a *= std::clamp(tint.a, 0.0f, 1.0f);
                    }
                    // Group alpha, and the tint's alpha if there is a tint, fold into the vertex
                    // alpha: 200 under a group of 0.5 becomes 100.
                    c.a = static_cast<uint8_t>(std::lround(c.a * a));
                    item.vertices.push_back({p.x, p.y, v.uv0.x, v.uv0.y, c});
                    item.depth = p.z;
                }
                if (ok) {
                    item.indices.resize(item.vertices.size());
                    // The mesh lists its vertices triangle by triangle without sharing, so the
                    // indices simply count up.
                    for (size_t i = 0; i < item.indices.size(); ++i) item.indices[i] = static_cast<uint32_t>(i);
                    s.out->push_back(std::move(item));
                }
            }
        }
    }
    // What the subtree below is clipped and masked by.
    if (s.view) {
        if (RectMask2D* rm = rectMask; rm && rm->isActiveAndEnabled()) {
            if (auto c = rm->ClipRect(*s.view)) clip = clip ? clip->Intersect(*c) : *c;
        }
        if (mask) {
            const RectLayout* rt = o->rect();
            const Image* img = dynamic_cast<const Image*>(graphic);
            std::optional<RectF> b = rt ? ProjectedBounds(*s.view, *rt) : std::nullopt;
            if (b) {
                if (img && img->sprite().Get()) {
                    // Cuts off layers above this level, so that the new one lands at index
                    // maskCount and the raised count covers exactly it and its ancestors.
                    s.masks.resize(maskCount);
                    s.maskTextures.resize(maskCount);
                    DrawItem tmp;
                    AddSpriteMask(tmp, img->sprite(), *b);
                    s.masks.push_back(tmp.masks[0]);
                    s.maskTextures.push_back(tmp.maskTextures[0]);
                    ++maskCount;
                } else {
                    const RectInt c = ToPixels(*b);
                    clip = clip ? clip->Intersect(c) : c;
                }
            } else {
                clip = RectInt{0, 0, 0, 0};  // a mask off the view hides its subtree
            }
        }
    }
    // Nothing in the walk changes the tree (meshes are built, no hooks run).
    const std::vector<SceneObject*>& children = o->children();
    for (size_t ci = 0; ci < children.size(); ++ci) {
        SceneObject* c = children[ci];
        if (c->isDestroyed()) continue;
        Walk(c, s, alpha, clip, maskCount, order);
        if (s.view) {
            // Drops what the child's subtree pushed, so that its masks do not leak into the next
            // sibling.
            s.masks.resize(std::min(s.masks.size(), maskCount));
            s.maskTextures.resize(std::min(s.maskTextures.size(), maskCount));
        }
    }
}

void Canvas::Emit(const RenderView& view, std::vector<DrawItem>& out) {
    if (!isRootCanvas() || object() == nullptr) return;
    // A camera mode canvas draws in its own camera's view only; without a camera this test lets
    // the view through.
    if (renderMode_ == RenderMode::ScreenSpaceCamera && worldCamera_.Get() && view.camera != worldCamera_.Get()) return;
    WalkState s;
    s.view = &view;
    s.out = &out;
    s.sortingLayer = MakeItem().sortingLayer;
    Walk(object(), s, 1.0f, clip(), 0, sortingOrder());
}

// Starts from renderOrder, not sortingOrder, because this can be called on a nested canvas that
// inherits its order.
void Canvas::CollectGraphics(std::vector<Entry>& out) {
    if (object() == nullptr) return;
    WalkState s;
    s.entries = &out;
    Walk(object(), s, 1.0f, std::nullopt, 0, renderOrder());
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectLayout* rect, Vector2 screen, Vector2& local) {
    if (rect == nullptr || rect->object() == nullptr) return false;
    const Canvas* c = rect->object()->GetComponentInParent<Canvas>(true);
    Vector3 world{screen.x, screen.y, 0};
    // With no canvas above the rect, the screen point serves directly as a world point at z 0.
    if (c != nullptr && !c->ScreenToWorld(screen, world)) return false;
    const Vector3 l = rect->InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

// ---- CanvasScaler ----

float CanvasScaler::ComputeScale(int w, int h) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
        case ScaleMode::ConstantPhysicalSize: return scaleFactor > 0 ? scaleFactor : 1;
        case ScaleMode::ScaleWithScreenSize: break;
    }
    const float rw = referenceResolution.x > 0 ? referenceResolution.x : 1;
    const float rh = referenceResolution.y > 0 ? referenceResolution.y : 1;
    const float sw = static_cast<float>(w) / rw, sh = static_cast<float>(h) / rh;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(sw, sh);
        case ScreenMatchMode::Shrink: return std::max(sw, sh);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blends in logarithms, so that opposite ratios cancel: 2 and 0.5 at a match of 0.5 give 1,
    // where a plain average would give 1.25.
    const float lw = std::log2(sw), lh = std::log2(sh);
    return std::exp2(lw + (lh - lw) * m);
}

void CanvasScaler::Handle() {
    Canvas* c = object() ? object()->GetComponent<Canvas>() : nullptr;
    if (c == nullptr || !c->isRootCanvas()) return;
    if (c->renderMode() == Canvas::RenderMode::WorldSpace) return;
    c->SetScaleFactor(ComputeScale(c->screenWidth(), c->screenHeight()));
    c->referencePixelsPerUnit = referencePixelsPerUnit;
}

// ---- masks ----

std::optional<RectInt> RectMask2D::ClipRect(const RenderView& view) const {
    const RectLayout* rt = object() ? object()->rect() : nullptr;
    if (!rt) return std::nullopt;
    if (auto b = ProjectedBounds(view, *rt)) return ToPixels(*b);
    return RectInt{0, 0, 0, 0};
}

namespace {
bool PointInObjectRect(const SceneObject* o, Vector2 screen, const Canvas& canvas) {
    const RectLayout* rt = o ? o->rect() : nullptr;
    // A collapsed scale has no usable inverse for the local point, so it counts as a miss.
    if (!rt || UIGeometry::HasDegenerateScale(rt)) return false;
    Vector3 world;
    if (!canvas.ScreenToWorld(screen, world)) return false;
    const Vector3 local = rt->InverseTransformPoint(world);
    const Rect r = rt->rect();
    return r.width > 0 && r.height > 0 && UIGeometry::Contains(r, {local.x, local.y});
}
}  // namespace

bool RectMask2D::IsRaycastLocationValid(Vector2 screen, const Canvas& canvas) const {
    return PointInObjectRect(object(), screen, canvas);
}

bool Mask::IsRaycastLocationValid(Vector2 screen, const Canvas& canvas) const {
    return PointInObjectRect(object(), screen, canvas);
}

// ---- canvas groups ----

namespace {
// Calls `f` on the enabled groups from `o` upwards until it returns false. A group that ignores
// its parents ends the climb, but only after the other groups on the same object have been seen.
template <class F>
void ForGroupsUp(const SceneObject* o, F&& f) {
    for (; o != nullptr; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!f(*g)) return;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

bool CanvasGroups::BlocksRaycasts(const SceneObject* o) {
    bool ok = true;
    ForGroupsUp(o, [&ok](const CanvasGroup& g) {
        if (!g.blocksRaycasts) ok = false;
        return ok;
    });
    return ok;
}

bool CanvasGroups::Interactable(const SceneObject* o) {
    bool ok = true;
    ForGroupsUp(o, [&ok](const CanvasGroup& g) {
        if (!g.interactable) ok = false;
        return ok;
    });
    return ok;
}

float CanvasGroups::Alpha(const SceneObject* o) {
    float a = 1;
    ForGroupsUp(o, [&a](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}
