/*
 * Drives one run of the object world: it holds the scene roots and the registered components, and
 * turns a time delta into a frame of ordered phases. RunFrame is the core; Step hands it a chosen
 * delta, while Run measures deltas on the clock and sleeps to hold the target rate. Removing a
 * component or handler leaves a hole or a flag in its list, and CompactLists closes these in the
 * DeferredDestroy phase, so loops already running keep their indices. Engines nest through
 * g_current: a new one takes over and hands back to the one before when destroyed.
 */
#include "engine/frame/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/EngineLog.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/template/BuiltinResources.h"
#include "engine/template/TemplateRegistry.h"

namespace {
// Not owned; set by the constructor, by RunFrame for the length of a frame, and by the destructor.
Engine* g_current = nullptr;
}

// Returns string literals, so the caller frees nothing. Count and values outside the enum fall
// through to "?".
const char* FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input: return "Input";
        case FramePhase::FixedStep: return "FixedStep";
        case FramePhase::Update: return "Update";
        case FramePhase::Routines: return "Routines";
        case FramePhase::Tweens: return "Tweens";
        case FramePhase::Timers: return "Timers";
        case FramePhase::Animators: return "Animators";
        case FramePhase::Skeletons: return "Skeletons";
        case FramePhase::Particles: return "Particles";
        case FramePhase::LateUpdate: return "LateUpdate";
        case FramePhase::Layout: return "Layout";
        case FramePhase::Render: return "Render";
        case FramePhase::EndOfFrame: return "EndOfFrame";
        case FramePhase::DeferredDestroy: return "DeferredDestroy";
        case FramePhase::Count: break;
    }
    return "?";
}

// The engine makes itself current before it builds its scene manager and registries, so code run
// by their constructors already finds it through current(). The start time is read after them, so
// realtime does not include that set-up.
Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    if (!clock_) clock_ = std::make_unique<ManualClock>();
    previous_ = g_current;
    g_current = this;
    routines_.MakeCurrent();
    scenes_ = std::make_unique<SceneManager>(*this);
    templates_ = std::make_unique<TemplateRegistry>(*this);
    builtin_ = std::make_unique<BuiltinResources>();
    startReal_ = lastReal_ = clock_->Now();
    behaviours_.reserve(1024);
    firstFrame_.reserve(256);
}

Engine::~Engine() {
    shuttingDown_ = true;
    routines_.StopEverything();
    // Copied because destroying a root may change roots_ while the loop runs.
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* r : roots)
        if (!r->isDestroyed()) r->Destroy();
    // staging() takes this object out of roots_, so the loop above does not reach it.
    if (staging_ != nullptr && !staging_->isDestroyed()) staging_->Destroy();
    routines_.StopEverything();
    ObjectTable::instance().Collect();
    ObjectTable::instance().CollectAll();
    // Anything left (held zombies already freed by CollectAll) forgets us.
    for (SceneObject* r : roots_) r->engine_ = nullptr;
    builtin_.reset();
    templates_.reset();
    scenes_.reset();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::current() { return g_current; }

// With an engine the result is a live view of its time, not a snapshot: it changes with each frame
// and must not be kept beyond the engine's life.
const FrameTime& Engine::currentTime() {
    static const FrameTime stopped;
    return g_current != nullptr ? g_current->time_ : stopped;
}

// Ids start at 1, so callers can keep 0 for "no handler", as EventSystem does.
PhaseHandlerId Engine::AddPhaseHandler(FramePhase phase, std::string name, std::function<void()> handler) {
    const PhaseHandlerId id = nextHandlerId_++;
    handlers_[static_cast<int>(phase)].push_back(
        std::make_unique<PhaseHandler>(PhaseHandler{id, std::move(name), std::move(handler), false}));
    return id;
}

// An unknown or already removed id does nothing. The flag alone stops the handler from being
// called; the entry stays in its list until CompactLists runs.
void Engine::RemovePhaseHandler(PhaseHandlerId id) {
    for (auto& list : handlers_) {
        for (auto& h : list) {
            if (h->id == id && !h->removed) {
                h->removed = true;  // erased after the frame: it may be running now
                handlersDirty_ = true;
                return;
            }
        }
    }
}

