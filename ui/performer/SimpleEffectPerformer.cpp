#include "ui/performer/SimpleEffectPerformer.h"

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"

namespace Performances {

Observable<Unit> SimpleEffectPerformer::Run(bool destroyAtEnd) {
    autoDestroy = destroyAtEnd;
    if (SceneObject* o = object()) {
        o->SetActive(true);
        StartRoutine(WatchIE());
    }
    return onComplete.AsObservable();
}

Routine SimpleEffectPerformer::WatchIE() {
    const std::vector<Handle<ParticleSystem>> watched = particles;
    bool waited = false;
    for (size_t i = 0; i < watched.size(); ++i) {
        for (;;) {
            ParticleSystem* p = watched[i].Get();
            if (!p || !p->IsAlive(true)) break;
            waited = true;
            co_await NextFrame{};
        }
    }
    // With nothing alive the report would come inside Run, before the
    // caller could subscribe to its answer: it comes a frame later instead.
    if (!waited) co_await NextFrame{};
    // Held here: destroying the object must not cut the report short.
    Subject<Unit> done = onComplete;
    if (autoDestroy)
        if (SceneObject* o = object()) o->Destroy();
    done.OnNext(Unit{});
    done.OnCompleted();
}

const FieldTable& SimpleEffectPerformer::Fields() {
    using C = SimpleEffectPerformer;
    static const FieldTable table =
        FieldTableOf<C>("SimpleEffectPerformer").Add("particles", &C::particles).Add("autoDestroy", &C::autoDestroy);
    return table;
}

}  // namespace Performances
