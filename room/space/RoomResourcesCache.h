#pragma once
// The room's downloaded bundles, and the queue that fetches them.
//
// RoomResourcesCache holds every asset of each room bundle loaded so far,
// keyed by bundle name ("room_item/1001", no file suffix) and asset file name
// ("reference.asset"), and decides which entries survive when the room is
// left or changes hands: entries used while the player's own room was shown,
// and entries used by the room now being prepared, stay.
//
// RoomResourcesPreload is a first-in-first-out queue of tasks, each a list of
// bundle paths (names with the file suffix) and a callback. It requests the
// bundles that are not cached, adds them to the cache as they arrive and
// calls the task's callback once all of them have reported back. A callback
// may queue further tasks: they wait behind, never start inside it.
//
// Both live on the main thread; request results arrive there too.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/render/Sprite.h"
#include "net/access/DefineAppAccess.h"
#include "room/space/RoomAssets.h"

class AssetBundle;
class AssetBundleAccess;
class MstCharaCostumeData;

class RoomResourcesCache {
public:
    struct CacheData {
        std::string assetBundleName;
        std::map<std::string, AssetRef<Asset>> assets;
        // Used while the player's own room was being prepared; never cleared.
        bool isOwner = false;
        // Added or used since the last SetOwner.
        bool isCurrent = true;
        // The bundle's "reference.asset" read once on arrival; none when the
        // bundle has none or it is broken (logged).
        std::optional<RoomAssets> roomAssets;
    };

    // The process's cache: created on first use, never destroyed.
    static RoomResourcesCache& instance();

    void SetOwner(bool isOwner);
    bool isOwner() const { return isOwner_; }
    bool IsCached(const std::string& assetBundleName) const;
    bool IsCached(const std::string& assetBundleName, const std::string& assetName) const;
    // Marks a cached entry as used by the room being prepared.
    void Use(const std::string& assetBundleName);
    // Loads every asset of the bundle at once; nothing when the name is
    // cached already (the old entry stays, nothing is read from the new one).
    void Add(const std::string& assetBundleName, AssetBundle& bundle);
    // Every tenth removal with `isUnloadUnusedAssets` sweeps the engine's
    // unused assets; removals without the flag are not counted.
    void Remove(const std::string& assetBundleName, bool isUnloadUnusedAssets);
    // All entries, or those neither owner-flagged nor current; then one sweep
    // and a full collection.
    void Unload(bool isUnloadAll);

    AssetRef<Asset> Get(const std::string& assetBundleName, const std::string& assetName) const;
    template <class T>
    AssetRef<T> Get(const std::string& assetBundleName, const std::string& assetName) const {
        return Get(assetBundleName, assetName).template Cast<T>();
    }
    // The bundle's RoomAssets record; null when missing.
    const RoomAssets* GetRoomAssets(const std::string& assetBundleName) const;
    // The sprite of the record's sprite entry of that name; empty when the
    // record or the entry is missing.
    AssetRef<Sprite> GetRoomItemSprite(const std::string& assetBundleName, const std::string& assetName) const;

    int count() const { return static_cast<int>(cache_.size()); }
    int assetsCount() const { return assetsCount_; }
    int removeCount() const { return removeCount_; }
    // How many sweeps of unused engine assets the cache has asked for.
    int sweepCount() const { return sweepCount_; }
    const CacheData* Find(const std::string& assetBundleName) const;

    static std::vector<std::string> GetPreloadPathsOfRoomItem(const std::string& roomItemId);
    // The avatar's bundle, then the costume's animation bundle when the
    // costume master says it needs one.
    static std::vector<std::string> GetPreloadPathsOfAvatar(int32_t costumeId);
    static std::vector<std::string> GetPreloadPathsOfAvatar(int32_t costumeId, const MstCharaCostumeData* costume);
    // The link-action avatar animations a cached skeletal item still needs.
    std::vector<std::string> GetNeedAssetBundlePaths(const std::string& assetBundleName) const;
    // The effect bundle when missing, then every cached entry's needs; each
    // path once.
    std::vector<std::string> GetNeedAssetBundlePaths() const;

    static std::string ToPath(const std::string& assetBundleName);

private:
    void Sweep();

    std::map<std::string, CacheData> cache_;
    bool isOwner_ = false;
    int removeCount_ = 0;
    int assetsCount_ = 0;
    int sweepCount_ = 0;
};

class RoomResourcesPreload {
public:
    using Callback = std::function<void()>;
    // Hands one bundle request to the request queue under a loader type.
    using Queue =
        std::function<void(const std::shared_ptr<AssetBundleAccess>&, DEFINE_APP::ACCESS::LOADER_TYPE loaderType)>;

    struct Task {
        std::vector<std::string> paths;
        DEFINE_APP::ACCESS::LOADER_TYPE loaderType = DEFINE_APP::ACCESS::LOADER_TYPE::None;
        Callback onEnded;
    };

    // Queues on the current scene's request queue (or the net layer's bundle
    // queue where one is set, as tests do).
    explicit RoomResourcesPreload(RoomResourcesCache& cache, Queue queue = {});

    // The process's preloader over the process's cache; Destroy discards it
    // and the next use creates a fresh one.
    static RoomResourcesPreload& instance();
    // Cancels the running requests (their cancel callbacks run) and drops
    // every task without its callback.
    static void Destroy();
    void Cancel();

    void Set(const std::vector<std::string>& preloadPaths, Callback onPreloadEnded, bool isShowLoader);
    void SetRoomItem(const std::string& roomItemId, Callback onPreloadEnded, bool isShowLoader);
    void SetRoomItem(const std::vector<std::string>& roomItemIds, Callback onPreloadEnded, bool isShowLoader);
    void SetAvatar(int32_t costumeId, Callback onPreloadEnded, bool isShowLoader);
    void SetAvatar(const std::vector<int32_t>& costumeIds, Callback onPreloadEnded, bool isShowLoader);

    bool isRuntime() const { return currentTask_.has_value(); }
    const std::vector<std::string>& preloadPaths() const { return preloadPaths_; }
    size_t queuedCount() const { return taskQueue_.size(); }

private:
    void SetTask(Task task);
    void Next();
    void OnAssetBundleAccessSuccess(const std::shared_ptr<AssetBundleAccess>& access,
                                    const AssetRef<AssetBundle>& bundle, uint64_t generation);

    RoomResourcesCache& cache_;
    Queue queue_;
    std::deque<Task> taskQueue_;
    std::optional<Task> currentTask_;
    int cursor_ = 0;
    std::vector<std::string> preloadPaths_;
    std::vector<std::shared_ptr<AssetBundleAccess>> accesses_;
    // Grows with every task started and at Cancel, so that an answer of a
    // dropped request is recognised and ignored.
    uint64_t generation_ = 0;
    // Cleared by the destructor: request callbacks hold a weak view of it.
    std::shared_ptr<RoomResourcesPreload*> self_;
};
