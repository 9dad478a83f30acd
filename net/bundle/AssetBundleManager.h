#pragma once
// The front through which screens load objects out of asset bundles: one
// bundle access per call, queued on the None line, opened as soon as its
// bytes are there.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/bundle/AssetBundleAccess.h"

class AssetBundleManager {
public:
    static AssetBundleManager& instance();

    static std::string GetAssetBundleFileName(const std::string& bundleName);

    void LoadAssetBundle(const std::string& bundleName, std::function<void(const AssetRef<AssetBundle>&)> success,
                         std::function<void()> error, bool isKeepCache = false,
                         Cache::CACHE_TYPE cacheType = Cache::CACHE_TYPE::PANEL);
    void UnLoadAssetBundle(const std::string& bundleName);

    // The named assets that the bundle holds, as T (empty where an asset is
    // not a T); no name found runs error instead of success.
    template <class T>
    void Load(const std::string& bundleName, const std::vector<std::string>& assetNames,
              std::function<void(const std::map<std::string, AssetRef<T>>&)> success, std::function<void()> error,
              bool isKeepCache = false, Cache::CACHE_TYPE cacheType = Cache::CACHE_TYPE::PANEL) {
        LoadAssetBundle(
            bundleName,
            [this, bundleName, assetNames, success, error, isKeepCache](const AssetRef<AssetBundle>& bundle) {
                std::map<std::string, AssetRef<T>> found;
                if (AssetBundle* b = bundle.Get()) {
                    for (const std::string& name : assetNames) {
                        if (!b->Contains(name)) continue;
                        found[name] = b->LoadAsset(name).template Cast<T>();
                    }
                }
                if (!isKeepCache) UnLoadAssetBundle(bundleName);
                if (found.empty()) {
                    if (error) error();
                } else if (success) {
                    success(found);
                }
            },
            error, isKeepCache, cacheType);
    }

    template <class T>
    void Load(const std::string& bundleName, const std::string& assetName,
              std::function<void(const AssetRef<T>&)> success, std::function<void()> error, bool isKeepCache = false,
              Cache::CACHE_TYPE cacheType = Cache::CACHE_TYPE::PANEL) {
        Load<T>(
            bundleName, std::vector<std::string>{assetName},
            [assetName, success](const std::map<std::string, AssetRef<T>>& found) {
                if (!success) return;
                auto it = found.find(assetName);
                success(it == found.end() ? AssetRef<T>() : it->second);
            },
            std::move(error), isKeepCache, cacheType);
    }

    // Where the accesses are queued: NetServices' bundleQueue.

private:
    AssetBundleManager() = default;
};
