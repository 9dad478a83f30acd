/*
 * Turns normalised time into an eased fraction without keeping any state, and converts ease values
 * to and from their names. EaseEvaluate computes the polynomial, sine, exponential, circular and
 * Back curves in place and hands Bounce and Elastic to helpers. InOut forms join two half-height
 * curves at t = 0.5. The name table is indexed by the enum's numeric value, so the two must change
 * together.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas, each shifted to its own centre. 7.5625 is 2.75 squared, so the first arc reaches
// 1 at t = 1 / 2.75, where the second takes over. At t = 0.5 the second arc applies: the offset is
// about -0.045 and the result about 0.766.
float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// A sine wave whose size grows by powers of two up to t = 1. The phase shift s makes the unguarded
// formula meet 1 at the end; the early returns give exact end values.
float ElasticIn(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p == 0) p = 0.3f;
    float s;
    // An amplitude below 1 could not reach the end value and would put asin outside its domain, so
    // it is raised to 1, where the shift is a quarter period. The default amplitude 0 takes this
    // branch.
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        s = p / (2 * kPi) * std::asin(1 / a);
    }
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}

// ElasticIn turned round: the swing is largest at the start and dies away around 1.
float ElasticOut(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p == 0) p = 0.3f;
    float s;
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        s = p / (2 * kPi) * std::asin(1 / a);
    }
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

// Must stay in the order of the Ease enum, with no gaps: the index is the enum value in both
// directions.
const char* const kNames[] = {
    "Unset",      "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
};
constexpr int kNameCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));

}  // namespace

const char* EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kNameCount ? kNames[i] : "Unset";
}

// The match is exact and case-sensitive; null also gives Unset.
Ease EaseFromName(const char* name) {
    if (name == nullptr) return Ease::Unset;
    for (int i = 0; i < kNameCount; ++i)
        if (std::strcmp(kNames[i], name) == 0) return static_cast<Ease>(i);
    return Ease::Unset;
}

// t is not clamped here; Tween::EasedFraction clamps it before calling. Results may leave [0, 1]
// for Back and Elastic.
float EaseEvaluate(Ease ease, float t, float overshoot, float amplitude, float period) {
    switch (ease) {
        case Ease::Unset:
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u * u * u + 1;
        }
        // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to
        // exactly 0. OutExpo pins its end for the same reason.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10);
            return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        // fmax keeps the square root's argument from going negative when t rounds past 1.
        case Ease::InCirc: return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(std::fmax(0.0f, 1 - u * u));
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(std::fmax(0.0f, 1 - 4 * t * t)));
            float u = 2 * t - 2;
            return 0.5f * (std::sqrt(std::fmax(0.0f, 1 - u * u)) + 1);
        }
        case Ease::InElastic: return ElasticIn(t, amplitude, period);
        case Ease::OutElastic: return ElasticOut(t, amplitude, period);
        case Ease::InOutElastic:
            // The longer default period is chosen here because the helpers would replace 0 with
            // 0.3.
            if (t < 0.5f) return 0.5f * ElasticIn(2 * t, amplitude, period == 0 ? 0.45f : period);
            return 0.5f * ElasticOut(2 * t - 1, amplitude, period == 0 ? 0.45f : period) + 0.5f;
        case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::InOutBack: {
            float s = overshoot * 1.525f;
            if (t < 0.5f) {
                float u = 2 * t;
                return 0.5f * (u * u * ((s + 1) * u - s));
            }
            float u = 2 * t - 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        // Mirrors the Out curve in both time and value.
        case Ease::InBounce: return 1 - BounceOut(1 - t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1 - BounceOut(1 - 2 * t)) : 0.5f * BounceOut(2 * t - 1) + 0.5f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}
