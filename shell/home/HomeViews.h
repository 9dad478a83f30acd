#pragma once
// The drawn templates of the home page's panels and their parts.

#include "engine/core/Math.h"
#include "engine/render/Color.h"

class GameImageView;
class SceneObject;

namespace HomeViews {
// A downloaded picture over `size` at `pos`, drawn by a raw image of
// `backing` until it loads.
GameImageView* Picture(const char* name, SceneObject* parent, Vector2 pos, Vector2 size, Color backing);
inline constexpr const char* kBannerPositionPath = "Prefabs/Parts/Banner/BannerPosition";
void Register();
}  // namespace HomeViews
