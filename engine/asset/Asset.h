#pragma once
// Engine assets (textures, sprites, materials, clips, templates, bundles...)
// share one identity rule: they are held through AssetRef handles, and an
// explicit Destroy() is seen by every holder at once, because they all point
// at the same object. Destroyed is not freed: the storage lives until the last
// handle goes, and calls on a destroyed asset are logged no-ops.
//
// Assets made through MakeAsset are also tracked by the AssetRegistry, so that
// UnloadUnusedAssets() can destroy and drop those that nothing else holds.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

class Asset {
public:
    Asset(AssetType type, std::string name);
    virtual ~Asset();
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    AssetType assetType() const { return type_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Unique per process, never reused.
    uint64_t instanceId() const { return id_; }

    bool isDestroyed() const { return destroyed_.load(std::memory_order_acquire); }
    // Idempotent. Releases the asset's heavy storage (pixels, entries) at once;
    // the object itself stays until its last handle goes.
    void Destroy();

protected:
    // Called once, by the first Destroy(). Release storage here.
    virtual void OnDestroy() {}
    // Logs that `operation` was called on a destroyed asset; returns true when
    // the caller should do nothing.
    bool DeadCall(std::string_view operation) const;

private:
    AssetType type_;
    std::string name_;
    uint64_t id_;
    std::atomic<bool> destroyed_{false};
};

// A handle on an asset. Copies share the asset. A handle is "alive" while it
// points at an asset that has not been destroyed; comparing handles compares
// identity.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}
    explicit AssetRef(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    AssetRef(const AssetRef<U>& other) : p_(other.shared()) {}

    bool alive() const { return p_ && !p_->isDestroyed(); }
    explicit operator bool() const { return alive(); }
    // Null for an empty handle; a destroyed asset is still returned so that its
    // calls become logged no-ops rather than crashes.
    T* get() const { return p_.get(); }
    T* operator->() const { return p_.get(); }
    T& operator*() const { return *p_; }
    const std::shared_ptr<T>& shared() const { return p_; }
    void reset() { p_.reset(); }

    // Checked cast: an empty handle when the asset is not a U.
    template <class U>
    AssetRef<U> As() const { return AssetRef<U>(std::dynamic_pointer_cast<U>(p_)); }

    template <class U>
    bool operator==(const AssetRef<U>& o) const { return static_cast<const void*>(get()) == static_cast<const void*>(o.get()); }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }

private:
    std::shared_ptr<T> p_;
};

class AssetRegistry {
public:
    static AssetRegistry& instance();

    void Track(std::shared_ptr<Asset> asset);
    // Destroys and drops every tracked asset that no handle outside the
    // registry holds, repeating until nothing more is freed (a sprite let go
    // releases its texture too); drops destroyed ones as well. Returns how
    // many assets were destroyed.
    size_t UnloadUnusedAssets();
    size_t trackedCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Asset>> assets_;
};

// Creates an asset and tracks it.
template <class T, class... Args>
AssetRef<T> MakeAsset(Args&&... args) {
    auto p = std::make_shared<T>(std::forward<Args>(args)...);
    AssetRegistry::instance().Track(p);
    return AssetRef<T>(std::move(p));
}

// Destroys the asset behind a handle (nothing for an empty one).
template <class T>
void DestroyAsset(const AssetRef<T>& ref) {
    if (ref.get()) ref->Destroy();
}
