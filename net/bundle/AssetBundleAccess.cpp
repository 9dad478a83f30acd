/*
 * Turns the bytes of a bundle file into an opened asset bundle and hands it to the caller. Bytes
 * reach LoadBundleFromMemory either from OnSuccess or from the local store through
 * ReadFileBackground and ReadBackgroundIE, which waits for the decoding to finish. The routines
 * run on a host component and hold a shared pointer to the access, so it stays alive between
 * frames. isReadFileBackgroundDoing marks a background read as busy and has to be cleared on every
 * way out, as a download set waits on it.
 */
#include "net/bundle/AssetBundleAccess.h"

#include <atomic>

#include "base/AppDebug.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/NetServices.h"

namespace {
// Returns a reference to the pointer held in NetServices, so a host installed later is seen on the
// next call.
Component*& HostSlot() { return NetServices::Get().bundleRoutineHost; }
}  // namespace

Component* AssetBundleAccess::routineHost() {
    if (HostSlot() != nullptr) return HostSlot();
    return AccessMonoManager::Current();
}

AssetBundleAccess::AssetBundleAccess(const std::string& bundleName, BundleCallback success, Callback giveup,
                                     Cache::CACHE_TYPE level)
    : ResourceAccess(DEFINE_APP::FILE::RESOURCE_TYPE::UNITY_ASSET, bundleName, {}, std::move(giveup), false, false),
      assetName(bundleName),
      accessSuccess(std::move(success)),
      cacheType(level) {}

std::shared_ptr<AssetBundleAccess> AssetBundleAccess::Create(const std::string& bundleName, BundleCallback success,
                                                             Callback giveup, Cache::CACHE_TYPE cacheType) {
    return Access::Make<AssetBundleAccess>(bundleName, std::move(success), std::move(giveup), cacheType);
}

std::shared_ptr<AssetBundleAccess> AssetBundleAccess::Create(const std::string& bundleName, BundleCallback success,
                                                             std::shared_ptr<NeedAssets> need,
                                                             std::shared_ptr<AssetsResult> result, Callback giveup,
                                                             Cache::CACHE_TYPE) {
    auto access =
        Access::Make<AssetBundleAccess>(bundleName, std::move(success), std::move(giveup), Cache::CACHE_TYPE::PANEL);
    access->needAssets = std::move(need);
    access->assetsResult = std::move(result);
    return access;
}

bool AssetBundleAccess::CheckPreLoadData() {
    AssetRef<AssetBundle> bundle = Cache::GetPreLoadAssetBundle(fileName);
    return static_cast<bool>(bundle);
}

void AssetBundleAccess::OnSuccess() {
    const bool cached = CheckPreLoadData();
    // With no callback there is nothing to do for a cached or download-only bundle. Otherwise the
    // bundle is still opened without one, since it may have to go into the memory cache or fill
    // assetsResult.
    if (!accessSuccess && (cached || isOnlyDownLoad)) return;
    if (cached) {
        auto self = std::static_pointer_cast<AssetBundleAccess>(shared_from_this());
        // A cached bundle is handed over directly and, unlike a freshly opened one, is not
        // unloaded afterwards.
        accessSuccess(self, Cache::GetPreLoadAssetBundle(fileName));
        return;
    }
    // With isReadFileBackground set nothing is opened here; ReadBackgroundIE opens the bundle
    // itself once the stored bytes are decoded.
    if (!isReadFileBackground) {
        StartOnHost(LoadBundleFromMemory(std::static_pointer_cast<AssetBundleAccess>(shared_from_this())));
    }
}

void AssetBundleAccess::StartOnHost(Routine routine) {
    Component* host = routineHost();
    if (host == nullptr) {
        AppDebug::LogError("AssetBundleAccess: no component to open " + fileName + " on", AppDebug::LogType::Develop);
        EndBackground();
        return;
    }
    host->StartRoutine(std::move(routine));
}

void AssetBundleAccess::ReadFileBackground() {
    isReadFileBackgroundDoing = true;
    auto& store = NetServices::Get().localStore;
    std::optional<AccessBytes> bytes = store ? store->LocalFileRead(localPath, fileName) : std::nullopt;
    if (!bytes) {
        // A stored file that vanished must not keep its download set waiting:
        // the busy flag is cleared and the failure goes the error path.
        ReportBackgroundFailure("the stored bundle is missing");
        return;
    }
    // The result and its done flag are shared with the decode callback, which captures them and
    // not the access, so both stay valid for whichever side finishes last.
    backgroundBytes_ = std::make_shared<std::optional<AccessBytes>>();
    backgroundDone_ = std::make_shared<std::atomic<bool>>(false);
    auto out = backgroundBytes_;
    auto done = backgroundDone_;
    // Stored bundles are decrypted like every other encrypted read, also for
    // a download-only access (GetBytes reads the flag once, at its start).
    const bool onlyDownLoad = isOnlyDownLoad;
    isOnlyDownLoad = false;
    GetBytes(
        std::move(*bytes),
        [out, done](std::optional<AccessBytes> decoded) {
            *out = std::move(decoded);
            // Set after the bytes are written: a reader that sees true on the atomic also sees the
            // complete result, even if the callback runs on another thread.
            done->store(true);
        },
        true);
    isOnlyDownLoad = onlyDownLoad;
    StartOnHost(ReadBackgroundIE(std::static_pointer_cast<AssetBundleAccess>(shared_from_this())));
}

