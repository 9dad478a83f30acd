/*
 * Switches the title's two particle nodes on from a tween sequence and signals completion when the
 * sequence ends. Both callbacks hold a handle instead of a bare pointer, so they do nothing once
 * the performer is gone.
 */
#include "shell/performers/TitlePerformer.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"

namespace Performances {

Observable<Unit> TitlePerformer::Initialize() {
    Run();
    return onComplete.AsObservable();
}

void TitlePerformer::Run() {
    Sequence& seq = BeginSilentRun();
    Handle<TitlePerformer> self(this);
    seq.AppendCallback([self] {
        if (TitlePerformer* p = self.Get()) p->SetParticles(true);
    });
    seq.OnComplete([self] {
        if (TitlePerformer* p = self.Get()) p->onComplete.OnNext(Unit{});
    });
}

void TitlePerformer::SetParticles(bool active) {
    // A node that is unset or already destroyed is skipped.
    for (Handle<SceneObject>* node : {&bgParticle, &logoParticle})
        if (SceneObject* o = node->Get()) o->SetActive(active);
}

void TitlePerformer::InitializeSettings() { SetParticles(false); }
void TitlePerformer::FinalizeSettings() { SetParticles(true); }

}  // namespace Performances
