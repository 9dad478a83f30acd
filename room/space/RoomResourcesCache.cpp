/*
 * Keeps the room's loaded asset bundles by bundle name and file name, and loads lacking ones task
 * by task. The preloader marks cached paths as used, requests the rest, passes the answers to the
 * cache's Add and runs the task's callback after the last one. Lookups return null or an empty
 * reference on a miss, so bundles are preloaded before they are read. A generation number tells
 * late answers of a finished or cancelled task from current ones. To drop stale bundles, SetOwner
 * comes first, then the preload, then Unload(false).
 */
#include "room/space/RoomResourcesCache.h"

#include <algorithm>
#include <set>

#include "base/AppDebug.h"
#include "data/define/DefineAppFile.h"
#include "data/tree/AppJson.h"
#include "data/tree/AppValue.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/DataAsset.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCharaData.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/NetServices.h"
#include "net/bundle/AssetBundleAccess.h"
#include "room/space/RoomDefine.h"

namespace {

// Remove calls that ask for unloading are counted, and the tenth runs one sweep and starts the
// count again.
constexpr int kRemovesPerSweep = 10;
// The avatars' animation of a link action comes as a bundle named by text.
constexpr int kAvatarAnimationString = 1;

// Turns "a/b/desk.png" into "desk.png"; a path without a slash comes back whole.
std::string FileNameOf(const std::string& assetPath) {
    const size_t slash = assetPath.find_last_of('/');
    return slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
}

// The link actions of a skeletal item's animation record that name their
// avatars' animation bundle by text.
std::vector<std::string> LinkActionAnimationNames(const DataAsset& container) {
    std::vector<std::string> names;
    AppValue root;
    // A record that does not parse is logged and gives no names, so one broken item does not stop
    // the collection over the whole cache.
    try {
        root = AppJson::Parse(container.json());
    } catch (const std::exception& e) {
        AppDebug::LogDropped("[RoomResourcesCache] an animation record could not be read", e,
                             AppDebug::LogType::Develop);
        return names;
    }
    const AppMap* map = root.map();
    if (!map) return names;
    for (const char* key : {"linkAction", "specialLinkAction"}) {
        const AppValue* action = map->find(key);
        const AppMap* fields = action ? action->map() : nullptr;
        if (!fields) continue;
        const AppValue* type = fields->find("avatarAnimationType");
        const AppValue* name = fields->find("avatarAnimationName");
        // The number may be held as a 32-bit or a 64-bit integer, so both are tried. A missing or
        // non-integer type counts as 0, which differs from kAvatarAnimationString and skips the
        // action.
        const int64_t kind = !type ? 0 : type->int32() ? *type->int32() : type->int64() ? *type->int64() : 0;
        if (kind != kAvatarAnimationString) continue;
        if (!name || !name->text() || name->text()->empty()) continue;
        names.push_back(*name->text());
    }
    return names;
}

}  // namespace

// ---------------------------------------------------------------- cache

RoomResourcesCache& RoomResourcesCache::instance() {
    static RoomResourcesCache cache;
    return cache;
}

std::string RoomResourcesCache::ToPath(const std::string& assetBundleName) {
    return assetBundleName + std::string(AssetBundleFiles::FILE_SUFFIX);
}

// Starts a new round of use: the flag applies to bundles added or used from now on, and the
// current marks are cleared. Entries stay cached until Unload(false), so what the next preload
// touches again is marked by Use and survives.
void RoomResourcesCache::SetOwner(bool isOwner) {
    isOwner_ = isOwner;
    for (auto& [name, entry] : cache_) entry.isCurrent = false;
}

const RoomResourcesCache::CacheData* RoomResourcesCache::Find(const std::string& assetBundleName) const {
    auto it = cache_.find(assetBundleName);
    return it == cache_.end() ? nullptr : &it->second;
}

bool RoomResourcesCache::IsCached(const std::string& assetBundleName) const { return Find(assetBundleName); }

bool RoomResourcesCache::IsCached(const std::string& assetBundleName, const std::string& assetName) const {
    const CacheData* entry = Find(assetBundleName);
    return entry && entry->assets.count(assetName) != 0;
}

void RoomResourcesCache::Use(const std::string& assetBundleName) {
    auto it = cache_.find(assetBundleName);
    if (it == cache_.end()) return;
    it->second.isCurrent = true;
    // The owner mark is only ever added here. A bundle first used with isOwner_ true and later
    // with it false keeps the mark, and Unload(false) leaves it in place.
    it->second.isOwner = it->second.isOwner || isOwner_;
}

