#pragma once
// An asset bundle of the content server ("asset/android/" + name): opened
// from its bytes across frames, optionally kept in the memory cache, with
// named assets loaded out of it into the caller's map. After the success
// callback the bundle is unloaded one frame later, keeping the objects
// already loaded from it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "frame/cache/Cache.h"
#include "net/resource/ResourceAccess.h"

class AssetBundleAccess : public ResourceAccess {
public:
    using BundleCallback = std::function<void(const std::shared_ptr<AssetBundleAccess>&, const AssetRef<AssetBundle>&)>;
    // Asset name -> type, visited in this order.
    using NeedAssets = std::vector<std::pair<std::string, AssetType>>;
    // "<bundle name>/<asset name>" -> asset; the caller's map, filled in place.
    using AssetsResult = std::map<std::string, AssetRef<Asset>>;

    static std::shared_ptr<AssetBundleAccess> Create(const std::string& bundleName, BundleCallback success,
                                                     Callback giveup = {},
                                                     Cache::CACHE_TYPE cacheType = Cache::CACHE_TYPE::PANEL);
    // With needed assets; the level is PANEL whatever is passed.
    static std::shared_ptr<AssetBundleAccess> Create(const std::string& bundleName, BundleCallback success,
                                                     std::shared_ptr<NeedAssets> needAssets,
                                                     std::shared_ptr<AssetsResult> assetsResult, Callback giveup,
                                                     Cache::CACHE_TYPE cacheType);

    std::string assetName;
    BundleCallback accessSuccess;
    Cache::CACHE_TYPE cacheType = Cache::CACHE_TYPE::PANEL;
    bool isMemoryCache = false;
    std::shared_ptr<NeedAssets> needAssets;
    std::shared_ptr<AssetsResult> assetsResult;

    void ReadFileBackground() override;
    bool CheckPreLoadData() override;
    void OnSuccess() override;

    static Routine LoadBundleFromMemory(std::shared_ptr<AssetBundleAccess> self);
    // Drops the filler that encryption adds up to whole cipher blocks.
    static AccessBytes StripBlockFiller(AccessBytes bytes);

    // The component that hosts the opening routines (NetServices'
    // bundleRoutineHost, else the current request queue).
    static Component* routineHost();

protected:
    AssetBundleAccess(const std::string& bundleName, BundleCallback success, Callback giveup,
                      Cache::CACHE_TYPE cacheType);
    friend class Access;

private:
    static Routine ReadBackgroundIE(std::shared_ptr<AssetBundleAccess> self);
    void StartOnHost(Routine routine);
    void EndBackground() { isReadFileBackgroundDoing = false; }
    void ReportBackgroundFailure(const std::string& detail);

    std::shared_ptr<std::optional<AccessBytes>> backgroundBytes_;
    std::shared_ptr<std::atomic<bool>> backgroundDone_;
};
