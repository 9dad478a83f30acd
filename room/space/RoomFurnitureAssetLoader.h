#pragma once
// Fetches one furniture item's bundle before the item is built: a frame
// later it preloads "room_item/<id>", then the further bundles that item
// needs (the avatar animations of its furniture action), and hands the
// content information of the bundle's room record to the caller. A bundle
// without a readable record hands none: the item then has nothing to show.

#include <functional>
#include <string>

#include "room/space/RoomAssets.h"

class Component;
class RoomContext;
class RoomResourcesCache;
class RoomResourcesPreload;

class RoomFurnitureAssetLoader {
public:
    using OnComplete = std::function<void(const ContentInfo* contentInfo)>;

    // Over the process's preloader and cache, looked up when the load starts
    // (the preloader is replaced after each Destroy).
    RoomFurnitureAssetLoader() = default;
    RoomFurnitureAssetLoader(RoomResourcesPreload& preload, RoomResourcesCache& cache)
        : preload_(&preload), cache_(&cache) {}

    // `host` runs the one-frame wait and bounds it: when it is destroyed
    // first, nothing is loaded. The loading indicator shows only once the
    // room has been launched.
    void Execute(const RoomContext* context, Component* host, const std::string& roomItemId, OnComplete onComplete);

private:
    static void Load(RoomResourcesPreload* preload, RoomResourcesCache* cache, bool isShowLoader,
                     const std::string& roomItemId, OnComplete onComplete);

    RoomResourcesPreload* preload_ = nullptr;
    RoomResourcesCache* cache_ = nullptr;
};
