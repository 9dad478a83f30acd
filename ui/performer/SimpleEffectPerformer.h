#pragma once
// Plays a set of particle systems to their natural end: Run activates the
// performer and answers an observable that pushes one value, then
// completes, once every listed system (with its children) has died out, in
// list order; with autoDestroy the performer's object is destroyed first.
// The subject completes at the end of the first run, so later runs push
// nothing more to anyone. When nothing is alive at the start, the report
// comes in the next frame, so the caller of Run hears it.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/Observable.h"
#include "engine/routine/Routine.h"
#include "ui/performer/PerformerBase.h"

class ParticleSystem;

namespace Performances {

class SimpleEffectPerformer : public PerformerBase {
public:
    std::vector<Handle<ParticleSystem>> particles;
    bool autoDestroy = false;

    Observable<Unit> Run(bool autoDestroy);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SimpleEffectPerformer)

private:
    Routine WatchIE();
};

}  // namespace Performances
