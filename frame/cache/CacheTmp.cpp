/*
 * Holds the assets of one slot in separate maps: engine objects, bundles, raw bytes and two sets
 * of audio clips. Objects can be destroyed elsewhere while an entry still names them, so most
 * lookups first go through a Contains call that erases dead entries. Dropping an entry releases
 * just the handle; textures are destroyed and bundles unloaded only through ResetCache and the
 * bundle removal methods.
 */
#include "frame/cache/CacheTmp.h"

#include <exception>
#include <string>

#include "base/AppDebug.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/frame/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/template/BuiltinResources.h"

namespace {
// Works for the maps whose values are handles. It may erase the entry it was asked about, so
// iterators to that entry do not survive the call.
template <class M>
bool ContainsLive(M& map, const std::string& key) {
    auto it = map.find(key);
    if (it == map.end()) return false;
    if (it->second.Get() == nullptr) {
        // Absent or destroyed elsewhere: forget it on the spot.
        map.erase(it);
        return false;
    }
    return true;
}
}  // namespace

// Only lets the handles go; nothing is destroyed or unloaded, unlike in ResetCache.
void CacheTmp::Initialize() {
    preLoadUnityObjects_.clear();
    preLoadAssetBundle_.clear();
    preLoadResource_.clear();
    _preLoadAudioClip.clear();
    _preLoadStreamingAudioClip.clear();
}

bool CacheTmp::ContainsUnityObject(const std::string& key) { return ContainsLive(preLoadUnityObjects_, key); }

void CacheTmp::AddUnityObject(const std::string& key, Handle<EngineObject> object) {
    // An absent object is stored as well; the next Contains removes it.
    preLoadUnityObjects_[key] = std::move(object);
}

Handle<EngineObject> CacheTmp::GetUnityObject(const std::string& key) {
    if (!ContainsUnityObject(key)) return {};
    // The key is known to be present here, so the subscript does not insert an empty entry.
    return preLoadUnityObjects_[key];
}

bool CacheTmp::ContainsPreLoadAssetBundle(const std::string& fileName) {
    return ContainsLive(preLoadAssetBundle_, fileName);
}

void CacheTmp::AddPreLoadAssetBundle(const std::string& fileName, Handle<AssetBundle> bundle) {
    preLoadAssetBundle_[fileName] = std::move(bundle);
}

// Being const, it cannot sweep dead entries as the other getters do, so callers have to test the
// handle they receive.
Handle<AssetBundle> CacheTmp::GetPreLoadAssetBundle(const std::string& fileName) const {
    auto it = preLoadAssetBundle_.find(fileName);
    if (it == preLoadAssetBundle_.end()) return {};
    return it->second;
}

void CacheTmp::RemovePreLoadAssetBundle(const std::string& fileName) {
    AppDebug::Log("TryReMove:" + std::to_string(preLoadAssetBundle_.size()) + ":" + fileName,
                  AppDebug::LogType::Develop);
    // An entry whose bundle is already gone is erased by this very check, and there is nothing
    // left to unload.
    if (!ContainsPreLoadAssetBundle(fileName)) return;
    if (AssetBundle* bundle = preLoadAssetBundle_[fileName].Get()) {
        // Objects already loaded from the bundle live on for their holders.
        bundle->Unload(false);
        bundle->Destroy();
    }
    preLoadAssetBundle_.erase(fileName);
    AppDebug::Log(std::string("Removed"), AppDebug::LogType::Develop);
}

void CacheTmp::RemoveAllPreLoadAssetBundle() {
    // The keys are copied first because each removal erases from the map, which would invalidate a
    // loop running over it.
    std::vector<std::string> keys;
    keys.reserve(preLoadAssetBundle_.size());
    for (const auto& [key, bundle] : preLoadAssetBundle_) keys.push_back(key);
    for (const auto& key : keys) RemovePreLoadAssetBundle(key);
}

bool CacheTmp::ContainsPreLoadResource(const std::string& name) {
    auto it = preLoadResource_.find(name);
    if (it == preLoadResource_.end()) return false;
    if (it->second == nullptr) {
        preLoadResource_.erase(it);
        return false;
    }
    return true;
}

void CacheTmp::AddPreLoadResource(const std::string& name, Bytes bytes) {
    if (bytes == nullptr) return;
    preLoadResource_[name] = std::move(bytes);
}

CacheTmp::Bytes CacheTmp::GetPreLoadResource(const std::string& name) {
    if (!ContainsPreLoadResource(name)) return nullptr;
    return preLoadResource_[name];
}

void CacheTmp::RemovePreLoadResource(const std::string& name) { preLoadResource_.erase(name); }

bool CacheTmp::ContainsPreLoadAudioClip(const std::string& name, bool isShortMusic) {
    return ContainsLive(preLoadAudioClip(isShortMusic), name);
}

Handle<Asset> CacheTmp::GetPreLoadAudioClip(const std::string& name, bool isShortMusic) {
    // The flag selects the map, so the same name can be stored once as short music and once as
    // streaming.
    if (ContainsPreLoadAudioClip(name, isShortMusic)) return preLoadAudioClip(isShortMusic)[name];
    Handle<Asset> clip;
    if (Engine* engine = Engine::current()) {
        try {
            clip = engine->builtin().Load<Asset>(name, "AudioClip");
        } catch (const std::exception& e) {
            // No such clip among the built-in resources (or no clip loader).
            AppDebug::Log(std::string("audio clip not built in: ") + name + " (" + e.what() + ")",
                          AppDebug::LogType::Develop);
            clip = {};
        }
    }
    // A failed load is not remembered, so the next call for this name tries again.
    if (clip.Get() == nullptr) return {};
    AddPreLoadAudioClip(name, clip, isShortMusic);
    return clip;
}

void CacheTmp::AddPreLoadAudioClip(const std::string& name, Handle<Asset> clip, bool isShortMusic) {
    // An absent clip is ignored and leaves an entry already stored under the name in place,
    // whereas AddUnityObject would overwrite it.
    if (clip.Get() == nullptr) return;
    preLoadAudioClip(isShortMusic)[name] = std::move(clip);
}

void CacheTmp::ResetCache() {
    // Textures are released now rather than left to the unload pass.
    for (auto& [key, object] : preLoadUnityObjects_) {
        // The cast gives null for a dead handle as well as for other types, so both are passed
        // over.
        if (auto* texture = dynamic_cast<Texture2D*>(object.Get())) texture->Destroy();
    }
    preLoadUnityObjects_.clear();
    _preLoadAudioClip = {};
    _preLoadStreamingAudioClip = {};
    preLoadResource_ = {};
    // Has to run before the map is replaced: it takes the names from the map, and without them the
    // bundles would stay loaded.
    RemoveAllPreLoadAssetBundle();
    preLoadAssetBundle_ = {};
}

// Only logs; the count includes entries whose bundle is already gone.
void CacheTmp::CheckPreLoadAssetBundle() const {
    AppDebug::Log("preLoadAssetBundle.Count:" + std::to_string(preLoadAssetBundle_.size()), AppDebug::LogType::Develop);
    for (const auto& [key, bundle] : preLoadAssetBundle_) AppDebug::Log(key, AppDebug::LogType::Develop);
}
