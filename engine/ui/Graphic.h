#pragma once
// UI graphics: every graphic fills a vertex stream (a triangle list in the
// local space of its rect) that the mesh effects on its object may rewrite,
// in component order, before the canvas draws it.
//
//   Graphic            colour, material, ray-cast target, the stream
//   Image              sprite; simple or filled (horizontal, vertical, radial
//                      90/180/360 with an origin), native size
//   RawImage           texture with a uv rect
//   BaseMeshEffect     Shadow (one copy), Outline (four copies) and
//                      GradientOutline (four gradient-coloured copies: 5N)

#include <cstdint>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/TweenTargets.h"

class Canvas;
struct LayoutSizes;

// What the canvas walk and the layout look for on each object. UI components
// enter themselves here when made, so that the per-frame walks find them by
// a table look-up instead of a failing dynamic_cast per component and kind.
namespace UIKind {
enum : int {
    kGraphic = 1,
    kGroup = 2,
    kMask = 4,
    kRectMask = 8,
    kCanvas = 16,
    kLayoutElement = 32,
    kLayoutGroup = 64,
    kFitter = 128
};
int Of(const Component* c);
void Set(const Component* c, int kind);
void Clear(const Component* c);
}  // namespace UIKind

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
};

// The stream under construction: a triangle list (three vertices a
// triangle, no index sharing), so that effects can copy and shift it.
class VertexHelper {
public:
    std::vector<UIVertex>& stream() { return vertices_; }
    const std::vector<UIVertex>& stream() const { return vertices_; }
    size_t currentVertCount() const { return vertices_.size(); }
    void Clear() { vertices_.clear(); }
    // Two triangles over the corners (lower-left, upper-left, upper-right,
    // lower-right).
    void AddQuad(const UIVertex (&q)[4]);
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
    void GetUIVertexStream(std::vector<UIVertex>& out) const { out = vertices_; }
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& in) { vertices_ = in; }

private:
    std::vector<UIVertex> vertices_;
};

// Rewrites the stream of the graphic on the same object.
class BaseMeshEffect : public Component {
public:
    static const FieldTable& Fields();  // none: for the effects' tables
    virtual void ModifyMesh(VertexHelper& vh) = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void SetGraphicDirty();
};

class Shadow : public BaseMeshEffect {
public:
    ENGINE_COMPONENT_FIELDS(Shadow)

public:
    static const FieldTable& Fields();
    Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color c);
    Vector2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 d);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool u) {
        useGraphicAlpha_ = u;
        SetGraphicDirty();
    }

    void ModifyMesh(VertexHelper& vh) override;

protected:
    // Appends a shifted, recoloured copy of [start, end) and moves the
    // originals behind it so the copy is drawn first.
    void ApplyShadow(std::vector<UIVertex>& verts, Color32 color, size_t start, size_t end, float x, float y);

    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

class Outline : public Shadow {
public:
    ENGINE_COMPONENT_FIELDS(Outline)

public:
    static const FieldTable& Fields();
    // Four copies, shifted by (±dx, ±dy), under the original.
    void ModifyMesh(VertexHelper& vh) override;
};

class GradientOutline : public Outline {
public:
    ENGINE_COMPONENT_FIELDS(GradientOutline)

public:
    static const FieldTable& Fields();
    enum class DIRECTION : int32_t { Vertical = 0, Horizontal = 1 };
    DIRECTION direction = DIRECTION::Vertical;
    Color colorTop{1, 1, 1, 1};
    Color colorBottom{0, 0, 0, 1};
    Color colorLeft{1, 0, 0, 1};
    Color colorRight{0, 0, 1, 1};

    void ModifyMesh(VertexHelper& vh) override;
};

class Graphic : public Component, public ITweenColor {
public:
    ENGINE_COMPONENT_FIELDS(Graphic)

public:
    static const FieldTable& Fields();
    Graphic();
    ~Graphic() override;

    Color color() const { return color_; }
    void SetColor(Color c);
    // Colour alpha only.
    void SetAlpha(float a);

    // The material drawn with (null: the default effect).
    const AssetRef<Material>& material() const { return material_; }
    void SetMaterial(AssetRef<Material> m);
    // A tint multiplied in when drawing (a control's state look), kept apart
    // from the colour the game sets.
    Color tintColor() const { return tint_; }
    void SetTintColor(Color c) { tint_ = c; }

