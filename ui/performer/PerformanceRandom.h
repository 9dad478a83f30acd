#pragma once
// The random draws of the presentation effects (random hues, wobble angles
// and intervals): the game's one random source (AppRandom) unless a test
// installs its own ranges with SetSources.

#include <cstdint>
#include <functional>

#include "base/util/UtilSystem.h"

namespace Performances {

class PerformanceRandom {
public:
    // A uniform float in [lo, hi], both ends included.
    using FloatRange = std::function<float(float lo, float hi)>;

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when
    // the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // A uniform float in [lo, hi], both ends included.
    static float Range(float lo, float hi);

    // Null sources fall back to the built-in generator.
    static void SetSources(RandomRange ints, FloatRange floats);
    // Drops installed sources and seeds the game's random source.
    static void Seed(uint32_t seed);
};

}  // namespace Performances
