#pragma once
// Stand-in art for the card widgets until the atlases and pictures of the
// content server exist: flat shapes drawn in code. The icon atlas holds the
// awakening marks ("icon_{n}_kaika", "icon_{n}_shouka" for 0 to 5), the
// parameter icons ("common_status_heart" ...) and the attribute icons; the
// pictures are a card's colours by attribute with rarity stars as dots.

#include <cstdint>

#include "engine/asset/Asset.h"
#include "engine/render/Texture2D.h"

namespace CardArt {

inline constexpr const char* kIconAtlasName = "StandInCardIconAtlas";

// Registers the stand-in icon atlas under kIconAtlasName once (again after
// the registry was cleared).
void EnsureIconAtlas();

// A stand-in card picture of the size: attribute colour, a chara silhouette
// and `rarity` dots.
AssetRef<Texture2D> CardPicture(int32_t attribute, int32_t rarity, int width, int height);

}  // namespace CardArt
