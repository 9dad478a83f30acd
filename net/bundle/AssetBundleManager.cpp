/*
 * Loads single bundles by name and drops them from the memory cache. A load becomes an
 * AssetBundleAccess that goes to the installed bundleQueue hook or, without one, to the current
 * request queue.
 */
#include "net/bundle/AssetBundleManager.h"
#include "net/access/NetServices.h"

#include "base/AppDebug.h"
#include "net/access/AccessMonoManager.h"

namespace {
auto& Hook() { return NetServices::Get().bundleQueue; }
}  // namespace

AssetBundleManager& AssetBundleManager::instance() {
    static AssetBundleManager manager;
    return manager;
}

std::string AssetBundleManager::GetAssetBundleFileName(const std::string& bundleName) {
    return std::string(DEFINE_APP::FILE::GetResourceDir(DEFINE_APP::FILE::RESOURCE_TYPE::UNITY_ASSET)) + bundleName;
}

void AssetBundleManager::LoadAssetBundle(const std::string& bundleName,
                                         std::function<void(const AssetRef<AssetBundle>&)> success,
                                         std::function<void()> error, bool isKeepCache, Cache::CACHE_TYPE cacheType) {
    // The wrapping lambdas are never empty, even when the caller's functions are, so OnSuccess
    // still opens the bundle.
    auto access = AssetBundleAccess::Create(
        bundleName,
        [success](const std::shared_ptr<AssetBundleAccess>&, const AssetRef<AssetBundle>& bundle) {
            if (success) success(bundle);
        },
        [error](const std::shared_ptr<Access>&) {
            if (error) error();
        },
        cacheType);
    // Both flags are set before the access is queued. Turning off background reading makes
    // OnSuccess open the bundle itself.
    access->isMemoryCache = isKeepCache;
    access->isReadFileBackground = false;
    if (Hook()) {
        Hook()(access);
        return;
    }
    if (AccessMonoManager* queue = AccessMonoManager::Current()) {
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::None, false);
        return;
    }
    AppDebug::LogError("AssetBundleManager: no request queue for " + bundleName, AppDebug::LogType::Develop);
    // Called before LoadAssetBundle returns, so callers must be ready for an immediate error.
    if (error) error();
}

void AssetBundleManager::UnLoadAssetBundle(const std::string& bundleName) {
    Cache::RemovePreLoadAssetBundle(GetAssetBundleFileName(bundleName));
}
