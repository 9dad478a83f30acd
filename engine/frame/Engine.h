#pragma once
// The engine: the object world of one run (scene roots, the behaviour list),
// the routine scheduler, the scenes, the template registry and the frame loop
// with its phase table. One engine is current at a time (the last one made);
// scene objects and routines use it.
//
// Driving it from main or a test:
//   Engine engine;                         // ManualClock, headless
//   engine.Step(1.0 / 60);                 // one frame with a fixed delta
//   engine.StepFrames(10, 1.0 / 60);
//   Engine real(std::make_unique<SystemClock>());
//   real.Run();                            // real time at the target rate,
//                                          // until RequestQuit
//
// A frame runs the phases of FramePhase in order. The engine fills its own
// work into FixedStep, Update, Routines, LateUpdate, EndOfFrame and
// DeferredDestroy; every phase also runs the handlers other subsystems add
// (tweens, timers, animators, skeletons, particles, layout, render, the
// memory-reset check), in the order they were added, after the engine's own
// work of that phase.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/frame/Clock.h"
#include "engine/frame/FrameTime.h"
#include "engine/routine/RoutineScheduler.h"

class SceneObject;
class Component;
class SceneManager;
class TemplateRegistry;
class BuiltinResources;

enum class FramePhase : int32_t {
    Input = 0,  // input and event dispatch; pending scene loads complete first
    FixedStep,  // fixed steps (0 or more per frame) with their hooks
    Update,     // first-frame hooks, then update hooks
    Routines,   // routine pass
    Tweens,
    Timers,  // observable timers
    Animators,
    Skeletons,
    Particles,
    LateUpdate,  // late-update hooks
    Layout,      // layout rebuild
    Render,
    EndOfFrame,       // end-of-frame routine waits, then end-of-frame work
    DeferredDestroy,  // collection of destroyed objects
    Count
};

const char* FramePhaseName(FramePhase phase);

using PhaseHandlerId = uint64_t;

class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine, or null.
    static Engine* current();
    // The current engine's frame times; all zero when there is none (code
    // that runs outside a frame loop then sees a stopped clock).
    static const FrameTime& currentTime();

    FrameTime& time() { return time_; }
    const FrameTime& time() const { return time_; }
    Clock& clock() { return *clock_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return *scenes_; }
    TemplateRegistry& templates() { return *templates_; }
    BuiltinResources& builtin() { return *builtin_; }

    // Phase handlers. Adding or removing one during a frame takes effect for
    // the phases that have not yet begun.
    PhaseHandlerId AddPhaseHandler(FramePhase phase, std::string name, std::function<void()> handler);
    void RemovePhaseHandler(PhaseHandlerId id);

    // One frame with the given unscaled delta (seconds). A manual clock moves
    // on by the same amount.
    void Step(double unscaledDelta);
    void StepFrames(int32_t frames, double unscaledDelta);
    // Frames in real time, each as long as the target frame rate asks, until
    // RequestQuit (or, with maxFrames > 0, that many frames).
    void Run(int64_t maxFrames = 0);
    FramePhase currentPhase() const { return phase_; }
    bool inFrame() const { return inFrame_; }

    // Application notifications, passed to every created component.
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    bool isFocused() const { return focused_; }
    bool isPaused() const { return paused_; }
    // Quitting: OnQuitting on every created component, then Run returns after
    // the current frame.
    void RequestQuit();
    bool quitRequested() const { return quitRequested_; }

    // The world.
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // The first object active in the hierarchy with this name (or, with
    // slashes, at this path from a root).
    SceneObject* Find(std::string_view nameOrPath) const;
    // Destroys every root not kept across scenes.
    void DestroySceneRoots();
    // Hidden, inactive parent under which templates and clones are built so
    // that no hook runs before their fields are wired.
    SceneObject* staging();

    size_t behaviourCount() const { return behaviourLive_; }

private:
    friend class SceneObject;
    friend class Component;

    struct PhaseHandler {
        PhaseHandlerId id;
        std::string name;
        std::function<void()> fn;
        bool removed;
    };

    void AddRoot(SceneObject* object);
    void RemoveRoot(SceneObject* object);
    void RegisterBehaviour(Component* component);
    void UnregisterBehaviour(Component* component);
    void QueueFirstFrame(Component* component);
    void RunFirstFrames();
    void RunFrame(double unscaledDelta, bool advanceClock);
    void RunHandlers(FramePhase phase);
    void RunFixedSteps();
    void RunUpdates(int which);
    // An exception that escaped a hook or phase handler, to the routines'
    // error hook (or the log); the frame goes on.
    void ReportEscaped(const std::string& source, const Component* host, std::exception_ptr error);
    void CompactLists();
    template <class F>
    void ForEachCreated(F&& f);

    std::unique_ptr<Clock> clock_;
    FrameTime time_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TemplateRegistry> templates_;
    std::unique_ptr<BuiltinResources> builtin_;
    std::vector<std::unique_ptr<PhaseHandler>> handlers_[static_cast<int>(FramePhase::Count)];
    PhaseHandlerId nextHandlerId_ = 1;
    bool handlersDirty_ = false;

    std::vector<SceneObject*> roots_;
    std::vector<Component*> behaviours_;
    std::vector<Component*> firstFrame_;
    size_t behaviourLive_ = 0;
    bool behavioursDirty_ = false;
    SceneObject* staging_ = nullptr;

    double startReal_ = 0;
    double lastReal_ = 0;
    FramePhase phase_ = FramePhase::Input;
    bool inFrame_ = false;
    bool focused_ = true;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    Engine* previous_ = nullptr;
};
