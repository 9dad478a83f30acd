#pragma once
// Canvases: the root of a tree of UI rects that is laid out in the layout
// phase and drawn as one renderer.
//
// A root canvas in overlay mode covers the screen in target pixels: its rect
// is the screen divided by the scale factor, centred, scaled back up. In
// camera mode (a render camera set) it stands planeDistance in front of the
// camera, facing it, and is drawn by that camera. A nested canvas draws with
// its parent unless it overrides the sorting order.
//
// Drawing walks the tree in hierarchy order; every graphic becomes one draw
// item with the canvas's sorting order, its colour times the alpha of the
// canvas groups above it, clipped by the rect masks above it and masked by
// the alpha masks (sprite masks) above it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/Graphic.h"

class Graphic;

// The screen's size in pixels, as the UI sees it (set by the window or a
// test; 1200 x 750 until then).
namespace UIScreen {
int width();
int height();
void SetSize(int width, int height);
// The part of the screen clear of notches and rounded corners, in pixels
// from the bottom left; the whole screen unless a device sets one. A new
// screen size resets it.
RectF safeArea();
void SetSafeArea(RectF area);
}  // namespace UIScreen

class Canvas : public Renderer {
public:
    ENGINE_COMPONENT_FIELDS(Canvas)

public:
    static const FieldTable& Fields();
    Canvas() { UIKind::Set(this, UIKind::kCanvas); }
    enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    // The render camera (camera mode) or event camera (world mode).
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* c) { worldCamera_ = c; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }

    // Nested canvases: their own sorting order only when overriding.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool o) { overrideSorting_ = o; }
    // The order this canvas draws with (its own when root or overriding,
    // else its parent canvas's).
    int renderOrder() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Canvas units to screen pixels.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s) { scaleFactor_ = s > 0 ? s : 1; }
    float referencePixelsPerUnit = 100;

    // The screen this canvas covers (render texture size in camera mode with
    // a target texture, else the UI screen).
    int screenWidth() const;
    int screenHeight() const;
    // Camera this canvas's screen points are seen through (null: overlay).
    const Camera* eventCamera() const;

    // Places a root canvas on the screen (scaler first) and lays out its
    // tree. Runs in the layout phase; callable directly.
    void UpdateCanvas();

    // Screen pixel (y up) -> world point on the canvas plane. False when the
    // ray misses the plane.
    bool ScreenToWorld(Vector2 screen, Vector3& world) const;
    // World point -> screen pixel.
    Vector2 WorldToScreen(Vector3 world) const;

    // Renderer
    bool isScreenOverlay() const override;
    void Emit(const RenderView& view, std::vector<DrawItem>& out) override;

    // Graphics below this canvas (nested canvases included) in drawing
    // order, with the order each draws with; for the ray caster.
    struct Entry {
        Graphic* graphic;
        int order;
        int depth;  // place in drawing order
    };
    void CollectGraphics(std::vector<Entry>& out);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct WalkState;
    void Walk(SceneObject* o, WalkState& s, float alpha, std::optional<RectInt> clip, size_t maskCount, int order);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera_;
    float planeDistance_ = 100;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    PhaseHandlerId layoutHandler_ = 0;
    Engine* layoutEngine_ = nullptr;
};

class CanvasScaler : public Component {
public:
    ENGINE_COMPONENT_FIELDS(CanvasScaler)

public:
    static const FieldTable& Fields();
    enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;  // 0 width, 1 height
    float scaleFactor = 1;         // constant pixel size
    float referencePixelsPerUnit = 100;

    // The scale factor for a screen.
    float ComputeScale(int screenWidth, int screenHeight) const;
    // Applies it to the canvas on this object.
    void Handle();
};

class CanvasGroup : public Component, public ITweenAlpha {
public:
    ENGINE_COMPONENT_FIELDS(CanvasGroup)

public:
    static const FieldTable& Fields();
    CanvasGroup() { UIKind::Set(this, UIKind::kGroup); }
    ~CanvasGroup() override { UIKind::Clear(this); }
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float tweenAlpha() const override { return alpha_; }
    void SetTweenAlpha(float a) override { SetAlpha(a); }

private:
    float alpha_ = 1;
};

// Clips its subtree to its rect (screen-aligned bounds of it).
class RectMask2D : public Component {
public:
    ENGINE_COMPONENT_FIELDS(RectMask2D)

public:
    static const FieldTable& Fields();
    RectMask2D() { UIKind::Set(this, UIKind::kRectMask); }
    ~RectMask2D() override { UIKind::Clear(this); }
    // The clip in target pixels for a view.
    std::optional<RectInt> ClipRect(const RenderView& view) const;
    bool IsRaycastLocationValid(Vector2 screen, const Canvas& canvas) const;
};

// Masks its subtree by the graphic on its object: by the image's sprite
// alpha, or by its rect when the graphic has no sprite.
class Mask : public Component {
public:
    ENGINE_COMPONENT_FIELDS(Mask)

public:
    static const FieldTable& Fields();
    Mask() { UIKind::Set(this, UIKind::kMask); }
    ~Mask() override { UIKind::Clear(this); }
    bool showMaskGraphic = true;
    bool IsRaycastLocationValid(Vector2 screen, const Canvas& canvas) const;
};

// The blocking state of the canvas groups over an object: whether pointers
// may hit it and whether its controls are interactable.
namespace CanvasGroups {
bool BlocksRaycasts(const SceneObject* o);
bool Interactable(const SceneObject* o);
float Alpha(const SceneObject* o);
}  // namespace CanvasGroups

namespace RectTransformUtility {
// A screen point in a rect's local space, through its canvas's camera.
bool ScreenPointToLocalPointInRectangle(const RectLayout* rect, Vector2 screen, Vector2& local);
}  // namespace RectTransformUtility
