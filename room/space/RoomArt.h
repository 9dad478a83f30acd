#pragma once
// Pictures the room draws in code: the cell squares and the indicator marks.
// Covering, furniture and effect pictures come from the room's bundles.

#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

class Sprite;

namespace RoomArt {
// A convex polygon (pixel corners in order) filled with `fill`, with a line
// of `lineWidth` pixels along its border; pivot at the centre, one pixel a
// unit.
AssetRef<Sprite> Polygon(int width, int height, const std::vector<Vector2>& corners, Color32 fill, Color32 line,
                         const std::string& name, float lineWidth = 2.0f);
// A disc of the given diameter with a ring, and an optional cross inside.
AssetRef<Sprite> Disc(int diameter, Color32 fill, Color32 ring, bool cross, const std::string& name);
}  // namespace RoomArt