void Engine::RunHandlers(FramePhase phase) {
    phase_ = phase;
    auto& list = handlers_[static_cast<int>(phase)];
    // Handlers added during this phase run from the next frame; entries are
    // heap nodes, so adding one never moves the function that is running.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Looked up by index on each turn, since a handler that adds another to this phase may
        // make the vector reallocate.
        PhaseHandler* h = list[i].get();
        if (h->removed || !h->fn) continue;
        try {
            h->fn();
        } catch (...) {
            ReportEscaped(h->name, nullptr, std::current_exception());
        }
    }
}

// A null host, or one without an object, gives an empty host name.
void Engine::ReportEscaped(const std::string& source, const Component* host, std::exception_ptr error) {
    RoutineError e;
    e.source = source;
    e.hostName = (host != nullptr && host->object() != nullptr) ? host->object()->name() : std::string();
    // The text must be made before the next line moves the exception pointer away.
    e.message = RoutineScheduler::DescribeException(error);
    e.exception = std::move(error);
    routines_.Report(e);
}

void Engine::AddRoot(SceneObject* object) { roots_.push_back(object); }

// Keeps the order of the other roots, which is the order Find searches. An object not in the list
// is ignored.
void Engine::RemoveRoot(SceneObject* object) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it != roots_.end()) roots_.erase(it);
}

// A listIndex_ of 0 or more means the component is already listed, so registering twice adds it
// once.
void Engine::RegisterBehaviour(Component* c) {
    if (c->listIndex_ >= 0) return;
    c->listIndex_ = static_cast<int32_t>(behaviours_.size());
    behaviours_.push_back(c);
    ++behaviourLive_;
}

// Clears the slot instead of erasing it, so that a RunUpdates or ForEachCreated pass in progress
// neither skips a neighbour nor meets the removed pointer. The first-frame queue is treated the
// same way.
void Engine::UnregisterBehaviour(Component* c) {
    if (c->listIndex_ >= 0) {
        behaviours_[static_cast<size_t>(c->listIndex_)] = nullptr;
        c->listIndex_ = -1;
        --behaviourLive_;
        behavioursDirty_ = true;
    }
    if (c->startQueued_) {
        for (auto& q : firstFrame_)
            if (q == c) q = nullptr;
        c->startQueued_ = false;
    }
}

void Engine::QueueFirstFrame(Component* c) {
    c->startQueued_ = true;
    firstFrame_.push_back(c);
}

// Called twice a frame, before the fixed steps and before the updates, so a component queued
// during a fixed step can still start before this frame's update pass. If three are queued and the
// second one's hook queues a fourth, n stays 3 and the fourth is left for the next call.
void Engine::RunFirstFrames() {
    if (firstFrame_.empty()) return;
    // Components queued while these hooks run wait for the next frame.
    const size_t n = firstFrame_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = firstFrame_[i];
        if (c == nullptr) continue;
        // The slot is emptied before the hook, so the entry is used once and the erase at the end
        // drops it.
        firstFrame_[i] = nullptr;
        c->startQueued_ = false;
        if (c->isDestroyed() || c->started_) continue;
        if (!c->enabledDelivered_) continue;  // queued again when next enabled
        // Set before the hook: if the hook causes the component to be queued again, the started_
        // test discards that entry.
        c->started_ = true;
        c->OnFirstFrame();
    }
    firstFrame_.erase(std::remove(firstFrame_.begin(), firstFrame_.end(), nullptr), firstFrame_.end());
}

// Here 0 means update, 1 late update and other values the fixed step. Components that are disabled
// or have not had their first-frame hook are passed over.
void Engine::RunUpdates(int which) {
    // Components created during this pass are not in [0, n).
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c == nullptr || !c->enabledDelivered_ || !c->started_) continue;
        // One component's failure is reported and the others still run, as
        // with routines: nothing that escapes a hook ends the frame loop.
        try {
            switch (which) {
                case 0: c->OnUpdate(); break;
                case 1: c->OnLateUpdate(); break;
                default: c->OnFixedStep(); break;
            }
        } catch (...) {
            ReportEscaped(which == 0   ? "update"
                          : which == 1 ? "late update"
                                       : "fixed step",
                          c, std::current_exception());
        }
    }
}

