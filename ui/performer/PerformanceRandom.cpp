/*
 * Hands out random numbers for the effects, from replaceable sources when set and otherwise from
 * AppRandom. Integers and floats have separate sources, so one kind can be replaced alone.
 */
#include "ui/performer/PerformanceRandom.h"

#include "base/util/AppRandom.h"

namespace Performances {

namespace {
struct State {
    RandomRange ints;
    PerformanceRandom::FloatRange floats;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

int32_t PerformanceRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    // An empty or reversed range gives its lower bound without a draw: Range(5, 5) is 5.
    if (maxExclusive <= minInclusive) return minInclusive;
    State& s = state();
    if (s.ints) return s.ints(minInclusive, maxExclusive);
    return AppRandom::Range(minInclusive, maxExclusive);
}

float PerformanceRandom::Range(float lo, float hi) {
    State& s = state();
    if (s.floats) return s.floats(lo, hi);
    return AppRandom::Range(lo, hi);
}

void PerformanceRandom::SetSources(RandomRange ints, FloatRange floats) {
    State& s = state();
    s.ints = std::move(ints);
    s.floats = std::move(floats);
}

void PerformanceRandom::Seed(uint32_t seed) {
    State& s = state();
    // Drops the replaced sources, which would otherwise keep answering and hide the seed.
    s.ints = nullptr;
    s.floats = nullptr;
    AppRandom::InitState(seed);
}

}  // namespace Performances
