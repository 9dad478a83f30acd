/*
 * Builds the triangle streams of UI graphics and answers whether a point hits them.
 * Graphic::GetMesh drives the work: when something has changed, OnPopulateMesh refills the cached
 * stream, then the active effects on the same object grow it so that their copies come before the
 * originals. Setters that alter vertices only mark the stream dirty, so several changes before the
 * next GetMesh cost one build. A global table of component kinds, keyed by address, lets UI walks
 * identify components without a cast.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

// ---- VertexHelper ----

void VertexHelper::AddQuad(const UIVertex (&q)[4]) {
    // The corners go round the edge, so 0-1-2 and 2-3-0 meet along the diagonal from 0 to 2. Those
    // two corners are stored twice, six vertices a quad.
    vertices_.push_back(q[0]);
    vertices_.push_back(q[1]);
    vertices_.push_back(q[2]);
    vertices_.push_back(q[2]);
    vertices_.push_back(q[3]);
    vertices_.push_back(q[0]);
}

void VertexHelper::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

// ---- effects ----

void BaseMeshEffect::OnEnabled() { SetGraphicDirty(); }
// The effect's copies sit in the cached stream, so only a rebuild removes them.
void BaseMeshEffect::OnDisabled() { SetGraphicDirty(); }

void BaseMeshEffect::SetGraphicDirty() {
    if (object() == nullptr) return;
    if (Graphic* g = object()->GetComponent<Graphic>()) g->SetVerticesDirty();
}

void Shadow::SetEffectColor(Color c) {
    if (c == effectColor_) return;
    effectColor_ = c;
    SetGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 d) {
    if (d == effectDistance_) return;
    effectDistance_ = d;
    SetGraphicDirty();
}

// `end` must be the current size of the list: each original is appended at the back while its copy
// takes the old slot. With six vertices, slots 0 to 5 become the shadow and 6 to 11 hold the
// originals in the same order.
void Shadow::ApplyShadow(std::vector<UIVertex>& verts, Color32 color, size_t start, size_t end, float x, float y) {
    for (size_t i = start; i < end; ++i) {
        UIVertex v = verts[i];
        verts.push_back(v);
        // Taken after push_back, which may move the storage and invalidate an earlier reference.
        UIVertex& s = verts[i];
        s.position = {v.position.x + x, v.position.y + y, v.position.z};
        Color32 c = color;
        // A faded graphic fades its shadow too: alpha 128 over a vertex of 128 gives 128 * 128 /
        // 255 = 64.
        if (useGraphicAlpha_) c.a = static_cast<uint8_t>((static_cast<int>(c.a) * v.color.a) / 255);
        s.color = c;
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    auto& v = vh.stream();
    v.reserve(v.size() * 2);
    ApplyShadow(v, effectColor_.ToColor32(), 0, v.size(), effectDistance_.x, effectDistance_.y);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    auto& v = vh.stream();
    const size_t n = v.size();
    v.reserve(n * 5);
    const Color32 c = effectColor_.ToColor32();
    const float dx = effectDistance_.x, dy = effectDistance_.y;
    // Each pass leaves the originals n further back, where the next one starts. For n = 6 the
    // passes begin at 0, 6, 12 and 18, and the originals end up from 24 on, drawn last.
    ApplyShadow(v, c, 0, n, dx, dy);
    ApplyShadow(v, c, n, 2 * n, dx, -dy);
    ApplyShadow(v, c, 2 * n, 3 * n, -dx, dy);
    ApplyShadow(v, c, 3 * n, 4 * n, -dx, -dy);
}

namespace {
Color32 LerpColor32(Color a, Color b, float t) {
    // Shifted vertices can leave the measured box: y = 102 in a box from 0 to 100 gives 1.02, held
    // to 1, the end colour.
    t = std::clamp(t, 0.0f, 1.0f);
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t}
        .ToColor32();
}
}  // namespace

// Runs its own four passes because each copied vertex takes its colour from its shifted position.
// The gradient colours supply the alpha as well; effectColor_ isn't read.
void GradientOutline::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    auto& v = vh.stream();
    const size_t n = v.size();
    v.reserve(n * 5);
    const float dx = effectDistance_.x, dy = effectDistance_.y;
    const float shifts[4][2] = {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}};
    for (int k = 0; k < 4; ++k) {
        v.reserve(n * 5);
        float minX = 0, minY = 0, maxX = 0, maxY = 0;  // the box always holds the origin
        // Measured again in each pass over the whole list, so copies shifted by earlier passes can
        // widen the box.
        for (const UIVertex& u : v) {
            minX = std::min(minX, u.position.x);
            minY = std::min(minY, u.position.y);
            maxX = std::max(maxX, u.position.x);
            maxY = std::max(maxY, u.position.y);
        }
        const float w = maxX - minX, h = maxY - minY;
        const size_t start = static_cast<size_t>(k) * n, end = start + n;
        for (size_t i = start; i < end; ++i) {
            UIVertex copy = v[i];
            v.push_back(copy);
            UIVertex& s = v[i];
            s.position = {copy.position.x + shifts[k][0], copy.position.y + shifts[k][1], copy.position.z};
            // A flat box (an empty or one-line-thin stream) has no gradient:
            // it takes the start colour instead of dividing by zero.
            if (direction == DIRECTION::Vertical)
                s.color = LerpColor32(colorBottom, colorTop, h > 0 ? (s.position.y - minY) / h : 0.0f);
            else if (direction == DIRECTION::Horizontal)
                s.color = LerpColor32(colorLeft, colorRight, w > 0 ? (s.position.x - minX) / w : 0.0f);
        }
    }
}

// ---- kinds ----

namespace {
std::unordered_map<const Component*, int>& Kinds() {
    // Made on first use, so components built during static initialisation find it ready, and never
    // deleted, so destructors running at exit can still erase their entries.
    static auto* m = new std::unordered_map<const Component*, int>();  // used until the process ends
    return *m;
}
}  // namespace

int UIKind::Of(const Component* c) {
    const auto& m = Kinds();
    auto it = m.find(c);
    return it == m.end() ? 0 : it->second;
}
// Replaces the stored kind instead of adding a bit. Base constructors run first, so if a derived
// class also calls this, its kind is the one that stays.
void UIKind::Set(const Component* c, int kind) { Kinds()[c] = kind; }
void UIKind::Clear(const Component* c) { Kinds().erase(c); }

// ---- Graphic ----

Graphic::Graphic() { UIKind::Set(this, UIKind::kGraphic); }
// Without this, a later component at the same address could be found under the old kind.
Graphic::~Graphic() { UIKind::Clear(this); }

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetAlpha(float a) {
    Color c = color_;
    c.a = a;
    SetColor(c);
}

void Graphic::SetMaterial(AssetRef<Material> m) { material_ = std::move(m); }

void Graphic::SetMaterialByName(const std::string& effectName) { material_ = Material::Create(effectName); }

RectLayout* Graphic::rectTransform() const { return object() ? object()->rect() : nullptr; }

Canvas* Graphic::canvas() const { return object() ? object()->GetComponentInParent<Canvas>(true) : nullptr; }

void Graphic::OnEnabled() { SetVerticesDirty(); }

const std::vector<UIVertex>& Graphic::GetMesh() {
    const RectLayout* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    // Comparing the rect catches a resize that didn't go through a setter of this class.
    if (dirty_ || !(r == builtRect_) || NeedsRebuild()) {
        // Effects rewrite the stream in place, so it is refilled from empty; running them over the
        // old result would stack copies on copies.
        vh_.Clear();
        OnPopulateMesh(vh_);
        if (object() != nullptr)
            for (BaseMeshEffect* e : object()->GetComponents<BaseMeshEffect>())
                if (e->isActiveAndEnabled()) e->ModifyMesh(vh_);
        builtRect_ = r;
        dirty_ = false;
        ++builds_;
    }
    return vh_.stream();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const RectLayout* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const Color32 c = color_.ToColor32();
    UIVertex q[4];
    q[0] = {{r.x, r.y, 0}, c, {0, 0}};
    q[1] = {{r.x, r.y + r.height, 0}, c, {0, 1}};
    q[2] = {{r.x + r.width, r.y + r.height, 0}, c, {1, 1}};
    q[3] = {{r.x + r.width, r.y, 0}, c, {1, 0}};
    vh.AddQuad(q);
}

bool Graphic::IsRaycastLocationValid(Vector2 localPoint) const {
    const RectLayout* rt = rectTransform();
    if (rt == nullptr) return false;
    const Rect r = rt->rect();
    // Image's override relies on this check: it divides by the same width and height afterwards.
    if (r.width <= 0 || r.height <= 0) return false;
    return UIGeometry::Contains(r, localPoint);
}

// ---- Image ----

void Image::SetSprite(AssetRef<Sprite> s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    SetVerticesDirty();
}

void Image::SetFillAmount(float a) {
    // Clamped before the comparison, so a tween overshooting to 1.2 on a full image causes no
    // rebuild.
    a = std::clamp(a, 0.0f, 1.0f);
    if (a == fillAmount_) return;
    fillAmount_ = a;
    SetVerticesDirty();
}

const Texture2D* Image::mainTexture() const {
    const Sprite* s = sprite_.Get();
    return s ? s->texture().Get() : nullptr;
}

float Image::preferredWidth() const {
    const Sprite* s = sprite_.Get();
    if (!s) return 0;
    // A sprite 64 wide gives 64 at 100 pixels per unit and 128 at 50. A density of zero or less
    // counts as 100, which avoids a division by zero.
    return s->rect().width * 100.0f / (s->pixelsPerUnit() > 0 ? s->pixelsPerUnit() : 100.0f);
}

float Image::preferredHeight() const {
    const Sprite* s = sprite_.Get();
    if (!s) return 0;
    return s->rect().height * 100.0f / (s->pixelsPerUnit() > 0 ? s->pixelsPerUnit() : 100.0f);
}

void Image::SetNativeSize() {
    RectLayout* rt = rectTransform();
    if (!rt || !sprite_.Get()) return;
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({preferredWidth(), preferredHeight()});
    SetVerticesDirty();
}

bool Image::IsRaycastLocationValid(Vector2 p) const {
    if (!Graphic::IsRaycastLocationValid(p)) return false;
    if (alphaHitTestMinimumThreshold <= 0) return true;
    const Sprite* s = sprite_.Get();
    const Texture2D* t = s ? s->texture().Get() : nullptr;
    if (!t || !t->isReadable()) return true;
    const Rect r = rectTransform()->rect();
    const RectF sr = s->rect();
    // In a rect from -50 to 50, x = 0 gives u = 0.5; a sprite 64 wide starting at texel 32 then
    // gives column 64. At the far edge u = 1 can land one past the last texel, hence the clamps.
    const float u = (p.x - r.x) / r.width, v = (p.y - r.y) / r.height;
    const int px = std::clamp(static_cast<int>(sr.x + u * sr.width), 0, t->width() - 1);
    const int py = std::clamp(static_cast<int>(sr.y + v * sr.height), 0, t->height() - 1);
    return t->GetPixel(px, py).a >= alphaHitTestMinimumThreshold;
}

namespace {

UIVertex MapVertex(float x, float y, const Rect& r, const RectF& uv, Color32 c) {
    const float u = r.width != 0 ? (x - r.x) / r.width : 0;
    const float v = r.height != 0 ? (y - r.y) / r.height : 0;
    return {{x, y, 0}, c, {uv.x + u * uv.width, uv.y + v * uv.height}};
}

// Where a ray from `c` (inside the rect or on its edge) at `deg` leaves it.
Vector2 RayToRectEdge(Vector2 c, float deg, const Rect& r) {
    const float a = deg * 3.14159265358979f / 180.0f;
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e30f;
    // Keeps the nearest of the sides the ray heads towards. The small thresholds drop rounding
    // residue: at 90 degrees the cosine comes out near -4e-8, and from a centre on the left edge
    // that would give t = 0 and collapse the point onto the centre.
    if (dx > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
    if (t > 1e29f || t < 0) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::OnPopulateMesh(VertexHelper& vh) {
    const RectLayout* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    const Sprite* s = sprite_.Get();
    const RectF uv = s ? s->uvRect() : RectF{0, 0, 1, 1};
    const Color32 c = color_.ToColor32();
    // Shrinks the rect on one axis and shares the slack by the pivot. A 200 x 100 sprite in a 100
    // x 100 rect gets height 50, and with pivot y 0.5 moves up by 25.
    if (preserveAspect_ && s && s->rect().width > 0 && s->rect().height > 0 && r.width > 0 && r.height > 0) {
        const float spriteRatio = s->rect().width / s->rect().height;
        const float rectRatio = r.width / r.height;
        const Vector2 pv = rt->pivot();
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * pv.y;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * pv.x;
            r.width = w;
        }
    }
    if (type_ == Type::Filled) {
        PopulateFilled(vh, r, uv, c);
        return;
    }
    UIVertex q[4] = {MapVertex(r.x, r.y, r, uv, c), MapVertex(r.x, r.y + r.height, r, uv, c),
                     MapVertex(r.x + r.width, r.y + r.height, r, uv, c), MapVertex(r.x + r.width, r.y, r, uv, c)};
    vh.AddQuad(q);
}

void Image::PopulateFilled(VertexHelper& vh, Rect r, RectF uv, Color32 c) {
    if (fillAmount_ <= 0.001f) return;
    const Rect full = r;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect f = r;
        if (fillMethod_ == FillMethod::Horizontal) {
            f.width = r.width * fillAmount_;
            // Origin 1 keeps the far edge fixed: at width 100 and fill 0.25 the quad starts 75 in
            // and shows the last quarter of the uv range.
            if (fillOrigin_ == 1) f.x = r.x + r.width - f.width;
        } else {
            f.height = r.height * fillAmount_;
            if (fillOrigin_ == 1) f.y = r.y + r.height - f.height;
        }
        UIVertex q[4] = {MapVertex(f.x, f.y, full, uv, c), MapVertex(f.x, f.y + f.height, full, uv, c),
                         MapVertex(f.x + f.width, f.y + f.height, full, uv, c),
                         MapVertex(f.x + f.width, f.y, full, uv, c)};
        vh.AddQuad(q);
        return;
    }
    // Radial: a fan from the centre (a corner for 90°, an edge's middle for
    // 180°) through the rect's corners that the swept angle passes.
    Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    float startCw = 0, range = 360;
    const int o = fillOrigin_ & 3;
    if (fillMethod_ == FillMethod::Radial90) {
        range = 90;
        const Vector2 corners[4] = {
            {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        // Angles are in degrees, counter-clockwise from the right, and give the ray where a
        // clockwise fill begins. From the bottom-left corner that is 90, straight up, sweeping
        // down to 0.
        const float starts[4] = {90, 0, -90, 180};
        centre = corners[o];
        startCw = starts[o];
    } else if (fillMethod_ == FillMethod::Radial180) {
        range = 180;
        const Vector2 mids[4] = {
            {centre.x, r.y}, {r.x, centre.y}, {centre.x, r.y + r.height}, {r.x + r.width, centre.y}};
        const float starts[4] = {180, 90, 0, -90};
        centre = mids[o];
        startCw = starts[o];
    } else {
        const float starts[4] = {-90, 180, 90, 0};
        startCw = starts[o];
    }
    const float sweep = range * fillAmount_;
    float a0, a1;  // increasing angles
    if (fillClockwise_) {
        // A clockwise fill moves the lower end. For Radial360 from the bottom at 0.25, the range
        // is -180 to -90, and in a square the bottom-left corner at -135 splits it into two
        // triangles.
        a0 = startCw - sweep;
        a1 = startCw;
    } else {
        // Counter-clockwise fills start where the clockwise fill of the
        // whole range would end (for 360 the same ray).
        const float s = (range >= 360) ? startCw : startCw - range;
        a0 = s;
        a1 = s + sweep;
    }
    std::vector<float> angles{a0};
    // Corner directions seen from the centre, in degrees.
    const Vector2 rc[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (const Vector2& k : rc) {
        const float dx = k.x - centre.x, dy = k.y - centre.y;
        // With Radial90 the centre is itself a corner and has no direction.
        if (std::fabs(dx) < 1e-6f && std::fabs(dy) < 1e-6f) continue;
        float a = std::atan2(dy, dx) * 180.0f / 3.14159265358979f;
        // atan2 stays within -180 to 180, but the swept range can reach from -450 to 540, so the
        // corner is tried at whole turns: 45 also matches as 405. Corners on the end rays are left
        // out, as they would add empty triangles.
        for (float cand = a - 720; cand <= a1 + 1e-4f; cand += 360)
            if (cand > a0 + 1e-4f && cand < a1 - 1e-4f) angles.push_back(cand);
    }
    std::sort(angles.begin() + 1, angles.end());
    angles.push_back(a1);
    const UIVertex cv = MapVertex(centre.x, centre.y, full, uv, c);
    // No corner lies strictly between neighbouring angles, so both rays meet the same side and the
    // triangle's outer edge follows the rect.
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vector2 p = RayToRectEdge(centre, angles[i], r);
        const Vector2 q = RayToRectEdge(centre, angles[i + 1], r);
        vh.AddTriangle(cv, MapVertex(p.x, p.y, full, uv, c), MapVertex(q.x, q.y, full, uv, c));
    }
}

// ---- RawImage ----

float RawImage::preferredWidth() const {
    const Texture2D* t = texture_.Get();
    return t ? t->width() * uvRect_.width : 0;
}

float RawImage::preferredHeight() const {
    const Texture2D* t = texture_.Get();
    return t ? t->height() * uvRect_.height : 0;
}

void RawImage::SetNativeSize() {
    RectLayout* rt = rectTransform();
    if (!rt || !texture_.Get()) return;
    rt->SetAnchorMax(rt->anchorMin());
    // GetMesh notices the changed rect, so no dirty mark is set here.
    rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    const RectLayout* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const Color32 c = color_.ToColor32();
    UIVertex q[4] = {MapVertex(r.x, r.y, r, uvRect_, c), MapVertex(r.x, r.y + r.height, r, uvRect_, c),
                     MapVertex(r.x + r.width, r.y + r.height, r, uvRect_, c),
                     MapVertex(r.x + r.width, r.y, r, uvRect_, c)};
    vh.AddQuad(q);
}

// ---- geometry ----

bool UIGeometry::HasDegenerateScale(const Transform* t) {
    // The walk includes `t` itself and goes up to the root; a null start gives false.
    for (; t != nullptr; t = t->parent()) {
        const Vector3 s = t->localScale();
        if (s.x == 0 || s.y == 0) return true;
    }
    return false;
}