    // A material made once by effect name ("GrayScale", ...), owned here.
    void SetMaterialByName(const std::string& effectName);

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r) { raycastTarget_ = r; }

    RectLayout* rectTransform() const;
    // The nearest canvas up the hierarchy (active ones).
    Canvas* canvas() const;

    // The texture drawn (the sprite's, the raw texture, the glyph atlas).
    virtual const Texture2D* mainTexture() const { return nullptr; }
    // The stream in local space, effects applied; rebuilt when dirty or when
    // the rect changed.
    const std::vector<UIVertex>& GetMesh();
    void SetVerticesDirty() { dirty_ = true; }
    void SetAllDirty() { dirty_ = true; }

    // Whether the graphic takes a pointer at this local point (inside its rect;
    // subclasses may refine).
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const;

    // Layout sizes (preferred size of the content), -1 for none.
    virtual float preferredWidth() const { return -1; }
    virtual float preferredHeight() const { return -1; }

    // ITweenColor
    Color tweenColor() const override { return color_; }
    void SetTweenColor(Color c) override { SetColor(c); }

    // Build counter, for tests and diagnostics.
    uint64_t meshBuilds() const { return builds_; }

protected:
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Whether the stream must be rebuilt for a reason the graphic tracks
    // itself (a text's glyph atlas was cleared).
    virtual bool NeedsRebuild() const { return false; }
    void OnEnabled() override;

    Color color_ = Color::white();
    Color tint_ = Color::white();
    AssetRef<Material> material_;
    bool raycastTarget_ = true;

private:
    VertexHelper vh_;
    Rect builtRect_{-1, -1, -1, -1};
    bool dirty_ = true;
    uint64_t builds_ = 0;
};

class Image : public Graphic, public ITweenFill {
public:
    ENGINE_COMPONENT_FIELDS(Image)

public:
    static const FieldTable& Fields();
    enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1;
    // radial 90: BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3;
    // radial 180/360: Bottom 0, Left 1, Top 2, Right 3.

    const AssetRef<Sprite>& sprite() const { return sprite_; }
    void SetSprite(AssetRef<Sprite> s);
    // The sprite shown when the owner's button is not interactable (kept
    // for the button's disabled look).
    Type type() const { return type_; }
    void SetType(Type t) {
        type_ = t;
        SetVerticesDirty();
    }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) {
        fillMethod_ = m;
        SetVerticesDirty();
    }
    int32_t fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int32_t o) {
        fillOrigin_ = o;
        SetVerticesDirty();
    }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool c) {
        fillClockwise_ = c;
        SetVerticesDirty();
    }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float a);  // clamped to [0, 1]
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p) {
        preserveAspect_ = p;
        SetVerticesDirty();
    }
    // Alpha below which a point of the sprite lets the pointer through (0:
    // the whole rect takes it).
    float alphaHitTestMinimumThreshold = 0;

    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    const Texture2D* mainTexture() const override;
    bool IsRaycastLocationValid(Vector2 localPoint) const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

    float tweenFillAmount() const override { return fillAmount_; }
    void SetTweenFillAmount(float a) override { SetFillAmount(a); }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void PopulateFilled(VertexHelper& vh, Rect r, RectF uv, Color32 c);

    AssetRef<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int32_t fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

class RawImage : public Graphic {
public:
    ENGINE_COMPONENT_FIELDS(RawImage)

public:
    static const FieldTable& Fields();
    const AssetRef<Texture2D>& texture() const { return texture_; }
    void SetTexture(AssetRef<Texture2D> t) {
        texture_ = std::move(t);
        SetVerticesDirty();
    }
    RectF uvRect() const { return uvRect_; }
    void SetUvRect(RectF r) {
        uvRect_ = r;
        SetVerticesDirty();
    }
    void SetNativeSize();

    const Texture2D* mainTexture() const override { return texture_.Get(); }
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    AssetRef<Texture2D> texture_;
    RectF uvRect_{0, 0, 1, 1};
};

// Helpers shared by the canvas and the casters.
namespace UIGeometry {
// Whether a transform chain has a zero scale on x or y somewhere (such a
// rect has no area on screen and never takes the pointer).
bool HasDegenerateScale(const Transform* t);
// Point in a rect, edges included.
inline bool Contains(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}
}  // namespace UIGeometry
