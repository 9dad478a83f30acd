#include "ui/effect/FadeImage.h"

#include "engine/core/FieldTable.h"

void FadeImage::SetRange(float range) {
    cutoutRange = range;
    UpdateMaskCutout(range);
}

void FadeImage::UpdateMaskCutout(float range) {
    SetEnabled(true);
    if (Material* m = material().Get()) m->SetFloat("_Range", 1 - range);
    if (range <= 0) SetEnabled(false);
}

void FadeImage::UpdateMaskTexture(const AssetRef<Texture2D>& texture) {
    Material* m = material().Get();
    if (m == nullptr) return;
    m->SetTexture("_MaskTex", texture);
    m->SetColor("_Color", color());
}

void FadeImage::OnFirstFrame() {
    Graphic::OnFirstFrame();
    UpdateMaskTexture(maskTexture);
}

const FieldTable& FadeImage::Fields() {
    static const FieldTable table = FieldTableOf<FadeImage>("FadeImage")
                                        .Add("maskTexture", &FadeImage::maskTexture)
                                        .Add("cutoutRange", &FadeImage::cutoutRange);
    return table;
}
