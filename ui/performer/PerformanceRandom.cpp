#include "ui/performer/PerformanceRandom.h"

#include <random>

namespace Performances {

namespace {
struct State {
    std::mt19937 gen{std::random_device{}()};
    RandomRange ints;
    PerformanceRandom::FloatRange floats;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

int32_t PerformanceRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    State& s = state();
    if (s.ints) return s.ints(minInclusive, maxExclusive);
    std::uniform_int_distribution<int32_t> d(minInclusive, maxExclusive - 1);
    return d(s.gen);
}

float PerformanceRandom::Range(float lo, float hi) {
    State& s = state();
    if (s.floats) return s.floats(lo, hi);
    // Every 32-bit draw over the largest one, so both ends can come up.
    const double u = static_cast<double>(s.gen()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

void PerformanceRandom::SetSources(RandomRange ints, FloatRange floats) {
    State& s = state();
    s.ints = std::move(ints);
    s.floats = std::move(floats);
}

void PerformanceRandom::Seed(uint32_t seed) {
    State& s = state();
    s.ints = nullptr;
    s.floats = nullptr;
    s.gen.seed(seed);
}

}  // namespace Performances