// Takes the bundle's assets in under their bare file names. A name that is already cached is left
// as it is, without refreshing its marks; that is the work of Use.
void RoomResourcesCache::Add(const std::string& assetBundleName, AssetBundle& bundle) {
    if (IsCached(assetBundleName)) return;
    CacheData entry;
    entry.assetBundleName = assetBundleName;
    entry.isCurrent = true;
    entry.isOwner = isOwner_;
    for (const std::string& assetPath : bundle.GetAllAssetNames()) {
        const std::string fileName = FileNameOf(assetPath);
        if (entry.assets.count(fileName)) continue;  // the first of equal file names is kept
        AssetRef<Asset> asset = bundle.LoadAsset(assetPath);
        if (!asset.IsAlive()) continue;  // logged by the bundle
        entry.assets.emplace(fileName, std::move(asset));
    }
    // The room record looks up its assets by name in entry.assets, so it can be built only after
    // the loop above has filled the map. If the record is broken, the bundle is still cached with
    // its assets, but GetRoomAssets returns null for it.
    auto record = entry.assets.find(RoomAssets::ASSET_NAME);
    if (record != entry.assets.end()) {
        if (auto data = record->second.Cast<DataAsset>(); data.IsAlive() && data->recordType() == "RoomAssets") {
            const auto& assets = entry.assets;
            try {
                entry.roomAssets = RoomAssets::Load(assetBundleName, *data.Get(), [&assets](const std::string& name) {
                    auto it = assets.find(name);
                    return it == assets.end() ? AssetRef<Asset>() : it->second;
                });
            } catch (const RoomAssetsError& e) {
                AppDebug::LogDropped("[RoomResourcesCache] the room record of " + assetBundleName + " is broken", e,
                                     AppDebug::LogType::Develop);
            }
        }
    }
    // Counted before the move below, which may leave entry.assets empty.
    assetsCount_ += static_cast<int>(entry.assets.size());
    cache_.emplace(assetBundleName, std::move(entry));
}

void RoomResourcesCache::Remove(const std::string& assetBundleName, bool isUnloadUnusedAssets) {
    auto it = cache_.find(assetBundleName);
    if (it == cache_.end()) return;
    // The size is read before erase destroys the entry. assetsCount_ must change by the same
    // amount as in Add, or the total drifts.
    assetsCount_ -= static_cast<int>(it->second.assets.size());
    cache_.erase(it);
    if (!isUnloadUnusedAssets) return;
    if (++removeCount_ >= kRemovesPerSweep) {
        removeCount_ = 0;
        Sweep();
    }
}

// With true it empties the cache; with false it drops entries that have neither the owner nor the
// current mark. Both ways end in one sweep.
void RoomResourcesCache::Unload(bool isUnloadAll) {
    if (isUnloadAll) {
        cache_.clear();
        assetsCount_ = 0;
    } else {
        // Names are collected first because Remove erases from cache_, which must not happen to
        // the element the loop stands on. Passing false keeps these removals out of the sweep
        // count, as the sweep below serves them all.
        std::vector<std::string> unused;
        for (const auto& [name, entry] : cache_)
            if (!entry.isOwner && !entry.isCurrent) unused.push_back(name);
        for (const std::string& name : unused) Remove(name, false);
    }
    Sweep();
    if (auto* app = NetServices::Get().app) app->MemoryGCCollect();
}

void RoomResourcesCache::Sweep() {
    ++sweepCount_;
    AssetRegistry::instance().UnloadUnusedAssets();
}

AssetRef<Asset> RoomResourcesCache::Get(const std::string& assetBundleName, const std::string& assetName) const {
    if (assetBundleName.empty() || assetName.empty()) return {};
    const CacheData* entry = Find(assetBundleName);
    if (!entry) return {};
    auto it = entry->assets.find(assetName);
    return it == entry->assets.end() ? AssetRef<Asset>() : it->second;
}

const RoomAssets* RoomResourcesCache::GetRoomAssets(const std::string& assetBundleName) const {
    const CacheData* entry = Find(assetBundleName);
    return entry && entry->roomAssets ? &*entry->roomAssets : nullptr;
}

