#pragma once
// Named drawing effects, run on the CPU for every pixel a draw covers. An
// effect turns a material's properties into a per-draw shader once (floats
// become fixed point there), and the shader colours each pixel from the
// sampled main texture, the interpolated vertex colour and the texture
// coordinate. Effects are registered by name; higher layers may add their own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Sampler.h"

class Material;

class EffectShader {
public:
    virtual ~EffectShader() = default;
    // `texel` is the main texture's sample (white without a texture), `vertex`
    // the interpolated vertex colour, (u, v) the coordinate in kUvOne units.
    virtual Color32 Shade(Color32 texel, Color32 vertex, int64_t u, int64_t v) const = 0;

    // The most pixels ShadeRow is given at once.
    static constexpr int kMaxRun = 256;
    // Shade for a run of n (at most kMaxRun) pixels along a row, into out[i]:
    // the same results, with one call for the whole run. The default calls
    // Shade for each; an effect that samples textures of its own overrides it
    // to sample the run in one go.
    virtual void ShadeRow(int n, const Color32* texels, const Color32* vertex, const int64_t* u, const int64_t* v,
                          Color32* out) const {
        for (int i = 0; i < n; ++i) out[i] = Shade(texels[i], vertex[i], u[i], v[i]);
    }
};

// A shader whose ShadeRow calls its own Shade directly (S is the final
// shader class), so a run costs no call per pixel.
template <typename S>
class RowShader : public EffectShader {
public:
    void ShadeRow(int n, const Color32* texels, const Color32* vertex, const int64_t* u, const int64_t* v,
                  Color32* out) const override {
        const S& self = static_cast<const S&>(*this);
        for (int i = 0; i < n; ++i) out[i] = self.S::Shade(texels[i], vertex[i], u[i], v[i]);
    }
};

class MaterialEffect {
public:
    virtual ~MaterialEffect() = default;
    // Properties the effect reads, for Material::HasProperty and defaults.
    virtual std::vector<std::string> properties() const { return {"_MainTex", "_Color"}; }
    virtual Color defaultColor(const std::string&) const { return Color::white(); }
    virtual float defaultFloat(const std::string&) const { return 0.0f; }
    // Null means "plain": texel x vertex colour x _Color, done inline by the
    // rasteriser.
    virtual std::unique_ptr<EffectShader> Prepare(const Material& material) const = 0;
};

namespace MaterialEffects {

// The effect registered under the name; the default effect for unknown names.
const MaterialEffect& Find(const std::string& name);
bool Has(const std::string& name);
void Register(const std::string& name, std::shared_ptr<const MaterialEffect> effect);

// Built-in names.
inline constexpr const char* kDefault = "Default";
inline constexpr const char* kGrayScale = "GrayScale";  // "_GrayScale_Fade_1": 0 colour .. 1 grey
// "_GrayScale_Fade_1" as GrayScale (default 0 here), then "_Burn_Value_1":
// 0 intact .. 1 burnt away in patches with a glowing edge.
inline constexpr const char* kGrayScaleBurn = "UI/GrayScaleBurn";
inline constexpr const char* kTint = "Tint";                  // "_TintColorR/G/B" with "_ColorStrR/G"
inline constexpr const char* kColorGrading = "ColorGrading";  // "saturation", "blendColor"
inline constexpr const char* kRoomPlane = "Room/RoomPlane";
inline constexpr const char* kRoomBackground = "Room/RoomBackground";  // plain: texel x vertex x _Color
inline constexpr const char* kRoomPlaneFloor =
    "Room/RoomPlaneFloor";  // "_Pattern" (scaled, repeating) under "_Overlap"

}  // namespace MaterialEffects
