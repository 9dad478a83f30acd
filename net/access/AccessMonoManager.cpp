/*
 * Queues accesses on one line per loader type and runs at most one at a time on each. A line works
 * through its current keeper, with further keepers waiting in stackKeeper; AccessHandler picks the
 * next access, StepAccessRoutine starts and polls it, and AccessEnd releases it and calls
 * AccessHandler again. Each frame the manager first decides which lines may start work, a busy
 * lower line holding back those above it, and then steps the running routines. Callbacks can queue
 * or cancel work in the middle of these calls, so the code keeps local copies and compares the
 * members again afterwards.
 */
#include "net/access/AccessMonoManager.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "base/AppError.h"
#include "base/DefineAppError.h"
#include "base/text/Format.h"
#include "base/util/UtilSystem.h"
#include "data/master/MstConfig.h"
#include "engine/core/SceneObject.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"
#include "net/download/FileSizeModal.h"
#include "net/download/ResourceDownLoad.h"

using DEFINE_APP::ACCESS::LOADER_TYPE;

namespace {
// A static inside a function is built on first use, so it does not depend on the order in which
// the files' globals are set up.
Handle<AccessMonoManager>& CurrentSlot() {
    static Handle<AccessMonoManager> current;
    return current;
}
}  // namespace

// ---------------------------------------------------------------- keeper

void AccessKeeper::AddAccess(const std::shared_ptr<Access>& access) {
    if (!access) return;
    if (access->isOnlyDownLoad && access->IsInLocal()) {
        // Already stored: nothing to fetch and nothing to count.
        access->AccessEnd();
        if (access->isReadFileBackground) access->ReadFileBackground();
        return;
    }
    watingList.push_back(access);
    ++totalCount_;
}

void AccessKeeper::RemoveAccess(const std::shared_ptr<Access>& access) {
    if (doingAccess == access) doingAccess = nullptr;
    // totalCount_ is left alone, so a removed access counts as finished.
    watingList.erase(std::remove(watingList.begin(), watingList.end(), access), watingList.end());
}

std::shared_ptr<Access> AccessKeeper::GetNextAccess() {
    while (!watingList.empty()) {
        doingAccess = watingList.front();
        watingList.erase(watingList.begin());
        // An access cancelled while it waited is dropped here without being started.
        if (doingAccess->status != Access::Status::Cancel) return doingAccess;
        doingAccess = nullptr;
    }
    return nullptr;
}

void AccessKeeper::Clear() {
    // Emptied before the cancel, because cancelling the running access makes the line ask this
    // keeper for its next one. The waiting accesses are dropped without a callback.
    watingList.clear();
    if (auto doing = doingAccess) doing->AccessCancel(true);
}

void AccessKeeper::SetLoaderType(LOADER_TYPE type) {
    loaderType = type;
    for (auto& a : watingList) a->SetLoaderType(type);
}

void AccessKeeper::Finish() {
    // Keeps the keeper alive if the callback drops the last reference. totalFileSize is cleared
    // afterwards, so the callback can still read it.
    auto self = shared_from_this();
    if (finishCallback) finishCallback(self);
    totalFileSize = 0;
}

int32_t AccessKeeper::finishCount() const {
    // With 5 added, 2 waiting and 1 running, 2 are finished.
    return totalCount_ - static_cast<int32_t>(watingList.size()) - (doingAccess ? 1 : 0);
}

float AccessKeeper::progressCurrent() const { return doingAccess ? doingAccess->progress() : 0.0f; }

float AccessKeeper::progressTotal() const {
    // An empty keeper counts as complete, which also avoids dividing by zero. With 4 accesses, 1
    // finished and the current one half loaded, the result is 0.25 + 0.125 = 0.375.
    if (totalCount_ == 0) return 1.0f;
    return static_cast<float>(finishCount()) / totalCount_ + progressCurrent() / totalCount_;
}

std::string AccessKeeper::ToString() const {
    return Format("[AccessKeeper] loaderType:{0}, counter:{1}, current:{2}, total:{3}", loaderType,
                  Format("{0}/{1}", finishCount(), totalCount_), Format("{0:f2}%", progressCurrent() * 100.0f),
                  Format("{0:f2}%", progressTotal() * 100.0f));
}

// ---------------------------------------------------------------- line

