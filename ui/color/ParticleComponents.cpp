#include "ui/color/ParticleComponents.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"

namespace Performances {

void ParticleStartAlpha::SetAlpha(float value) {
    for (const Handle<SceneObject>& h : particleObjects) {
        SceneObject* o = h.Get();
        Renderer* r = o ? o->GetComponent<Renderer>() : nullptr;
        if (!r) continue;
        Material* m = r->material().Get();
        if (!m) continue;
        const Color c = m->GetColor("_Color");
        m->SetColor("_Color", {c.r, c.g, c.b, value});
    }
}

}  // namespace Performances