// Looks the sprite up through the bundle's room record, not through its asset list, so a bundle
// without a readable record gives an empty reference.
AssetRef<Sprite> RoomResourcesCache::GetRoomItemSprite(const std::string& assetBundleName,
                                                       const std::string& assetName) const {
    if (assetName.empty()) return {};
    const RoomAssets* assets = GetRoomAssets(assetBundleName);
    const SpriteData* data = assets ? assets->GetSpriteData(assetName) : nullptr;
    return data ? data->sprite : AssetRef<Sprite>();
}

std::vector<std::string> RoomResourcesCache::GetPreloadPathsOfRoomItem(const std::string& roomItemId) {
    return {ToPath(DEFINE_APP::ROOM::ASSET_BUNDLE::GetRoomItem(roomItemId))};
}

// The avatar's room bundle is listed first; the costume's own bundle follows only if the costume
// says it needs one. A null costume gives just the first path.
std::vector<std::string> RoomResourcesCache::GetPreloadPathsOfAvatar(int32_t costumeId,
                                                                     const MstCharaCostumeData* costume) {
    std::vector<std::string> paths{ToPath(DEFINE_APP::ROOM::ASSET_BUNDLE::GetAvatar(std::to_string(costumeId)))};
    if (costume && costume->isNeedAssetBundle()) paths.push_back(ToPath(costume->assetBundleName()));
    return paths;
}

std::vector<std::string> RoomResourcesCache::GetPreloadPathsOfAvatar(int32_t costumeId) {
    // Holds its own reference to the row, because the table pointer is gone by the time the row is
    // used after the try block.
    std::shared_ptr<MstCharaCostumeData> costume;
    try {
        if (auto table = MasterTables::instance().charaCostume())
            if (const auto* row = table->Find(costumeId)) costume = *row;
    } catch (const std::exception& e) {
        // Without the master the avatar's own bundle is still loaded.
        AppDebug::LogDropped("[RoomResourcesCache] the costume master could not be read", e,
                             AppDebug::LogType::Develop);
    }
    return GetPreloadPathsOfAvatar(costumeId, costume.get());
}

// Lists the avatar animation bundles that a cached skeletal floor item still lacks. Their names
// stand inside the item's own record, so the answer is empty until that item's bundle is cached,
// and this has to be asked after its preload.
std::vector<std::string> RoomResourcesCache::GetNeedAssetBundlePaths(const std::string& assetBundleName) const {
    std::vector<std::string> paths;
    const RoomAssets* assets = GetRoomAssets(assetBundleName);
    if (!assets || assets->contentInfo.contentType != DEFINE_APP::ROOM::CONTENT_TYPE::FURNITURE_FLOOR_SPINE)
        return paths;
    if (!assets->spineAssetContainer.IsAlive()) return paths;
    for (const std::string& name : LinkActionAnimationNames(*assets->spineAssetContainer.Get())) {
        const std::string bundle = DEFINE_APP::ROOM::ASSET_BUNDLE::GetAnimationLinkActionAvatar(name);
        if (!IsCached(bundle)) paths.push_back(ToPath(bundle));
    }
    return paths;
}

std::vector<std::string> RoomResourcesCache::GetNeedAssetBundlePaths() const {
    std::vector<std::string> paths;
    // Several items can name the same animation bundle. The set drops repeats while the vector
    // keeps the order of discovery, with the effect bundle in front when it is lacking.
    std::set<std::string> seen;
    auto add = [&](const std::string& path) {
        if (seen.insert(path).second) paths.push_back(path);
    };
    const std::string effect = DEFINE_APP::ROOM::ASSET_BUNDLE::GetRoomEffect();
    if (!IsCached(effect)) add(ToPath(effect));
    for (const auto& [name, entry] : cache_)
        for (const std::string& path : GetNeedAssetBundlePaths(name)) add(path);
    return paths;
}

// ---------------------------------------------------------------- preload

namespace {

std::unique_ptr<RoomResourcesPreload>& PreloadSlot() {
    static std::unique_ptr<RoomResourcesPreload> preload;
    return preload;
}

// A hook set in NetServices takes precedence over the request manager. With neither present the
// access is logged and not queued.
void QueueOnRequestLine(const std::shared_ptr<AssetBundleAccess>& access, DEFINE_APP::ACCESS::LOADER_TYPE type) {
    if (auto& hook = NetServices::Get().bundleQueue) {
        hook(access);
        return;
    }
    if (AccessMonoManager* queue = AccessMonoManager::Current()) {
        queue->AccessSet(access, type, false);
        return;
    }
    AppDebug::LogError("[RoomResourcesPreload] no request queue for " + access->fileName, AppDebug::LogType::Develop);
}

}  // namespace

