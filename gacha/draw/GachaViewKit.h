#pragma once
// What the gacha screens' drawn templates share beyond the card kit.

#include <string>

class RectLayout;
class SceneObject;
class ScrollRect;

namespace GachaViewKit {

// A masked area centred at (x, y) that scrolls its content vertically; the
// content hangs from the area's top and takes touches anywhere in it.
ScrollRect* VerticalScroll(const std::string& name, SceneObject* parent, float x, float y, float w, float h);

}  // namespace GachaViewKit
