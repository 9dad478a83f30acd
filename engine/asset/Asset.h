#pragma once
// Engine assets (textures, sprites, materials, clips, templates, bundles...)
// share the identity of every engine object (engine/core/EngineObject.h):
// they are held by generation-checked handles, and an explicit Destroy() is
// seen by every holder at once. Destroy also releases the asset's heavy
// storage (pixels, entries) at once; the object stays readable as a zombie
// until the end-of-frame collection frees it and no handle holds it.
//
// Assets made through MakeAsset are owned by the object table and listed in
// the AssetRegistry, so that UnloadUnusedAssets() can destroy those that no
// handle holds any more.
//
// Like the object table, assets are made and destroyed on the main thread
// only; worker jobs work on plain data (PixelBuffer, bytes) and hand the
// result back.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "engine/core/EngineObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectTable.h"

enum class AssetType {
    Texture,
    RenderTexture,
    Sprite,
    SpriteAtlas,
    Material,
    Mesh,
    AudioClip,
    AnimatorController,
    AnimationClip,
    Template,
    Record,
    SkeletonData,
    AnimationReference,
    Bundle,
};

const char* AssetTypeName(AssetType type);

template <class T>
using AssetRef = Handle<T>;

class Asset : public EngineObject {
public:
    Asset(AssetType type, std::string name);
    ~Asset() override;

    AssetType assetType() const { return type_; }
    // Marks the asset destroyed and releases its storage (once).
    void Destroy() override;

protected:
    // Called once, by the first Destroy(). Release storage here (and let go
    // of the handles the asset holds, so that unloading can free them too).
    virtual void OnDestroy() {}
    // True (after logging) when the asset is destroyed: the caller then does
    // nothing.
    bool DeadCall(std::string_view operation) const { return !CheckAlive(operation); }

private:
    template <class T, class... Args>
    friend Handle<T> MakeAsset(Args&&... args);
    AssetType type_;
    bool unloadable_ = false;
    friend class AssetRegistry;
};

// Every live asset, for the unload pass. Main thread only, like the table.
class AssetRegistry {
public:
    static AssetRegistry& instance();

    // Destroys every asset made by MakeAsset that no handle holds, repeating
    // until nothing more is released (a sprite let go releases its texture
    // too). The collection at the end of the frame then frees them. Returns
    // how many assets were destroyed.
    size_t UnloadUnusedAssets();
    size_t liveCount() const { return assets_.size(); }

private:
    friend class Asset;
    std::unordered_set<Asset*> assets_;
};

// Creates an asset owned by the object table.
template <class T, class... Args>
Handle<T> MakeAsset(Args&&... args) {
    T* p = ObjectTable::instance().Create<T>(std::forward<Args>(args)...);
    static_cast<Asset*>(p)->unloadable_ = true;
    return Handle<T>(p);
}

// Destroys the asset behind a handle (nothing for an empty or freed one).
template <class T>
void DestroyAsset(const Handle<T>& ref) {
    if (T* p = ref.Peek()) p->Destroy();
}
