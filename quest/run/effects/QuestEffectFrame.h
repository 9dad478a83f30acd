#pragma once
// The three effects that frame a quest run: the opening title, the clear
// celebration and the defeat screen. The opening and the clear play their
// title pieces on the main timeline (which the speed drives) and their
// title group on a group timeline of its own that reports the end, so both
// last the same time at any speed. The defeat screen reports at 3 s and
// stays until its continue (Next) or retire (End) ending, which runs at
// speed 1 and completes the end observable.

#include <vector>

#include "engine/curve/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "shell/performers/IQuestEffect.h"
#include "ui/performer/PerformerBase.h"

class CanvasGroup;
class RectLayout;

namespace Performances {

class ParticleManager;

// The build the opening and the clear share.
class QuestEffectTitleBase : public PerformerBase, public IQuestEffect {
public:
    CanvasGroup* group = nullptr;
    CanvasGroup* background = nullptr;
    SceneObject* particleBack = nullptr;
    SceneObject* particleFront = nullptr;
    std::vector<CanvasGroup*> textRoots;
    std::vector<CanvasGroup*> textImages;
    SequencePtr sabSequence;

    using PerformerBase::Initialize;
    // The arguments are not read.
    Observable<Unit> Initialize(const QuestEffectArgs& args) override;
    void SetSpeed(float speed) override { PerformerBase::SetSpeed(speed); }

protected:
    virtual void Run() = 0;
    void KillBoth();
    void SetParticles(bool active);
    void OnDestroyed() override;
};

class QuestEffectStart : public QuestEffectTitleBase {
public:
    DoFade fadeIn{1, 0.5f, 0, ::Ease::OutCubic};
    DoFade fadeChange{1, 0.5f, 0, ::Ease::Linear};
    DoFade fadeInElastic{1, 0.3f, 0, ::Ease::Linear};
    DoFade fadeOut{0, 0.5f, 0, ::Ease::InCubic};
    DoPosition positionIn{0, 0.6f, 0, ::Ease::InOutElastic};
    DoScale scaleIn{1.1f, 2, 0, ::Ease::Linear};
    DoScale scaleOut{1.3f, 0.5f, 0, ::Ease::InCubic};
    // The pieces' fade-in curve.
    AnimationCurve customEasing = AnimationCurve::EaseInOut(0, 0, 1, 1);

protected:
    void Run() override;
    void InitializeSettings() override;

private:
    void StartGroupSequence();
};

class QuestEffectCompleted : public QuestEffectTitleBase {
public:
    float interval = 1.2f;
    DoFade fadeIn{1, 0.5f, 0, ::Ease::OutCubic};
    DoFade fadeChange{0, 0.5f, 0, ::Ease::Linear};
    DoFade fadeInElastic{0, 0.3f, 0, ::Ease::InOutBounce};
    DoFade fadeOut{0, 0.5f, 0, ::Ease::InCubic};
    DoScale scaleIn{1, 2.5f, 0, ::Ease::OutQuint};
    DoScale scaleOut{1.3f, 0.5f, 0, ::Ease::InCubic};

protected:
    void Run() override;
    void InitializeSettings() override;

private:
    void StartGroupSequence();
};

class QuestEffectLose : public PerformerBase, public IQuestEffect {
public:
    CanvasGroup* backGroup = nullptr;
    CanvasGroup* frontGroup = nullptr;
    CanvasGroup* image = nullptr;
    ParticleManager* particle = nullptr;
    SceneObject* backLine = nullptr;
    SequencePtr loopSequence;
    DoFade fadeIn{1, 1, 0, ::Ease::OutCubic};
    DoFade fadeOut{0, 1, 0, ::Ease::InCubic};
    DoFade fadeInDelay{1, 1, 0.25f, ::Ease::OutSine};
    DoFade fadeOutFront{1, 1, 0, ::Ease::InExpo};
    DoScale scaleParticleIn{1, 3, 0, ::Ease::Linear};
    DoScale scaleParticleOut{2, 1, 0, ::Ease::InCubic};

    using PerformerBase::Initialize;
    // The arguments are not read.
    Observable<Unit> Initialize(const QuestEffectArgs& args) override;
    void SetSpeed(float speed) override { PerformerBase::SetSpeed(speed); }
    // The continue ending; the end observable completes when it is over.
    Observable<Unit> Next();
    // The retire ending; same contract.
    Observable<Unit> End();

protected:
    void InitializeSettings() override;
    void OnDestroyed() override;

private:
    void Ending(const char* sound, bool retire);
    void StartTrembling();
};

}  // namespace Performances
