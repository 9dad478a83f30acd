#pragma once
// One particle effect on a view: play, stop, pause, resume, tint and
// re-sort it, and report the end of a play.
//
// Tints go through property blocks over the colour each renderer's material
// has, read afresh on every call; the materials never change, so tinting
// twice with the same colour gives the same result (no compounding). The
// renderer list is rebuilt on every colour or sorting call, so effects made
// under the object in the meantime are included.

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/reactive/Observable.h"
#include "engine/render/Color.h"
#include "frame/core/PrefabBehaviour.h"
#include "ui/color/MaterialPropertyBlock.h"

class ParticleSystem;
class Renderer;

namespace Performances {

class ParticleManager : public PrefabBehaviour {
public:
    struct RendererData {
        Handle<Renderer> renderer;
        MaterialPropertyBlock block;
        Color defaultColor;       // the material's colour when the entry was made
        int32_t colorNameId = 0;  // the property tinted: "_TintColor" when the material has it, else "_Color"

        // Puts c x defaultColor (each channel) into the block and applies it.
        void SetColor(Color c);
        void SetSortingOrder(int32_t order);
    };

    // One value per PlayParticleAsObservable, when the effect's duration has
    // passed; never completed.
    Subject<Unit> onComplete;
    int32_t colorId = ShaderProperty::PropertyToID("_Color");
    int32_t tintColorId = ShaderProperty::PropertyToID("_TintColor");
    Handle<ParticleSystem> particle;
    std::vector<RendererData> rendererDataList;

    // Activates the object first; then (with a particle) enables emission,
    // resets to time 0 and plays, with children.
    void PlayParticle();
    void StopParticle();
    void PauseParticle();
    void ResumeParticle();
    void DisableEmission();
    // Plays at the next tween update and pushes one value into onComplete
    // when the main duration has passed (however long the particles live).
    // The particle must be set: std::logic_error otherwise.
    Observable<Unit> PlayParticleAsObservable();

    void SetColor(Color c);
    void SetSortingOrder(int32_t order);
    // One entry per active particle system on the object and below it, in
    // hierarchy order, that has a renderer.
    std::vector<RendererData> CreateRendererDataList();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ParticleManager)

protected:
    void OnDisabled() override;
};

}  // namespace Performances