void AccessComponent::Init(AccessMonoManager* manager, LOADER_TYPE type) {
    accessMgr = manager;
    loaderType = type;
}

bool AccessComponent::isProcess() const {
    if (doingAccess) return true;
    for (const auto& k : stackKeeper)
        if (k->totalCount() - k->finishCount() >= 1) return true;
    return false;
}

void AccessComponent::AccessSet(const std::shared_ptr<Access>& access, bool isForce) {
    access->SetLoaderType(loaderType);
    RefreshEnabled();
    if (isForce) {
        auto keeper = std::make_shared<AccessKeeper>();
        keeper->loaderType = loaderType;
        // The current keeper goes to the front of the stack and resumes right after the forced
        // one. An access already running is not interrupted, since AccessHandler starts nothing
        // while doingAccess is set.
        if (accessKeeper) stackKeeper.insert(stackKeeper.begin(), accessKeeper);
        accessKeeper = keeper;
        keeper->AddAccess(access);
    } else {
        if (!accessKeeper) {
            accessKeeper = std::make_shared<AccessKeeper>();
            accessKeeper->loaderType = loaderType;
        }
        accessKeeper->AddAccess(access);
    }
    AccessHandler();
}

void AccessComponent::AccessKeeperSet(const std::shared_ptr<AccessKeeper>& keeper, bool isForce,
                                      std::function<void()> startAction) {
    SetDownloadList(keeper, isForce, std::move(startAction));
}

void AccessComponent::SetDownloadList(const std::shared_ptr<AccessKeeper>& keeper, bool isForce,
                                      std::function<void()> startAction) {
    if (startAction) startAction();
    keeper->SetLoaderType(loaderType);
    RefreshEnabled();
    bool stacked = std::find(stackKeeper.begin(), stackKeeper.end(), keeper) != stackKeeper.end();
    if (accessKeeper) {
        // With A current and B stacked, an unforced C waits last, giving B, C. A forced C becomes
        // current and A goes in front, giving A, B.
        if (!isForce) {
            if (!stacked) stackKeeper.push_back(keeper);
            return;
        }
        if (!stacked) stackKeeper.insert(stackKeeper.begin(), accessKeeper);
    }
    accessKeeper = keeper;
    AccessHandler();
}

void AccessComponent::RefreshEnabled() {
    // The flag of the last pass may be stale: a lower line may have taken up
    // work since, or finished it.
    if (accessMgr) isEnabled_ = accessMgr->IsLowerLinesIdle(loaderType);
}

void AccessComponent::AccessHandler() {
    // A held-back line starts nothing new, but its running access is still polled by
    // StepAccessRoutine.
    if (!isEnabled_) return;
    if (!accessKeeper && !stackKeeper.empty()) {
        accessKeeper = stackKeeper.front();
        stackKeeper.erase(stackKeeper.begin());
    }
    if (doingAccess) return;
    if (accessKeeper) {
        if (auto next = accessKeeper->GetNextAccess()) {
            StartAccessRoutine(next);
        } else {
            auto done = accessKeeper;
            // Cleared before Finish, because the finish callback may queue new work here, which
            // would otherwise join the keeper that has just ended.
            accessKeeper = nullptr;
            done->Finish();
            // Goes straight on to the next stacked keeper; the recursion ends when none is left or
            // an access is running.
            AccessHandler();
        }
    }
    LoaderHandler();
}

void AccessComponent::StartAccessRoutine(const std::shared_ptr<Access>& access) {
    doingAccess = access;
    access->AccessBefore();
    routineAccess_ = access;
    routineStep_ = RoutineStep::WaitStandby;
    // Stepping at once lets an access that is ready start in this call, without waiting for the
    // next frame.
    StepAccessRoutine();
}

