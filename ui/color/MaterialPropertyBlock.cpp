#include "ui/color/MaterialPropertyBlock.h"

#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"

namespace {
struct PropertyNames {
    std::map<std::string, int32_t, std::less<>> ids;
    std::vector<std::string> names;
};
PropertyNames& propertyNames() {
    static PropertyNames p;
    return p;
}

struct BlockEntry {
    Handle<Renderer> renderer;
    MaterialPropertyBlock block;
};
std::vector<BlockEntry>& blockTable() {
    static std::vector<BlockEntry> table;
    return table;
}
// Drops the entries of destroyed renderers (their handles would keep the
// storage alive), then finds the renderer's.
BlockEntry* FindEntry(const Renderer* renderer) {
    std::vector<BlockEntry>& table = blockTable();
    std::erase_if(table, [](const BlockEntry& e) { return !e.renderer.IsAlive(); });
    if (!renderer) return nullptr;
    for (BlockEntry& e : table)
        if (e.renderer.Get() == renderer) return &e;
    return nullptr;
}
}  // namespace

int32_t ShaderProperty::PropertyToID(std::string_view name) {
    PropertyNames& p = propertyNames();
    if (auto it = p.ids.find(name); it != p.ids.end()) return it->second;
    const auto id = static_cast<int32_t>(p.names.size());
    p.names.emplace_back(name);
    p.ids.emplace(std::string(name), id);
    return id;
}

std::string ShaderProperty::NameOf(int32_t id) {
    const PropertyNames& p = propertyNames();
    if (id < 0 || static_cast<size_t>(id) >= p.names.size()) return {};
    return p.names[static_cast<size_t>(id)];
}

Color MaterialPropertyBlock::GetColor(int32_t id) const {
    auto it = colors_.find(id);
    return it == colors_.end() ? Color::clear() : it->second;
}

namespace PropertyBlocks {

void SetPropertyBlock(Renderer* renderer, const MaterialPropertyBlock& block) {
    if (!renderer || renderer->isDestroyed()) return;
    if (BlockEntry* e = FindEntry(renderer)) e->block = block;
    else blockTable().push_back({Handle<Renderer>(renderer), block});
}

MaterialPropertyBlock GetPropertyBlock(const Renderer* renderer) {
    const BlockEntry* e = FindEntry(renderer);
    return e ? e->block : MaterialPropertyBlock{};
}

Color EffectiveColor(const Renderer* renderer, int32_t id) {
    if (!renderer) return Color::clear();
    if (const BlockEntry* e = FindEntry(renderer); e && e->block.HasColor(id)) return e->block.GetColor(id);
    const Material* m = renderer->sharedMaterial().Get();
    return m ? m->GetColor(ShaderProperty::NameOf(id)) : Color::white();
}

}  // namespace PropertyBlocks
