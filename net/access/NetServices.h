#pragma once
// What the request layer needs from its neighbours, each behind a small
// interface: the player's data (the user-data pack), the file store's
// content versions and master update, the badge and notice feeds, the
// loading overlay, the system dialogs, the tutorial and analytics hooks, the
// application's reboot and page changes, the memory cache and local store of
// the resource accesses, the worker thread, the real-time clock and the web
// request manager.
//
// NetServices is the server-access layer's services struct
// (base/LayerServices.h): borrowed pointers the client's start-up wiring
// fills. The defaults are stand-ins that say what they are: they keep what
// they are told in memory and draw nothing, so the request layer runs
// headless and in tests without the higher layers.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/AppError.h"
#include "base/LayerServices.h"
#include "data/tree/AppData.h"
#include "net/access/DefineAppAccess.h"

class Access;
class IAccessProgress;
class AccessErrorRetryCancelModalDisplayOption;
class AccessErrorRetryCancelModalController;
class WebRequestManager;
using AccessBytes = std::vector<uint8_t>;
class ResourceDownLoad;
class IResourceAccessFactory;
class IDownloadPlanSource;
class INoticeSources;
class ImageAccess;
class AssetBundleAccess;
class AppCriAtom;
class CriFileManager;
class Component;

// The player's data as the request layer reads and updates it.
class IAccessUserData {
public:
    virtual ~IAccessUserData() = default;
    virtual std::string authKey() const = 0;  // empty before login; never log it
    virtual void SetAuthKey(const std::string& key) = 0;
    bool isLogined() const { return !authKey().empty(); }
    virtual int32_t tutorialStep() const = 0;
    // The stored uuid; on the first start creates and stores one and sets
    // newUuidFlg to 1. Never log it.
    virtual std::string GetUuid() = 0;
    virtual int32_t newUuidFlg() const = 0;
    virtual bool IsNeedUserTable(const std::string& tableName) const = 0;
    virtual void UpdateUserData(const AppDataPtr& userData, bool isApplyUserParams) = 0;
    virtual void UpdateUserTableDic(const std::string& tableName) = 0;
    // Merges a block of tables; with isClear false (row changes), adds to
    // `toFetch` the tables it did not merge because the client lacks them.
    virtual void UpdateUserTableData(const AppDataPtr& tables, bool isClear, std::vector<std::string>& toFetch) = 0;
    virtual void UpdateEntryEventId(const AppDataPtr& entryEvents) = 0;
};

// The file store's side of an answer.
class IAccessFileStore {
public:
    virtual ~IAccessFileStore() = default;
    // "master_version" and "resource_version" when they are integers.
    virtual void SetVersion(const AppDataPtr& common) = 0;
    // Brings master tables and resource lists up to date, then calls back
    // with an error record or none.
    virtual void UpdateDatabase(std::function<void(std::optional<AppError>)> callback, bool enabled,
                                DEFINE_APP::ACCESS::LOADER_TYPE loaderType,
                                std::optional<std::vector<std::string>> needResourceNames) = 0;
};

class IAccessBadgeFeed {
public:
    virtual ~IAccessBadgeFeed() = default;
    virtual void SetServerBadge(const AppDataPtr& badge) = 0;
};

class IAccessNoticeFeed {
public:
    virtual ~IAccessNoticeFeed() = default;
    virtual void AddServerNotice(const AppDataPtr& notice) = 0;
    virtual void ShowNotice(std::function<void()> callback) = 0;
    virtual void StopNotice() = 0;
    virtual bool IsActiveNotice() const = 0;
};

class IAccessLoadingOverlay {
public:
    virtual ~IAccessLoadingOverlay() = default;
    virtual void Init(DEFINE_APP::ACCESS::LOADER_TYPE type, IAccessProgress* keeper) = 0;
    virtual void Hide(DEFINE_APP::ACCESS::LOADER_TYPE type) = 0;
};

class IAccessTutorialHook {
public:
    virtual ~IAccessTutorialHook() = default;
    virtual int32_t GetNextTutorialStep(const std::string& command, int32_t currentStep) = 0;
    virtual void EventTokenTutorial(int32_t step) = 0;
    virtual void UpdateTutorialStep(int32_t beforeStep, int32_t step) = 0;
    virtual void Logined(bool isNewUser) = 0;
};

