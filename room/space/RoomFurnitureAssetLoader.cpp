/*
 * Loads one item's bundles in two chained steps and answers through a callback. Execute starts a
 * routine on the host, which after a frame calls the static Load. Load asks the preloader for the
 * item's own bundle and, from that completion, for the paths the cache then lists as needed. The
 * second completion looks up the record and passes it on.
 */
#include "room/space/RoomFurnitureAssetLoader.h"

#include "base/AppDebug.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomDefine.h"
#include "room/space/RoomResourcesCache.h"

namespace {

Routine AfterOneFrame(std::function<void()> action) {
    co_await NextFrame{};
    action();
}

}  // namespace

void RoomFurnitureAssetLoader::Execute(const RoomContext* context, Component* host, const std::string& roomItemId,
                                       OnComplete onComplete) {
    // Read now rather than a frame later, so the routine need not hold the context; a null context
    // counts as not launched.
    const bool isShowLoader = context && context->isLaunched;
    if (host == nullptr) {
        AppDebug::LogError("[RoomFurnitureAssetLoader] no host for room item " + roomItemId,
                           AppDebug::LogType::Develop);
        return;
    }
    // The lambda copies the two pointers and not `this`, so the loader itself may be gone when the
    // frame has passed.
    host->StartRoutine(AfterOneFrame(
        [preload = preload_, cache = cache_, isShowLoader, roomItemId, onComplete = std::move(onComplete)] {
            Load(preload ? preload : &RoomResourcesPreload::instance(), cache ? cache : &RoomResourcesCache::instance(),
                 isShowLoader, roomItemId, onComplete);
        }));
}

void RoomFurnitureAssetLoader::Load(RoomResourcesPreload* preload, RoomResourcesCache* cache, bool isShowLoader,
                                    const std::string& roomItemId, OnComplete onComplete) {
    const std::string bundle = DEFINE_APP::ROOM::ASSET_BUNDLE::GetRoomItem(roomItemId);
    preload->SetRoomItem(
        roomItemId,
        [cache, preload, bundle, isShowLoader, onComplete] {
            preload->Set(
                cache->GetNeedAssetBundlePaths(bundle),
                [cache, bundle, onComplete] {
                    const RoomAssets* assets = cache->GetRoomAssets(bundle);
                    if (!assets)
                        AppDebug::LogError("[RoomFurnitureAssetLoader] " + bundle + " has no room record",
                                           AppDebug::LogType::Develop);
                    // The pointer leads into the cache's own record, so the caller does not own
                    // it.
                    if (onComplete) onComplete(assets ? &assets->contentInfo : nullptr);
                },
                isShowLoader);
        },
        isShowLoader);
}