void AccessComponent::StepAccessRoutine() {
    // The local copy keeps the access alive while callbacks change the members.
    auto a = routineAccess_;
    if (!a) return;
    auto finish = [&] {
        // Ending an access can start the next one inside the same call; the test keeps this
        // cleanup from wiping the new routine.
        if (routineAccess_ == a) {
            routineAccess_ = nullptr;
            routineStep_ = RoutineStep::Idle;
        }
    };
    if (doingAccess != a) return finish();
    if (routineStep_ == RoutineStep::WaitStandby) {
        if (a->status == Access::Status::Standby) return;
        routineStep_ = RoutineStep::WaitNotice;
    }
    if (routineStep_ == RoutineStep::WaitNotice) {
        auto& notice = NetServices::Get().notice;
        // Server calls wait while a notice is shown; other accesses go on.
        if (dynamic_cast<ServerAccess*>(a.get()) && notice && notice->IsActiveNotice()) return;
        routineStep_ = RoutineStep::Running;
        a->AccessStart();
        // The start may already have failed, been cancelled and handed the line to another access.
        if (routineAccess_ != a) return;
    }
    if (doingAccess != a) return finish();
    if (CheckEndAccess()) finish();
}

bool AccessComponent::CheckEndAccess() {
    if (!doingAccess) return true;
    auto a = doingAccess;
    bool doing = a->isDoing();
    if (doingAccess != a) return true;  // ended meanwhile (a cancel inside the poll)
    // Errror is deliberately no end: the access keeps the line until its dialog restarts or
    // cancels it, so nothing behind it overtakes.
    if (!doing && (a->status == Access::Status::Success || a->status == Access::Status::Cancel)) {
        AccessEnd(a);
        return true;
    }
    return false;
}

void AccessComponent::AccessEnd(const std::shared_ptr<Access>& access) {
    if (!accessKeeper) {
        // No keeper left (it was dropped by a cancel): still release the line,
        // or it would stay busy for ever.
        if (doingAccess == access) {
            doingAccess = nullptr;
            access->AccessEnd();
            AccessHandler();
        }
        return;
    }
    accessKeeper->RemoveAccess(access);
    // Released before the access runs its callbacks, so that work queued from them can start
    // immediately.
    if (doingAccess == access) doingAccess = nullptr;
    else
        AppDebug::Log(Format("but access! doing:{0}, end:{1}", doingAccess ? doingAccess->fileName : std::string(),
                             access->fileName),
                      AppDebug::LogType::Async);
    access->AccessEnd();
    AccessHandler();
}

void AccessComponent::Cancel() {
    if (accessKeeper) {
        // Clear can end the running access, finish the keeper and start the next one before it
        // returns. The comparisons below therefore reset only what still belongs to the cancelled
        // work.
        auto keeper = accessKeeper;
        auto doing = doingAccess;
        keeper->Clear();
        if (accessKeeper == keeper) accessKeeper = nullptr;
        if (doing && doingAccess == doing) doingAccess = nullptr;
        if (doing && routineAccess_ == doing) {
            routineAccess_ = nullptr;
            routineStep_ = RoutineStep::Idle;
        }
    }
    // Cancel drops the current keeper only; the stacked ones carry on from here.
    AccessHandler();
}

void AccessComponent::CancelAll() {
    // Has to come first, since Cancel would otherwise start the next stacked keeper.
    stackKeeper.clear();
    Cancel();
}

void AccessComponent::ShowLoader() {
    ++loaderCounter;
    LoaderHandler();
}

void AccessComponent::HideLoader() {
    // The floor keeps a surplus HideLoader from cancelling out a later ShowLoader.
    loaderCounter = std::max(0, loaderCounter - 1);
    LoaderHandler();
}

void AccessComponent::LoaderHandler() {
    if (!accessMgr) return;
    if (accessKeeper || loaderCounter > 0) {
        // The overlay is told only when it first appears or when the keeper behind it changes, so
        // repeated calls cost nothing.
        if (!isLoader || currentLoaderAccessKeeper != accessKeeper) {
            isLoader = true;
            currentLoaderAccessKeeper = accessKeeper;
            accessMgr->AddLoader(loaderType, accessKeeper);
        }
    } else if (isLoader) {
        isLoader = false;
        currentLoaderAccessKeeper = nullptr;
        accessMgr->RemoveLoader(loaderType);
    }
}

// ---------------------------------------------------------------- manager

AccessMonoManager* AccessMonoManager::Current() { return CurrentSlot().Get(); }

void AccessMonoManager::OnCreated() {
    // The ascending order matters: AccessHandler and IsLowerLinesIdle both take the earlier
    // entries of lines_ as the lower lines.
    for (LOADER_TYPE type : DEFINE_APP::ACCESS::LoaderTypesAscending()) {
        AccessComponent* l = object()->AddComponent<AccessComponent>();
        l->Init(this, type);
        lines_.push_back(l);
        accessComponents_[static_cast<int32_t>(type)] = l;
    }
    CurrentSlot() = Handle<AccessMonoManager>(this);
}

