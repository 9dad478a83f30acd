#pragma once
// The engine's own texture packer: lays textures out in rows (tallest
// first) in the smallest power-of-two atlas up to a maximum side, copies
// their pixels and answers each texture's place as a normalised rectangle, in
// input order. Textures that cannot be read or do not fit give an empty
// answer and leave the atlas unchanged.

#include <vector>

#include "engine/render/RenderMath.h"
#include "engine/render/Texture2D.h"

namespace TexturePacking {

std::vector<RectF> PackTextures(Texture2D& atlas, const std::vector<const Texture2D*>& textures, int padding,
                                int maximumAtlasSize);

}  // namespace TexturePacking
