/*
 * Sets the alpha of particle materials and publishes the fields of three small components. Only
 * ParticleStartAlpha acts on other objects; the layer and scaler types just expose their value
 * through a field table.
 */
#include "ui/color/ParticleComponents.h"

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"

namespace Performances {

void ParticleStartAlpha::SetAlpha(float value) {
    for (const Handle<SceneObject>& h : particleObjects) {
        SceneObject* o = h.Get();
        Renderer* r = o ? o->GetComponent<Renderer>() : nullptr;
        // An object that is gone, or has no renderer or material, is passed over and the loop goes
        // on with the rest.
        if (!r) continue;
        Material* m = r->material().Get();
        if (!m) continue;
        // Read first so that only alpha changes: (0.2, 0.4, 0.6, 1) with value 0.5 becomes (0.2,
        // 0.4, 0.6, 0.5).
        const Color c = m->GetColor("_Color");
        m->SetColor("_Color", {c.r, c.g, c.b, value});
    }
}

const FieldTable& ParticleStartAlpha::Fields() {
    static const FieldTable table = FieldTableOf<ParticleStartAlpha>("ParticleStartAlpha")
                                        .Add("particleObjects", &ParticleStartAlpha::particleObjects);
    return table;
}

const FieldTable& ParticleLayer::Fields() {
    static const FieldTable table =
        FieldTableOf<ParticleLayer>("ParticleLayer").Add("orderInLayer", &ParticleLayer::orderInLayer);
    return table;
}

const FieldTable& ParticleScaler::Fields() {
    static const FieldTable table =
        FieldTableOf<ParticleScaler>("ParticleScaler").Add("scalingValue", &ParticleScaler::scalingValue);
    return table;
}

}  // namespace Performances
