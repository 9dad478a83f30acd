#pragma once
// A picture of the room without its interface: a second camera that sees
// only the room's and the characters' layers renders one frame into a
// screen-sized texture when asked, and the pixels are read back right after
// that render, either whole or as a block resized to a thumbnail.
//
// The player's pan and zoom live on the room's view offset, not on the room
// camera, so the picture shows the room as on screen when this camera takes
// the room camera's place and projection for each picture.

#include <functional>

#include "engine/asset/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderMath.h"

class Camera;
class RoomContext;
class Texture2D;

class RoomCreateThumbnail : public Component {
public:
    using OnRendered = std::function<void(AssetRef<Texture2D>)>;
    struct Bounds {
        Vector3 center;
        Vector3 size;
    };

    // Only the first call counts. `viewCamera` is the camera the room is
    // shown through (null: this camera keeps its own place and projection).
    // The screen size is the render target's.
    void Prepare(RoomContext* context, Camera* viewCamera, int screenWidth, int screenHeight);
    // Object layers (mod 32) the camera draws.
    void SetCullingMask(const std::vector<int>& layers);
    void Execute(OnRendered onRenderEnded);
    // `bounds` is relative to the screen centre in content units; `unitSize`
    // is screen pixels per content unit.
    void Execute(const Bounds& bounds, Vector2 thumbnailSize, OnRendered onRenderEnded, float unitSize = 1.0f);

    bool isPrepared() const { return isPrepared_; }
    bool isFullScreen() const { return isFullScreen_; }
    const Bounds& renderBounds() const { return renderBounds_; }
    Camera* renderCamera() const { return renderCamera_; }

private:
    void FollowViewCamera();
    void OnPostRender(Camera& camera);

    RoomContext* context_ = nullptr;
    bool isPrepared_ = false;
    OnRendered onRenderEnded_;
    Camera* renderCamera_ = nullptr;
    Handle<Camera> viewCamera_;
    Bounds renderBounds_;
    Vector2 thumbnailSize_;
    bool isFullScreen_ = false;
};
