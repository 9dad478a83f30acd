#pragma once
// The one static place for the long-lived data objects (master-data pack,
// system pack, key-value stores; the user-data pack and the resource list
// come from higher layers through AppServices) and for the in-memory asset
// caches by navigation level.
//
// Each level (SCENE, PAGE, PANEL) has two slots. Switching a level flips it
// to its other slot with a fresh store (and switches every level below);
// the slot just left becomes the level's previous slot, outside the lookup
// order, until ResetCache of that level releases it. A fresh store replaces
// whatever the new current slot held without resetting it: its entries are
// dropped, not destroyed, so assets a live view still holds stay, and what
// nothing references is freed by the unload pass of the memory reset.
// Lookups walk the current panel slot, then page, then scene.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "frame/cache/CacheTmp.h"

class MasterDataPack;
class SystemDataPack;
class AppKvsOption;
class AppKvsUser;
class AppKvsLocal;
class AppKvsBreak;

class Cache {
public:
    enum class CACHE_TYPE : int32_t { SCENE = 0, PAGE = 1, PANEL = 2 };

    // Long-lived data objects.
    static MasterDataPack& mst();
    static SystemDataPack& sysinfo();
    static AppKvsOption& kvsOption();
    static AppKvsUser& kvsUser();
    static AppKvsLocal& kvsLocal();
    static AppKvsBreak& kvsBreak();
    static bool isDbDownloadEnd() { return false; }
    static void setIsDbDownloadEnd(bool) {}

    // Process-wide values.
    static bool isOpenedInfo;
    static DateTime lastLoginDate;
    static DateTime lastCheckLoginBounusDate;

    // Slots.
    static CacheTmp* GetSetCacheTmp(CACHE_TYPE level);
    static int32_t currentCacheId(CACHE_TYPE level);
    // The level's previous slot, or null when it holds no store.
    static CacheTmp* previousCacheTmp(CACHE_TYPE level);

    static bool ContainsUnityObject(const std::string& key);
    static void AddUnityObject(const std::string& key, Handle<EngineObject> object, CACHE_TYPE level);
    static void AddUnityObjects(const CacheTmp::ObjectMap& objects, CACHE_TYPE level);
    // The first slot holding a live object under the key answers (no later
    // slot is asked, whatever its type); else `load` (when given) makes it
    // and the result is stored at PANEL, an empty one too.
    static Handle<EngineObject> GetUnityObject(const std::string& path,
                                               const std::function<Handle<EngineObject>()>& load = {});
    // The same with the built-in resources as the source: the asset of that
    // type ("Texture2D", "Sprite", ...) at that path, or nothing.
    static Handle<EngineObject> GetUnityObject(const std::string& path, const std::string& builtinType);
    template <class T>
    static Handle<T> GetUnityObject(const std::string& path) {
        return GetUnityObject(path).template Cast<T>();
    }
    // Typed, with the built-in resources of that type as the source: null
    // when the slot that answers holds another type.
    template <class T>
    static Handle<T> GetUnityObject(const std::string& path, const std::string& builtinType) {
        return GetUnityObject(path, builtinType).template Cast<T>();
    }

    static bool ContainsPreLoadAssetBundle(const std::string& fileName);
    static void AddPreLoadAssetBundle(const std::string& fileName, Handle<AssetBundle> bundle, CACHE_TYPE level);
    static Handle<AssetBundle> GetPreLoadAssetBundle(const std::string& fileName);
    static void RemovePreLoadAssetBundle(const std::string& fileName);
    static void RemoveAllPreLoadAssetBundle();

    static bool ContainsPreLoadAudioClip(const std::string& name, bool isShortMusic);
    static Handle<Asset> GetPreLoadAudioClip(const std::string& name, bool isShortMusic);
    static void AddPreLoadAudioClip(const std::string& name, Handle<Asset> clip, bool isShortMusic, CACHE_TYPE level);

    static void AddPreLoadResource(const std::string& name, CacheTmp::Bytes bytes, CACHE_TYPE level);
    static bool ContainsPreLoadResource(const std::string& name);
    static CacheTmp::Bytes GetPreLoadResource(const std::string& name);
    static void RemovePreLoadResource(const std::string& name);

    // Levels.
    static void SwitchCache(CACHE_TYPE level);
    static void SwitchSceneCache();
    static void SwitchPageCache();
    static void SwitchPanelCache();
    static void ResetCache(CACHE_TYPE level);
    static void ResetCacheScene();
    static void ResetCachePage();
    static void ResetCachePanel();
    static void ResetCacheAll();

    // The full reset of a clean restart: saves the local MD5 values (when
    // "db/local.db" exists under the temp root), clears the two dates, resets
    // the master and resource databases, drops the data packs, the stores,
    // the notices, every cache level and the purchase state.
    static void ResetAppCache();

private:
    using Level = std::array<std::unique_ptr<CacheTmp>, 2>;
    struct State {
        Level scene, page, panel;
        int32_t sceneId = 0, pageId = 0, panelId = 0;
        std::vector<CacheTmp*> cacheList;
        State();
    };
    static State& S();
    static const std::vector<CacheTmp*>& cacheList();
    static void ResetLevel(Level& level, int32_t currentId);
};