// Turns the frame's scaled delta into whole steps. With a step of 0.02, a delta of 0.05 runs two
// steps and keeps 0.01; the next 0.05 makes 0.06 and runs three. The 1e-9 slack counts a sum that
// rounding left just short as a full step.
void Engine::RunFixedSteps() {
    time_.fixedAccumulator_ += time_.delta_;
    // Guard against drift: a tiny remainder below one step is kept.
    while (time_.fixedAccumulator_ + 1e-9 >= time_.fixedDelta_) {
        time_.fixedAccumulator_ -= time_.fixedDelta_;
        time_.inFixedStep_ = true;
        RunUpdates(2);
        time_.inFixedStep_ = false;
        // Handlers of this phase run after each step, so possibly several times a frame or not at
        // all, and with inFixedStep_ already false.
        RunHandlers(FramePhase::FixedStep);
    }
    // The slack can leave the remainder slightly below zero.
    if (time_.fixedAccumulator_ < 0) time_.fixedAccumulator_ = 0;
}

// Changes indices, so it must not run inside a loop over these lists. For [A, null, B], B moves to
// slot 1 and its listIndex_ becomes 1; without that, unregistering B would clear the wrong slot.
// Order is kept in both lists.
void Engine::CompactLists() {
    if (behavioursDirty_) {
        size_t w = 0;
        for (size_t r = 0; r < behaviours_.size(); ++r) {
            Component* c = behaviours_[r];
            if (c == nullptr) continue;
            c->listIndex_ = static_cast<int32_t>(w);
            behaviours_[w++] = c;
        }
        behaviours_.resize(w);
        behavioursDirty_ = false;
    }
    if (handlersDirty_) {
        for (auto& list : handlers_)
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [](const std::unique_ptr<PhaseHandler>& h) { return h->removed; }),
                       list.end());
        handlersDirty_ = false;
    }
}

// Advances the clock by the delta, which moves a ManualClock and leaves a SystemClock alone.
void Engine::Step(double unscaledDelta) { RunFrame(unscaledDelta, true); }

void Engine::RunFrame(double unscaledDelta, bool advanceClock) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    Engine* outer = g_current;
    g_current = this;
    routines_.MakeCurrent();
    inFrame_ = true;

    if (advanceClock) clock_->Advance(unscaledDelta);
    const double now = clock_->Now();
    lastReal_ = now;
    time_.frameCount_ += 1;
    time_.unscaledDelta_ = unscaledDelta;
    // The cap comes before the scale and touches only game time. A delta of 0.5 with a maximum of
    // 1/3 and a scale of 2 adds about 0.667 to time_, but 0.5 to unscaledTime_.
    const double capped = std::min(unscaledDelta, time_.maximumDelta_);
    time_.delta_ = capped * time_.timeScale_;
    time_.time_ += time_.delta_;
    time_.unscaledTime_ += unscaledDelta;
    time_.realtime_ = now - startReal_;
    // The scheduler has its own copy of the times, filled in before any phase so that routines see
    // this frame's values.
    RoutineClock& rc = routines_.clock();
    rc.frame = time_.frameCount_;
    rc.time = time_.time_;
    rc.realTime = time_.realtime_;

    phase_ = FramePhase::Input;
    scenes_->CompletePending();
    RunHandlers(FramePhase::Input);

    phase_ = FramePhase::FixedStep;
    RunFirstFrames();
    RunFixedSteps();

    phase_ = FramePhase::Update;
    RunFirstFrames();
    RunUpdates(0);
    RunHandlers(FramePhase::Update);

    phase_ = FramePhase::Routines;
    routines_.Pass();
    RunHandlers(FramePhase::Routines);

    // The engine has no work of its own in these phases.
    for (FramePhase p :
         {FramePhase::Tweens, FramePhase::Timers, FramePhase::Animators, FramePhase::Skeletons, FramePhase::Particles})
        RunHandlers(p);

    phase_ = FramePhase::LateUpdate;
    RunUpdates(1);
    RunHandlers(FramePhase::LateUpdate);

    RunHandlers(FramePhase::Layout);
    RunHandlers(FramePhase::Render);

    phase_ = FramePhase::EndOfFrame;
    routines_.EndOfFramePass();
    RunHandlers(FramePhase::EndOfFrame);

    phase_ = FramePhase::DeferredDestroy;
    CompactLists();
    ObjectTable::instance().Collect();
    RunHandlers(FramePhase::DeferredDestroy);
    // Again, for components and handlers removed by the collection or by the handlers just run.
    CompactLists();

    inFrame_ = false;
    // Between frames the phase reads Input as well; inFrame() tells the two apart.
    phase_ = FramePhase::Input;
    // Stepping one engine while another is current gives the routines and g_current back to that
    // other one.
    if (outer != nullptr && outer != this) {
        g_current = outer;
        outer->routines_.MakeCurrent();
    }
}

