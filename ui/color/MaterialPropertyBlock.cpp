#include "ui/color/MaterialPropertyBlock.h"

#include <vector>

#include "engine/core/SceneObject.h"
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

RendererPropertyBlockHolder* FindHolder(const Renderer* renderer) {
    if (!renderer || !renderer->object()) return nullptr;
    for (RendererPropertyBlockHolder* h : renderer->object()->GetComponents<RendererPropertyBlockHolder>())
        if (h->renderer.Get() == renderer) return h;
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
    if (!renderer || !renderer->object()) return;
    RendererPropertyBlockHolder* h = FindHolder(renderer);
    if (!h) {
        h = renderer->object()->AddComponent<RendererPropertyBlockHolder>();
        if (!h) return;
        h->renderer = Handle<Renderer>(renderer);
    }
    h->block = block;
}

MaterialPropertyBlock GetPropertyBlock(const Renderer* renderer) {
    const RendererPropertyBlockHolder* h = FindHolder(renderer);
    return h ? h->block : MaterialPropertyBlock{};
}

Color EffectiveColor(const Renderer* renderer, int32_t id) {
    if (!renderer) return Color::clear();
    if (const RendererPropertyBlockHolder* h = FindHolder(renderer); h && h->block.HasColor(id))
        return h->block.GetColor(id);
    const Material* m = renderer->sharedMaterial().Get();
    return m ? m->GetColor(ShaderProperty::NameOf(id)) : Color::white();
}

}  // namespace PropertyBlocks