void AssetBundleAccess::ReportBackgroundFailure(const std::string& detail) {
    EndBackground();
    // An access a download set has already ended reports through its
    // callbacks directly; otherwise the ordinary error end does it.
    const bool ended = isAccessEnd;
    // Holds the access alive while the callbacks run, as they may drop other references to it. The
    // ended flag is copied before the error status is set, so it tells whether the access had
    // already ended by then. The giveup callback is called directly only when there is no error
    // callback.
    auto self = shared_from_this();
    SetErrorResultStatus(ResultStatus::ErrorSystem, detail);
    if (!ended) return;
    if (errorCallback) {
        OnErrorCommon();
    } else if (giveupCallback) {
        giveupCallback(self);
    }
}

// Waits for the decode flag before touching the shared bytes, since until then the callback may
// still be writing them. An empty result means that decoding failed.
Routine AssetBundleAccess::ReadBackgroundIE(std::shared_ptr<AssetBundleAccess> self) {
    auto done = self->backgroundDone_;
    auto ready = [done] { return done->load(); };
    co_await WaitUntil(ready);
    std::optional<AccessBytes> bytes = std::move(*self->backgroundBytes_);
    if (!bytes) {
        self->ReportBackgroundFailure("the stored bundle cannot be decoded");
        co_return;
    }
    self->SetResult(std::move(*bytes));
    Routine load = LoadBundleFromMemory(self);
    co_await std::move(load);
}

AccessBytes AssetBundleAccess::StripBlockFiller(AccessBytes bytes) {
    // Encrypted files carry 1 to 15 filler bytes, each holding the filler's
    // length, up to whole cipher blocks. An archive ends in its comment
    // length (0 for the bundles we make), so a last byte of 1..15 repeated
    // that many times is filler, never archive data.
    if (bytes.empty()) return bytes;
    const uint8_t k = bytes.back();
    // The filler length k is also the number of bytes to check. A buffer of 32 bytes ending in 3 3
    // 3 is cut to 29, while one ending in 5 3 3 is returned whole. Testing the size first keeps
    // the loop's start index from wrapping below zero.
    if (k == 0 || k > 15 || bytes.size() < k) return bytes;
    for (size_t i = bytes.size() - k; i < bytes.size(); ++i)
        if (bytes[i] != k) return bytes;
    bytes.resize(bytes.size() - k);
    return bytes;
}

Routine AssetBundleAccess::LoadBundleFromMemory(std::shared_ptr<AssetBundleAccess> self) {
    const double start = NetServices::Get().Now();
    AccessBytes bytes = self->codeType == CODE_TYPE::AES ? StripBlockFiller(self->result()) : self->result();
    std::unique_ptr<AssetBundleCreateRequest> request = LoadAssetBundleFromMemoryAsync(std::move(bytes));
    // The raw pointer stays valid for the wait because the owning request lives in this routine's
    // frame.
    AssetBundleCreateRequest* req = request.get();
    auto opened = [req] { return req->isDone(); };
    co_await WaitUntil(opened);
    AssetRef<AssetBundle> bundle = request->assetBundle();
    AppDebug::Log(
        "Assetbundle.Load" + self->fileName + " Load.Time=" + std::to_string(NetServices::Get().Now() - start),
        AppDebug::LogType::Develop);
    if (!bundle) {
        // A bundle that cannot be opened is a failure, never a success.
        AppDebug::LogError("AssetBundleAccess: " + self->fileName + " cannot be opened: " + request->error(),
                           AppDebug::LogType::Develop);
        self->EndBackground();
        if (self->giveupCallback) self->giveupCallback(self);
        co_return;
    }
    if (self->isMemoryCache) Cache::AddPreLoadAssetBundle(self->fileName, bundle, self->cacheType);

    if (self->needAssets && self->assetsResult) {
        // Works on a copy, because the loop pauses between assets and the caller's shared list
        // could change meanwhile.
        NeedAssets need = *self->needAssets;
        for (const auto& [name, type] : need) {
            std::unique_ptr<AssetBundleRequest> assetRequest = bundle->LoadAssetAsync(name, type);
            AssetBundleRequest* ar = assetRequest.get();
            auto loaded = [ar] { return ar->isDone(); };
            co_await WaitUntil(loaded);
            AssetRef<Asset> asset = assetRequest->asset();
            // An asset that does not load is left out without ending the routine, so the success
            // callback can run with an incomplete map; callers have to look for their keys.
            if (!asset) continue;
            const std::string key = self->assetName + "/" + name;
            // Bundle "ui/home" and asset "icon" give the key "ui/home/icon". The map may be shared
            // by several loads; on a duplicate key the first asset stays and the key is logged.
            if (self->assetsResult->count(key) != 0) {
                AppDebug::LogError(key, AppDebug::LogType::Develop);
                continue;
            }
            (*self->assetsResult)[key] = asset;
        }
    }
    if (!self->accessSuccess) {
        self->EndBackground();
        co_return;
    }
    self->accessSuccess(self, bundle);
    // The callback has this one frame to start loading from the bundle before it is unloaded; the
    // busy flag is cleared only after that.
    co_await NextFrame{};
    if (AssetBundle* b = bundle.Get()) b->Unload(false);
    self->EndBackground();
}
