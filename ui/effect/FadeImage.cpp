/*
 * Turns a fade range into a per-pixel cut. SetRange stores the range and passes it inverted to the
 * material's "_Range"; when the material is prepared for drawing, the effect turns that float and
 * the mask texture into a shader object, whose Shade keeps or clears each pixel. The mask and
 * colour travel separately, on the first frame or when UpdateMaskTexture is called.
 */
#include "ui/effect/FadeImage.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/FieldTable.h"
#include "engine/render/MaterialEffect.h"
#include "engine/render/Sampler.h"

namespace {

class CutoutEffect : public MaterialEffect {
public:
    std::vector<std::string> properties() const override { return {"_MainTex", "_Color", "_MaskTex", "_Range"}; }
    class Shader : public EffectShader {
    public:
        SamplerState mask;
        int threshold = 0;  // "_Range" in mask units (0..255); above 255 nothing is drawn
        // The vertices carry the graphic's colour (the material's "_Color"
        // is the same colour), so it is applied once.
        Color32 Shade(Color32 texel, Color32 vertex, int64_t u, int64_t v) const override {
            // No mask counts as the brightest value, which passes every threshold up to 255.
            const int m = mask.valid() ? mask.Sample(u, v).r : 255;
            Color32 c = Modulate(texel, vertex);
            // The test is strict: range 0.25 gives "_Range" 0.75 and threshold 191, so mask value
            // 191 is drawn and 190 is cut.
            if (m < threshold) c.a = 0;
            return c;
        }
    };
    std::unique_ptr<EffectShader> Prepare(const Material& m) const override {
        auto s = std::make_unique<Shader>();
        if (auto t = m.GetTexture("_MaskTex"); t.IsAlive()) {
            s->mask = SamplerState::Of(*t.Get());
            s->mask.wrap = TextureWrapMode::Clamp;
        }
        // NaN is tested before the clamp, which would let it through to the rounding. The upper
        // bound 2 leaves room for thresholds beyond the mask's 255.
        const float r = m.GetFloat("_Range");
        // A NaN range cuts nothing away.
        s->threshold = std::isnan(r) ? 0 : static_cast<int>(std::lround(std::clamp(r, 0.0f, 2.0f) * 255.0f));
        return s;
    }
};

}  // namespace

void FadeImage::RegisterCutoutEffect() {
    if (!MaterialEffects::Has(kCutoutEffect))
        MaterialEffects::Register(kCutoutEffect, std::make_shared<CutoutEffect>());
}

void FadeImage::SetRange(float range) {
    cutoutRange = range;
    UpdateMaskCutout(range);
}

void FadeImage::UpdateMaskCutout(float range) {
    SetEnabled(true);
    // A graphic without a material is still enabled or disabled by its range.
    if (Material* m = material().Get()) m->SetFloat("_Range", 1 - range);
    if (range <= 0) SetEnabled(false);
}

void FadeImage::UpdateMaskTexture(const AssetRef<Texture2D>& texture) {
    Material* m = material().Get();
    if (m == nullptr) return;
    m->SetTexture("_MaskTex", texture);
    // The colour is the one held at this call; a later change needs another call.
    m->SetColor("_Color", color());
}

void FadeImage::OnFirstFrame() {
    Graphic::OnFirstFrame();
    UpdateMaskTexture(maskTexture);
}

const FieldTable& FadeImage::Fields() {
    static const FieldTable table = FieldTableOf<FadeImage>("FadeImage")
                                        .AddBase<Graphic>()
                                        .Add("maskTexture", &FadeImage::maskTexture)
                                        .Add("cutoutRange", &FadeImage::cutoutRange);
    return table;
}
