/*
 * Builds and samples keyframed curves. Construction goes through AddKey, which keeps times
 * ascending and unique, and Evaluate relies on that order for its binary search.
 */
#include "engine/curve/AnimationCurve.h"

#include <algorithm>
#include <cmath>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    // Input may be unsorted; of several keys with one time, the last given wins.
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With equal times the slope is 0 and the second key replaces the first, leaving a single key
    // of value v1.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value, 0, 0), Keyframe(t1, value, 0, 0)});
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it =
        std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
        return static_cast<int>(it - keys_.begin());
    }
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::MoveKey(int index, Keyframe key) {
    // Indices can shift here, and a key landing on another's time replaces it. An index out of
    // range removes nothing, but the key is still added.
    RemoveKey(index);
    AddKey(key);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    // The negated comparison also catches a NaN time, which gets the first value.
    if (keys_.size() == 1 || !(t > keys_.front().time)) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The checks above leave t strictly inside the key range, so hi is neither the first key nor
    // the end and hi - 1 is valid.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // A key with an infinite tangent makes a step (held value).
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt rescales them to the 0 to 1 segment. With flat
    // tangents from 0 to 1, s = 0.25 gives 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Mirror() const {
    AnimationCurve out;
    for (const Keyframe& k : keys_) out.AddKey(Keyframe(1 - k.time, k.value, -k.inTangent, -k.outTangent));
    return out;
}
