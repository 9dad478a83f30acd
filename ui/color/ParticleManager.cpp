/*
 * Drives one particle system and tints or re-sorts the renderers under its object. The play
 * controls act on the particle handle and do nothing when it is empty, while the observable form
 * throws. Colour and sorting calls first rebuild rendererDataList from the live hierarchy and then
 * apply the value to each entry. Disabling the component stops the particle.
 */
#include "ui/color/ParticleManager.h"

#include <stdexcept>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace Performances {

void ParticleManager::RendererData::SetColor(Color c) {
    Renderer* r = renderer.Get();
    if (!r) return;
    // Multiplies by the material's colour and not by the last tint: a material red of 0.8 tinted
    // with 0.5 gives 0.4, and 0.4 again on a second call.
    block.SetColor(colorNameId,
                   Color{c.r * defaultColor.r, c.g * defaultColor.g, c.b * defaultColor.b, c.a * defaultColor.a});
    PropertyBlocks::SetPropertyBlock(r, block);
}

void ParticleManager::RendererData::SetSortingOrder(int32_t order) {
    if (Renderer* r = renderer.Get()) r->SetSortingOrder(order);
}

void ParticleManager::PlayParticle() {
    SceneObject* o = object();
    if (!o) return;
    if (!o->activeSelf()) o->SetActive(true);
    ParticleSystem* p = particle.Get();
    if (!p) return;
    // DisableEmission leaves this off, so without switching it back on a replay would emit
    // nothing. ResumeParticle does not do this.
    p->emission.enabled = true;
    p->Simulate(0, true, true);
    p->Play(true);
}

void ParticleManager::StopParticle() {
    if (ParticleSystem* p = particle.Get()) p->Stop(true);
}

void ParticleManager::PauseParticle() {
    if (ParticleSystem* p = particle.Get()) p->Pause(true);
}

void ParticleManager::ResumeParticle() {
    if (ParticleSystem* p = particle.Get()) p->Play(true);
}

void ParticleManager::DisableEmission() {
    if (ParticleSystem* p = particle.Get()) p->emission.enabled = false;
}

Observable<Unit> ParticleManager::PlayParticleAsObservable() {
    ParticleSystem* p = particle.Get();
    if (!p) throw std::logic_error("ParticleManager::PlayParticleAsObservable: no particle system is set");
    const float duration = p->main.duration;
    // The sequence may outlive this component, so the start callback holds a handle and checks it
    // instead of capturing the raw pointer.
    Handle<ParticleManager> self(this);
    Subject<Unit> done = onComplete;  // copies share the subject
    SequencePtr seq = Tweens::CreateSequence();
    seq->OnStart([self] {
        if (ParticleManager* m = self.Get()) m->PlayParticle();
    });
    seq->AppendInterval(duration);
    seq->OnComplete([done] { done.OnNext(Unit{}); });
    seq->SetAutoKill(true);
    // All plays report through the same subject, so a subscriber also sees the end of overlapping
    // plays: two calls give two values, with nothing to tell which play each belongs to.
    return onComplete.AsObservable();
}

void ParticleManager::SetColor(Color c) {
    // A fresh list also means empty blocks, and applying one replaces the renderer's whole block,
    // not just its colour.
    rendererDataList = CreateRendererDataList();
    for (RendererData& d : rendererDataList) d.SetColor(c);
}

void ParticleManager::SetSortingOrder(int32_t order) {
    rendererDataList = CreateRendererDataList();
    for (RendererData& d : rendererDataList) d.SetSortingOrder(order);
}

std::vector<ParticleManager::RendererData> ParticleManager::CreateRendererDataList() {
    std::vector<RendererData> list;
    SceneObject* o = object();
    if (!o) return list;
    static const std::string kTint = "_TintColor";
    for (ParticleSystem* ps : o->GetComponentsInChildren<ParticleSystem>(false)) {
        if (!ps->isActiveAndEnabled()) continue;
        auto* r = ps->object()->GetComponent<ParticleSystemRenderer>();
        if (!r) continue;
        const Material* m = r->material().Get();  // the instance, read once
        RendererData d;
        d.renderer = Handle<Renderer>(r);
        // The id stored here must name the property that defaultColor was read from, since
        // SetColor multiplies that colour and writes the result under this id.
        if (m && m->HasProperty(kTint)) {
            d.defaultColor = m->GetColor(kTint);
            d.colorNameId = tintColorId;
        } else {
            // With no material, white makes the product equal to the tint itself.
            d.defaultColor = m ? m->color() : Color::white();
            d.colorNameId = colorId;
        }
        list.push_back(std::move(d));
    }
    return list;
}

const FieldTable& ParticleManager::Fields() {
    static const FieldTable table =
        FieldTableOf<ParticleManager>("ParticleManager").Add("particle", &ParticleManager::particle);
    return table;
}

void ParticleManager::OnDisabled() {
    PrefabBehaviour::OnDisabled();
    StopParticle();
}

}  // namespace Performances
