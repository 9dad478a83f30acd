/*
 * Serves random draws from one process-wide State, created on first use and guarded by its lock.
 * The integer and float Range functions both take 32 bits from State::Next, which prefers an
 * installed source over the generator. The lock is held while a source runs and is not recursive,
 * so a source must not call back into AppRandom.
 */
#include "base/util/AppRandom.h"

#include <mutex>
#include <random>

namespace {

struct State {
    std::mutex lock;
    std::mt19937 gen{std::random_device{}()};
    std::function<uint32_t()> source;

    uint32_t Next() { return source ? source() : static_cast<uint32_t>(gen()); }
};

State& state() {
    static State s;
    return s;
}

}  // namespace

int32_t AppRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the span can reach 4294967295, too large for int32_t.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    State& s = state();
    std::lock_guard guard(s.lock);
    // Draws below 2^32 mod span would make the low values likelier; skip them.
    const uint32_t threshold = (0u - span) % span;
    // With span 6 the threshold is 4: draws 0 to 3 are repeated, and the 4294967292 left divide
    // evenly by 6.
    uint32_t r = s.Next();
    while (r < threshold) r = s.Next();
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + r % span);
}

float AppRandom::Range(float lo, float hi) {
    State& s = state();
    uint32_t r;
    {
        std::lock_guard guard(s.lock);
        r = s.Next();
    }
    // Every 32-bit draw over the largest one, so both ends can come up.
    const double u = static_cast<double>(r) / 4294967295.0;
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

float AppRandom::value() { return Range(0.0f, 1.0f); }

void AppRandom::InitState(uint32_t seed) {
    State& s = state();
    std::lock_guard guard(s.lock);
    s.source = nullptr;
    s.gen.seed(seed);
}

void AppRandom::SetSource(std::function<uint32_t()> next) {
    State& s = state();
    std::lock_guard guard(s.lock);
    s.source = std::move(next);
}

RandomRange AppRandom::AsRange() {
    return [](int32_t lo, int32_t hi) { return Range(lo, hi); };
}
