/*
 * Plays the two configurable effects as tween sequences. Initialize takes in the arguments, Run
 * builds the sequence, and the caller gets the observable of onComplete, whose end report hangs on
 * the sequence's completion. Parts a template leaves null are skipped, so a sparse template still
 * runs to its end.
 */
#include "quest/run/effects/QuestEffectGeneric.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/color/ParticleManager.h"

namespace Performances {

Observable<Unit> QuestEffectBase::Initialize(const QuestEffectArgs& args) {
    ReadArguments(args);
    Run();
    return onComplete.AsObservable();
}

void QuestEffectBase::Run() {
    if (!soundName.empty()) PlaySe(soundName);
    Sequence& seq = BeginSilentRun();
    SceneObject* node = ParticleNode();
    if (node != nullptr) seq.AppendCallback([node] { node->SetActive(true); });
    if (background != nullptr) seq.Join(GoFade(background, fadeIn));
    // The pause exists only with a particle node. With the default values the run is 0.5 s in, 1 s
    // held and 0.5 s out; without a node the fade out follows the fade in at once.
    if (node != nullptr) seq.AppendInterval(perticleInterval);
    if (background != nullptr) seq.Append(GoFade(background, fadeOut));
    seq.OnComplete(Report());
}

void QuestEffectBase::InitializeSettings() {
    if (background != nullptr) background->SetAlpha(0);
    if (particle != nullptr) particle->SetActive(false);
}

void QuestEffectBase::FinalizeSettings() {
    if (background != nullptr) background->SetAlpha(1);
    if (particle != nullptr) particle->SetActive(true);
}

Observable<Unit> QuestEffectDefault::Initialize(const QuestEffectArgs& args) {
    args.Each<std::string>([this](const std::string& text) {
        if (uiText != nullptr) uiText->SetText(text);
    });
    // The start pose must be set before Run, because the slide goes from x -900 through 0 to 900
    // and the fade starts from alpha 0.
    InitializeSettings();
    Run();
    return onComplete.AsObservable();
}

void QuestEffectDefault::Run() {
    Sequence& seq = BeginSilentRun();
    if (particle != nullptr) {
        ParticleManager* pm = particle;
        seq.AppendCallback([pm] { pm->PlayParticle(); });
    }
    if (group != nullptr) seq.Join(GoFade(group, fadeIn));
    if (uiText != nullptr) seq.Join(GoLocalMoveX(uiText->object()->transform(), moveIn));
    if (group != nullptr) seq.Append(GoFade(group, fadeOut));
    if (uiText != nullptr) seq.Join(GoLocalMoveX(uiText->object()->transform(), moveOut));
    seq.OnComplete(Report());
}

void QuestEffectDefault::InitializeSettings() {
    if (particle != nullptr) particle->StopParticle();
    if (group != nullptr) group->SetAlpha(0);
    if (uiText != nullptr) uiText->object()->transform()->SetLocalPosition({-900, 0, 0});
}

}  // namespace Performances