// An empty queue argument selects the normal request line. self_ is a shared cell holding this
// pointer; callbacks keep a weak reference to the cell, so they can tell that the preloader is
// gone without touching it.
RoomResourcesPreload::RoomResourcesPreload(RoomResourcesCache& cache, Queue queue)
    : cache_(cache),
      queue_(queue ? std::move(queue) : Queue(QueueOnRequestLine)),
      self_(std::make_shared<RoomResourcesPreload*>(this)) {}

RoomResourcesPreload& RoomResourcesPreload::instance() {
    auto& slot = PreloadSlot();
    if (!slot) slot = std::make_unique<RoomResourcesPreload>(RoomResourcesCache::instance());
    return *slot;
}

// Cancels while the object is still whole, then nulls the shared cell so that a callback still
// able to lock it finds no preloader, and only then frees it. A later instance() call builds a new
// one.
void RoomResourcesPreload::Destroy() {
    auto& slot = PreloadSlot();
    if (!slot) return;
    slot->Cancel();
    *slot->self_ = nullptr;
    slot.reset();
}

void RoomResourcesPreload::Cancel() {
    // Raised before anything is cancelled, so an answer that still arrives from these accesses
    // fails the generation check. The end callbacks of the dropped tasks are not run.
    ++generation_;
    // Taken out first: a cancel callback may queue work on this preloader.
    std::vector<std::shared_ptr<AssetBundleAccess>> running;
    running.swap(accesses_);
    taskQueue_.clear();
    currentTask_.reset();
    preloadPaths_.clear();
    cursor_ = 0;
    for (const auto& access : running)
        if (access && !access->isAccessEnd) access->AccessCancel(true);
}

void RoomResourcesPreload::Set(const std::vector<std::string>& preloadPaths, Callback onPreloadEnded,
                               bool isShowLoader) {
    // With nothing to load the callback runs before Set returns, even if other tasks are still
    // waiting in the queue.
    if (preloadPaths.empty()) {
        if (onPreloadEnded) onPreloadEnded();
        return;
    }
    Task task;
    task.paths = preloadPaths;
    task.loaderType = isShowLoader ? DEFINE_APP::ACCESS::LOADER_TYPE::Normal : DEFINE_APP::ACCESS::LOADER_TYPE::None;
    task.onEnded = std::move(onPreloadEnded);
    SetTask(std::move(task));
}

void RoomResourcesPreload::SetRoomItem(const std::string& roomItemId, Callback onPreloadEnded, bool isShowLoader) {
    Set(RoomResourcesCache::GetPreloadPathsOfRoomItem(roomItemId), std::move(onPreloadEnded), isShowLoader);
}

void RoomResourcesPreload::SetRoomItem(const std::vector<std::string>& roomItemIds, Callback onPreloadEnded,
                                       bool isShowLoader) {
    // All items go into one task, so the callback runs once for the whole list; an empty list ends
    // at once through Set.
    std::vector<std::string> paths;
    for (const std::string& id : roomItemIds)
        for (std::string& p : RoomResourcesCache::GetPreloadPathsOfRoomItem(id)) paths.push_back(std::move(p));
    Set(paths, std::move(onPreloadEnded), isShowLoader);
}

void RoomResourcesPreload::SetAvatar(int32_t costumeId, Callback onPreloadEnded, bool isShowLoader) {
    Set(RoomResourcesCache::GetPreloadPathsOfAvatar(costumeId), std::move(onPreloadEnded), isShowLoader);
}

void RoomResourcesPreload::SetAvatar(const std::vector<int32_t>& costumeIds, Callback onPreloadEnded,
                                     bool isShowLoader) {
    std::vector<std::string> paths;
    for (int32_t id : costumeIds)
        for (std::string& p : RoomResourcesCache::GetPreloadPathsOfAvatar(id)) paths.push_back(std::move(p));
    Set(paths, std::move(onPreloadEnded), isShowLoader);
}

// Starts the task at once if none is current, otherwise leaves it for Next to pick up. If all its
// paths are cached, its callback runs inside this call.
void RoomResourcesPreload::SetTask(Task task) {
    if (!currentTask_) {
        taskQueue_.clear();
        preloadPaths_.clear();
        accesses_.clear();
        cursor_ = 0;
    }
    taskQueue_.push_back(std::move(task));
    if (!currentTask_) Next();
}