void AccessMonoManager::OnDestroyed() {
    // A slot that already points to another living manager is left alone.
    if (CurrentSlot().Get() == this || !CurrentSlot().Get()) CurrentSlot() = Handle<AccessMonoManager>();
    lines_.clear();
    accessComponents_.clear();
}

void AccessMonoManager::OnUpdate() {
    try {
        StepFrame();
        // A frame without failure forgets the last message, so the same failure is reported again
        // if it returns later.
        lastFailure_.clear();
    } catch (const AppException& e) {
        // Its record is already queued for the error dialog.
        AppDebug::LogError(std::string("request queue: ") + e.what(), AppDebug::LogType::Async);
    } catch (const std::exception& e) {
        // An ordinary failure (a table the data pack refuses, a key error)
        // takes the same road: the data-error dialog, whose close reboots to
        // the title, instead of ending the process or failing every frame.
        // The same failure on frame after frame is one dialog, not one each.
        if (lastFailure_ == e.what()) return;
        lastFailure_ = e.what();
        AppDebug::LogError(std::string("request queue: ") + e.what(), AppDebug::LogType::Async);
        // Built but not thrown: OnUpdate returns normally and the next frame runs.
        AppException queued(DEFINE_APP::ERROR::FE21111, e);
    }
}

void AccessMonoManager::StepFrame() {
    // Starting comes before polling, so an access started in this frame is also polled in it.
    AccessHandler();
    for (AccessComponent* l : lines_) l->StepAccessRoutine();
    auto& svc = NetServices::Get();
    if (auto* ticker = dynamic_cast<RealTimeTicker*>(svc.timer)) ticker->Poll(svc.Now());
}

void AccessMonoManager::AccessHandler() {
    bool flag = true;
    for (AccessComponent* l : lines_) {
        l->setEnabled(flag);
        l->AccessHandler();
        // Asked after the line's own AccessHandler, so work it has just taken up already counts.
        // If the second of three lines is busy, the first two may start work and the third may
        // not.
        if (l->isProcess()) flag = false;
    }
}

bool AccessMonoManager::IsLowerLinesIdle(LOADER_TYPE type) const {
    for (AccessComponent* l : lines_) {
        // Stopping here relies on lines_ being in ascending order.
        if (static_cast<int32_t>(l->loaderType) >= static_cast<int32_t>(type)) break;
        if (l->isProcess()) return false;
    }
    return true;
}

AccessComponent* AccessMonoManager::line(LOADER_TYPE type) const {
    auto it = accessComponents_.find(static_cast<int32_t>(type));
    return it == accessComponents_.end() ? nullptr : it->second;
}

