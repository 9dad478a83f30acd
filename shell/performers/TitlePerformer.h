#pragma once
// The title's particle presentation: both effects start afresh in the frame
// after a run begins, and the run completes at once.

#include "engine/core/Handle.h"
#include "ui/performer/PerformerBase.h"

class SceneObject;

namespace Performances {

class TitlePerformer : public PerformerBase {
public:
    Handle<SceneObject> bgParticle;
    Handle<SceneObject> logoParticle;

    // Starts Run and answers the completion.
    Observable<Unit> Initialize() override;
    void Run();

protected:
    // Both particle nodes off (the start of a run) or on (the resting state).
    void InitializeSettings() override;
    void FinalizeSettings() override;

private:
    void SetParticles(bool active);
};

}  // namespace Performances
