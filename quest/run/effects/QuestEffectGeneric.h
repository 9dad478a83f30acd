#pragma once
// The two generic quest effects that templates configure without code:
// QuestEffectBase (a sound, a backdrop that fades in and out, and a particle
// shown for a set pause) and QuestEffectDefault (a text banner that slides
// through). The mass kinds without an effect of their own use them.

#include <string>

#include "shell/performers/IQuestEffect.h"
#include "ui/performer/PerformerBase.h"

class CanvasGroup;
class ParticleSystem;
class Text;

namespace Performances {

class ParticleManager;

class QuestEffectBase : public PerformerBase, public IQuestEffect {
public:
    std::string soundName;
    CanvasGroup* background = nullptr;
    SceneObject* particle = nullptr;  // the particle's node
    float perticleInterval = 1.0f;
    DoFade fadeIn{1, 0.5f, 0, ::Ease::OutCubic};
    DoFade fadeOut{0, 0.5f, 0, ::Ease::InCubic};

    using PerformerBase::Initialize;
    // Reads the arguments, runs, and answers the end observable.
    Observable<Unit> Initialize(const QuestEffectArgs& args) override;
    void SetSpeed(float speed) override { PerformerBase::SetSpeed(speed); }

protected:
    // The arguments this kind reads; the plain effect reads none.
    virtual void ReadArguments(const QuestEffectArgs& /*args*/) {}
    // The particle node the run shows for the pause.
    virtual SceneObject* ParticleNode() const { return particle; }
    void Run();
    void InitializeSettings() override;
    void FinalizeSettings() override;
};

class QuestEffectDefault : public PerformerBase, public IQuestEffect {
public:
    CanvasGroup* group = nullptr;
    Text* uiText = nullptr;
    ParticleManager* particle = nullptr;
    DoFade fadeIn{1, 0.5f, 0, ::Ease::OutCubic};
    DoFade fadeOut{0, 0.5f, 0, ::Ease::InCubic};
    DoPosition moveIn{0, 0.5f, 0, ::Ease::OutExpo};
    DoPosition moveOut{900, 0.5f, 0, ::Ease::InExpo};

    using PerformerBase::Initialize;
    // Every text argument becomes the banner (the last wins). The template
    // is made inactive; the quest performer shows it after this call.
    Observable<Unit> Initialize(const QuestEffectArgs& args) override;
    void SetSpeed(float speed) override { PerformerBase::SetSpeed(speed); }

protected:
    void Run();
    void InitializeSettings() override;
};

}  // namespace Performances
