/*
 * Builds an outline by stacking shifted, tinted copies of a label's vertices in front of the
 * originals in the same stream. The setters clamp their value and mark the graphic dirty only on a
 * change, and ModifyMesh then does the work from the clamped getters. The number of copies is
 * rings times steps, so both values multiply the vertex count.
 */
#include "ui/effect/CircleOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/FieldTable.h"

namespace {
int32_t BoundThickness(int32_t t) { return std::clamp<int32_t>(t, 0, CircleOutline::kMaxThickness); }
int32_t BoundSteps(int32_t s) { return std::clamp<int32_t>(s, 1, CircleOutline::kMaxStepsPerRing); }
}  // namespace

void CircleOutline::SetThickness(int32_t t) {
    t = BoundThickness(t);
    if (t == thickness_) return;
    thickness_ = t;
    SetGraphicDirty();
}

void CircleOutline::SetStepsPerRing(int32_t s) {
    s = BoundSteps(s);
    if (s == stepsPerRing_) return;
    stepsPerRing_ = s;
    SetGraphicDirty();
}

// Clamped on reading too, because the field table exposes the raw member and can fill it without
// going through the setter.
int32_t CircleOutline::thickness() const { return BoundThickness(thickness_); }
int32_t CircleOutline::stepsPerRing() const { return BoundSteps(stepsPerRing_); }
int32_t CircleOutline::copyCount() const { return thickness() * stepsPerRing(); }

void CircleOutline::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    auto& v = vh.stream();
    const size_t n = v.size();
    const int32_t copies = copyCount();
    if (n == 0 || copies == 0) return;
    // Room for every copy up front, so the passes below append without
    // reallocating.
    v.reserve(n * static_cast<size_t>(copies + 1));
    const Color32 c = effectColor_.ToColor32();
    // The sign of the distance is dropped, so -2 and 2 give the same rings.
    const float step = std::fabs(effectDistance_.x);
    const int32_t rings = thickness(), perRing = stepsPerRing();
    size_t start = 0;
    // Each pass turns the originals (always the last n) into one shifted
    // copy and appends the originals again behind it.
    for (int32_t ring = rings; ring >= 1; --ring) {
        // Counts down so that wider rings come earlier in the stream and lie beneath narrower
        // ones: distance 2 and thickness 2 give radius 4, then 2.
        const float radius = step * static_cast<float>(ring);
        for (int32_t k = 0; k < perRing; ++k) {
            const double angle = 2.0 * std::numbers::pi * k / perRing;
            const float x = static_cast<float>(radius * std::cos(angle));
            const float y = static_cast<float>(radius * std::sin(angle));
            ApplyShadow(v, c, start, start + n, x, y);
            // Moves on to the originals just appended. With 6 vertices and the default 1 ring of 8
            // steps, start ends at 48 and the stream holds 54 vertices.
            start += n;
        }
    }
}

const FieldTable& CircleOutline::Fields() {
    static const FieldTable table = FieldTableOf<CircleOutline>("CircleOutline")
                                        .AddBase<Shadow>()
                                        .Add("thickness", &CircleOutline::thickness_)
                                        .Add("stepsPerRing", &CircleOutline::stepsPerRing_);
    return table;
}
