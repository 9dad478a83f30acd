#pragma once
// The base of nearly every component of the application (managers and
// views): a busy counter, the cached transform, delayed callbacks and the
// four step routines through which the page and modal managers drive a view
// through its lifecycle (PrefabBehaviour).
//
// The five hooks the engine calls (created, first frame, destroyed,
// enabled, disabled) are those of Component; subclasses override them.
//
// The busy counter is not clamped: a view is busy while it is above 0, and a
// counter below 0 reads as not busy.

#include <cstdint>
#include <functional>
#include <memory>

#include "base/AppError.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

class Transform;
class PrefabBehaviour;
class CoroutineChecker;

class ContentsBehaviour : public Component {
public:
    using Callback = std::function<void()>;
    // A lifecycle entry bound to its view, called with a completion callback.
    using ViewCallback = std::function<void(PrefabBehaviour*)>;
    using LifecycleEntry = std::function<void(const ViewCallback&)>;

    // The object's transform, looked up once.
    Transform* tr();

    int32_t processCount = 0;
    virtual bool isProcess() const { return processCount > 0; }
    void ProcessIncrement() { ++processCount; }
    void ProcessDecrement() { --processCount; }
    void ProcessReset() { processCount = 0; }

    // The guard user actions test first. True at the first of: this
    // component's isProcess; with checkModal, an open modal on the modal
    // stack; with checkScene, the page manager's isProcess; with
    // checkAccess, the request queue's isProcess.
    bool IsProcess(bool checkModal, bool checkScene, bool checkAccess) const;

    // Runs `action` after `frame` frames; within the call for frame <= 0.
    void CallbackWaitForFrame(Callback action, int32_t frame);
    // Runs `action` after `seconds` of game time, never within the call.
    void CallbackWaitForSeconds(Callback action, float seconds);

    // The step routines, started by a manager on itself with a checker that
    // it then waits on (see PrefabBehaviour). A missing or destroyed view
    // clears the checker within the call.
    Routine PrepPrefab(Handle<PrefabBehaviour> ctrl, std::shared_ptr<CoroutineChecker> myCoroutineChecker);
    Routine InstantiatePrefab(Handle<PrefabBehaviour> ctrl, std::shared_ptr<CoroutineChecker> myCoroutineChecker);
    Routine AppearPrefab(Handle<PrefabBehaviour> ctrl, std::shared_ptr<CoroutineChecker> myCoroutineChecker);
    Routine DisappearPrefab(Handle<PrefabBehaviour> ctrl, std::shared_ptr<CoroutineChecker> myCoroutineChecker);

    // Runs one lifecycle entry with a null completion callback. An
    // AppException escaping it is logged and swallowed (its record is
    // already queued); any other exception is wrapped into an AppException
    // carrying `error` (which queues it) and raised.
    static void CatchExceptionCoroutine(const LifecycleEntry& action, const AppError& error);

private:
    enum class Step { Prep, Instantiate, Appear, Disappear };
    Routine StepPrefab(Step step, Handle<PrefabBehaviour> ctrl, std::shared_ptr<CoroutineChecker> checker);
    Routine WaitFramesThen(Callback action, int32_t frame);
    Routine WaitSecondsThen(Callback action, float seconds);

    Handle<Transform> tr_;
};
