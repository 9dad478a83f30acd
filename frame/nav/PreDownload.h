#pragma once
// The pre-download set that every display option owns: the data files and
// asset bundles a view needs before it may show. The set itself (its
// accesses, the request queue, the size check) belongs to the server-access
// layer, which sits above the frame; the frame reaches it through this
// interface and through a factory that the server-access layer registers.
//
// Until a factory is registered, options get a LocalPreDownload: a stand-in
// that only records what was added and is never busy, so headless runs and
// tests of the frame navigate without a server.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"

class ResourceDownLoad;

class IPreDownload {
public:
    // Asset bundle -> asset name -> asset type.
    using NeedAssets = std::map<std::string, std::map<std::string, AssetType>>;
    // Bind types of cue sheets (the sound binder's lists).
    static constexpr int32_t BIND_NONE = 0;
    static constexpr int32_t BIND_MAIN_SCENE = 1;
    static constexpr int32_t BIND_TEMP = 2;

    virtual ~IPreDownload() = default;

    // One engine-asset file (resource type UNITY_ASSET).
    virtual void AddUnityAsset(const std::string& name) = 0;
    // A view's required assets: one asset-bundle access per bundle, the
    // loaded objects going to the current PANEL cache slot.
    virtual void AddUnityAsset(const NeedAssets& assets) = 0;
    // A cue sheet with its wave bank.
    virtual void AddAcb(const std::string& name, int32_t bindType, bool isBackground) = 0;
    // The must-have files of the resource list.
    virtual void AddMustFiles() = 0;

    // Names without directory of the cue sheets the set binds.
    virtual std::vector<std::string> neetAcbFileList() const = 0;
    // While the set runs (handed to the queue and not yet finished).
    virtual bool isDoing() const = 0;
    // From the last file until the background loading has finished.
    virtual bool isBackgroundDoing() const = 0;

    // The set as the request queue takes it; null for the stand-in.
    virtual std::shared_ptr<ResourceDownLoad> keeper() = 0;

    // Creates the set an option owns: no finish callback, size check on.
    using Factory = std::function<std::shared_ptr<IPreDownload>()>;
    // (The frame services' preDownloadFactory.)
    static std::shared_ptr<IPreDownload> Create();
};

// Stand-in pre-download used while no server-access layer is registered:
// records what is added, downloads nothing and is never busy.
class LocalPreDownload : public IPreDownload {
public:
    struct AcbEntry {
        std::string name;
        int32_t bindType = 0;
        bool isBackground = false;
        bool operator==(const AcbEntry&) const = default;
    };

    void AddUnityAsset(const std::string& name) override { unityAssets.push_back(name); }
    void AddUnityAsset(const NeedAssets& assets) override;
    void AddAcb(const std::string& name, int32_t bindType, bool isBackground) override;
    void AddMustFiles() override { ++mustFilesCount; }

    std::vector<std::string> neetAcbFileList() const override;
    bool isDoing() const override { return false; }
    bool isBackgroundDoing() const override { return false; }
    std::shared_ptr<ResourceDownLoad> keeper() override { return nullptr; }

    std::vector<std::string> unityAssets;
    NeedAssets needAssets;
    std::vector<AcbEntry> acbFiles;
    int32_t mustFilesCount = 0;
};