void AccessMonoManager::AccessSet(const std::shared_ptr<Access>& access, LOADER_TYPE loaderType, bool isForce) {
    if (!access) return;
    AccessComponent* target = line(loaderType);
    if (!target) return;
    auto* server = dynamic_cast<ServerAccess*>(access.get());
    if (server && !server->userTableList.empty()) {
        std::vector<std::string> needed;
        auto& user = NetServices::Get().user;
        // Without a user object all listed tables are needed. If a call lists A and B and only B
        // is needed, a fetch for B alone is queued ahead of the call.
        for (const std::string& t : server->userTableList)
            if (!user || user->IsNeedUserTable(t)) needed.push_back(t);
        if (needed.empty() || server->command() == DEFINE_APP::API::USER) {
            server->SetRequestUserTableList(needed);
        } else {
            auto fetch = ApiAccess::Create(DEFINE_APP::API::USER, AppValue(),
                                           [](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {});
            fetch->SetRequestUserTableList(needed);
            // The call joins the fetch's keeper: a forced call queued as a
            // second forced keeper would run before its own fetch.
            AccessSet(fetch, loaderType, isForce);
            target->AccessSet(access, false);
            return;
        }
    }
    // This access is never queued, so its status does not change and neither the error nor the
    // give-up callback runs.
    if (server && server->command() == DEFINE_APP::API::USER && server->requestUserTableList.empty()) {
        // Nothing to fetch: no request, the callback at once without an answer.
        auto self = std::static_pointer_cast<ServerAccess>(access);
        if (server->accessSuccess) server->accessSuccess(self, nullptr);
        return;
    }
    target->AccessSet(access, isForce);
}

void AccessMonoManager::AccessKeeperSet(const std::shared_ptr<AccessKeeper>& keeper, LOADER_TYPE loaderType,
                                        bool isForce, std::function<void()> startAction) {
    AccessComponent* target = line(loaderType);
    if (!keeper || !target) return;
    // Runs before the size and the count are read below, so whatever it changes in them is taken
    // into account.
    keeper->Commit();
    auto& svc = NetServices::Get();
    // A size equal to the limit still goes through without a question. The second limit applies
    // when isFileSizeModalHidden answers true.
    bool confirm = keeper->isCheckDownloadSize && keeper->totalFileSize > MST_CONFIG::IGNORE_CONFIRM_DL_SIZE;
    if (confirm && keeper->totalCount() > 0 && svc.isFileSizeModalHidden && svc.isFileSizeModalHidden())
        confirm = keeper->totalFileSize > MST_CONFIG::IGNORE_CONFIRM_DL_SIZE_OPTION;
    // Without a modal layer the question cannot be asked, and the download is queued directly.
    if (!confirm || !svc.modals) {
        target->SetDownloadList(keeper, isForce, std::move(startAction));
        return;
    }
    // The line may be gone by the time the question is answered; the handle then gives null and
    // the answer has no effect. startAction also waits for the answer.
    Handle<AccessComponent> lineHandle(target);
    ShowFileSizeQuestion(keeper->totalFileSize, [lineHandle, keeper, isForce, startAction] {
        if (AccessComponent* l = lineHandle.Get()) l->SetDownloadList(keeper, isForce, startAction);
    });
}

void AccessMonoManager::AccessKeeperSet(std::shared_ptr<ResourceDownLoad> keeper, int32_t loaderType, bool isForce,
                                        std::function<void()> startCallback) {
    if (!keeper) return;
    // The number is cast without a check; a value that matches no line ends at the null test in
    // the overload above.
    AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(keeper), static_cast<LOADER_TYPE>(loaderType), isForce,
                    std::move(startCallback));
}

void AccessMonoManager::Cancel(LOADER_TYPE loaderType) {
    if (AccessComponent* l = line(loaderType)) l->Cancel();
}

void AccessMonoManager::CancelAll() {
    // Callbacks run during the walk, and the copy keeps it independent of changes to lines_.
    std::vector<AccessComponent*> lines = lines_;
    // Going from the highest line down, the upper lines have dropped their queues before a lower
    // one falls idle and would let them start.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) (*it)->CancelAll();
}

void AccessMonoManager::ShowLoader(LOADER_TYPE loaderType) {
    if (AccessComponent* l = line(loaderType)) l->ShowLoader();
}

void AccessMonoManager::HideLoader(LOADER_TYPE loaderType) {
    if (AccessComponent* l = line(loaderType)) l->HideLoader();
}

void AccessMonoManager::AddLoader(LOADER_TYPE loaderType, const std::shared_ptr<AccessKeeper>& keeper) {
    if (loaderType == LOADER_TYPE::BackGound || loaderType == LOADER_TYPE::None) return;
    // The keeper is null when the loader was requested through ShowLoader alone.
    if (auto& overlay = NetServices::Get().overlay) overlay->Init(loaderType, keeper.get());
}

void AccessMonoManager::RemoveLoader(LOADER_TYPE loaderType) {
    if (loaderType == LOADER_TYPE::BackGound || loaderType == LOADER_TYPE::None) return;
    if (auto& overlay = NetServices::Get().overlay) overlay->Hide(loaderType);
}

bool AccessMonoManager::isProcess() const {
    // Background work does not count, so the manager can answer false while downloads on that line
    // are running.
    for (AccessComponent* l : lines_)
        if (l->loaderType != LOADER_TYPE::BackGound && l->loaderType != LOADER_TYPE::None && l->isProcess())
            return true;
    return false;
}

// Called from Access::AccessCancel to free the line at the moment of the cancel.
void AccessMonoManager::CheckEndAccess(LOADER_TYPE loaderType) {
    if (AccessComponent* l = line(loaderType)) l->CheckEndAccess();
}
