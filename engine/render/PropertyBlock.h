#pragma once
// Shader property ids and per-renderer property blocks.
//
// A property block holds overrides of material properties for one renderer.
// The renderer applies them when it makes its draw items, to a private copy
// of the material it draws with: the material itself is never changed, so a
// tint computed from the material's own colour can be set again and again
// without compounding, and other renderers sharing the material are not
// affected.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/asset/Asset.h"
#include "engine/render/Color.h"
#include "engine/render/RenderMath.h"
#include "engine/render/Texture2D.h"

class Material;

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
    void SetFloat(int32_t id, float v) { floats_[id] = v; }
    void SetFloat(std::string_view name, float v) { SetFloat(ShaderProperty::PropertyToID(name), v); }
    void SetVector(int32_t id, Vec4f v) { vectors_[id] = v; }
    void SetVector(std::string_view name, Vec4f v) { SetVector(ShaderProperty::PropertyToID(name), v); }
    void SetTexture(int32_t id, AssetRef<Texture2D> t) { textures_[id] = std::move(t); }
    void SetTexture(std::string_view name, AssetRef<Texture2D> t) {
        SetTexture(ShaderProperty::PropertyToID(name), std::move(t));
    }

    bool HasColor(int32_t id) const { return colors_.count(id) != 0; }
    bool HasFloat(int32_t id) const { return floats_.count(id) != 0; }
    bool HasVector(int32_t id) const { return vectors_.count(id) != 0; }
    bool HasTexture(int32_t id) const { return textures_.count(id) != 0; }
    // The override, or clear / 0 / zero / none when the block has none.
    Color GetColor(int32_t id) const;
    Color GetColor(std::string_view name) const { return GetColor(ShaderProperty::PropertyToID(name)); }
    float GetFloat(int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(ShaderProperty::PropertyToID(name)); }
    Vec4f GetVector(int32_t id) const;
    AssetRef<Texture2D> GetTexture(int32_t id) const;
    AssetRef<Texture2D> GetTexture(std::string_view name) const {
        return GetTexture(ShaderProperty::PropertyToID(name));
    }

    void Clear();
    bool isEmpty() const { return colors_.empty() && floats_.empty() && vectors_.empty() && textures_.empty(); }
    const std::map<int32_t, Color>& colors() const { return colors_; }
    const std::map<int32_t, float>& floats() const { return floats_; }
    const std::map<int32_t, Vec4f>& vectors() const { return vectors_; }
    const std::map<int32_t, AssetRef<Texture2D>>& textures() const { return textures_; }

    // Writes the overrides into `material` (a renderer's private draw copy).
    void ApplyTo(Material& material) const;

private:
    std::map<int32_t, Color> colors_;
    std::map<int32_t, float> floats_;
    std::map<int32_t, Vec4f> vectors_;
    std::map<int32_t, AssetRef<Texture2D>> textures_;
};
