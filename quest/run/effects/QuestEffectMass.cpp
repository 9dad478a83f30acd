/*
 * Runs the effects of the single masses, each ending with a value on onComplete. The trap, the
 * treasure and the recovery are tween sequences, while clairvoyance hands its timing to an
 * animator and waits for the clip's event. The recovery only chooses a particle node and a sound,
 * and leaves the run itself to QuestEffectBase. Callbacks that touch the performer later hold a
 * Handle and check it first, since the object may be gone by then.
 */
#include "quest/run/effects/QuestEffectMass.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "ui/color/ParticleManager.h"
#include "ui/motion/AutoRotate.h"

namespace Performances {

namespace {

Transform* T(SceneObject* o) { return o->transform(); }

void Play(ParticleManager* p) {
    if (p != nullptr) p->PlayParticle();
}
void Stop(ParticleManager* p) {
    if (p != nullptr) p->StopParticle();
}

}  // namespace

// ---- the trap ----

Camera* QuestEffectTrapDamaged::FindCamera(const std::string& name) {
    Engine* engine = Engine::current();
    if (engine == nullptr) return nullptr;
    // The first match wins, in the order of the roots and then of their children; the false
    // argument leaves inactive objects out of the search.
    for (SceneObject* root : engine->roots())
        for (Camera* camera : root->GetComponentsInChildren<Camera>(false))
            if (camera->object()->name() == name) return camera;
    return nullptr;
}

Observable<Unit> QuestEffectTrapDamaged::Initialize(const QuestEffectArgs& /*args*/) {
    // Four jaw movements share the 0.4 s of a bite's closing and opening.
    if (damageCount >= 1) {
        // The time is split so that more bites mean quicker jaws: one bite closes in 0.4 s, two
        // bites in 0.2 s each. The check above also keeps a count of zero out of the division.
        const float x = 0.4f / static_cast<float>(damageCount);
        for (DoRotate* r : {&rotateInL, &rotateInR, &rotateOutL, &rotateOutR}) r->Duration = x;
    }
    // The sound keeps real time, whatever the speed.
    const std::string sound = soundName;
    // The lambda holds its own copy of the name, so it does not need the performer when it fires.
    Wait(0.5f, [sound] {
        if (!sound.empty()) PlaySe(sound);
    });
    Handle<QuestEffectTrapDamaged> self(this);
    Sequence& seq = BeginSilentRun([self] {
        QuestEffectTrapDamaged* p = self.Get();
        if (p == nullptr) return;
        if (p->craneZ != nullptr) p->craneZ->SetActive(true);
        if (p->autoRotate != nullptr) p->autoRotate->Run();
        Play(p->particle);
    });
    if (light != nullptr) seq.Insert(0, GoLocalRotateY(T(light), rotateLight, RotateMode::FastBeyond360));
    if (background != nullptr) seq.Insert(0, GoFade(background, fadeIn));
    if (craneZ != nullptr) seq.Insert(0, GoLocalMove(T(craneZ), positionIn));
    // Pads the opening to at least one second before the first bite. The light's turn already
    // fills that second; without a light the longest opening tween is 0.5 s, so another 0.5 s is
    // added.
    seq.AppendInterval(1.0f - seq.duration() > 0 ? 1.0f - seq.duration() : 0);
    // Bites are appended, so they run one after the other and the fade out begins only after the
    // last one.
    for (int32_t count = 1; count <= damageCount; ++count) seq.Append(Bite(count));
    if (background != nullptr) seq.Append(GoFade(background, fadeOut));
    if (craneZ != nullptr) seq.Join(GoLocalMove(T(craneZ), positionOut));
    // The stage is put away before the end is reported, so a listener on onComplete finds the
    // rotation ended and the crane already hidden.
    seq.OnComplete([self] {
        QuestEffectTrapDamaged* p = self.Get();
        if (p == nullptr) return;
        if (p->autoRotate != nullptr) p->autoRotate->End({0, 20, 0});
        if (p->craneZ != nullptr) p->craneZ->SetActive(false);
        p->onComplete.OnNext(Unit{});
    });
    return onComplete.AsObservable();
}

// Builds a bite as jaws closing, a pause, jaws opening and a second pause. With one bite, the
// default pause of 0.1 s and all parts present, the jaws close in 0.4 s, opening starts at 0.5 s,
// the red fade out ends at 1.0 s and the bite is over at 1.1 s.
SequencePtr QuestEffectTrapDamaged::Bite(int32_t count) {
    const bool last = count == damageCount;
    const float t = intervalTime;
    SequencePtr bite = Tweens::CreateSequence();
    Handle<QuestEffectTrapDamaged> self(this);
    // Each bite starts from open jaws, whatever angle the previous one left behind.
    bite->OnStart([self] {
        if (QuestEffectTrapDamaged* p = self.Get())
            for (SceneObject* jaw : {p->footholdTrapL, p->footholdTrapR})
                if (jaw != nullptr) T(jaw)->SetLocalEulerAngles({0, 0, 0});
    });
    bite->InsertCallback(0, [self] {
        if (QuestEffectTrapDamaged* p = self.Get()) Play(p->particleWorld);
    });
    if (footholdTrapL != nullptr) bite->Insert(0, GoLocalRotateZ(T(footholdTrapL), rotateInL));
    if (footholdTrapR != nullptr) bite->Insert(0, GoLocalRotateZ(T(footholdTrapR), rotateInR));
    if (last && includeFlash && damageRed != nullptr) bite->Insert(0, GoFade(damageRed, fadeInDamage));
    if (last && includeShake) {
        // The camera found at setup may have been destroyed or not yet present, so it is looked up
        // again when the handle is empty. If there is still none, the bite goes on without a
        // shake.
        if (targetCamera.Get() == nullptr) targetCamera = FindCamera(CAMERA_NAME);
        if (Camera* camera = targetCamera.Get())
            bite->Insert(0, Tweens::DoShakePosition(camera->object()->transform(), shake.Duration, shake.Strength,
                                                    shake.Vibrato, shake.Randomness, false, shake.FadeOut));
    }
    bite->AppendInterval(t);
    // Taken after the pause, so the opening waits for the longest closing part. In a last bite
    // with jaws of 0.2 s the shake of 0.3 s decides, and the opening starts at 0.4 s.
    const float back = bite->duration();
    if (footholdTrapL != nullptr) bite->Insert(back, GoLocalRotateZ(T(footholdTrapL), rotateOutL));
    if (footholdTrapR != nullptr) bite->Insert(back, GoLocalRotateZ(T(footholdTrapR), rotateOutR));
    if (last && includeFlash && damageRed != nullptr) bite->Insert(back, GoFade(damageRed, fadeOutDamage));
    bite->AppendInterval(t);
    return bite;
}

void QuestEffectTrapDamaged::InitializeSettings() {
    for (CanvasGroup* g : {background, damageRed})
        if (g != nullptr) g->SetAlpha(0);
    Stop(particle);
    Stop(particleWorld);
    if (craneZ != nullptr) {
        // The crane waits at the same depth that positionOut returns it to, so a run ends where it
        // began.
        T(craneZ)->SetLocalPosition({0, 0, -12});
        craneZ->SetActive(false);
    }
    if (light != nullptr) T(light)->SetLocalEulerAngles({0, 0, 0});
    if (autoRotate != nullptr) autoRotate->End({0, 20, 0});
    targetCamera = FindCamera(CAMERA_NAME);
}

// ---- the recovery ----

void QuestEffectHpRecovery::ReadArguments(const QuestEffectArgs& args) {
    // Runs before the sequence is built, because Run reads soundName and ParticleNode() right at
    // its start. With several sizes the last one wins for both the node and the sound.
    args.Each<SizeType>([this](SizeType size) {
        switch (CheckedQuestEnum(size, 3, "SizeType")) {
            case SizeType::SMALL:
                target = particleSmall;
                soundName = "se_main_0151";
                break;
            case SizeType::MEDIUM:
                target = particleMedium;
                soundName = "se_main_0214";
                break;
            case SizeType::LARGE:
                target = particleLarge;
                soundName = "se_main_0215";
                break;
        }
    });
}

void QuestEffectHpRecovery::InitializeSettings() {
    if (background != nullptr) background->SetAlpha(0);
    // All sizes are hidden, not just the chosen one, so a node shown by an earlier run cannot stay
    // visible beside the new target.
    for (SceneObject* node : {particle, particleSmall, particleMedium, particleLarge})
        if (node != nullptr) node->SetActive(false);
}

void QuestEffectHpRecovery::FinalizeSettings() {
    if (background != nullptr) background->SetAlpha(1);
    if (target != nullptr) target->SetActive(true);
}

// ---- the treasure ----

Observable<Unit> QuestEffectTreasureGet::Initialize(const QuestEffectArgs& args) {
    if (auto at = args.Last<Vector3>()) targetPosition = *at;
    PlaySe("se_main_0145");
    // Must be set before GoMove below receives positionOut. Without a position argument the
    // template's own targetPosition is used.
    positionOut.Value = targetPosition;
    Handle<QuestEffectTreasureGet> self(this);
    Sequence& seq = BeginSilentRun();
    seq.AppendCallback([self] {
        if (QuestEffectTreasureGet* p = self.Get()) Play(p->particle);
    });
    if (group != nullptr) {
        seq.Append(GoFade(group, fadeIn));
        // The box appears first, then flies and fades out together: with the default values 0.5 s
        // plus 0.5 s.
        seq.Append(GoMove(group->object()->transform(), positionOut));
        seq.Join(GoFade(group, fadeOut));
    }
    seq.AppendCallback([self] {
        if (QuestEffectTreasureGet* p = self.Get()) Stop(p->particle);
    });
    seq.OnComplete(Report());
    return onComplete.AsObservable();
}

void QuestEffectTreasureGet::InitializeSettings() {
    if (group != nullptr) {
        group->SetAlpha(0);
        group->object()->transform()->SetLocalPosition(defaultPosition);
        group->object()->transform()->SetLocalScale({defaultScale, defaultScale, defaultScale});
    }
    Stop(particle);
}

// ---- clairvoyance ----

Observable<Unit> QuestEffectRandomMassVisible::Initialize(const QuestEffectArgs& /*args*/) {
    // No sequence is built here. The end comes when the clip's event reaches OnAnimationEvent.
    if (animator != nullptr) animator->SetTrigger("OnStart");
    return onComplete.AsObservable();
}

void QuestEffectRandomMassVisible::OnCompleteAtAnimator() { onComplete.OnNext(Unit{}); }

bool QuestEffectRandomMassVisible::OnAnimationEvent(const AnimationEvent& e) {
    // False tells the sender that the event was not handled here, so events with other names do
    // not end the effect.
    if (e.functionName != "OnCompleteAtAnimator") return false;
    OnCompleteAtAnimator();
    return true;
}

}  // namespace Performances
