#pragma once
// A cut-out mask graphic for screen fades: the material's "_MaskTex" says
// where the cut opens first and "_Range" how far it has opened. The graphic
// is enabled exactly while its range is above 0 (after the first write), so
// nothing is drawn at range 0.
//
// The drawing effect "UI/FadeImageCutout" (registered by
// UiEffects::RegisterTypes) draws a pixel where the mask's red channel is at
// least "_Range", so the cover grows from the mask's brightest parts as the
// range rises to 1; without a mask it covers the whole rect. Templates give
// the graphic a material of that effect.

#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

// What the fades animate.
class IFade {
public:
    virtual ~IFade() = default;
    virtual float Range() const = 0;
    virtual void SetRange(float range) = 0;
};

class FadeImage : public Graphic, public IFade {
public:
    static constexpr const char* kCutoutEffect = "UI/FadeImageCutout";
    // Adds the cut-out effect to the material effects.
    static void RegisterCutoutEffect();

    AssetRef<Texture2D> maskTexture;
    float cutoutRange = 0;

    // The range last written.
    float Range() const override { return cutoutRange; }
    // Stores the range and applies it (UpdateMaskCutout).
    void SetRange(float range) override;

    // Enables the graphic, sets "_Range" to 1 - range, and disables the
    // graphic again when the range is 0 or below.
    void UpdateMaskCutout(float range);
    // Sets "_MaskTex" to the texture and "_Color" to the graphic's colour.
    void UpdateMaskTexture(const AssetRef<Texture2D>& texture);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(FadeImage)

protected:
    void OnFirstFrame() override;
};
