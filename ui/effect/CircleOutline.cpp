#include "ui/effect/CircleOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void CircleOutline::SetThickness(int32_t t) {
    t = std::clamp<int32_t>(t, 0, kMaxThickness);
    if (t == thickness_) return;
    thickness_ = t;
    SetGraphicDirty();
}

void CircleOutline::SetStepsPerRing(int32_t s) {
    s = std::clamp<int32_t>(s, 1, kMaxStepsPerRing);
    if (s == stepsPerRing_) return;
    stepsPerRing_ = s;
    SetGraphicDirty();
}

void CircleOutline::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    auto& v = vh.stream();
    const size_t n = v.size();
    const int32_t copies = copyCount();
    if (n == 0 || copies == 0) return;
    // Room for every copy up front: the passes below append into the same
    // list and must not reallocate under the references they hold.
    v.reserve(n * static_cast<size_t>(copies + 1));
    const Color32 c = effectColor_.ToColor32();
    const float step = std::fabs(effectDistance_.x);
    size_t start = 0;
    // Each pass turns the originals (always the last n) into one shifted
    // copy and appends the originals again behind it.
    for (int32_t ring = thickness_; ring >= 1; --ring) {
        const float radius = step * static_cast<float>(ring);
        for (int32_t k = 0; k < stepsPerRing_; ++k) {
            const double angle = 2.0 * std::numbers::pi * k / stepsPerRing_;
            const float x = static_cast<float>(radius * std::cos(angle));
            const float y = static_cast<float>(radius * std::sin(angle));
            ApplyShadow(v, c, start, start + n, x, y);
            start += n;
        }
    }
}
