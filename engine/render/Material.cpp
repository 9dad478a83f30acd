/*
 * Stores a material's properties in one map per kind, keyed by property name, beside the name of
 * its effect. Setters write only when DeadCall returns false. Getters prefer a value set here; for
 * an unset one, colours and floats ask the effect found in MaterialEffects, while the other kinds
 * use fixed values.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/MaterialEffect.h"

Material::Material(std::string effectName, std::string name)
    : Asset(AssetType::Material, std::move(name)), effect_(std::move(effectName)) {}

AssetRef<Material> Material::Create(std::string effectName) { return MakeAsset<Material>(std::move(effectName)); }

AssetRef<Material> Material::Clone() const {
    // The copy gets its own maps, so later Set calls on either material don't show in the other. A
    // property map added to the class has to be copied here and in CopyPropertiesFrom.
    auto copy = MakeAsset<Material>(effect_, name());
    copy->colors_ = colors_;
    copy->floats_ = floats_;
    copy->vectors_ = vectors_;
    copy->textures_ = textures_;
    copy->scales_ = scales_;
    copy->offsets_ = offsets_;
    return copy;
}

void Material::SetColor(const std::string& p, Color c) {
    if (!DeadCall("SetColor")) colors_[p] = c;
}
void Material::SetFloat(const std::string& p, float v) {
    if (!DeadCall("SetFloat")) floats_[p] = v;
}
void Material::SetVector(const std::string& p, Vec4f v) {
    if (!DeadCall("SetVector")) vectors_[p] = v;
}
void Material::SetTexture(const std::string& p, AssetRef<Texture2D> t) {
    if (!DeadCall("SetTexture")) textures_[p] = std::move(t);
}
void Material::SetTextureScale(const std::string& p, Vector2 s) {
    if (!DeadCall("SetTextureScale")) scales_[p] = s;
}
void Material::SetTextureOffset(const std::string& p, Vector2 o) {
    if (!DeadCall("SetTextureOffset")) offsets_[p] = o;
}

Color Material::GetColor(const std::string& p) const {
    auto it = colors_.find(p);
    // The effect is looked up on each miss, so after setEffectName unset properties answer the new
    // effect's defaults.
    return it != colors_.end() ? it->second : MaterialEffects::Find(effect_).defaultColor(p);
}
float Material::GetFloat(const std::string& p) const {
    auto it = floats_.find(p);
    return it != floats_.end() ? it->second : MaterialEffects::Find(effect_).defaultFloat(p);
}
Vec4f Material::GetVector(const std::string& p) const {
    auto it = vectors_.find(p);
    return it != vectors_.end() ? it->second : Vec4f{};
}
AssetRef<Texture2D> Material::GetTexture(const std::string& p) const {
    auto it = textures_.find(p);
    return it != textures_.end() ? it->second : AssetRef<Texture2D>();
}
Vector2 Material::GetTextureScale(const std::string& p) const {
    auto it = scales_.find(p);
    // A scale of 1, 1 with an offset of 0, 0 leaves texture coordinates unchanged.
    return it != scales_.end() ? it->second : Vector2{1, 1};
}
Vector2 Material::GetTextureOffset(const std::string& p) const {
    auto it = offsets_.find(p);
    return it != offsets_.end() ? it->second : Vector2{0, 0};
}

bool Material::HasProperty(const std::string& p) const {
    // A scale or offset alone doesn't count: with only those set, the answer depends on what the
    // effect declares.
    if (colors_.count(p) || floats_.count(p) || vectors_.count(p) || textures_.count(p)) return true;
    auto declared = MaterialEffects::Find(effect_).properties();
    return std::find(declared.begin(), declared.end(), p) != declared.end();
}

void Material::OnDestroy() {
    textures_.clear();
    colors_.clear();
    floats_.clear();
    vectors_.clear();
}

void Material::CopyPropertiesFrom(const Material& other) {
    // Copying from itself would change nothing, so it stops early.
    if (DeadCall("CopyPropertiesFrom") || &other == this) return;
    effect_ = other.effect_;
    // Each map is replaced, not merged: a property set here but not on other becomes unset.
    colors_ = other.colors_;
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    scales_ = other.scales_;
    offsets_ = other.offsets_;
}
