/*
 * Builds the tweens and switches the particles for three indicators of the quest board. The auto
 * button's Run flips between Idle and End: Idle grows the twinkle, starts its orbit once grown and
 * pulses the overlay, while End stops these and shrinks and fades them out. Tween callbacks reach
 * their performer through a Handle and check it for null, since a tween may outlive the performer.
 * The boss announcement chains two sequences and reports at the end of the second.
 */
#include "quest/run/effects/QuestBoardIndicators.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Performances {

// ---- the auto-play button ----

void QuestEffectAutoButtonPerformer::Run() {
    if (isPlay) End();
    else Idle();
    isPlay = !isPlay;
}

void QuestEffectAutoButtonPerformer::Idle() {
    if (particleTwincleChild != nullptr) particleTwincleChild->Play();
    Handle<QuestEffectAutoButtonPerformer> self(this);
    if (rootRect != nullptr) {
        TweenPtr grow = Tweens::DoScale(rootRect->transform(), 1, fadeTime);
        // The orbit is made of relative steps, so the twinkle is put back to initPos here;
        // otherwise an orbit stopped midway would shift the next one.
        grow->OnStart([self] {
            QuestEffectAutoButtonPerformer* p = self.Get();
            if (p != nullptr && p->rootRect != nullptr && p->rootRect->rect() != nullptr)
                p->rootRect->rect()->SetAnchoredPosition({p->initPos.x, p->initPos.y});
        });
        // An End begun meanwhile holds its own shrink here: no orbit then.
        grow->OnComplete([self] {
            QuestEffectAutoButtonPerformer* p = self.Get();
            if (p != nullptr && !(p->tweenerTwincle && p->tweenerTwincle->IsPlaying())) p->StartOrbit();
        });
        tweenerTwincle = grow;
    }
    if (imgDummyAutoButton != nullptr) {
        // End's fade disables the image when it completes. It is killed first so that it cannot
        // switch off the new pulse.
        if (tweenerDummyAutoButton) tweenerDummyAutoButton->Kill(false);
        // One fade up and one back take 4 * moveTime, as long as the orbit's four steps: 4 s with
        // the defaults.
        TweenPtr pulse = Tweens::DoFade(imgDummyAutoButton, 1, 2 * moveTime);
        pulse->SetEase(::Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
        pulse->OnStart([self] {
            QuestEffectAutoButtonPerformer* p = self.Get();
            if (p == nullptr || p->imgDummyAutoButton == nullptr) return;
            p->imgDummyAutoButton->SetEnabled(true);
            p->imgDummyAutoButton->SetColor(p->INIT_COLOR);
        });
        tweenerDummyAutoButton = pulse;
    }
}

void QuestEffectAutoButtonPerformer::StartOrbit() {
    if (seqMove) seqMove->Kill(false);
    if (rootRect == nullptr) return;
    seqMove = Tweens::CreateSequence();
    Transform* t = rootRect->transform();
    // The default steps add up to zero: from (0, 50) the twinkle goes to (-50, 0), (0, -50), (50,
    // 0) and back to (0, 50), and four half turns make two full ones. The restart therefore shows
    // no jump; a changed path must also sum to zero.
    for (const Vector3& step : targetPath) {
        TweenPtr move = Tweens::DoLocalMove(t, step, moveTime);
        move->SetRelative().SetEase(::Ease::OutQuart);
        seqMove->Append(move);
        TweenPtr turn = Tweens::DoLocalRotate(t, {0, 0, 180}, moveTime, RotateMode::FastBeyond360);
        turn->SetRelative().SetEase(::Ease::OutQuad);
        seqMove->Join(turn);
    }
    seqMove->SetLoops(-1, LoopType::Restart);
}

void QuestEffectAutoButtonPerformer::End() {
    if (particleTwincleChild != nullptr) particleTwincleChild->Stop();
    if (seqMove) {
        seqMove->Kill(false);
        seqMove = nullptr;
    }
    if (rootRect != nullptr) tweenerTwincle = Tweens::DoScale(rootRect->transform(), 0, fadeTime);
    // The pulse loops without end and would go on driving the same alpha as the fade below.
    if (tweenerDummyAutoButton) tweenerDummyAutoButton->Kill(false);
    if (imgDummyAutoButton != nullptr) {
        Handle<QuestEffectAutoButtonPerformer> self(this);
        TweenPtr fade = Tweens::DoFade(imgDummyAutoButton, 0, fadeTime);
        fade->OnComplete([self] {
            if (QuestEffectAutoButtonPerformer* p = self.Get(); p != nullptr && p->imgDummyAutoButton != nullptr)
                p->imgDummyAutoButton->SetEnabled(false);
        });
        tweenerDummyAutoButton = fade;
    }
}

// ---- the boss button ----

Observable<Unit> BossIconPerformer::Initialize() {
    // With the defaults the icon starts to fade in after 1 s and is full at 2 s; the added icon
    // then fades out over 2 s, so the report comes at about 4 s. The observable is returned at
    // once, before any of this has played.
    PlaySe("se_main_0216");
    if (particle != nullptr) particle->Play();
    Handle<BossIconPerformer> self(this);
    SequencePtr in = Tweens::CreateSequence();
    in->SetDelay(delayTime);
    in->SetEase(::Ease::OutExpo);
    in->OnStart([self] {
        BossIconPerformer* p = self.Get();
        if (p == nullptr) return;
        if (p->imgIconCanvasGroup != nullptr) p->imgIconCanvasGroup->SetAlpha(0);
        if (p->imgAddIconCanvasGroup != nullptr) p->imgAddIconCanvasGroup->SetAlpha(1);
    });
    // Without an icon, an interval of the same length keeps the second sequence on time.
    if (imgIconCanvasGroup != nullptr) in->Append(GoFade(imgIconCanvasGroup, {1, fadeTime, 0, ::Ease::Linear}));
    else in->AppendInterval(fadeTime);
    in->OnComplete([self] {
        BossIconPerformer* p = self.Get();
        if (p == nullptr) return;
        SequencePtr out = Tweens::CreateSequence();
        if (p->imgAddIconCanvasGroup != nullptr)
            out->Append(GoFade(p->imgAddIconCanvasGroup, {0, 2 * p->fadeTime, 0, ::Ease::Linear}));
        else out->AppendInterval(2 * p->fadeTime);
        out->OnComplete(p->Report());
    });
    return onComplete.AsObservable();
}

// ---- the danger zone ----

void QuestEffectDangerZoneUpdatePerformer::Run(bool play) {
    if (rootParticle != nullptr) {
        if (play) rootParticle->Play();
        else rootParticle->Stop();
    }
    // Follows the request even when there is no particle system to switch.
    isPlay = play;
}

}  // namespace Performances
