#pragma once
// A material: the name of a drawing effect and its named properties
// (colours, floats, vectors, textures with scale and offset). The effect is
// looked up by name in the MaterialEffects registry when drawing; an unknown
// name draws as the default effect.

#include <map>
#include <string>

#include "engine/asset/Asset.h"
#include "engine/render/Color.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderMath.h"
#include "engine/render/Texture2D.h"

class Material : public Asset {
public:
    explicit Material(std::string effectName = "Default", std::string name = {});
    static AssetRef<Material> Create(std::string effectName = "Default");
    // A copy with its own properties (an instance of a shared material).
    AssetRef<Material> Clone() const;

    const std::string& effectName() const { return effect_; }
    void setEffectName(std::string e) { effect_ = std::move(e); }

    void SetColor(const std::string& property, Color c);
    void SetFloat(const std::string& property, float v);
    void SetVector(const std::string& property, Vec4f v);
    void SetTexture(const std::string& property, AssetRef<Texture2D> t);
    void SetTextureScale(const std::string& property, Vector2 scale);
    void SetTextureOffset(const std::string& property, Vector2 offset);

    // Unset properties answer the effect's default, else white, 0, zero, none.
    Color GetColor(const std::string& property) const;
    float GetFloat(const std::string& property) const;
    Vec4f GetVector(const std::string& property) const;
    AssetRef<Texture2D> GetTexture(const std::string& property) const;
    Vector2 GetTextureScale(const std::string& property) const;
    Vector2 GetTextureOffset(const std::string& property) const;
    // True when set on this material or declared by its effect.
    bool HasProperty(const std::string& property) const;

    // The same by property id (ShaderProperty::PropertyToID).
    void SetColor(int32_t id, Color c) { SetColor(ShaderProperty::NameOf(id), c); }
    void SetFloat(int32_t id, float v) { SetFloat(ShaderProperty::NameOf(id), v); }
    void SetVector(int32_t id, Vec4f v) { SetVector(ShaderProperty::NameOf(id), v); }
    void SetTexture(int32_t id, AssetRef<Texture2D> t) { SetTexture(ShaderProperty::NameOf(id), std::move(t)); }
    Color GetColor(int32_t id) const { return GetColor(ShaderProperty::NameOf(id)); }
    float GetFloat(int32_t id) const { return GetFloat(ShaderProperty::NameOf(id)); }
    Vec4f GetVector(int32_t id) const { return GetVector(ShaderProperty::NameOf(id)); }
    AssetRef<Texture2D> GetTexture(int32_t id) const { return GetTexture(ShaderProperty::NameOf(id)); }
    bool HasProperty(int32_t id) const { return HasProperty(ShaderProperty::NameOf(id)); }

    // Makes this material's effect and properties those of `other` (its
    // name stays).
    void CopyPropertiesFrom(const Material& other);

    AssetRef<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(AssetRef<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
    Color color() const { return GetColor("_Color"); }
    void setColor(Color c) { SetColor("_Color", c); }

    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, AssetRef<Texture2D>>& textures() const { return textures_; }

protected:
    void OnDestroy() override;

private:
    std::string effect_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vec4f> vectors_;
    std::map<std::string, AssetRef<Texture2D>> textures_;
    std::map<std::string, Vector2> scales_;
    std::map<std::string, Vector2> offsets_;
};
