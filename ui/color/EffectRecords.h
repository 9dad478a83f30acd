#pragma once
// Plain records of the effect performers.

#include <cstdint>

namespace Performances {

// The arguments of a shake tween: seconds, strength, shakes, randomness in
// degrees (0..180), and whether it fades out.
struct Shake {
    Shake(float duration, float strength, int32_t vibrato, float randomness, bool fadeOut)
        : Duration(duration), Strength(strength), Vibrato(vibrato), Randomness(randomness), FadeOut(fadeOut) {}
    float Duration;
    float Strength;
    int32_t Vibrato;
    float Randomness;
    bool FadeOut;
};

// Kept as a named type for the effect code; it has no members.
class Define {};

}  // namespace Performances
