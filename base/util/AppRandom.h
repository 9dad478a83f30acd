#pragma once
// The one random source of the game's draws (effect hues and wobbles, voice
// picks, shuffles, battle and show rolls). A process starts with an unseeded
// generator; tests and replays call InitState to make every draw repeatable,
// or install a scripted source. Secrets and tokens do not come from here:
// they take the operating system's secure random bytes (UtilSecurity).
// Safe to call from any thread.

#include <cstdint>
#include <functional>

#include "base/util/UtilSystem.h"

class AppRandom {
public:
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the
    // range is empty. Unbiased over any span.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // A uniform float in [lo, hi], both ends included.
    static float Range(float lo, float hi);
    // A uniform float in [0, 1].
    static float value();

    // Replaces the generator's state: the same seed gives the same draws.
    // Drops an installed source.
    static void InitState(uint32_t seed);
    // Every draw then takes its 32 random bits from `next`; null restores the
    // built-in generator (in its current state).
    static void SetSource(std::function<uint32_t()> next);

    // The integer draw in the form the list helpers take (shuffles, random
    // enumeration values).
    static RandomRange AsRange();
};