class IAccessAppControl {
public:
    virtual ~IAccessAppControl() = default;
    virtual void Reboot() = 0;  // to the title
    virtual void OpenURL(const std::string& url) = 0;
    // The main scene with the maintenance page showing the server's message.
    virtual void LoadMaintenancePage(const std::string& message) = 0;
    virtual void MemoryGCCollect() = 0;
};

// One button of a system dialog. Its action already hides the dialog first.
struct AccessModalButton {
    std::string label;
    bool isDoneSound = false;
    std::function<void()> action;
};

struct AccessModalSpec {
    std::string templatePath;
    std::optional<std::string> title;
    std::string message;
    int32_t buttonType = 0;  // ONE 1, TWO 2
    std::optional<AccessModalButton> done, cancel, curtain;
    // Set for the retry dialog with the countdown.
    std::shared_ptr<AccessErrorRetryCancelModalDisplayOption> retryOption;
};

class IAccessModals {
public:
    virtual ~IAccessModals() = default;
    // Shows a system modal; answers an id for Hide.
    virtual int32_t Show(const AccessModalSpec& modalSpec) = 0;
    virtual void Hide(int32_t id) = 0;
};

// A repeating real-time timer; the function returned stops it.
class IAccessTimer {
public:
    virtual ~IAccessTimer() = default;
    virtual std::function<void()> Every(double seconds, std::function<void()> tick) = 0;
};

// The memory cache and local store that resource accesses consult.
class IAccessLocalStore {
public:
    virtual ~IAccessLocalStore() = default;
    virtual std::optional<AccessBytes> GetPreLoadResource(const std::string& fileName) = 0;
    virtual void AddPreLoadResource(const std::string& fileName, const AccessBytes& bytes) = 0;
    virtual bool LocalFileIsIn(const std::string& localPath, const std::string& fileName) = 0;
    virtual std::optional<AccessBytes> LocalFileRead(const std::string& localPath, const std::string& fileName) = 0;
    virtual void LocalFileWrite(const std::string& localPath, const std::string& fileName, const AccessBytes& bytes,
                                std::function<void()> done) = 0;
};

// Platform facts sent with every request.
struct AccessDeviceInfo {
    std::string deviceOs;
    std::string deviceName;
    std::string deviceModel;
    std::string appVersion;
    std::string manufacturer;
    static AccessDeviceInfo FromPlatform();
};

// Runs `action` off the main thread and then `done` (on the worker); the
// default runs both at once on the caller.
using AccessWorker = std::function<void(std::function<void()> action, std::function<void()> done)>;

// What the local file store asks of its neighbours. Each hook is optional;
// the defaults are said at each member.
struct FileStoreHooks {
    using Bytes = std::vector<uint8_t>;
    // True while a panel shown before login is current and it is not the
    // preparation page: checks pass there. Default: false.
    std::function<bool()> isLocalPanelPass;
    // The option store's CHECKSUM_RESOURCES. Default: on.
    std::function<bool()> isChecksumResource;
    // Reads one preset file from the built-in data folder; none on error.
    // Default: the file under STREAMING_ASSET_PATH.
    std::function<std::optional<Bytes>(const std::string& relativePath)> readPreset;
    // Sound configuration and volumes (InitAudio). Default: nothing.
    std::function<void(const std::string& acfPath)> initAudio;
    // Unbinds every bound cue sheet (ResetFileManager). Default: nothing.
    std::function<void()> resetBind;
    // Application configuration, once per store instance. Default: nothing.
    std::function<void()> appConfigInit;
    // Request a garbage collection. Default: nothing.
    std::function<void()> gcCollect;
    // Hands a finished master or resource-list set to the request queue
    // (force: ahead of the waiting sets). Default: the current scene's
    // queue, or, without one, finishes the set as failed.
    std::function<void(const std::shared_ptr<ResourceDownLoad>&, DEFINE_APP::ACCESS::LOADER_TYPE)> queueSet;
    // Reboot to the title page. Default: NetServices' app control.
    std::function<void()> reboot;
};

