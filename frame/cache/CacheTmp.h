#pragma once
// One slot of the asset caches: loaded engine objects (textures, sprites,
// view templates), asset bundles, raw bytes and audio clips, by name.
//
// "Live" is the engine's destroyed flag: an entry whose object is absent or
// destroyed answers no lookup and is removed when a Contains sees it.
// Resetting a slot destroys the textures it holds at once and unloads and
// destroys its bundles; other objects are dropped and left to the unload
// pass of the memory reset.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/core/Handle.h"

class AssetBundle;

class CacheTmp {
public:
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
    using ObjectMap = std::map<std::string, Handle<EngineObject>>;

    CacheTmp() { Initialize(); }
    ~CacheTmp() = default;
    CacheTmp(const CacheTmp&) = delete;
    CacheTmp& operator=(const CacheTmp&) = delete;

    // Creates the five empty maps.
    void Initialize();

    ObjectMap& preLoadUnityObjects() { return preLoadUnityObjects_; }

    bool ContainsUnityObject(const std::string& key);
    void AddUnityObject(const std::string& key, Handle<EngineObject> object);
    // The live object under the key, or an empty handle.
    Handle<EngineObject> GetUnityObject(const std::string& key);

    bool ContainsPreLoadAssetBundle(const std::string& fileName);
    void AddPreLoadAssetBundle(const std::string& fileName, Handle<AssetBundle> bundle);
    Handle<AssetBundle> GetPreLoadAssetBundle(const std::string& fileName) const;
    void RemovePreLoadAssetBundle(const std::string& fileName);
    void RemoveAllPreLoadAssetBundle();

    bool ContainsPreLoadResource(const std::string& name);
    void AddPreLoadResource(const std::string& name, Bytes bytes);
    Bytes GetPreLoadResource(const std::string& name);
    void RemovePreLoadResource(const std::string& name);

    std::map<std::string, Handle<Asset>>& preLoadAudioClip(bool isShortMusic) {
        return isShortMusic ? _preLoadStreamingAudioClip : _preLoadAudioClip;
    }
    bool ContainsPreLoadAudioClip(const std::string& name, bool isShortMusic);
    // The stored clip; otherwise one loaded by that name from the built-in
    // resources (stored here), or an empty handle.
    Handle<Asset> GetPreLoadAudioClip(const std::string& name, bool isShortMusic);
    void AddPreLoadAudioClip(const std::string& name, Handle<Asset> clip, bool isShortMusic);

    void ResetCache();
    void CheckPreLoadAssetBundle() const;

    size_t objectCount() const { return preLoadUnityObjects_.size(); }
    size_t bundleCount() const { return preLoadAssetBundle_.size(); }
    size_t resourceCount() const { return preLoadResource_.size(); }

private:
    ObjectMap preLoadUnityObjects_;
    std::map<std::string, Handle<AssetBundle>> preLoadAssetBundle_;
    std::map<std::string, Bytes> preLoadResource_;
    std::map<std::string, Handle<Asset>> _preLoadAudioClip;
    std::map<std::string, Handle<Asset>> _preLoadStreamingAudioClip;
};