void RoomResourcesPreload::Next() {
    // A loop rather than recursion: a run of fully cached tasks ends here
    // one after another.
    while (true) {
        preloadPaths_.clear();
        accesses_.clear();
        if (currentTask_) {
            // Still current while its callback runs, so a task queued from
            // inside waits in the queue and is picked up below.
            Callback ended = currentTask_->onEnded;
            // The callback was copied because a Cancel inside it destroys the task holding the
            // original. It may also destroy this preloader, so the cell is checked before any
            // member is read again.
            std::weak_ptr<RoomResourcesPreload*> alive = self_;
            const uint64_t generation = generation_;
            if (ended) ended();
            auto self = alive.lock();
            if (!self || *self == nullptr || generation != generation_) return;  // destroyed or cancelled inside
            currentTask_.reset();
        }
        if (taskQueue_.empty()) return;
        currentTask_ = std::move(taskQueue_.front());
        taskQueue_.pop_front();
        ++generation_;
        // Reduces the task to what must be fetched. Paths a, b, a with b cached leave just a in
        // preloadPaths_, and b is marked as used so that the next Unload(false) keeps it.
        for (const std::string& path : currentTask_->paths) {
            if (path.empty()) continue;
            if (std::find(preloadPaths_.begin(), preloadPaths_.end(), path) != preloadPaths_.end()) continue;
            const std::string name = AssetBundleFiles::StripFileSuffix(path);
            if (cache_.IsCached(name)) {
                cache_.Use(name);
            } else {
                preloadPaths_.push_back(path);
            }
        }
        if (preloadPaths_.empty()) continue;  // all cached: the task ends at once
        cursor_ = 0;
        const uint64_t generation = generation_;
        std::weak_ptr<RoomResourcesPreload*> weak = self_;
        // Copied: a queue that answers at once may run Next and change the list.
        const std::vector<std::string> pending = preloadPaths_;
        std::vector<std::shared_ptr<AssetBundleAccess>> made;
        for (const std::string& path : pending) {
            auto access = AssetBundleAccess::Create(
                path,
                [weak, generation](const std::shared_ptr<AssetBundleAccess>& a, const AssetRef<AssetBundle>& bundle) {
                    auto self = weak.lock();
                    if (self && *self) (*self)->OnAssetBundleAccessSuccess(a, bundle, generation);
                },
                {}, Cache::CACHE_TYPE::PAGE);
            access->isReadFileBackground = false;
            made.push_back(access);
        }
        // Stored before the first request goes out, so that a Cancel during queueing reaches all
        // of them. The loop below runs over the local list, since an immediate answer can clear
        // accesses_.
        accesses_ = made;
        // Read out beforehand because an answer given inside queue_ can finish the task and reset
        // currentTask_.
        const auto loaderType = currentTask_->loaderType;
        for (const auto& access : made) queue_(access, loaderType);
        return;
    }
}

void RoomResourcesPreload::OnAssetBundleAccessSuccess(const std::shared_ptr<AssetBundleAccess>& access,
                                                      const AssetRef<AssetBundle>& bundle, uint64_t generation) {
    if (generation != generation_ || !currentTask_) return;  // an answer of a dropped task
    // Strips the resource directory and the file suffix so that the key equals the name Next tests
    // with IsCached. With a different key the bundle would be requested again each time.
    std::string name = access ? access->fileName : std::string();
    const std::string dir(DEFINE_APP::FILE::GetResourceDir(DEFINE_APP::FILE::RESOURCE_TYPE::UNITY_ASSET));
    if (name.rfind(dir, 0) == 0) name.erase(0, dir.size());
    name = AssetBundleFiles::StripFileSuffix(name);
    if (AssetBundle* b = bundle.Get()) {
        cache_.Add(name, *b);
    } else {
        const std::string path =
            cursor_ < static_cast<int>(preloadPaths_.size()) ? preloadPaths_[static_cast<size_t>(cursor_)] : name;
        AppDebug::LogError("[RoomResourcesPreload] アセットバンドルの読み込みに失敗しました。(" + path + ")",
                           AppDebug::LogType::Develop);
    }
    // The cursor counts answers: with three pending paths the third brings it to 3 and Next ends
    // the task. An answer without a bundle counts too, so the task still ends, and its callback is
    // not told what is lacking.
    ++cursor_;
    if (cursor_ >= static_cast<int>(preloadPaths_.size())) Next();
}