struct NetServices : LayerServices<NetServices> {
    IAccessUserData* user = nullptr;
    IAccessFileStore* fileStore = nullptr;
    IAccessBadgeFeed* badge = nullptr;
    IAccessNoticeFeed* notice = nullptr;
    IAccessLoadingOverlay* overlay = nullptr;
    IAccessTutorialHook* tutorial = nullptr;
    IAccessAppControl* app = nullptr;
    IAccessModals* modals = nullptr;
    IAccessTimer* timer = nullptr;
    IAccessLocalStore* localStore = nullptr;
    AccessWorker worker;
    std::function<double()> realTime;  // seconds; default: the web manager's clock
    WebRequestManager* web = nullptr;  // default: WebRequestManager::Default()
    AccessDeviceInfo device;
    // Whether the player chose to hide the download-size dialog (the local
    // store's setting; none: never hidden).
    std::function<bool()> isFileSizeModalHidden;
    FileStoreHooks fileHooks;

    // The accesses download sets make (null: plain resource accesses that
    // decode nothing).
    IResourceAccessFactory* accessFactory = nullptr;
    // The file lists of the download plans (null: nothing planned).
    IDownloadPlanSource* downloadPlans = nullptr;
    // Names the notices show (null: the master-table reader).
    INoticeSources* noticeSources = nullptr;
    // The cue-sheet binder and the archive manager of the sound-file accesses
    // (null: the root object's).
    AppCriAtom* criAtom = nullptr;
    CriFileManager* criFiles = nullptr;
    // Canned answers of development tools (empty: the real answers).
    std::function<AppDataPtr(const std::string& command)> debugApiResults;
    // Where image and bundle accesses are queued (empty: the current request
    // queue, line None, not forced), how packed-archive images are read
    // (empty: the archive manager) and which component hosts the bundles'
    // opening routines (null: the current request queue).
    std::function<void(const std::shared_ptr<ImageAccess>&)> imageQueue;
    std::function<void(const std::string& fileName, std::function<void(const std::vector<uint8_t>&)> success,
                       std::function<void()> error)>
        imageArchiveReader;
    std::function<void(const std::shared_ptr<AssetBundleAccess>&)> bundleQueue;
    Component* bundleRoutineHost = nullptr;

    static void FillDefaults(NetServices& s);
    std::vector<ServiceSlotInfo> Slots() const;
    double Now() const;
    WebRequestManager& Web() const;
};

// ---- the stand-ins ----

// Keeps the auth key, the held tables and the uuid in memory (the uuid is
// also kept in the stored preferences under "uuid", as the user-data pack
// will). The tutorial step is settable for tests and the headless runner.
class StandinUserData : public IAccessUserData, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the user-data pack (model/user)"; }
    std::string authKey() const override { return authKey_; }
    void SetAuthKey(const std::string& key) override { authKey_ = key; }
    int32_t tutorialStep() const override { return tutorialStep_; }
    void SetTutorialStep(int32_t step) { tutorialStep_ = step; }
    std::string GetUuid() override;
    int32_t newUuidFlg() const override { return newUuidFlg_; }
    bool IsNeedUserTable(const std::string& tableName) const override { return !held.count(tableName); }
    void UpdateUserData(const AppDataPtr& userData, bool isApplyUserParams) override;
    void UpdateUserTableDic(const std::string& tableName) override { held.insert(tableName); }
    void UpdateUserTableData(const AppDataPtr& tables, bool isClear, std::vector<std::string>& toFetch) override;
    void UpdateEntryEventId(const AppDataPtr&) override {}

    std::set<std::string> held;
    AppDataPtr lastUserParam;
    int32_t tutorialStep_ = 9999;

private:
    std::string authKey_;
    int32_t newUuidFlg_ = 0;
};

// Records the versions in DEFINE_APP::ACCESS and calls back at once; there is
// no master download until the file store lands.
class StandinFileStore : public IAccessFileStore, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the local file store (net/file)"; }
    void SetVersion(const AppDataPtr& common) override;
    void UpdateDatabase(std::function<void(std::optional<AppError>)> callback, bool enabled,
                        DEFINE_APP::ACCESS::LOADER_TYPE loaderType,
                        std::optional<std::vector<std::string>> needResourceNames) override;
    int32_t updateCalls = 0;
    int32_t enabledCalls = 0;
    std::optional<std::vector<std::string>> lastNeedResourceNames;
};

