#pragma once
// Particle systems: a small emitter simulated in the frame's Particles
// phase (through the ParticleSystemManager of the engine), in the local
// space of its object, with a deterministic random source.
//
// - Play starts (or resumes a paused system); Stop ends the emission and
//   lets living particles run out (StopEmittingAndClear also removes them);
//   Pause freezes everything; Clear removes the particles. Each takes
//   "with children": every particle system below the object as well,
//   inactive ones included.
// - Simulate(t, withChildren, restart) moves the system on by t seconds at
//   once (from the start when restart) and leaves it paused; Simulate(0,
//   true, true) is a reset.
// - IsAlive: particles remain, or the system is still emitting.
// - A system that is not looping stops emitting after `duration`; it
//   stops playing once its last particle has died.
// - simulationSpeed scales its time.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Renderers.h"

class Engine;

enum class ParticleSystemStopBehavior : int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };

struct ParticleBurst {
    float time = 0;
    int32_t count = 0;
    static const FieldTable& Fields();
};

struct Particle {
    Vector3 position;  // local space of the system's object
    Vector3 velocity;
    float remainingLifetime = 0;
    float startLifetime = 0;
    float size = 1;
    Color color = Color::white();
};

class ParticleSystem : public Component {
public:
    ENGINE_COMPONENT_FIELDS(ParticleSystem)

public:
    static const FieldTable& Fields();
    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        float startLifetime = 5;
        float startSpeed = 5;
        float startSize = 1;
        Color startColor = Color::white();  // its alpha is the start alpha
        float simulationSpeed = 1;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        int32_t maxParticles = 1000;
        static const FieldTable& Fields();
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<ParticleBurst> bursts;
        static const FieldTable& Fields();
    };
    struct ShapeModule {
        float angle = 25;  // degrees of the cone around +y
        float radius = 0;  // spawn spread around the origin
        static const FieldTable& Fields();
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    bool trailsEnabled = false;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // Emits count particles now.
    void Emit(int32_t count);
    bool IsAlive(bool withChildren = true) const;

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const;
    int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current loop (start delay excluded).
    float time() const { return time_; }
    void SetRandomSeed(uint32_t seed) { random_ = seed ? seed : 1; }

    // One step of this system alone (the manager calls it with the frame's times).
    void Step(float scaledDelta, float unscaledDelta);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForSystems(bool withChildren, F&& f);
    void Advance(float dt);
    void Spawn();
    float Random01();

    std::vector<Particle> particles_;
    State state_ = State::Stopped;
    float time_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
    bool emittingDone_ = false;  // a non-looping system past its duration
    bool stopEmitting_ = false;
    bool awoke_ = false;
    uint32_t random_ = 0x2545F491u;
};

// Draws the particles of the ParticleSystem on the same object as quads of
// their size and colour (one draw item), with the renderer's material and
// sorting.
class ParticleSystemRenderer : public Renderer {
public:
    ENGINE_COMPONENT_FIELDS(ParticleSystemRenderer)

public:
    static const FieldTable& Fields();
    void Emit(const RenderView& view, std::vector<DrawItem>& out) override;
};

// Steps every enabled particle system in the Particles phase. Create one
// beside the engine.
class ParticleSystemManager {
public:
    explicit ParticleSystemManager(Engine& engine);
    ~ParticleSystemManager();
    ParticleSystemManager(const ParticleSystemManager&) = delete;
    ParticleSystemManager& operator=(const ParticleSystemManager&) = delete;
    void Update(float scaledDelta, float unscaledDelta);
    static void Add(ParticleSystem* p);
    static void Remove(ParticleSystem* p);

private:
    Engine& engine_;
    uint64_t handler_ = 0;
};
