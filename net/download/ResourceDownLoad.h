#pragma once
// A download set: the files a screen or a step needs from the content server.
// Each file becomes one access, kept once per file name (the first add
// wins). Handed to the request queue, the set commits: files already sound
// in the store are taken from there, the rest are fetched one at a time.
// When the last file is done the set waits for the background loading of
// sound configuration, cue sheets, archives and asset bundles, then calls
// its finish callback. Main thread only.
//
// The typed accesses of other layers (images, clips, bundles, cue sheets,
// configuration, archives) are made through ResourceDownLoad::factory();
// the default factory is a stand-in that makes plain resource accesses of
// the right type and paths, with no decoding or binding of their own.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/define/DefineAppFile.h"
#include "net/access/AccessMonoManager.h"
#include "net/resource/MasterAccess.h"
#include "net/resource/ResourceAccess.h"
#include "net/resource/ResourceFileData.h"

// The sound binder's lists (download only, the main scene's, the temporary one).
enum class CRI_BIND_TYPE : int32_t { NONE = 0, MAIN_SCENE = 1, TEMP = 2 };
enum class CRI_FILE_TYPE : int32_t { ACF = 0, ACB = 1, AWB = 2 };

class IResourceAccessFactory {
public:
    virtual ~IResourceAccessFactory() = default;
    // fileName is relative to the type's directory.
    virtual std::shared_ptr<ResourceAccess> Image(const std::string& fileName) = 0;
    virtual std::shared_ptr<ResourceAccess> AudioClip(const std::string& fileName, bool isStreaming) = 0;
    virtual std::shared_ptr<ResourceAccess> CueSheet(const std::string& fileName, CRI_FILE_TYPE fileType,
                                                     CRI_BIND_TYPE bindType) = 0;
    virtual std::shared_ptr<ResourceAccess> SoundConfig(const std::string& fileName) = 0;
    virtual std::shared_ptr<ResourceAccess> Archive(const std::string& fileName, CRI_BIND_TYPE bindType) = 0;
    virtual std::shared_ptr<ResourceAccess> AssetBundle(const std::string& fileName) = 0;
};

// Stand-in: plain resource accesses of each type (no decoding, no binding).
class PlainResourceAccessFactory : public IResourceAccessFactory {
public:
    std::shared_ptr<ResourceAccess> Image(const std::string& fileName) override;
    std::shared_ptr<ResourceAccess> AudioClip(const std::string& fileName, bool isStreaming) override;
    std::shared_ptr<ResourceAccess> CueSheet(const std::string& fileName, CRI_FILE_TYPE fileType,
                                             CRI_BIND_TYPE bindType) override;
    std::shared_ptr<ResourceAccess> SoundConfig(const std::string& fileName) override;
    std::shared_ptr<ResourceAccess> Archive(const std::string& fileName, CRI_BIND_TYPE bindType) override;
    std::shared_ptr<ResourceAccess> AssetBundle(const std::string& fileName) override;
};

class ResourceDownLoad : public AccessKeeper {
public:
    using RESOURCE_TYPE = DEFINE_APP::FILE::RESOURCE_TYPE;
    using SetFinish = std::function<void(const std::shared_ptr<ResourceDownLoad>&)>;

    static std::shared_ptr<ResourceDownLoad> Create(SetFinish finish, bool isCheckDownloadSize);
    static std::shared_ptr<ResourceDownLoad> Create(SetFinish finish, Access::Callback errorCallback,
                                                    bool isCheckDownloadSize);

    // The factory of typed accesses: NetServices' accessFactory, else plain
    // accesses that decode nothing.
    static IResourceAccessFactory& factory();

    void SetCallback(Access::Callback errorCallback) { errorCallbackBase = std::move(errorCallback); }
    void AccessErrorCallback(const std::shared_ptr<Access>& access);
    static void AccessErrorCallbackReboot(const std::shared_ptr<Access>& access);
    static void AccessErrorCallbackCancel(const std::shared_ptr<Access>& access);
    static bool IsSkipResourceDownLoadError(const std::shared_ptr<Access>&) { return false; }

