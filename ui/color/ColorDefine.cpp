/*
 * Maps hues to fixed 8-bit colours and writes colours and speeds into particle systems and their
 * materials. The two colour getters share one checked lookup over two static tables, and
 * RandomColor draws from a separate hue list. The additive colour and the speed go straight to
 * each system's main settings, while both explosion setters run the same routine and differ in
 * whether it gathers instance or shared materials. Handles that yield no object are skipped, so
 * the caller's arrays may have gaps.
 */
#include "ui/color/ColorDefine.h"

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "ui/performer/PerformanceRandom.h"

namespace Performances {

namespace {

Color32 Lookup(const std::map<HueColors, Color32>& table, HueColors hue) {
    auto it = table.find(hue);
    // The tables are returned as const, so a missing hue cannot be added by looking it up; it ends
    // in an exception that carries the hue's number, for example 6.
    if (it == table.end())
        throw std::out_of_range("ColorDefine: no colour for hue " + std::to_string(static_cast<int>(hue)));
    return it->second;
}

// The materials of one object's particle renderer: its material, and with
// the trails module on every element of its materials array (the particle
// material and the trail material).
std::vector<Material*> EffectMaterials(SceneObject* o, bool shared) {
    std::vector<Material*> out;
    // A null object, or one without a particle system or its renderer, gives an empty list, and
    // the callers' loops over it then do nothing.
    const ParticleSystem* ps = o ? o->GetComponent<ParticleSystem>() : nullptr;
    if (!ps) return out;
    auto* r = o->GetComponent<ParticleSystemRenderer>();
    if (!r) return out;
    // With trails off one material is enough; with trails on the array is walked, because the
    // trail has its own material that must be recoloured as well. Null materials are left out, so
    // the callers can use the pointers unchecked.
    if (!ps->trailsEnabled) {
        if (Material* m = shared ? r->sharedMaterial().Get() : r->material().Get()) out.push_back(m);
        return out;
    }
    for (const AssetRef<Material>& m : shared ? r->sharedMaterials() : r->materials())
        if (Material* p = m.Get()) out.push_back(p);
    return out;
}

void SetExplotion(const std::vector<Handle<SceneObject>>& objects, Color32 color, bool shared) {
    const Color tint = Color::FromColor32(color);
    for (const Handle<SceneObject>& h : objects) {
        // Gathered once per object and reused for the five properties below, so the choice between
        // instance and shared materials is made in one place.
        const std::vector<Material*> materials = EffectMaterials(h.Get(), shared);
        // Property by property over all materials, the order the trail
        // case needs; with one material it is the plain order.
        for (Material* m : materials) m->SetColor("_TintColorR", Color::white());
        for (Material* m : materials) m->SetColor("_TintColorG", tint);
        for (Material* m : materials) m->SetColor("_TintColorB", Color::clear());
        for (Material* m : materials) m->SetFloat("_ColorStrR", 0.5f);
        for (Material* m : materials) m->SetFloat("_ColorStrG", 2.0f);
    }
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// A hue added to the enumeration needs an entry here and in the shadow table, or its getter
// throws.
const std::map<HueColors, Color32>& ColorDefine::ColorValues() {
    static const std::map<HueColors, Color32> table{
        {HueColors::White, {255, 255, 255, 255}}, {HueColors::Red, {255, 64, 0, 255}},
        {HueColors::Blue, {64, 128, 255, 255}},   {HueColors::Green, {0, 255, 64, 255}},
        {HueColors::Yellow, {255, 224, 64, 255}}, {HueColors::Purple, {128, 64, 255, 255}},
    };
    return table;
}

// Keyed like the bright table, but with alpha 128 in every entry where that one has 255.
const std::map<HueColors, Color32>& ColorDefine::ShadowColorValues() {
    static const std::map<HueColors, Color32> table{
        {HueColors::White, {128, 128, 128, 128}}, {HueColors::Red, {128, 32, 0, 128}},
        {HueColors::Blue, {32, 64, 128, 128}},    {HueColors::Green, {0, 128, 32, 128}},
        {HueColors::Yellow, {128, 112, 32, 128}}, {HueColors::Purple, {128, 32, 128, 128}},
    };
    return table;
}

const std::vector<HueColors>& ColorDefine::Colors() {
    static const std::vector<HueColors> hues{HueColors::Blue, HueColors::Green, HueColors::Purple, HueColors::Red,
                                             HueColors::Yellow};
    return hues;
}

Color32 ColorDefine::GetColor(HueColors hue) { return Lookup(ColorValues(), hue); }
Color32 ColorDefine::GetShadowColor(HueColors hue) { return Lookup(ShadowColorValues(), hue); }

HueColors ColorDefine::RandomColor() {
    const std::vector<HueColors>& hues = Colors();
    // The upper bound must be exclusive: five hues give Range(0, 5), and the index has to fall in
    // 0 to 4, since at() throws on 5. Taking the bound from the list keeps the draw right when
    // hues are added.
    return hues.at(static_cast<size_t>(PerformanceRandom::Range(0, static_cast<int32_t>(hues.size()))));
}

void ColorDefine::SetAdditiveColor(const std::vector<Handle<ParticleSystem>>& particles, Color32 color) {
    for (const Handle<ParticleSystem>& h : particles)
        if (ParticleSystem* p = h.Get()) p->main.startColor = Color::FromColor32(color);
}

void ColorDefine::SetExplotionColor(const std::vector<Handle<SceneObject>>& objects, Color32 color) {
    // False selects the renderers' own materials, so other users of the same shared material keep
    // their colours.
    SetExplotion(objects, color, false);
}

void ColorDefine::SetSharedExplotionColor(const std::vector<Handle<SceneObject>>& objects, Color32 color) {
    SetExplotion(objects, color, true);
}

void ColorDefine::SetParticleSpeed(const std::vector<Handle<ParticleSystem>>& particles, float speed) {
    for (const Handle<ParticleSystem>& h : particles)
        if (ParticleSystem* p = h.Get()) p->main.simulationSpeed = speed;
}

}  // namespace Performances
