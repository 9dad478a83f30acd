#pragma once
// The base of every fetch: one logical request that may be started several
// times (retries). The request queue starts it, polls it once per frame
// (isDoing) and ends it (AccessEnd); the kinds fill in the virtual steps.
//
// Accesses are shared objects (std::shared_ptr): the queue's keeper holds
// them, worker jobs hold them while they decode, callbacks receive them.
// Construct them with Access::Make<T>(...), which runs the most-derived
// kind's BaseSetting before the constructor's own values are applied.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/define/DefineEnum.h"
#include "net/access/NetServices.h"
#include "net/access/DefineAppAccess.h"

#include "engine/web/WebRequest.h"

class Access : public std::enable_shared_from_this<Access> {
public:
#define ACCESS_STATUS(X) \
    X(Standby, 0) \
    X(IsReady, 1) \
    X(Doing, 2) \
    X(Cancel, 3) \
    X(Errror, 4) \
    X(SetResult, 5) \
    X(Success, 6)
    DEFINE_ENUM(Status, ACCESS_STATUS)
#define ACCESS_RESULT_STATUS(X) \
    X(None, 0) \
    X(Success, 1) \
    X(ErrorSystem, 2) \
    X(ErrorTimeOut, 3) \
    X(ErrorWww, 4) \
    X(ErrorResult, 5)
    DEFINE_ENUM(ResultStatus, ACCESS_RESULT_STATUS)
    enum class CODE_TYPE : int32_t { NONE = 0, AES = 1 };
    // Which base path an access is built on (DEFINE_APP::ACCESS::GetServerPath).
    enum class ServerPathKind { None, Api, Master, Resource };

    using Callback = std::function<void(const std::shared_ptr<Access>&)>;

    virtual ~Access();
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;

    template <class T, class... Args>
    static std::shared_ptr<T> Make(Args&&... args) {
        auto p = std::shared_ptr<T>(new T(std::forward<Args>(args)...));
        p->Setup();
        return p;
    }

    // ---- fields ----
    std::string fileName;
    float timeOut = 0;
    std::string serverPath;
    std::string localPath;
    bool isCash = false;
    bool isMemoryCash = false;
    bool isDeleteCash = false;
    int32_t retryCount = 0;
    Callback errorCallback;
    Callback giveupCallback;
    DEFINE_APP::ACCESS::LOADER_TYPE loaderType = DEFINE_APP::ACCESS::LOADER_TYPE::None;
    CODE_TYPE codeType = CODE_TYPE::NONE;
    bool isOnlyDownLoad = false;
    bool isReadFileBackground = true;
    int32_t tryCount = 0;
    Status status = Status::Standby;
    ResultStatus resultStatus = ResultStatus::None;
    bool isAccessEnd = false;
    std::string errMsgResultStauts;
    double startTime = 0;
    std::string debugLogUrl;
    std::atomic<bool> isReadFileBackgroundDoing{false};
    bool isInLocal = false;

    // The decoded answer; dropped right after the end has been processed.
    const AccessBytes& result() const { return result_; }
    // Also adds non-empty bytes to the memory cache when isMemoryCash is on.
    void SetResult(AccessBytes bytes);
    void SetErrMsg(std::string message) { errMsg_ = std::move(message); }

    // ---- virtual steps ----
    virtual std::string serverUrl() const;
    virtual void BaseSetting();
    virtual void AccessBefore();
    virtual std::string GetWWWUrl();
    virtual void GetWWW(const std::string& url);
    // Finishes a good answer; the base sets Success. A kind that works across
    // frames leaves the status at SetResult and sets Success when done.
    virtual void SetResultVirtual();
    virtual void ReadFileBackground();
    virtual bool CheckPreLoadData();
    virtual bool CheckData(WebRequest& www);
    virtual bool CheckData(const AccessBytes& bytes, const std::optional<std::string>& text);
    virtual void OnSuccess() {}
    virtual void OnCancel();
    virtual void OnErrorCommon();
    virtual std::string errMsg() const;
    virtual ServerPathKind serverPathKind() const { return ServerPathKind::None; }
    // Stored copies of this kind are decoded at once on the main thread
    // (images); others on the worker.
    virtual bool isDecodeOnMainThread() const { return false; }

    // ---- queue operations ----
    void AccessIsReady() { AccessBefore(); }
    void AccessStart();
    void Retry() { AccessStart(); }
    bool isDoing();
    void AccessEnd();
    void AccessCancel(bool isKickCallback);
    bool IsInLocal();
    float progress() const;

    void Init(const std::string& url) { fileName = url; }
    void SetLoaderType(DEFINE_APP::ACCESS::LOADER_TYPE type) { loaderType = type; }
    void SetErrorResultStatus(ResultStatus result, const std::string& detail);
    bool SetIsInLocal(bool flag);
    // Whether a background read is still running; once it has finished, puts
    // its bytes into the memory cache (main thread) and answers false.
    bool IsReadFileBackgroundDoing();
    // Decodes fetched or stored bytes (AES when the kind's data is encrypted)
    // and hands them to the callback, on the worker when useThread is on.
    void GetBytes(AccessBytes bytes, std::function<void(std::optional<AccessBytes>)> callback, bool useThread);
    void ResetMemory();
    void Dispose();
    double doingTime() const;
    bool isTimeOut() const;
    // 64 lowercase hex digits from 32 secure random bytes, made on first read.
    const std::string& token();
    WebRequest* www() const { return www_.get(); }

    // ---- error dialogs and give-up callbacks (AccessErrorModal.cpp) ----
    static void ErrorModalTypeRetryCancel(const std::shared_ptr<Access>& access);
    static void ErrorModalTypeCancel(const std::shared_ptr<Access>& access, Callback giveupAction, bool isKickCallback);
    static void ErrorModalTypeRetry(const std::shared_ptr<Access>& access);
    static void ErrorCancel(const std::shared_ptr<Access>& access);
    static void GiveupReboot(const std::shared_ptr<Access>& access);
    static void GiveupRoomTop(const std::shared_ptr<Access>&) {}
    static void GiveupNothing(const std::shared_ptr<Access>&) {}

protected:
    Access() = default;
    explicit Access(Callback giveup) : ctorGiveup_(std::move(giveup)) {}
    // Runs BaseSetting of the most-derived kind, then ApplyConstructorValues.
    void Setup();
    // The constructor's values, applied after the kind's defaults.
    virtual void ApplyConstructorValues();
    bool ReadLocalFile();
    void StartResult();
    void AdvanceResult();

    std::string errMsg_;
    std::unique_ptr<WebRequest> www_;

private:
    enum class ResultPhase { None, LocalDecode, Decode, Write, Virtual };
    Callback ctorGiveup_;
    AccessBytes result_;
    std::optional<std::string> token_;
    ResultPhase phase_ = ResultPhase::None;
    // Hand-off from worker jobs: the bytes are stored under the lock before
    // the flag is raised, and the main thread publishes them.
    std::mutex handoffMutex_;
    std::optional<AccessBytes> handoffBytes_;
    bool handoffFailed_ = false;
    std::atomic<bool> handoffReady_{false};
    std::atomic<bool> writeDone_{false};
    std::optional<AccessBytes> backgroundBytes_;
    std::atomic<bool> backgroundReady_{false};
    AccessBytes received_;
    friend struct AccessTestPeer;
};

DEFINE_ENUM_NAMES(Access, Status, ACCESS_STATUS)
DEFINE_ENUM_NAMES(Access, ResultStatus, ACCESS_RESULT_STATUS)