    // ---- adding ----
    // Returns the access it made, also when the set dropped it (a name
    // already held, or a file not needed).
    std::shared_ptr<ResourceAccess> AddResource(RESOURCE_TYPE type, const std::string& name, bool isOnlyDownLoad,
                                                bool isReadFileBackground, bool isFullName);
    std::shared_ptr<ResourceAccess> AddImage(const std::string& fileName, DEFINE_APP::ACCESS::LOADER_TYPE loaderType);
    std::shared_ptr<ResourceAccess> AddImage(DEFINE_APP::FILE::IMAGE_TYPE type, int32_t id,
                                             DEFINE_APP::ACCESS::LOADER_TYPE loaderType);
    std::shared_ptr<ResourceAccess> AddImage(DEFINE_APP::FILE::IMAGE_TYPE type, int32_t id, int32_t subId,
                                             DEFINE_APP::ACCESS::LOADER_TYPE loaderType);
    std::shared_ptr<ResourceAccess> AddImage(DEFINE_APP::FILE::IMAGE_TYPE type, const std::string& idText,
                                             DEFINE_APP::ACCESS::LOADER_TYPE loaderType);
    void AddAudioClip(const std::string& name, bool isStreaming);
    void AddUnityAsset(const std::string& name);
    void AddUnityAsset(const std::vector<std::string>& names);
    void AddMusicJson(int32_t musicId, int32_t elementScoreIndex);
    void AddMusicJson(const std::string& name);
    void AddMaster(const std::string& table);
    void AddAcb(const std::string& name, CRI_BIND_TYPE bindType, bool isReadFileBackground);
    void AddAcb(const std::vector<std::string>& names, CRI_BIND_TYPE bindType, bool isReadFileBackground);
    void AddCpk(const std::string& name, CRI_BIND_TYPE bindType, bool isReadFileBackground);
    std::shared_ptr<ResourceAccess> AddUsm(const std::string& name);
    std::shared_ptr<ResourceAccess> AddUsm(const std::string& name, DEFINE_APP::ACCESS::LOADER_TYPE loaderType);
    void AddDevPatch(const std::string& name, bool isFullName);

    // ---- lists and plans ----
    void AddMustFiles();
    void AddResourceFileList(const std::vector<std::shared_ptr<ResourceFileData>>* rows);
    void AddFileList(const std::vector<std::shared_ptr<ResourceFileData>>* rows, bool isPreDownload);
    void AddCharaLoading();
    void AddWoldLoader();
    void AddWorkMovie();
    void AddOpeningMovie();
    // The plans read their records through DownloadPlanSource.
    void AddFirstDownload();
    void AddNormalDownload();
    void AddHomeResource(bool isPre);

    // ---- running ----
    void Commit() override;
    // Commits, then calls back at once or after the size dialog.
    void ChcksFileSizeModal(std::function<void()> callback, bool isForce = false);
    void ShowFileSizeModal(std::function<void()> callback);
    void Finish() override;
    // Whether a set of this total asks before downloading.
    static bool IsAskFileSize(uint64_t totalFileSize, int32_t totalCount, bool isHidden);

    bool isBackgroundDoing = false;
    const std::vector<std::string>& neetAcbFileList() const { return neetAcbFiles; }
    std::vector<std::string> neetAcbFiles;

    // Adding order of file names, and the accesses by name.
    const std::vector<std::string>& accessOrder() const { return order_; }
    const std::unordered_map<std::string, std::shared_ptr<ResourceAccess>>& accessList() const { return accessList_; }
    const std::map<RESOURCE_TYPE, std::vector<std::shared_ptr<ResourceAccess>>>& resourceTypeList() const {
        return resourceTypeList_;
    }
    static bool OnlyDownLoadSetting(RESOURCE_TYPE type);
    static const std::vector<RESOURCE_TYPE>& autoBindResourceTypes();

    // Adds one access; false when it was dropped.
    bool AddResourceAccess(const std::shared_ptr<ResourceAccess>& access, bool isOnlyDownLoad,
                           bool isReadFileBackground, Access::Callback errorCallback);

protected:
    ResourceDownLoad(SetFinish finish, Access::Callback errorCallback, bool isCheckDownloadSize);

private:
    Access::Callback GiveupForward();
    void BackgroundStep();
    std::vector<std::string> order_;
    std::unordered_map<std::string, std::shared_ptr<ResourceAccess>> accessList_;
    std::map<RESOURCE_TYPE, std::vector<std::shared_ptr<ResourceAccess>>> resourceTypeList_;
    // Cue sheets (not wave banks) bound to a list other than NONE.
    std::unordered_map<std::string, bool> boundAcb_;
    SetFinish setFinish_;
    bool finishing_ = false;
    uint64_t bgHandler_ = 0;
};
