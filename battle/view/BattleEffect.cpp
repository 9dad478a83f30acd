/*
 * Plays one effect: tints its materials, restarts its object and sound, and schedules the shake,
 * damage and black screen sequences. Initialize arms a watch that OnUpdate then polls each frame
 * until the listed particle systems have died. Initialize passes its speed to the particles only,
 * so SetSpeed has to follow it for the newly created sequences to run at that speed.
 */
#include "battle/view/BattleEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "frame/core/FrameServices.h"

using Performances::ColorDefine;

void BattleEffect::Initialize(Performances::HueColors hue, float speed) {
    const Color32 c = ColorDefine::GetColor(hue);
    ColorDefine::SetAdditiveColor(dynamicAdditiveMaterials, c);
    ColorDefine::SetExplotionColor(dynamicColorMaterials, c);
    ColorDefine::SetParticleSpeed(particles, speed);
    Run();
    watching_ = 0;
}

void BattleEffect::TestRun() {
    if (Engine::current() == nullptr) return;
    Initialize(targetColorName, 1);
    SetSpeed(1);
}

void BattleEffect::Run() {
    // Switching off first makes an already active object go through activation again.
    object()->SetActive(false);
    object()->SetActive(true);
    if (!soundName.empty()) FrameServices::Get().audio->PlaySeName(soundName);
    if (!shakeDetails.empty()) {
        // Takes the last entry, not the largest: delays 0.1 and 0.4 put the damage at 0.4.
        damageDelay_ = shakeDetails.back().Delay;
        // The callbacks hold a handle, so they do nothing once the effect is gone.
        Handle<BattleEffect> self(this);
        if (damageSequence_) damageSequence_->Kill(false);
        damageSequence_ = Tweens::CreateSequence();
        damageSequence_->InsertCallback(damageDelay_, [self] {
            if (auto* e = self.Get()) e->onDamage_.OnCompleted();
        });
        if (shakeSequence_) shakeSequence_->Kill(false);
        shakeSequence_ = Tweens::CreateSequence();
        for (const ShakeDetail& d : shakeDetails)
            shakeSequence_->InsertCallback(d.Delay, [self, d] {
                if (auto* e = self.Get()) e->onShake_.OnNext(d);
            });
    }
    if (blackScreenGroup != nullptr) {
        blackScreenGroup->SetAlpha(0);
        if (blackScreenSequence_) blackScreenSequence_->Kill(false);
        blackScreenSequence_ = Tweens::CreateSequence();
        blackScreenSequence_->Append(Tweens::DoFade(static_cast<ITweenAlpha*>(blackScreenGroup), 1, 0.3f));
        // With the default 2.0 the screen lasts 0.3 + 2.0 + 0.3 = 2.6 seconds at time scale 1.
        blackScreenSequence_->AppendInterval(delayFadeOutTime);
        auto out = Tweens::DoFade(static_cast<ITweenAlpha*>(blackScreenGroup), 0, 0.3f);
        out->SetEase(Ease::InCubic);
        blackScreenSequence_->Append(out);
    }
}

void BattleEffect::SetSpeed(float speed) {
    for (SequencePtr* s : {&shakeSequence_, &damageSequence_, &blackScreenSequence_})
        if (*s) (*s)->SetTimeScale(speed);
    for (ParticleSystem* ps : object()->GetComponentsInChildren<ParticleSystem>(true)) ps->main.simulationSpeed = speed;
}

void BattleEffect::OnUpdate() {
    if (watching_ < 0) return;
    // The index only moves forward; missing systems count as dead, and an empty list completes on
    // the first update.
    while (watching_ < static_cast<int32_t>(particles.size())) {
        ParticleSystem* ps = particles[static_cast<size_t>(watching_)].Get();
        if (ps != nullptr && ps->IsAlive(true)) return;
        ++watching_;
    }
    watching_ = -1;
    onComplete_.OnNext(Unit{});
    onComplete_.OnCompleted();
}
