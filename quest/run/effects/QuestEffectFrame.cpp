/*
 * Runs the opening, clear and defeat screens. In the first two, the main timeline moves the title
 * pieces and its start callback launches a second timeline for the group; that second one reports
 * the end, so both are killed before a new run. The defeat screen reports from its main timeline
 * while a line trembles in an endless loop, then waits for an ending that replaces the main
 * timeline, stops the loop and completes the observable. The piece lists must hold no null
 * entries; the single members may be null.
 */
#include "quest/run/effects/QuestEffectFrame.h"

#include <algorithm>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "ui/color/ParticleManager.h"
#include "ui/performer/PerformanceRandom.h"

namespace Performances {

namespace {

float Draw(float lo, float hi) { return PerformanceRandom::Range(lo, hi); }

// Odd pieces lean right, even ones left.
float Lean(size_t i) { return i % 2 == 1 ? Draw(0, 90) : Draw(-90, 0); }

Transform* T(CanvasGroup* g) { return g->object()->transform(); }

}  // namespace

Observable<Unit> QuestEffectTitleBase::Initialize(const QuestEffectArgs& /*args*/) {
    Run();
    return onComplete.AsObservable();
}

void QuestEffectTitleBase::KillBoth() {
    KillSequence();
    if (SequencePtr s = std::move(sabSequence)) s->Kill(false);
}

void QuestEffectTitleBase::SetParticles(bool active) {
    if (particleBack != nullptr) particleBack->SetActive(active);
    if (particleFront != nullptr) particleFront->SetActive(active);
}

void QuestEffectTitleBase::OnDestroyed() {
    // sabSequence is a member of this class, so it is stopped here before the base tears down the
    // rest.
    if (SequencePtr s = std::move(sabSequence)) s->Kill(false);
    PerformerBase::OnDestroyed();
}

// ---- the opening ----

void QuestEffectStart::Run() {
    KillBoth();
    Handle<QuestEffectStart> self(this);
    Sequence& seq = BeginSilentRun([self] {
        if (QuestEffectStart* p = self.Get()) {
            p->SetParticles(true);
            p->StartGroupSequence();
        }
    });
    for (size_t i = 0; i < textRoots.size(); ++i) {
        DoFade fade = fadeInElastic;
        // Join counts from the previous start, so the delays add up: four pieces start at 0, 0.04,
        // 0.12 and 0.24 s, each slide together with its fade.
        fade.Delay = 0.04f * static_cast<float>(i);
        TweenPtr in = GoFade(textRoots[i], fade);
        in->SetEase(customEasing);
        seq.Join(in);
        seq.Join(GoLocalMoveX(T(textRoots[i]), positionIn));
    }
    // The tiny interval gives the next join a new anchor, so the images fade in once the pieces
    // have arrived. Without it they would start along with the last piece's slide.
    seq.AppendInterval(0.01f);
    for (CanvasGroup* image : textImages) seq.Join(GoFade(image, fadeChange));
}

void QuestEffectStart::InitializeSettings() {
    if (background != nullptr) background->SetAlpha(0);
    if (group != nullptr) {
        group->SetAlpha(0);
        T(group)->SetLocalScale({1, 1, 1});
    }
    SetParticles(false);
    for (CanvasGroup* root : textRoots) {
        T(root)->SetLocalScale({1, 1, 1});
        // The slide in Run ends at x 0, from wherever each piece is scattered here.
        T(root)->SetLocalPosition({Draw(-1500, 1500), 0, 0});
        root->SetAlpha(0);
    }
    for (CanvasGroup* image : textImages) image->SetAlpha(0);
}

void QuestEffectStart::StartGroupSequence() {
    if (SequencePtr s = std::move(sabSequence)) s->Kill(false);
    sabSequence = Tweens::CreateSequence();
    Sequence& seq = *sabSequence;
    seq.SetAutoKill(true);
    if (group != nullptr) seq.Append(GoScale(T(group), scaleIn));
    if (background != nullptr) seq.Join(GoFade(background, fadeIn));
    if (group != nullptr) seq.Join(GoFade(group, fadeIn));
    if (group != nullptr) seq.Append(GoScale(T(group), scaleOut));
    if (background != nullptr) seq.Join(GoFade(background, fadeOut));
    if (group != nullptr) seq.Join(GoFade(group, fadeOut));
    // This slide is 0.1 s longer than the fades beside it; with the wait below, the report comes
    // at 2 + 0.6 + 0.5 = 3.1 s.
    for (size_t i = 0; i < textRoots.size(); ++i)
        seq.Join(GoLocalMoveX(T(textRoots[i]), {Lean(i), 0.6f, 0, ::Ease::InExpo}));
    seq.AppendInterval(0.5f);
    seq.OnComplete(Report());
}

// ---- the clear ----

void QuestEffectCompleted::Run() {
    KillBoth();
    Handle<QuestEffectCompleted> self(this);
    Sequence& seq = BeginSilentRun([self] {
        QuestEffectCompleted* p = self.Get();
        if (p == nullptr) return;
        PlaySe("se_main_0019");
        p->StartGroupSequence();
        // The pieces slide home on their own, outside the main timeline.
        for (CanvasGroup* root : p->textRoots) GoLocalMoveX(T(root), {0, 0.6f, 0, ::Ease::OutExpo});
    });
    if (background != nullptr) seq.Append(GoFade(background, fadeIn));
    seq.AppendInterval(interval);
    // Anchor for the joins: the images start to fade out at 1.7 s (0.5 s background, 1.2 s wait),
    // and the particles follow at 2.2 s.
    seq.AppendInterval(0.01f);
    for (CanvasGroup* image : textImages) seq.Join(GoFade(image, fadeChange));
    seq.AppendCallback([self] {
        if (QuestEffectCompleted* p = self.Get()) p->SetParticles(true);
    });
    seq.AppendInterval(0.01f);
    // The fly-out, last piece first; the delays (k + 4 - n) x 0.04 s chain.
    // With more than four pieces the first delays would be negative; they
    // start at the insertion point instead.
    const int n = static_cast<int>(textRoots.size());
    for (int k = 0; k < n; ++k) {
        CanvasGroup* root = textRoots[static_cast<size_t>(n - 1 - k)];
        DoFade fade = fadeInElastic;
        // With two pieces the delays are 0.08 and 0.12 s, so the second starts 0.2 s in; with six,
        // -0.08 and -0.04 become 0.
        fade.Delay = std::max(0.0f, 0.04f * static_cast<float>(k + 4 - n));
        seq.Join(GoFade(root, fade));
        seq.Join(GoLocalMoveX(T(root), {Draw(-1500, 1500), 0.6f, 0, ::Ease::InOutElastic}));
    }
}

void QuestEffectCompleted::InitializeSettings() {
    if (background != nullptr) background->SetAlpha(0);
    if (group != nullptr) {
        group->SetAlpha(0);
        T(group)->SetLocalScale({1.3f, 1.3f, 1.3f});
    }
    SetParticles(false);
    for (size_t i = 0; i < textRoots.size(); ++i) {
        // Unlike in the opening, the pieces start visible and at most 90 from home; the start
        // callback slides them to 0.
        T(textRoots[i])->SetLocalPosition({Lean(i), 0, 0});
        textRoots[i]->SetAlpha(1);
    }
    for (CanvasGroup* image : textImages) image->SetAlpha(1);
}

void QuestEffectCompleted::StartGroupSequence() {
    if (SequencePtr s = std::move(sabSequence)) s->Kill(false);
    sabSequence = Tweens::CreateSequence();
    Sequence& seq = *sabSequence;
    seq.SetAutoKill(true);
    if (group != nullptr) seq.Append(GoScale(T(group), scaleIn));
    if (group != nullptr) seq.Join(GoFade(group, fadeIn));
    // Appended behind the 2.5 s scale, so group and background leave together and the report comes
    // at 3 s.
    if (background != nullptr) seq.Append(GoFade(background, fadeOut));
    if (group != nullptr) seq.Join(GoFade(group, fadeOut));
    seq.OnComplete(Report());
}

// ---- the defeat ----

Observable<Unit> QuestEffectLose::Initialize(const QuestEffectArgs& /*args*/) {
    PlaySe("se_main_0007");
    Handle<QuestEffectLose> self(this);
    Sequence& seq = BeginSilentRun([self] {
        QuestEffectLose* p = self.Get();
        if (p == nullptr) return;
        p->StartTrembling();
        if (p->particle != nullptr) p->particle->PlayParticle();
    });
    if (backGroup != nullptr) seq.Append(GoFade(backGroup, fadeIn));
    // The longest part: 3 s from 0.85 to 1, which sets the time of the report. The image fade is
    // over at 1.25 s.
    if (particle != nullptr) seq.Join(GoScale(particle->object()->transform(), scaleParticleIn));
    if (image != nullptr) seq.Join(GoFade(image, fadeInDelay));
    seq.OnComplete(Report());
    return onComplete.AsObservable();
}

void QuestEffectLose::InitializeSettings() {
    if (particle != nullptr) {
        particle->object()->transform()->SetLocalScale({0.85f, 0.85f, 0.85f});
        particle->StopParticle();
    }
    for (CanvasGroup* g : {backGroup, frontGroup, image})
        if (g != nullptr) g->SetAlpha(0);
}

void QuestEffectLose::StartTrembling() {
    if (SequencePtr s = std::move(loopSequence)) s->Kill(false);
    if (backLine == nullptr) return;
    loopSequence = Tweens::CreateSequence();
    // Distance and pace are drawn once per call, so every swing of the loop is alike.
    loopSequence->Append(GoLocalMoveY(backLine->transform(), {Draw(10, 50), Draw(0.01f, 0.05f), 0, ::Ease::Linear}));
    // Endless, so it needs a kill: from a new start, the completion of an ending, or OnDestroyed.
    // The line therefore trembles on while an ending plays.
    loopSequence->SetLoops(-1, LoopType::Yoyo);
}

Observable<Unit> QuestEffectLose::Next() {
    Ending("se_main_0305", false);
    return onComplete.AsObservable();
}

Observable<Unit> QuestEffectLose::End() {
    Ending("se_main_0304", true);
    return onComplete.AsObservable();
}

void QuestEffectLose::Ending(const char* sound, bool retire) {
    PlaySe(sound);
    // Stops the entrance if it is still running, so its fades do not pull against the closing
    // ones.
    KillSequence();
    // Made after the speed was last applied, so the ending runs at speed 1.
    mainSequence = Tweens::CreateSequence();
    Sequence& seq = *mainSequence;
    seq.SetAutoKill(true);
    if (image != nullptr) seq.Append(GoFade(image, fadeOut));
    // Both endings last 2 s: the image goes first, then either the back fades out or, on retire,
    // the particles grow to 2 while the front fades in.
    if (retire) {
        if (particle != nullptr) seq.Append(GoScale(particle->object()->transform(), scaleParticleOut));
        if (frontGroup != nullptr) seq.Join(GoFade(frontGroup, fadeOutFront));
    } else if (backGroup != nullptr) {
        seq.Append(GoFade(backGroup, fadeOut));
    }
    Handle<QuestEffectLose> self(this);
    seq.OnComplete([self] {
        QuestEffectLose* p = self.Get();
        if (p == nullptr) return;
        if (p->particle != nullptr) p->particle->StopParticle();
        p->KillSequence();
        if (SequencePtr s = std::move(p->loopSequence)) s->Kill(false);
        // Comes last, when the particles and both timelines are stopped. Next and End return this
        // same observable, the one Initialize gave.
        p->onComplete.OnCompleted();
    });
}

void QuestEffectLose::OnDestroyed() {
    if (SequencePtr s = std::move(loopSequence)) s->Kill(false);
    PerformerBase::OnDestroyed();
}

}  // namespace Performances
