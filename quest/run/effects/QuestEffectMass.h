#pragma once
// What a mass did when the party stepped on it: a crane lowers a biting
// trap, healing particles of the mass's size play, a found box flies to its
// counter icon, and clairvoyance plays an authored animation that reports
// its own end.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "quest/run/effects/QuestEffectGeneric.h"
#include "shell/performers/IQuestEffect.h"
#include "ui/color/EffectRecords.h"
#include "ui/performer/PerformerBase.h"

class Camera;
class CanvasGroup;

namespace Performances {

class AutoRotate;
class ParticleManager;

class QuestEffectTrapDamaged : public PerformerBase, public IQuestEffect {
public:
    static constexpr const char* CAMERA_NAME = "MassCamera";

    std::string soundName;
    ParticleManager* particle = nullptr;
    ParticleManager* particleWorld = nullptr;
    SceneObject* footholdTrapL = nullptr;
    SceneObject* footholdTrapR = nullptr;
    AutoRotate* autoRotate = nullptr;
    SceneObject* craneZ = nullptr;
    SceneObject* light = nullptr;
    CanvasGroup* background = nullptr;
    CanvasGroup* damageRed = nullptr;
    float intervalTime = 0.1f;
    int32_t damageCount = 1;
    bool includeFlash = true;
    bool includeShake = true;
    DoFade fadeIn{1, 0.5f, 0, ::Ease::OutCubic};
    DoFade fadeOut{0, 0.5f, 0, ::Ease::InCubic};
    DoFade fadeInDamage{1, 0.1f, 0, ::Ease::InSine};
    DoFade fadeOutDamage{0, 0.5f, 0, ::Ease::InExpo};
    DoRotate rotateInL{-75, 0, 0, ::Ease::OutElastic};
    DoRotate rotateInR{75, 0, 0, ::Ease::OutElastic};
    DoRotate rotateOutL{0, 0, 0, ::Ease::OutElastic};
    DoRotate rotateOutR{0, 0, 0, ::Ease::OutElastic};
    DoVector positionIn{{0, 0, -3}, 0.5f, 0, ::Ease::OutElastic};
    DoVector positionOut{{0, 0, -12}, 0.3f, 0.2f, ::Ease::InExpo};
    DoRotate rotateLight{90, 1, 0, ::Ease::InOutSine};
    Shake shake{0.3f, 1, 20, 90, true};
    Handle<Camera> targetCamera;

    using PerformerBase::Initialize;
    // The arguments are not read: the template's damageCount decides the
    // bites. A template with none makes no bites.
    Observable<Unit> Initialize(const QuestEffectArgs& args) override;
    void SetSpeed(float speed) override { PerformerBase::SetSpeed(speed); }
    // One bite (counted from 1); the last one flashes and shakes.
    SequencePtr Bite(int32_t count);

    // The active camera object of that name, if any.
    static Camera* FindCamera(const std::string& name);

protected:
    void InitializeSettings() override;
};

class QuestEffectHpRecovery : public QuestEffectBase {
public:
    SceneObject* particleSmall = nullptr;
    SceneObject* particleMedium = nullptr;
    SceneObject* particleLarge = nullptr;
    SceneObject* target = nullptr;

protected:
    // Each SizeType picks its particle and sound (std::out_of_range for a
    // value outside the enumeration); without one only the backdrop shows.
    void ReadArguments(const QuestEffectArgs& args) override;
    SceneObject* ParticleNode() const override { return target; }
    void InitializeSettings() override;
    void FinalizeSettings() override;
};

class QuestEffectTreasureGet : public PerformerBase, public IQuestEffect {
public:
    CanvasGroup* group = nullptr;
    ParticleManager* particle = nullptr;
    Vector3 defaultPosition{0, 0, 0};
    float defaultScale = 0.5f;
    // Where the box flies, in world space; the counter icon of its kind.
    Vector3 targetPosition{-464.5f, 349, 0};
    DoFade fadeIn{1, 0.5f, 0, ::Ease::OutCubic};
    DoFade fadeOut{0, 0.5f, 0, ::Ease::InExpo};
    DoVector positionOut{{0, 0, 0}, 0.5f, 0, ::Ease::InOutCubic};

    using PerformerBase::Initialize;
    // Every position argument becomes the target (the last wins).
    Observable<Unit> Initialize(const QuestEffectArgs& args) override;
    void SetSpeed(float speed) override { PerformerBase::SetSpeed(speed); }

protected:
    void OnCreated() override { InitializeSettings(); }
    void InitializeSettings() override;
};

class QuestEffectRandomMassVisible : public PerformerBase, public IQuestEffect, public IAnimationEventReceiver {
public:
    Animator* animator = nullptr;

    using PerformerBase::Initialize;
    // Starts the animation ("OnStart"); the arguments are not read.
    Observable<Unit> Initialize(const QuestEffectArgs& args) override;
    // The speed does not reach the animator.
    void SetSpeed(float speed) override { PerformerBase::SetSpeed(speed); }
    // Called by the animation's end event: reports the end.
    void OnCompleteAtAnimator();
    bool OnAnimationEvent(const AnimationEvent& e) override;
};

}  // namespace Performances
