#pragma once
// Asset bundles in our own format: a zip archive holding "manifest.json" and
// the files it names.
//
//   {"name": "room_item/1001",
//    "assets": [
//      {"name": "floor", "type": "texture", "file": "floor.png",
//       "wrap": "repeat", "filter": "bilinear", "readable": true},
//      {"name": "icon", "type": "sprite", "texture": "floor",
//       "rect": [x, y, w, h], "pivot": [0.5, 0.5], "pixelsPerUnit": 100,
//       "outline": [[[x, y], ...], ...]},
//      {"name": "icons", "type": "atlas", "sprites": ["icon", ...]},
//      {"name": "grey", "type": "material", "effect": "GrayScale",
//       "colors": {"_Color": [r, g, b, a]}, "floats": {"_GrayScale_Fade_1": 1},
//       "textures": {"_MainTex": "floor"}},
//      {"name": "reference.asset", "type": "record", "recordType": "RoomAssets",
//       "file": "reference.json"},
//      {"name": "Row", "type": "template", "file": "row.json"},
//      ... "animatorController", "animationClip", "skeletonData",
//      "animationReference": a "file" of JSON, like templates
//    ]}
//
// Opening checks the archive and the manifest (names unique, types known,
// files present, references resolvable); loading an asset decodes it on first
// use and hands out the same object afterwards. Nothing here trusts the
// archive: bad input gives an AssetBundleError (or an empty handle and a
// logged line from LoadAsset), never a crash.

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"

// How bundles are named on disk and inside: a bundle's name is its path on
// the content server without suffix ("room_item/1001"); the stored file adds
// FILE_SUFFIX, and view templates inside a bundle carry TEMPLATE_EXTENSION.
// Callers append and strip these, never spell them.
namespace AssetBundleFiles {
inline constexpr std::string_view FILE_SUFFIX = ".bundle";
inline constexpr std::string_view TEMPLATE_EXTENSION = ".template";
// The name with every occurrence of FILE_SUFFIX removed.
std::string StripFileSuffix(std::string_view path);
}  // namespace AssetBundleFiles

class AssetBundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BundleArchive;  // the opened archive and its parsed manifest
class AssetBundleRequest;

class AssetBundle : public Asset {
public:
    explicit AssetBundle(std::shared_ptr<BundleArchive> archive);
    ~AssetBundle() override;

    // Opens a bundle; throws AssetBundleError naming what is wrong.
    static AssetRef<AssetBundle> Open(std::span<const uint8_t> bytes);
    // As Open, but logs the error and answers an empty handle.
    static AssetRef<AssetBundle> LoadFromMemory(std::span<const uint8_t> bytes);

    // The name from the manifest.
    const std::string& bundleName() const;
    bool Contains(const std::string& assetName) const;
    std::vector<std::string> GetAllAssetNames() const;
    std::optional<AssetType> GetAssetType(const std::string& assetName) const;

    // The named asset, decoded on first use. Empty handle (and a logged
    // line, see lastError()) when the name is missing, the type differs, the
    // bundle is unloaded or the asset's data is broken.
    AssetRef<Asset> LoadAsset(const std::string& assetName);
    AssetRef<Asset> LoadAsset(const std::string& assetName, AssetType type);
    template <class T>
    AssetRef<T> LoadAsset(const std::string& assetName) {
        return LoadAsset(assetName).template Cast<T>();
    }
    std::unique_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& assetName,
                                                       std::optional<AssetType> type = std::nullopt);
    // Every asset in manifest order; broken ones are skipped.
    std::vector<AssetRef<Asset>> LoadAllAssets();

    // Closes the archive. With `unloadAllLoadedObjects` the assets loaded from
    // it are destroyed; otherwise they live on for whoever holds them.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return archive_ == nullptr; }
    const std::string& lastError() const { return lastError_; }

protected:
    void OnDestroy() override;

private:
    AssetRef<Asset> LoadEntry(size_t index, int depth);
    AssetRef<Asset> Fail(std::string message);

    std::shared_ptr<BundleArchive> archive_;
    std::string bundleName_;
    std::map<std::string, AssetRef<Asset>> loaded_;
    std::string lastError_;
};

// A load started by AssetBundle::LoadAssetAsync: the asset is decoded at the
// first poll of isDone() (the main thread polls once per frame), which then
// answers true; asset() is the result (empty when it failed).
class AssetBundleRequest {
public:
    AssetBundleRequest(AssetRef<AssetBundle> bundle, std::string name, std::optional<AssetType> type)
        : bundle_(std::move(bundle)), name_(std::move(name)), type_(type) {}
    bool isDone();
    AssetRef<Asset> asset() const { return asset_; }

private:
    AssetRef<AssetBundle> bundle_;
    std::string name_;
    std::optional<AssetType> type_;
    AssetRef<Asset> asset_;
    bool done_ = false;
};

// An open started by LoadFromMemoryAsync: the archive is read and checked on
// a worker thread; poll isDone() once per frame on the main thread, which
// makes the bundle when the work has finished.
class AssetBundleCreateRequest {
public:
    explicit AssetBundleCreateRequest(std::vector<uint8_t> bytes);
    bool isDone();
    // The bundle once done; empty when opening failed (see error()).
    AssetRef<AssetBundle> assetBundle() const { return bundle_; }
    const std::string& error() const { return error_; }

private:
    std::future<std::shared_ptr<BundleArchive>> work_;
    bool done_ = false;
    AssetRef<AssetBundle> bundle_;
    std::string error_;
};

std::unique_ptr<AssetBundleCreateRequest> LoadAssetBundleFromMemoryAsync(std::vector<uint8_t> bytes);

// Packing, for fixtures, tests and the stand-in server.
// A zip of the given entries (name -> bytes), "manifest.json" among them.
std::vector<uint8_t> PackBundle(const std::map<std::string, std::vector<uint8_t>>& entries);
// A zip of every regular file under the folder, named by its path relative to
// it with '/' separators; the folder must hold "manifest.json". Throws
// AssetBundleError.
std::vector<uint8_t> PackBundle(const std::string& folder);
