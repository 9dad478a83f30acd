/*
 * Gives components their busy test, delayed callbacks and the routines that take a view through a
 * lifecycle step. The four public step routines all end in StepPrefab, which marks the checker
 * busy, calls the view's entry through CatchExceptionCoroutine, waits for the view's baseStatus to
 * leave the step's value, then clears the checker. Completion is thus read from the status, not
 * from a callback. The delayed callbacks run as routines started on this component.
 */
#include "frame/core/ContentsBehaviour.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/AppDebug.h"
#include "base/DefineAppError.h"
#include "engine/core/Transform.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/CoroutineChecker.h"
#include "frame/core/PrefabBehaviour.h"
#include "frame/modal/ModalMonoManager.h"

// The lookup is repeated whenever the cached handle yields null, and the result is null while the
// component has no object.
Transform* ContentsBehaviour::tr() {
    if (Transform* t = tr_.Get()) return t;
    if (object() == nullptr) return nullptr;
    tr_ = object()->transform();
    return tr_.Get();
}

// A manager that does not exist counts as not busy. With processCount 0, IsProcess(false, false,
// true) depends on the request queue alone, unless a subclass overrides isProcess.
bool ContentsBehaviour::IsProcess(bool checkModal, bool checkScene, bool checkAccess) const {
    if (isProcess()) return true;
    if (checkModal) {
        if (ModalMonoManager* modal = AppMgrs::modal(); modal != nullptr && !modal->currentModalCtrl().empty())
            return true;
    }
    if (checkScene) {
        if (IPageMonoManager* page = AppMgrs::pageNav(); page != nullptr && page->isNavigating()) return true;
    }
    if (checkAccess) {
        if (IAccessMonoManager* access = AppMgrs::accessQueue(); access != nullptr && access->isAccessProcess())
            return true;
    }
    return false;
}

void ContentsBehaviour::CallbackWaitForFrame(Callback action, int32_t frame) {
    // With frame 0 or -1 the action has already run when the call returns; with 1 it goes through
    // a routine. Callers must cope with both orders.
    if (frame <= 0) {
        if (action) action();
        return;
    }
    StartRoutine(WaitFramesThen(std::move(action), frame));
}

void ContentsBehaviour::CallbackWaitForSeconds(Callback action, float seconds) {
    StartRoutine(WaitSecondsThen(std::move(action), seconds));
}

// The action is taken by value so that it lives in the routine's own frame across the wait; a
// reference could outlive the caller's object.
Routine ContentsBehaviour::WaitFramesThen(Callback action, int32_t frame) {
    co_await WaitFrames{frame};
    if (action) action();
}

Routine ContentsBehaviour::WaitSecondsThen(Callback action, float seconds) {
    // A seconds wait always suspends, so even zero seconds runs in a later frame.
    co_await WaitSeconds{seconds};
    if (action) action();
}

Routine ContentsBehaviour::PrepPrefab(Handle<PrefabBehaviour> ctrl,
                                      std::shared_ptr<CoroutineChecker> myCoroutineChecker) {
    return StepPrefab(Step::Prep, std::move(ctrl), std::move(myCoroutineChecker));
}
Routine ContentsBehaviour::InstantiatePrefab(Handle<PrefabBehaviour> ctrl,
                                             std::shared_ptr<CoroutineChecker> myCoroutineChecker) {
    return StepPrefab(Step::Instantiate, std::move(ctrl), std::move(myCoroutineChecker));
}
Routine ContentsBehaviour::AppearPrefab(Handle<PrefabBehaviour> ctrl,
                                        std::shared_ptr<CoroutineChecker> myCoroutineChecker) {
    return StepPrefab(Step::Appear, std::move(ctrl), std::move(myCoroutineChecker));
}
Routine ContentsBehaviour::DisappearPrefab(Handle<PrefabBehaviour> ctrl,
                                           std::shared_ptr<CoroutineChecker> myCoroutineChecker) {
    return StepPrefab(Step::Disappear, std::move(ctrl), std::move(myCoroutineChecker));
}

Routine ContentsBehaviour::StepPrefab(Step step, Handle<PrefabBehaviour> ctrl,
                                      std::shared_ptr<CoroutineChecker> checker) {
    if (checker) checker->Start();
    // This raw pointer serves only the entry call, before the first suspension. After that the
    // view may be destroyed, so the wait goes through the handle.
    PrefabBehaviour* view = ctrl.Get();
    if (view == nullptr) {
        // The checker was set busy just above, so it must be cleared on this exit too, or the
        // manager would wait forever.
        if (checker) checker->End();
        co_return;
    }
    BASE_STATUS waitStatus = BASE_STATUS::PREP;
    // Prep and Instantiate share this error; Appear and Disappear replace it below.
    const AppError* error = &DEFINE_APP::ERROR::FE31001;
    LifecycleEntry entry;
    switch (step) {
        case Step::Prep:
            waitStatus = BASE_STATUS::PREP;
            entry = [view](const ViewCallback& cb) { view->ViewPrep(cb); };
            break;
        case Step::Instantiate:
            waitStatus = BASE_STATUS::INSTANTIATE;
            entry = [view](const ViewCallback& cb) { view->ViewWillInstantiate(cb); };
            break;
        case Step::Appear:
            waitStatus = BASE_STATUS::APPEAR;
            error = &DEFINE_APP::ERROR::FE31002;
            entry = [view](const ViewCallback& cb) { view->ViewWillAppear(cb); };
            break;
        case Step::Disappear:
            waitStatus = BASE_STATUS::DISAPPEAR;
            error = &DEFINE_APP::ERROR::FE31003;
            entry = [view](const ViewCallback& cb) { view->ViewWillDisappear(cb); };
            break;
    }
    // A wrapped failure escapes here: the routine stops and the checker
    // stays busy, so the manager waits while the error dialog takes over.
    CatchExceptionCoroutine(entry, *error);
    // Capturing ctrl by reference is sound because it is this routine's own parameter copy, which
    // lives as long as the suspended routine. For Appear, the wait lasts while baseStatus is
    // APPEAR and ends on any other value.
    auto stillRunning = [&ctrl, waitStatus] {
        // A view that is gone (freed) no longer runs its step.
        PrefabBehaviour* v = ctrl.Peek();
        return v != nullptr && v->baseStatus == waitStatus;
    };
    co_await WaitWhile(stillRunning);
    if (checker) checker->End();
}

void ContentsBehaviour::CatchExceptionCoroutine(const LifecycleEntry& action, const AppError& error) {
    try {
        // The entry receives an empty ViewCallback, so a view must test it before calling it.
        if (action) action(ViewCallback{});
    } catch (const AppException& e) {
        // Returning normally sends StepPrefab on to its wait, so the checker is still cleared once
        // the status moves on or the view is gone.
        AppDebug::LogError(std::string(e.what()), AppDebug::LogType::Develop);
    } catch (const std::exception& e) {
        throw AppException(error, e);
    } catch (...) {
        // A thrown value that is not a std::exception carries no message, so a runtime_error
        // stands in as the cause.
        throw AppException(error, std::runtime_error("unknown failure"));
    }
}
