/*
 * Turns tween records into tweens and runs them on one main sequence per performer. The Go
 * functions only build a tween; the caller places it in the sequence that BeginRun or
 * BeginSilentRun returns. Both first kill the previous run through KillSequence, then hang the
 * view reset on the start of the new one, and BeginRun adds the restore and the report at its end.
 * The callbacks reach the performer through a Handle, so a sequence that outlives it does nothing
 * to it. EndStep is the common exit for disabling and destroying.
 */
#include "ui/performer/PerformerBase.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/sound/AppAudioManager.h"

namespace Performances {

namespace {
// Works for any Record type, since Delay and Ease do not depend on the value type. A null tween
// passes through, so callers of the Go functions may receive null.
template <class R>
TweenPtr Finish(TweenPtr t, const R& p) {
    if (t) t->SetDelay(p.Delay).SetEase(p.Ease);
    return t;
}
}  // namespace

// The speed is not stored: it acts on the sequence and the particle systems that exist now, so it
// has to be set after the run has begun.
void PerformerBase::SetSpeed(float speed) {
    if (mainSequence) mainSequence->SetTimeScale(speed);
    if (!object()) return;
    for (ParticleSystem* ps : object()->GetComponentsInChildren<ParticleSystem>(true)) ps->main.simulationSpeed = speed;
}

TweenPtr PerformerBase::GoFade(CanvasGroup* g, const DoFade& p) {
    return Finish(Tweens::DoFade(g, p.Value, p.Duration), p);
}
TweenPtr PerformerBase::GoScale(Transform* t, const DoScale& p) {
    return Finish(Tweens::DoScale(t, p.Value, p.Duration), p);
}
TweenPtr PerformerBase::GoScaleY(Transform* t, const DoScale& p) {
    return Finish(Tweens::DoScaleY(t, p.Value, p.Duration), p);
}
TweenPtr PerformerBase::GoLocalMove(Transform* t, const DoVector& p) {
    return Finish(Tweens::DoLocalMove(t, p.Value, p.Duration), p);
}
TweenPtr PerformerBase::GoLocalMoveX(Transform* t, const DoPosition& p) {
    return Finish(Tweens::DoLocalMoveX(t, p.Value, p.Duration), p);
}
TweenPtr PerformerBase::GoLocalMoveY(Transform* t, const DoPosition& p) {
    return Finish(Tweens::DoLocalMoveY(t, p.Value, p.Duration), p);
}
TweenPtr PerformerBase::GoMove(Transform* t, const DoVector& p) {
    return Finish(Tweens::DoMove(t, p.Value, p.Duration), p);
}
TweenPtr PerformerBase::GoLocalRotateX(Transform* t, const DoRotate& p, RotateMode mode) {
    // The other two angles are read when the tween is built, not when it starts. With angles (10,
    // 20, 30) and a Value of 90 the target is (90, 20, 30), even if an earlier tween turns y
    // meanwhile.
    const Vector3 e = t->localEulerAngles();
    return Finish(Tweens::DoLocalRotate(t, {p.Value, e.y, e.z}, p.Duration, mode), p);
}
TweenPtr PerformerBase::GoLocalRotateY(Transform* t, const DoRotate& p, RotateMode mode) {
    const Vector3 e = t->localEulerAngles();
    return Finish(Tweens::DoLocalRotate(t, {e.x, p.Value, e.z}, p.Duration, mode), p);
}
TweenPtr PerformerBase::GoLocalRotateZ(Transform* t, const DoRotate& p, RotateMode mode) {
    const Vector3 e = t->localEulerAngles();
    return Finish(Tweens::DoLocalRotate(t, {e.x, e.y, p.Value}, p.Duration, mode), p);
}
TweenPtr PerformerBase::GoFillAmount(Image* image, const DoFillAmount& p) {
    return Finish(Tweens::DoFillAmount(image, p.Value, p.Duration), p);
}
TweenPtr PerformerBase::GoAnchorVector(RectLayout* rect, const DoAnchorVector& p) {
    return Finish(Tweens::DoAnchorPos(rect, p.Value, p.Duration), p);
}

void PerformerBase::PlaySe(const std::string& id) { FrameServices::Get().audio->PlaySeName(id); }

void PerformerBase::StopSe() {
    if (AppAudioManager* a = AppMgrs::audio()) a->StopSe();
}

void PerformerBase::PlayBgm(const std::string& id) {
    if (AppAudioManager* a = AppMgrs::audio()) a->PlayBgm(id, {}, Cache::CACHE_TYPE::SCENE);
}

void PerformerBase::Wait(float seconds, TweenCallback action) {
    if (seconds <= 0) {
        if (action) action();
        return;
    }
    // No member holds this sequence, so KillSequence and EndStep do not reach it. The action can
    // run after a performer is gone and must guard what it captures.
    SequencePtr seq = Tweens::CreateSequence();
    seq->AppendInterval(seconds);
    seq->AppendCallback(std::move(action));
    seq->SetAutoKill(true);
}

void PerformerBase::KillSequence() {
    // The member is emptied before the kill, so code that runs during Kill does not find the dying
    // sequence in it.
    if (SequencePtr s = std::move(mainSequence)) {
        mainSequence = nullptr;
        s->Kill(false);
    }
}

Sequence& PerformerBase::BeginSilentRun(TweenCallback onStarted) {
    KillSequence();
    mainSequence = Tweens::CreateSequence();
    mainSequence->SetAutoKill(true);
    Handle<PerformerBase> self(this);
    mainSequence->OnStart([self, onStarted = std::move(onStarted)] {
        PerformerBase* p = self.Get();
        if (p == nullptr) return;
        // The reset waits for the start of the timeline instead of running in the call itself;
        // onStarted comes after it and so works on views already reset.
        p->InitializeSettings();
        if (onStarted) onStarted();
    });
    return *mainSequence;
}

Sequence& PerformerBase::BeginRun(TweenCallback onStarted) {
    Sequence& seq = BeginSilentRun(std::move(onStarted));
    Handle<PerformerBase> self(this);
    seq.OnComplete([self] {
        PerformerBase* p = self.Get();
        if (p == nullptr) return;
        // The resting state is restored before the push, so a subscriber sees the final views, and
        // a new run it begins is not overwritten by this one's restore.
        p->FinalizeSettings();
        p->onComplete.OnNext(Unit{});
    });
    return seq;
}

TweenCallback PerformerBase::Report() {
    Handle<PerformerBase> self(this);
    // Unlike the end of BeginRun this does not call FinalizeSettings; a silent run that needs the
    // restore has to do it itself.
    return [self] {
        if (PerformerBase* p = self.Get()) p->onComplete.OnNext(Unit{});
    };
}

void PerformerBase::EndStep(bool destroyed) {
    if (destroyed) disposables.Dispose();
    else disposables.Clear();
    KillSequence();
}

}  // namespace Performances
