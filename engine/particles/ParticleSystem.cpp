/*
 * Emits, moves and ages particles in their object's local space and turns them into quads for
 * drawing. Enabled systems stand in one global list; the manager's Update walks it in the
 * Particles phase and calls Step, which scales the time and hands it to Advance. Simulate drives
 * the same Advance directly in short steps. Play, Stop and Pause set the state that Advance then
 * acts on, reaching child systems through ForSystems. Systems may leave the list during the walk,
 * because their entries are only nulled and packed away afterwards.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"

namespace {
// Pointers not owned here; the destructor of a system takes its own out. Entries can be null until
// the end of the next Update.
std::vector<ParticleSystem*> g_systems;
bool g_systemsDirty = false;
constexpr float kMaxStep = 1.0f / 30;  // Simulate moves on in steps no longer than this
}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() { ParticleSystemManager::Remove(this); }

void ParticleSystem::OnEnabled() {
    ParticleSystemManager::Add(this);
    // awoke_ lets playOnAwake act once, so enabling again later does not restart the system.
    // Children are left out because each acts on its own setting.
    if (main.playOnAwake && !awoke_) Play(false);
    awoke_ = true;
}

void ParticleSystem::OnDisabled() { ParticleSystemManager::Remove(this); }

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& f) {
    if (!withChildren || !object()) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : object()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

// A xorshift generator: a state of 0 would stay 0 for good, which is why SetRandomSeed replaces 0
// by 1. The remainder runs from 0 to 1000000, so both 0 and 1 can come out.
float ParticleSystem::Random01() {
    uint32_t x = random_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    random_ = x;
    return static_cast<float>(x % 1000001u) / 1000000.0f;
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing && !p.stopEmitting_) return;
        // A plainly paused system skips this and resumes where it was. One that is stopped or
        // running out starts its time over, while particles still living stay.
        if (p.state_ == State::Stopped || p.stopEmitting_) {
            p.time_ = 0;
            p.delayLeft_ = p.main.startDelay;
            p.emitCarry_ = 0;
            p.nextBurst_ = 0;
            p.emittingDone_ = false;
        }
        p.stopEmitting_ = false;
        p.state_ = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& p) {
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            p.particles_.clear();
            p.state_ = State::Stopped;
            p.stopEmitting_ = false;
            return;
        }
        if (p.state_ == State::Stopped) return;
        if (p.particles_.empty()) {
            p.state_ = State::Stopped;
            p.stopEmitting_ = false;
        } else {
            // Living particles run out; the system counts as stopped for
            // callers, alive until they are gone.
            p.stopEmitting_ = true;
            p.state_ = State::Stopped;
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) { p.state_ = State::Paused; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

// The random state is not reset, so a repeatable result needs SetRandomSeed first. simulationSpeed
// does not apply, as Step is bypassed.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForSystems(withChildren, [t, restart](ParticleSystem& p) {
        if (restart) {
            p.particles_.clear();
            p.time_ = 0;
            p.delayLeft_ = p.main.startDelay;
            p.emitCarry_ = 0;
            p.nextBurst_ = 0;
            p.emittingDone_ = false;
            p.stopEmitting_ = false;
        }
        // Advance does nothing while paused, so the system plays for the length of the loop. A t
        // of 0.05 takes two steps, 1/30 and then about 0.017.
        p.state_ = State::Playing;
        float left = std::max(0.0f, t);
        while (left > 0) {
            float dt = std::min(left, kMaxStep);
            p.Advance(dt);
            left -= dt;
        }
        p.state_ = State::Paused;
    });
}

// Works in any state and with emission disabled; only maxParticles limits it.
void ParticleSystem::Emit(int32_t count) {
    for (int32_t i = 0; i < count; ++i) Spawn();
}

bool ParticleSystem::isEmitting() const {
    return state_ == State::Playing && !stopEmitting_ && !emittingDone_ && emission.enabled;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& p) {
        return !p.particles_.empty() || (p.state_ == State::Playing && !p.emittingDone_);
    };
    if (!withChildren || !object()) return alive(*this);
    for (ParticleSystem* p : object()->GetComponentsInChildren<ParticleSystem>(true))
        if (alive(*p)) return true;
    return false;
}

void ParticleSystem::Spawn() {
    // At the limit the new particle is dropped, not put off until there is room.
    if (static_cast<int32_t>(particles_.size()) >= main.maxParticles) return;
    Particle q;
    // The tilt from +y lies within plus or minus angle, and b turns it around y. The direction has
    // length 1, so startSpeed is the true speed. The order of the random draws decides what a seed
    // produces.
    float a = (Random01() * 2 - 1) * shape.angle * MathUtil::kDegToRad;
    float b = Random01() * 2 * 3.14159265f;
    Vector3 dir{std::sin(a) * std::cos(b), std::cos(a), std::sin(a) * std::sin(b)};
    q.position = Vector3{(Random01() * 2 - 1) * shape.radius, 0, (Random01() * 2 - 1) * shape.radius};
    q.velocity = dir * main.startSpeed;
    q.startLifetime = q.remainingLifetime = main.startLifetime;
    q.size = main.startSize;
    q.color = main.startColor;
    particles_.push_back(q);
}

// Living particles move before new ones are emitted, so a new particle first moves in the next
// step.
void ParticleSystem::Advance(float dt) {
    if (dt <= 0) return;
    if (state_ == State::Paused) return;
    // Particles move and age.
    for (Particle& q : particles_) {
        q.position = q.position + q.velocity * dt;
        q.remainingLifetime -= dt;
    }
    std::erase_if(particles_, [](const Particle& q) { return q.remainingLifetime <= 0; });
    // A stopped system still gets here, which lets its last particles run out.
    if (state_ != State::Playing) {
        if (stopEmitting_ && particles_.empty()) stopEmitting_ = false;
        return;
    }
    float t = dt;
    // Only the time left after the delay counts: a delay of 0.01 in a step of 0.03 leaves 0.02 for
    // emission.
    if (delayLeft_ > 0) {
        float used = std::min(delayLeft_, t);
        delayLeft_ -= used;
        t -= used;
        if (t <= 0) return;
    }
    if (!emittingDone_) {
        float from = time_;
        float to = time_ + t;
        if (emission.enabled) {
            // The fraction is carried over: a rate of 50 and steps of 0.03 give 1.5, so 1 is
            // emitted and 0.5 kept, and the next step emits 2.
            emitCarry_ += emission.rateOverTime * t;
            int32_t n = static_cast<int32_t>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
            for (; nextBurst_ < emission.bursts.size(); ++nextBurst_) {
                const ParticleBurst& burst = emission.bursts[nextBurst_];
                // A burst exactly at the end of the step fires now; the index then moves past it,
                // so the next step does not fire it again.
                if (burst.time > std::min(to, main.duration)) break;
                if (burst.time >= from) Emit(burst.count);
            }
        }
        time_ = to;
        if (time_ >= main.duration) {
            // A duration of 0 must not reach fmod, which would give NaN; such a system finishes in
            // its first step even when set to loop.
            if (main.loop && main.duration > 0) {
                time_ = std::fmod(time_, main.duration);
                nextBurst_ = 0;
            } else {
                time_ = main.duration;
                emittingDone_ = true;
            }
        }
    }
    if (emittingDone_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Step(float scaledDelta, float unscaledDelta) {
    float dt = (main.useUnscaledTime ? unscaledDelta : scaledDelta) * main.simulationSpeed;
    Advance(dt);
}

void ParticleSystemRenderer::Emit(const RenderView& view, std::vector<DrawItem>& out) {
    const ParticleSystem* ps = object()->GetComponent<ParticleSystem>();
    if (!ps || ps->particles().empty()) return;
    Affine toWorld = transform()->localToWorld();
    DrawItem item = MakeItem();
    float depthSum = 0;
    for (const Particle& q : ps->particles()) {
        float h = q.size / 2;
        // Corners are offset in local space before the transform, so the quads turn and scale with
        // the object and do not face the camera by themselves.
        const Vector3 corners[4] = {q.position + Vector3{-h, -h, 0}, q.position + Vector3{h, -h, 0},
                                    q.position + Vector3{h, h, 0}, q.position + Vector3{-h, h, 0}};
        const float us[4] = {0, 1, 1, 0};
        const float vs[4] = {0, 0, 1, 1};
        Color32 c = q.color.ToColor32();
        uint32_t base = static_cast<uint32_t>(item.vertices.size());
        bool ok = true;
        RasterVertex vs4[4];
        for (int i = 0; i < 4 && ok; ++i) {
            Vector3 p;
            ok = view.project(toWorld.MultiplyPoint(corners[i]), p);
            vs4[i] = {p.x, p.y, us[i], vs[i], c};
            depthSum += p.z;
        }
        // One corner that fails to project drops the whole quad. Vertices are added only after all
        // four succeed, which keeps base and the indices in step.
        if (!ok) continue;
        for (const RasterVertex& v : vs4) item.vertices.push_back(v);
        for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) item.indices.push_back(base + i);
    }
    // Also keeps the average below from dividing by zero.
    if (item.vertices.empty()) return;
    item.depth = depthSum / static_cast<float>(item.vertices.size());
    out.push_back(std::move(item));
}

ParticleSystemManager::ParticleSystemManager(Engine& engine) : engine_(engine) {
    handler_ = engine_.AddPhaseHandler(FramePhase::Particles, "particles", [this] {
        Update(engine_.time().deltaTime(), engine_.time().unscaledDeltaTime());
    });
}

// The handler captures this, so it must not outlive the manager.
ParticleSystemManager::~ParticleSystemManager() { engine_.RemovePhaseHandler(handler_); }

void ParticleSystemManager::Add(ParticleSystem* p) {
    if (std::find(g_systems.begin(), g_systems.end(), p) == g_systems.end()) g_systems.push_back(p);
}

void ParticleSystemManager::Remove(ParticleSystem* p) {
    for (ParticleSystem*& x : g_systems)
        if (x == p) {
            // Erasing here would shift the entries under a running Update and make it skip one.
            x = nullptr;
            g_systemsDirty = true;
        }
}

void ParticleSystemManager::Update(float scaledDelta, float unscaledDelta) {
    // The count is taken first, so systems added during the walk wait for the next one. Indexing
    // is needed because such an addition can move the vector's storage.
    const size_t n = g_systems.size();
    for (size_t i = 0; i < n && i < g_systems.size(); ++i)
        if (ParticleSystem* p = g_systems[i]; p && p->isActiveAndEnabled()) p->Step(scaledDelta, unscaledDelta);
    if (g_systemsDirty) {
        g_systems.erase(std::remove(g_systems.begin(), g_systems.end(), nullptr), g_systems.end());
        g_systemsDirty = false;
    }
}
