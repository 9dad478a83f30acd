#pragma once
// The request queue of the current scene: one line per loader type, at most
// one access in progress per line, and a line advances only while every line
// of a lower loader-type value is idle. Each line raises the loading overlay
// of its type while it has work. API calls that need user tables the client
// lacks get a "util/user" call in front of them.
//
// AccessMonoManager is a component of the scene root; its lines are
// components on the same object, created with it. The queue advances once
// per frame (its update): the line handlers first, then each line's access
// routine (a small state machine resumed once per frame), then the
// dialogs' timer. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "frame/core/IAccessMonoManager.h"
#include "net/access/Access.h"
#include "net/access/DefineAppAccess.h"

class IAccessProgress {
public:
    virtual ~IAccessProgress() = default;
    virtual int32_t totalCount() const = 0;
    virtual int32_t finishCount() const = 0;
    virtual float progressCurrent() const = 0;
    virtual float progressTotal() const = 0;
};

// An ordered batch of accesses run one at a time on one line.
class AccessKeeper : public IAccessProgress, public std::enable_shared_from_this<AccessKeeper> {
public:
    using FinishCallback = std::function<void(const std::shared_ptr<AccessKeeper>&)>;

    AccessKeeper(FinishCallback finishCallback = {}, Access::Callback errorCallbackBase = {},
                 bool isCheckDownloadSize = false)
        : finishCallback(std::move(finishCallback)),
          errorCallbackBase(std::move(errorCallbackBase)),
          isCheckDownloadSize(isCheckDownloadSize) {}
    virtual ~AccessKeeper() = default;

    std::vector<std::shared_ptr<Access>> watingList;
    std::shared_ptr<Access> doingAccess;
    std::vector<std::shared_ptr<Access>> errorList;
    FinishCallback finishCallback;
    Access::Callback errorCallbackBase;
    int32_t totalCount_ = 0;
    uint64_t totalFileSize = 0;
    bool isCheckDownloadSize = false;
    DEFINE_APP::ACCESS::LOADER_TYPE loaderType = DEFINE_APP::ACCESS::LOADER_TYPE::None;

    void AddAccess(const std::shared_ptr<Access>& access);
    void RemoveAccess(const std::shared_ptr<Access>& access);
    std::shared_ptr<Access> GetNextAccess();
    bool IsDoing() const { return doingAccess != nullptr || !watingList.empty(); }
    bool IsNext() const { return watingList.size() > 1; }
    // Empties the waiting list and cancels the access in progress.
    void Clear();
    void SetLoaderType(DEFINE_APP::ACCESS::LOADER_TYPE type);
    // A download set fixes its accesses and sizes here (the base has none).
    virtual void Commit() {}
    virtual void Finish();
    virtual std::string ToString() const;

    int32_t totalCount() const override { return totalCount_; }
    int32_t finishCount() const override;
    float progressCurrent() const override;
    float progressTotal() const override;
};

class AccessMonoManager;

// One queue line.
class AccessComponent : public Component {
public:
    DEFINE_APP::ACCESS::LOADER_TYPE loaderType = DEFINE_APP::ACCESS::LOADER_TYPE::None;
    AccessMonoManager* accessMgr = nullptr;
    bool isLoaderKeep = false;
    std::shared_ptr<AccessKeeper> accessKeeper;
    std::shared_ptr<Access> doingAccess;
    std::vector<std::shared_ptr<AccessKeeper>> stackKeeper;
    int32_t loaderCounter = 0;
    bool isLoader = false;
    std::shared_ptr<AccessKeeper> currentLoaderAccessKeeper;

    void Init(AccessMonoManager* manager, DEFINE_APP::ACCESS::LOADER_TYPE type);
    bool isEnabled() const { return isEnabled_; }
    void setEnabled(bool enabled) { isEnabled_ = enabled; }
    bool isProcess() const;

    void AccessSet(const std::shared_ptr<Access>& access, bool isForce);
    void AccessKeeperSet(const std::shared_ptr<AccessKeeper>& keeper, bool isForce, std::function<void()> startAction);
    void SetDownloadList(const std::shared_ptr<AccessKeeper>& keeper, bool isForce, std::function<void()> startAction);
    void AccessHandler();
    bool CheckEndAccess();
    void AccessEnd(const std::shared_ptr<Access>& access);
    void Cancel();
    void CancelAll();
    void ShowLoader();
    void HideLoader();
    // Resumes the access routine once (the queue calls it every frame).
    void StepAccessRoutine();

private:
    enum class RoutineStep { Idle, WaitStandby, WaitNotice, Running };
    void StartAccessRoutine(const std::shared_ptr<Access>& access);
    void RefreshEnabled();
    void LoaderHandler();
    bool isEnabled_ = true;
    std::shared_ptr<Access> routineAccess_;
    RoutineStep routineStep_ = RoutineStep::Idle;
};

class AccessMonoManager : public Component, public IAccessMonoManager {
public:
    // IAccessMonoManager (the frame's busy guards, scene changes, downloads).
    bool isAccessProcess() const override { return isProcess(); }
    void AccessKeeperSet(std::shared_ptr<ResourceDownLoad> keeper, int32_t loaderType, bool isForce,
                         std::function<void()> startCallback) override;

    // The queue of the scene on show (the last one created and not destroyed).
    static AccessMonoManager* Current();

    void OnCreated() override;
    void OnDestroyed() override;
    void OnUpdate() override;

    // Queues one access on the line of `loaderType`.
    void AccessSet(const std::shared_ptr<Access>& access, DEFINE_APP::ACCESS::LOADER_TYPE loaderType, bool isForce);
    // Queues a batch; a download set that checks its size asks first.
    void AccessKeeperSet(const std::shared_ptr<AccessKeeper>& keeper, DEFINE_APP::ACCESS::LOADER_TYPE loaderType,
                         bool isForce, std::function<void()> startAction);
    void Cancel(DEFINE_APP::ACCESS::LOADER_TYPE loaderType);
    void CancelAll() override;
    void ShowLoader(DEFINE_APP::ACCESS::LOADER_TYPE loaderType);
    void HideLoader(DEFINE_APP::ACCESS::LOADER_TYPE loaderType);
    void AddLoader(DEFINE_APP::ACCESS::LOADER_TYPE loaderType, const std::shared_ptr<AccessKeeper>& keeper);
    void RemoveLoader(DEFINE_APP::ACCESS::LOADER_TYPE loaderType);
    bool isProcess() const;
    // Asks a line to check its current access at once (after a cancel).
    void CheckEndAccess(DEFINE_APP::ACCESS::LOADER_TYPE loaderType);

    // One queue pass: the handlers, then the access routines.
    void AccessHandler();
    void StepFrame();

    AccessComponent* line(DEFINE_APP::ACCESS::LOADER_TYPE type) const;
    // Whether every line below `type` is idle now.
    bool IsLowerLinesIdle(DEFINE_APP::ACCESS::LOADER_TYPE type) const;
    const std::vector<AccessComponent*>& accessComponentArray() const { return lines_; }

private:
    std::string lastFailure_;  // the ordinary failure of the last frame, shown once
    void GetUserTable(const std::shared_ptr<Access>& access, DEFINE_APP::ACCESS::LOADER_TYPE loaderType, bool isForce,
                      bool& queuedFollowUp);
    std::map<int32_t, AccessComponent*> accessComponents_;
    std::vector<AccessComponent*> lines_;
};
