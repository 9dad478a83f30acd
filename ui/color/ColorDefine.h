#pragma once
// The hue colours of the effects (bright and shadow, 8-bit) and the
// operations that push a colour or a speed into particle systems and effect
// materials. The battle effects take the hue of the attribute shown, then
// set the additive colour, the explosion colour and the particle speed on
// their own arrays.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Color.h"

class ParticleSystem;
class SceneObject;

namespace Performances {

enum class HueColors : int32_t { White = 0, Red = 1, Blue = 2, Green = 3, Yellow = 4, Purple = 5 };

class ColorDefine {
public:
    static const std::map<HueColors, Color32>& ColorValues();
    static const std::map<HueColors, Color32>& ShadowColorValues();
    // The hues RandomColor draws from (White is never drawn).
    static const std::vector<HueColors>& Colors();

    // std::out_of_range for a value outside the enumeration.
    static Color32 GetColor(HueColors hue);
    static Color32 GetShadowColor(HueColors hue);
    static HueColors RandomColor();

    // Each system's main start colour becomes the colour.
    static void SetAdditiveColor(const std::vector<Handle<ParticleSystem>>& particles, Color32 color);
    // Recolours the effect materials of each object's particle renderer:
    // "_TintColorR" white, "_TintColorG" the colour, "_TintColorB" clear,
    // "_ColorStrR" 0.5, "_ColorStrG" 2. The first works on the renderers'
    // own material instances; the shared form changes the shared materials,
    // so every other renderer that uses them changes too.
    static void SetExplotionColor(const std::vector<Handle<SceneObject>>& objects, Color32 color);
    static void SetSharedExplotionColor(const std::vector<Handle<SceneObject>>& objects, Color32 color);
    // Each system's main simulation speed becomes `speed`.
    static void SetParticleSpeed(const std::vector<Handle<ParticleSystem>>& particles, float speed);
};

}  // namespace Performances