class StandinBadgeFeed : public IAccessBadgeFeed, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the badge feed (net/badge)"; }
    void SetServerBadge(const AppDataPtr& badge) override { last = badge; }
    AppDataPtr last;
};

// Queues notices and "shows" them at once.
class StandinNoticeFeed : public IAccessNoticeFeed, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the notice feed (net/notice)"; }
    void AddServerNotice(const AppDataPtr& notice) override {
        if (notice) notices.push_back(notice);
    }
    void ShowNotice(std::function<void()> callback) override;
    void StopNotice() override { stopped = true; }
    bool IsActiveNotice() const override { return active; }
    std::vector<AppDataPtr> notices;
    bool active = false;
    bool stopped = false;
};

class StandinLoadingOverlay : public IAccessLoadingOverlay, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the loading overlay (net/loading)"; }
    void Init(DEFINE_APP::ACCESS::LOADER_TYPE type, IAccessProgress* keeper) override;
    void Hide(DEFINE_APP::ACCESS::LOADER_TYPE type) override;
    // The highest registered type, None when hidden.
    DEFINE_APP::ACCESS::LOADER_TYPE currentLoaderType() const;
    std::map<int32_t, IAccessProgress*> registered;
};

class StandinTutorialHook : public IAccessTutorialHook, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the tutorial (not built yet)"; }
    int32_t GetNextTutorialStep(const std::string&, int32_t) override { return 0; }
    void EventTokenTutorial(int32_t) override {}
    void UpdateTutorialStep(int32_t, int32_t) override {}
    void Logined(bool) override {}
};

// Logs and counts; the app frame installs the real reboot and page change.
class StandinAppControl : public IAccessAppControl, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the root object (frame/core)"; }
    void Reboot() override;
    void OpenURL(const std::string& url) override;
    void LoadMaintenancePage(const std::string& message) override;
    void MemoryGCCollect() override {}
    int32_t rebootCount = 0;
    std::vector<std::string> openedUrls;
    std::optional<std::string> maintenanceMessage;
};

// Keeps the open dialogs in a list and draws nothing; the retry dialog's
// countdown runs on the services' timer. Press() acts as the player.
class StandinModals : public IAccessModals, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the modal manager (frame/modal)"; }
    struct Open {
        int32_t id;
        AccessModalSpec modalSpec;
        std::shared_ptr<AccessErrorRetryCancelModalController> controller;
    };
    int32_t Show(const AccessModalSpec& modalSpec) override;
    void Hide(int32_t id) override;
    const Open* top() const { return open.empty() ? nullptr : &open.back(); }
    enum class Slot { Done, Cancel, Curtain };
    // Presses a button of the top dialog; false when it has no such button or
    // (retry) the button is still locked.
    bool Press(Slot slot);
    std::vector<Open> open;
    std::vector<AccessModalSpec> history;

private:
    int32_t nextId_ = 1;
};

// Ticks on the services' real-time clock; the request queue polls it once
// per frame.
class RealTimeTicker : public IAccessTimer {
public:
    std::function<void()> Every(double seconds, std::function<void()> tick) override;
    void Poll(double now);

private:
    struct Entry {
        int32_t id;
        double interval;
        double next;
        std::function<void()> tick;
        bool stopped = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int32_t nextId_ = 1;
};

// No memory cache and no stored files.
class NoLocalStore : public IAccessLocalStore, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the local file store (net/file)"; }
    std::optional<AccessBytes> GetPreLoadResource(const std::string&) override { return std::nullopt; }
    void AddPreLoadResource(const std::string&, const AccessBytes&) override {}
    bool LocalFileIsIn(const std::string&, const std::string&) override { return false; }
    std::optional<AccessBytes> LocalFileRead(const std::string&, const std::string&) override { return std::nullopt; }
    void LocalFileWrite(const std::string&, const std::string&, const AccessBytes&,
                        std::function<void()> done) override {
        if (done) done();
    }
};
