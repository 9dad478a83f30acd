#pragma once
// The on-demand image of the views: shows an image file named at run time on
// a raw image widget, a sprite renderer or a renderer's material, loading it
// from the local resource store (through the request queue), from a packed
// archive or from an asset bundle.
//
// A newer request supersedes the running one: the superseded callback gets
// false, and a result that arrives for a name no longer loading is dropped,
// so it can never overwrite the newer picture. The template's own picture is
// never destroyed when the first loaded one replaces it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "frame/core/ContentsBehaviour.h"
#include "net/image/ImageAccess.h"

class ImageComponent : public ContentsBehaviour {
public:
    enum class FIT_PATTERN : int32_t { FREE = 0, WIDTH = 1, HEIGHT = 2 };
    enum class KEEP_ASPECT : int32_t { NONE = 0, WIDTH = 1, HEIGHT = 2, BOTH = 3 };
    using LoadCallback = std::function<void(bool)>;

    // Settings.
    Handle<RawImage> targetTexture;
    Handle<SpriteRenderer> targetSpRenderer;
    Handle<Renderer> objRenderer;
    Handle<SceneObject> objTarget;
    Handle<SceneObject> objLoader;
    bool isLoadingHide = true;
    bool isFitSize = false;
    FIT_PATTERN fitPattern = FIT_PATTERN::FREE;
    float aspectRatio = 1.0f;
    KEEP_ASPECT keepAspect = KEEP_ASPECT::NONE;
    float pixelsPerUnit = 1.0f;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    bool isTexture2DCash = false;

    void LoadImage(const std::string& fileName, bool isCriFile = false, LoadCallback callback = {});
    void LoadImageAssetBundle(const std::string& assetBundleFileName, const std::string& objName);
    void SetWrapMode(TextureWrapMode mode) { wrapMode = mode; }

    bool isAccess() const { return isAccess_; }
    void setIsAccess(bool value);
    bool isError = false;
    std::optional<std::string> loadingFileName;
    std::optional<std::string> currentFileName;
    Vector2 textureSize{0, 0};
    std::shared_ptr<ImageAccess> imgAccess;
    float defaultTextureWidth = 0;
    float defaultTextureHeight = 0;
    bool isFirstLoad = true;
    bool destoryEmmidiate = false;
    // Set while the component is being destroyed (the engine object has its
    // own isDestroyed()).
    bool isDestroyedFlag = false;
    SceneObject* targetObject() const;

    // One loader for several images: hides their targets and `hideObjects`,
    // shows `loader` until all are done (or one fails).
    static Routine WaitForImageLoading(std::vector<Handle<ImageComponent>> components,
                                       std::vector<Handle<SceneObject>> hideObjects, Handle<SceneObject> loader);

    // Where image accesses are queued and how packed-archive files are read:
    // NetServices' imageQueue and imageArchiveReader.

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ApplyTexture(const AssetRef<Texture2D>& texture);
    void LoadError();
    void DestroyTexture();
    bool IsCurrentLoad(const std::string& name) const { return isAccess_ && loadingFileName == name; }

    bool isAccess_ = false;
    LoadCallback callback_;
};
