#pragma once
// Everything that runs beside the engine for one client run: the frame-driven
// systems (tweens, observable timers, animators, rigs, particles, sound), the
// built-in resource types, the draw-order layers, the per-frame web poll and
// the frame output. Each system hooks its own frame phase when made and
// unhooks when destroyed, so the declaration order below is the build order.

#include <memory>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/frame/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reactive/ObservableScheduler.h"
#include "engine/render/FrameOutput.h"
#include "engine/skeleton/RigPlayer.h"
#include "engine/sound/SoundRuntime.h"
#include "engine/tween/TweenManager.h"

class ClientRuntime {
public:
    static constexpr int kScreenWidth = 1200;
    static constexpr int kScreenHeight = 750;

    // A real-time run (SystemClock) or, for tests, any clock.
    explicit ClientRuntime(std::unique_ptr<Clock> clock);
    ~ClientRuntime();
    ClientRuntime(const ClientRuntime&) = delete;
    ClientRuntime& operator=(const ClientRuntime&) = delete;

    Engine& engine() { return engine_; }
    FrameOutput& output() { return output_; }
    SoundRuntime& sound() { return sound_; }
    TweenManager& tweens() { return tweens_; }

private:
    Engine engine_;
    TweenManager tweens_;
    ObservableScheduler observables_;
    AnimatorSystem animators_;
    RigSystem rigs_;
    ParticleSystemManager particles_;
    SoundRuntime sound_;
    FrameOutput output_;
    std::set<std::string> dialoguedFailures_;  // failures already shown once
};
