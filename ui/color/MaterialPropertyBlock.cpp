/*
 * Applies, reads back and resolves per-renderer property blocks, with both block helpers checking
 * for a null or destroyed renderer before they touch it.
 */
#include "ui/color/MaterialPropertyBlock.h"

#include "engine/render/Material.h"
#include "engine/render/Renderers.h"

namespace PropertyBlocks {

void SetPropertyBlock(Renderer* renderer, const MaterialPropertyBlock& block) {
    if (!renderer || renderer->isDestroyed()) return;
    renderer->SetPropertyBlock(block);
}

MaterialPropertyBlock GetPropertyBlock(const Renderer* renderer) {
    MaterialPropertyBlock out;
    if (renderer && !renderer->isDestroyed()) renderer->GetPropertyBlock(out);
    return out;
}

Color EffectiveColor(const Renderer* renderer, int32_t id) {
    if (!renderer) return Color::clear();
    MaterialPropertyBlock block = GetPropertyBlock(renderer);
    // The override wins over the material, even if it is black or clear, because presence is
    // tested and not the value. A null renderer gives clear, one without a material gives white.
    if (block.HasColor(id)) return block.GetColor(id);
    const Material* m = renderer->sharedMaterial().Get();
    return m ? m->GetColor(id) : Color::white();
}

}  // namespace PropertyBlocks
