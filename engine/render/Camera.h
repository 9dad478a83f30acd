#pragma once
// Cameras: orthographic or perspective views along the object's local +z,
// drawn in order of depth into the screen or a render texture. Screen and
// viewport coordinates have (0, 0) at the bottom left.

#include <cstdint>
#include <functional>

#include "engine/asset/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/RenderMath.h"
#include "engine/render/Texture2D.h"

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    ENGINE_COMPONENT_FIELDS(Camera)

public:
    static const FieldTable& Fields();
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    // Half the view's height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    // Vertical, degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float f) { fieldOfView_ = f; }
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void SetClipPlanes(float nearZ, float farZ) { near_ = nearZ, far_ = farZ; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Normalised viewport within the target.
    RectF rect() const { return rect_; }
    void SetRect(RectF r) { rect_ = r; }
    // Bit (1 << layer) for every object layer drawn.
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t m) { cullingMask_ = m; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    CameraClearFlags clearFlags() const { return clear_; }
    void SetClearFlags(CameraClearFlags f) { clear_ = f; }
    const AssetRef<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(AssetRef<RenderTexture> t) { target_ = std::move(t); }

    // Called after the camera has drawn its view (read-backs, post passes).
    std::function<void(Camera&)> onPostRender;

    // The viewport in pixels of a target of the given size.
    RectInt pixelRect(int targetWidth, int targetHeight) const;
    float aspect(int targetWidth, int targetHeight) const;
    // World -> (pixel x, pixel y, view depth) for a target of the given size.
    Vector3 WorldToScreenPoint(Vector3 world, int targetWidth, int targetHeight) const;
    // A point already in the camera's space (its worldToLocal) -> (pixel x,
    // pixel y, view depth); lets a pass compute the inverse pose once.
    Vector3 ViewToScreenPoint(Vector3 view, int targetWidth, int targetHeight) const;
    // (pixel x, pixel y, view depth) -> world.
    Vector3 ScreenToWorldPoint(Vector3 screen, int targetWidth, int targetHeight) const;
    // A ray through a screen point: origin and unit direction in world space.
    void ScreenPointToRay(Vector2 screen, int targetWidth, int targetHeight, Vector3& origin, Vector3& direction) const;

private:
    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0;
    RectF rect_{0, 0, 1, 1};
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    Color background_{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClearFlags clear_ = CameraClearFlags::SolidColor;
    AssetRef<RenderTexture> target_;
};