void Engine::StepFrames(int32_t frames, double unscaledDelta) {
    for (int32_t i = 0; i < frames; ++i) Step(unscaledDelta);
}

void Engine::Run(int64_t maxFrames) {
    // Time spent between construction and Run is left out of the first delta.
    lastReal_ = clock_->Now();
    // Frames start on a schedule of whole frame times, so that a sleep that
    // wakes late is made up by the next one and the rate holds on average.
    double due = lastReal_;
    int64_t done = 0;
    while (!quitRequested_ && (maxFrames <= 0 || done < maxFrames)) {
        const double frameStart = clock_->Now();
        double delta = frameStart - lastReal_;
        if (delta < 0) delta = 0;
        // The delta was measured on the clock: the frame does not move it on.
        RunFrame(delta, false);
        ++done;
        // Read on each frame, so a new rate takes effect at once. At 50 fps, with frames starting
        // at 0, due is 0.02; if the sleep wakes at 0.022 and the frame ends at 0.027, due becomes
        // 0.04 and the sleep is 0.013 instead of 0.02 less the frame's work.
        const int32_t fps = time_.targetFrameRate_;
        if (fps > 0) {
            const double target = 1.0 / fps;
            const double now = clock_->Now();
            due += target;
            // A frame that ran a whole frame time late starts the schedule
            // afresh rather than hurrying the frames after it.
            if (due < now - target) due = now;
            if (due > now) clock_->SleepFor(due - now);
        }
    }
}

template <class F>
void Engine::ForEachCreated(F&& f) {
    // The count is fixed first, so components registered by f are not visited. Disabled and not
    // yet started ones are, unlike in RunUpdates.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c != nullptr && !c->isDestroyed()) f(c);
    }
}

void Engine::NotifyFocus(bool focused) {
    // Stored first, so hooks that ask isFocused() get the new value.
    focused_ = focused;
    ForEachCreated([focused](Component* c) { c->OnFocusChanged(focused); });
}

void Engine::NotifyPause(bool paused) {
    paused_ = paused;
    ForEachCreated([paused](Component* c) { c->OnPauseChanged(paused); });
}

void Engine::RequestQuit() {
    if (quitRequested_) return;
    // Set before the hooks, so a hook that calls RequestQuit again returns at once instead of
    // recursing.
    quitRequested_ = true;
    ForEachCreated([](Component* c) { c->OnQuitting(); });
}

// "World/Hero/Arm" looks for a root "World" and gives "Hero/Arm" to its own Find. Roots may share
// a name: if the path is absent or inactive under one, the next is tried.
SceneObject* Engine::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view first = nameOrPath.substr(0, slash);
        for (SceneObject* r : roots_) {
            if (r->name() != first || !r->activeInHierarchy()) continue;
            SceneObject* o = r->Find(nameOrPath.substr(slash + 1));
            if (o != nullptr && o->activeInHierarchy()) return o;
        }
        return nullptr;
    }
    SceneObject* found = nullptr;
    for (SceneObject* r : roots_) {
        // The callback answers false once it has a match. The const_cast only undoes the visitor's
        // const view; roots_ holds the objects as non-const.
        r->VisitDepthFirst(false, [&](const SceneObject* o) {
            if (o->name() == nameOrPath) {
                found = const_cast<SceneObject*>(o);
                return false;
            }
            return true;
        });
        if (found != nullptr) return found;
    }
    return nullptr;
}

void Engine::DestroySceneRoots() {
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* r : roots)
        if (!r->keepAcrossScenes_ && !r->isDestroyed() && r != staging_) r->Destroy();
}

// Made on first use, and made again if it has been destroyed.
SceneObject* Engine::staging() {
    if (staging_ == nullptr || staging_->isDestroyed()) {
        staging_ = SceneObject::Create("[staging]");
        staging_->SetActive(false);
        staging_->keepAcrossScenes_ = true;
        RemoveRoot(staging_);  // not a scene root: never found, never listed
    }
    return staging_;
}
