#pragma once
// Per-renderer overrides of material properties that leave the material
// itself untouched, so a tint computed from the material's colour can be
// applied again and again without compounding.
//
// Stand-in: the engine's renderers do not draw property blocks yet. Until
// they do, the block applied to a renderer is kept in a table beside the
// renderers (entries of destroyed renderers are dropped as the table is
// used) and drawing ignores it; `EffectiveColor` answers what the renderer
// would show. A block belongs to its renderer alone: it is not copied when
// the renderer's object is cloned.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Color.h"

class Renderer;

// Shader property names as small integers, stable for the process.
struct ShaderProperty {
    static int32_t PropertyToID(std::string_view name);
    // The name of an id; empty for one never handed out.
    static std::string NameOf(int32_t id);
};

class MaterialPropertyBlock {
public:
    void SetColor(int32_t id, Color c) { colors_[id] = c; }
    void SetColor(std::string_view name, Color c) { SetColor(ShaderProperty::PropertyToID(name), c); }
    bool HasColor(int32_t id) const { return colors_.count(id) != 0; }
    // The override, or clear when the block has none.
    Color GetColor(int32_t id) const;
    void Clear() { colors_.clear(); }
    bool isEmpty() const { return colors_.empty(); }
    const std::map<int32_t, Color>& colors() const { return colors_; }

private:
    std::map<int32_t, Color> colors_;
};

namespace PropertyBlocks {
// Replaces the renderer's block with a copy of `block`.
void SetPropertyBlock(Renderer* renderer, const MaterialPropertyBlock& block);
// A copy of the renderer's block (empty when none was applied).
MaterialPropertyBlock GetPropertyBlock(const Renderer* renderer);
// The colour a property of the renderer shows: the block's override, else
// the colour of the material it draws with.
Color EffectiveColor(const Renderer* renderer, int32_t id);
}  // namespace PropertyBlocks
