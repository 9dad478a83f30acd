/*
 * Gives shader property names integer ids and keeps a renderer's overrides under them. The name
 * table is shared by the whole process, so an id means the same property in every block, and
 * ApplyTo replays a block's values onto a material.
 */
#include "engine/render/PropertyBlock.h"

#include <vector>

#include "engine/render/Material.h"

namespace {
struct PropertyNames {
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, int32_t, std::less<>> ids;
    std::vector<std::string> names;
};
PropertyNames& propertyNames() {
    static PropertyNames p;
    return p;
}
}  // namespace

int32_t ShaderProperty::PropertyToID(std::string_view name) {
    PropertyNames& p = propertyNames();
    if (auto it = p.ids.find(name); it != p.ids.end()) return it->second;
    // The id is the name's index in `names`, starting at 0, so entries must not be removed or
    // reordered.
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

// A stored clear colour looks the same as a missing one; HasColor tells them apart.
Color MaterialPropertyBlock::GetColor(int32_t id) const {
    auto it = colors_.find(id);
    return it == colors_.end() ? Color::clear() : it->second;
}

float MaterialPropertyBlock::GetFloat(int32_t id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

Vec4f MaterialPropertyBlock::GetVector(int32_t id) const {
    auto it = vectors_.find(id);
    return it == vectors_.end() ? Vec4f{} : it->second;
}

AssetRef<Texture2D> MaterialPropertyBlock::GetTexture(int32_t id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? AssetRef<Texture2D>() : it->second;
}

void MaterialPropertyBlock::Clear() {
    colors_.clear();
    floats_.clear();
    vectors_.clear();
    textures_.clear();
}

// Properties without an override keep the material's own values.
void MaterialPropertyBlock::ApplyTo(Material& material) const {
    for (const auto& [id, c] : colors_) material.SetColor(id, c);
    for (const auto& [id, v] : floats_) material.SetFloat(id, v);
    for (const auto& [id, v] : vectors_) material.SetVector(id, v);
    for (const auto& [id, t] : textures_) material.SetTexture(id, t);
}
