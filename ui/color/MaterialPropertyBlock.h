#pragma once
// Per-renderer overrides of material properties that leave the material
// itself untouched, so a tint computed from the material's colour can be
// applied again and again without compounding.
//
// The block and the property ids are the engine's (engine/render/
// PropertyBlock.h); renderers apply their block when they draw. These
// helpers take a renderer pointer and put up with a null or destroyed one.
// A block belongs to its renderer alone: it is not copied when the
// renderer's object is cloned.

#include <cstdint>

#include "engine/render/Color.h"
#include "engine/render/PropertyBlock.h"

class Renderer;

namespace PropertyBlocks {
// Replaces the renderer's block with a copy of `block`.
void SetPropertyBlock(Renderer* renderer, const MaterialPropertyBlock& block);
// A copy of the renderer's block (empty when none was applied).
MaterialPropertyBlock GetPropertyBlock(const Renderer* renderer);
// The colour a property of the renderer shows: the block's override, else
// the colour of the material it draws with.
Color EffectiveColor(const Renderer* renderer, int32_t id);
}  // namespace PropertyBlocks
