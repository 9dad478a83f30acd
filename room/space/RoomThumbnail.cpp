/*
 * Renders the room through a second camera into an off-screen target and returns the pixels as a
 * texture. Prepare has to come first, since the culling mask and both Execute calls do nothing
 * before it. Execute stores the callback and the wanted area, copies the room camera's view and
 * activates the object; the camera's post-render hook then deactivates it, reads the pixels and
 * calls back. The result therefore arrives after a render, not inside Execute.
 */
#include "room/space/RoomThumbnail.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "room/space/RoomContext.h"

void RoomCreateThumbnail::Prepare(RoomContext* context, Camera* viewCamera, int screenWidth, int screenHeight) {
    if (isPrepared_) return;
    context_ = context;
    viewCamera_ = Handle<Camera>(viewCamera);
    isPrepared_ = true;
    renderCamera_ = object()->GetOrAddComponent<Camera>();
    renderCamera_->SetTargetTexture(RenderTexture::Create(screenWidth, screenHeight, 24));
    Handle<RoomCreateThumbnail> self(this);
    // The hook holds a handle instead of a raw pointer, so a render after this component is gone
    // does nothing.
    renderCamera_->onPostRender = [self](Camera& camera) {
        if (RoomCreateThumbnail* t = self.Get()) t->OnPostRender(camera);
    };
    renderBounds_ = {};
    isFullScreen_ = false;
    // The object stays inactive between requests, so the extra camera costs no rendering until
    // Execute wakes it.
    object()->SetActive(false);
}

void RoomCreateThumbnail::SetCullingMask(const std::vector<int>& layers) {
    if (!renderCamera_) return;
    uint32_t mask = 0;
    // The unsigned conversion keeps the shift within 0 to 31 even for odd input: layer 33 sets bit
    // 1 and layer -1 sets bit 31.
    for (int layer : layers) mask |= 1u << (static_cast<unsigned>(layer) % 32u);
    renderCamera_->SetCullingMask(mask);
}

void RoomCreateThumbnail::FollowViewCamera() {
    const Camera* view = viewCamera_.Get();
    // With no room camera, or one that has since gone, this camera keeps the place and projection
    // it last had.
    if (view == nullptr) return;
    // Taken again for every picture, so that it shows what the room camera
    // shows at that moment.
    transform()->SetPosition(view->transform()->position());
    transform()->SetRotation(view->transform()->rotation());
    Camera& own = *renderCamera_;
    own.SetOrthographic(view->orthographic());
    own.SetOrthographicSize(view->orthographicSize());
    own.SetFieldOfView(view->fieldOfView());
    own.SetClipPlanes(view->nearClipPlane(), view->farClipPlane());
    own.SetRect(view->rect());
    own.SetBackgroundColor(view->backgroundColor());
    own.SetClearFlags(CameraClearFlags::SolidColor);  // the target holds no earlier frame to keep
}

void RoomCreateThumbnail::Execute(OnRendered onRenderEnded) {
    if (!isPrepared_) return;
    // Only one request is held: another Execute before the render replaces this callback and the
    // chosen area.
    onRenderEnded_ = std::move(onRenderEnded);
    isFullScreen_ = true;
    FollowViewCamera();
    object()->SetActive(true);
}

void RoomCreateThumbnail::Execute(const Bounds& bounds, Vector2 thumbnailSize, OnRendered onRenderEnded,
                                  float unitSize) {
    if (!isPrepared_) return;
    onRenderEnded_ = std::move(onRenderEnded);
    thumbnailSize_ = thumbnailSize;
    isFullScreen_ = false;
    const RenderTexture* target = renderCamera_->targetTexture().Get();
    const float sw = target ? static_cast<float>(target->width()) : 0;
    const float sh = target ? static_cast<float>(target->height()) : 0;
    const Vector3 size{bounds.size.x * unitSize, bounds.size.y * unitSize, bounds.size.z * unitSize};
    const Vector3 centre{bounds.center.x * unitSize, bounds.center.y * unitSize, bounds.center.z * unitSize};
    renderBounds_.size = size;
    // Despite its name, center holds the block's lower corner in target pixels from here on, which
    // is what ReadPixels is given. On a target 1080 wide, a block 200 wide centred at 0 starts at
    // 0 + 540 - 100 = 440.
    renderBounds_.center = {centre.x + sw / 2 - size.x / 2, centre.y + sh / 2 - size.y / 2, 0};
    FollowViewCamera();
    object()->SetActive(true);
}

void RoomCreateThumbnail::OnPostRender(Camera& camera) {
    // Switched off before anything else, so that one request gives one render even when the early
    // return below is taken.
    object()->SetActive(false);
    RenderTexture* target = camera.targetTexture().Get();
    if (!target) return;
    AssetRef<Texture2D> picture;
    if (isFullScreen_) {
        picture = Texture2D::Create(target->width(), target->height());
        ReadPixels(target->buffer(), {0, 0, target->width(), target->height()}, *picture.Get(), 0, 0);
        picture->Apply();
    } else {
        const int w = static_cast<int>(renderBounds_.size.x), h = static_cast<int>(renderBounds_.size.y);
        // A block less than one pixel wide or high still gets a texture of at least 1 by 1.
        picture = Texture2D::Create(std::max(1, w), std::max(1, h));
        ReadPixels(target->buffer(),
                   {static_cast<int>(renderBounds_.center.x), static_cast<int>(renderBounds_.center.y), w, h},
                   *picture.Get(), 0, 0);
        picture->Apply();
        picture->Resize(static_cast<int>(thumbnailSize_.x), static_cast<int>(thumbnailSize_.y), ResizeFilter::Bilinear);
    }
    if (onRenderEnded_) onRenderEnded_(picture);
}
