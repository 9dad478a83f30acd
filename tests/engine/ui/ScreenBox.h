#pragma once
// An object's rect in world space (screen pixels under a screen canvas), for
// the layout tests: left, bottom, right, top, and whether two of them
// overlap or one lies inside the other.

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace ui_test {

struct Box {
    float l, b, r, t;
    bool Overlaps(const Box& o) const { return l < o.r && o.l < r && b < o.t && o.b < t; }
    bool Inside(const Box& o) const { return l >= o.l && r <= o.r && b >= o.b && t <= o.t; }
};

inline Box ScreenBox(const SceneObject* o) {
    Vector3 c[4];
    o->rect()->GetWorldCorners(c);
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

}  // namespace ui_test
