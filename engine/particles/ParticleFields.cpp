// Field tables of the particle system's settings (live particles, the play
// state and the random state are not fields).
#include "engine/core/FieldTable.h"
#include "engine/particles/ParticleSystem.h"

#include <string>

namespace {
// The limit itself is still accepted. It binds values read as data; code that sets maxParticles
// directly does not pass this check.
constexpr int32_t kMaxParticlesLimit = 1000000;
}  // namespace

const FieldTable& ParticleBurst::Fields() {
    // Built on the first call and shared by later ones, so the returned reference stays good. The
    // strings are the names used in data, separate from the member names: renaming a member leaves
    // them as they are.
    static const auto table = FieldTableOf<ParticleBurst>("ParticleBurst")
                                  .Add("time", &ParticleBurst::time)
                                  .Add("count", &ParticleBurst::count);
    return table;
}

const FieldTable& ParticleSystem::MainModule::Fields() {
    using M = ParticleSystem::MainModule;
    static const auto table = FieldTableOf<M>("MainModule")
                                  .Add("duration", &M::duration)
                                  .Add("loop", &M::loop)
                                  .Add("startDelay", &M::startDelay)
                                  .Add("startLifetime", &M::startLifetime)
                                  .Add("startSpeed", &M::startSpeed)
                                  .Add("startSize", &M::startSize)
                                  .Add("startColor", &M::startColor)
                                  .Add("simulationSpeed", &M::simulationSpeed)
                                  .Add("playOnAwake", &M::playOnAwake)
                                  .Add("useUnscaledTime", &M::useUnscaledTime)
                                  .Add("maxParticles", &M::maxParticles);
    return table;
}

const FieldTable& ParticleSystem::EmissionModule::Fields() {
    using M = ParticleSystem::EmissionModule;
    // Bursts must be listed in order of time. Advance walks them with one index and stops at the
    // first that is not yet due, so an early burst placed behind a later one would be held back,
    // and nothing here sorts them.
    static const auto table = FieldTableOf<M>("EmissionModule")
                                  .Add("enabled", &M::enabled)
                                  .Add("rateOverTime", &M::rateOverTime)
                                  .Add("bursts", &M::bursts);
    return table;
}

const FieldTable& ParticleSystem::ShapeModule::Fields() {
    using M = ParticleSystem::ShapeModule;
    // The angle is stored in degrees and turned into radians only when a particle is spawned.
    static const auto table = FieldTableOf<M>("ShapeModule").Add("angle", &M::angle).Add("radius", &M::radius);
    return table;
}

const FieldTable& ParticleSystem::Fields() {
    // The range check runs once the fields are read, and throws FieldError: 1000000 passes,
    // 1000001 and -1 do not. Zero is valid and gives a system that never holds a particle, because
    // Spawn then returns at once.
    static const auto table =
        FieldTableOf<ParticleSystem>("ParticleSystem")
            .Add("main", &ParticleSystem::main)
            .Add("emission", &ParticleSystem::emission)
            .Add("shape", &ParticleSystem::shape)
            .Add("trailsEnabled", &ParticleSystem::trailsEnabled)
            .AfterRead([](ParticleSystem& p) {
                // Template data comes with downloaded bundles: a particle
                // budget it names is storage we would reserve.
                if (p.main.maxParticles < 0 || p.main.maxParticles > kMaxParticlesLimit)
                    throw FieldError("main.maxParticles", "must be 0 to " + std::to_string(kMaxParticlesLimit));
            });
    return table;
}

const FieldTable& ParticleSystemRenderer::Fields() {
    // No fields of its own, only those of Renderer.
    static const auto table = FieldTableOf<ParticleSystemRenderer>("ParticleSystemRenderer").AddBase<Renderer>();
    return table;
}
