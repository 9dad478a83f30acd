/*
 * Builds the footer's entry and exit from tween sequences on two levels. The footer performer
 * starts the icons, staggered or together, and counts their completion signals; an icon performer
 * plays one flicker sequence per text part side by side and then its highlight line. Callbacks
 * look their objects up through handles when they fire, so a destroyed icon or part is passed
 * over. The counter, the main sequence and the completion stream are kept from run to run, which
 * is why a footer run clears the counter and kills the former sequence before it subscribes to the
 * icons.
 */
#include "shell/footer/FooterPerformer.h"

#include "base/util/AppRandom.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

namespace Performances {

namespace {
float Draw(float lo, float hi) { return AppRandom::Range(lo, hi); }
// Length of one flicker step in seconds: three to four frames at 60 per second.
float Blink() { return Draw(0.05f, 0.06f); }
}  // namespace

Vector3 RandomOffset(float s) { return {Draw(-s, s), Draw(-s, s), 1}; }

// ---- one icon ----

void FooterPartsPerformer::SetCover(float alpha) {
    if (CanvasGroup* c = bgCover.Get()) c->SetAlpha(alpha);
}

// The start pose of the entry: plate and texts off, the plate's rect at its small size, and the
// highlight line clear and at half scale so that scaleIn has something to grow from.
void FooterPartsPerformer::InitializeSettings() {
    if (SceneObject* o = bg.Get()) o->SetActive(false);
    SetCover(0);
    if (RectLayout* r = bgRect.Get()) r->SetSizeDelta(scaleCoverDefault);
    if (CanvasGroup* b = badge.Get()) {
        b->SetAlpha(0);
        b->object()->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    }
    for (const auto& part : textGroup)
        if (SceneObject* o = part.Get()) o->SetActive(false);
}

// Sets directly the pose that the entry reaches by tweens, and also puts back any scale or offset
// a glitch has left on the texts.
void FooterPartsPerformer::FinalizeSettings() {
    if (SceneObject* o = bg.Get()) o->SetActive(true);
    SetCover(0);
    if (RectLayout* r = bgRect.Get()) r->SetSizeDelta(scaleCoverIn);
    if (CanvasGroup* b = badge.Get()) {
        b->SetAlpha(1);
        b->object()->transform()->SetLocalScale({1, 1, 1});
    }
    for (const auto& part : textGroup)
        if (SceneObject* o = part.Get()) {
            o->transform()->SetLocalScale({1, 1, 1});
            o->transform()->SetLocalPosition({0, 0, 0});
            o->SetActive(true);
        }
}

void FooterPartsPerformer::Complete() { onComplete.OnNext(Unit{}); }

// Appends one wide and flat jump, then one thin and tall jump. Their strength grows with n: at n =
// 0 the factor is 0, so the part is drawn with no extent and stays at its origin; at n = 1 it is
// stretched 1.25 to 1.5 times and lands up to 50 units off in x and y. The waits are drawn while
// the sequence is built, the scales and offsets when the callbacks fire.
void FooterPartsPerformer::Glitch(Sequence& seq, SceneObject* part, int n) {
    Handle<SceneObject> p(part);
    const float fn = static_cast<float>(n);
    seq.AppendInterval(Blink());
    seq.AppendCallback([p, fn] {
        if (SceneObject* o = p.Get()) {
            // The start pose hides the part and the entry switches it on only here, so a text
            // needs an amount of at least 1 to appear.
            o->SetActive(true);
            o->transform()->SetLocalScale({fn * Draw(1.25f, 1.5f), Draw(0.1f, 0.2f), 1});
            o->transform()->SetLocalPosition(RandomOffset(fn * 50));
        }
    });
    seq.AppendInterval(Blink());
    seq.AppendCallback([p, fn] {
        if (SceneObject* o = p.Get()) {
            o->transform()->SetLocalScale({Draw(0.1f, 0.2f), fn * Draw(1.25f, 1.5f), 1});
            o->transform()->SetLocalPosition(RandomOffset(fn * 50));
        }
    });
}

// The cover flashes come first, the glitches after them. The plate's rect grows for 0.1 s and four
// waits of 0.05 s carry the flashes, so the plate is switched on 0.3 s in, under a full cover that
// then fades off it.
SequencePtr FooterPartsPerformer::TextStart(SceneObject* part, int amount) {
    Handle<FooterPartsPerformer> self(this);
    Handle<SceneObject> p(part);
    SequencePtr seq = Tweens::CreateSequence();
    auto cover = [self](float a) {
        return [self, a] {
            if (FooterPartsPerformer* s = self.Get()) s->SetCover(a);
        };
    };
    seq->OnStart([self] {
        if (FooterPartsPerformer* s = self.Get()) {
            s->SetCover(1);
            if (RectLayout* r = s->bgRect.Get()) r->SetSizeDelta(s->scaleCoverDefault);
        }
    });
    if (RectLayout* r = bgRect.Get()) {
        TweenPtr grow = Tweens::DoSizeDelta(r, scaleCoverIn, 0.1f);
        grow->SetEase(::Ease::Linear);
        seq->Append(grow);
    }
    seq->AppendInterval(0.05f);
    seq->AppendCallback(cover(0));
    seq->AppendInterval(0.05f);
    seq->AppendCallback(cover(1));
    seq->AppendInterval(0.05f);
    seq->AppendCallback(cover(0));
    seq->AppendInterval(0.05f);
    seq->AppendCallback([self] {
        if (FooterPartsPerformer* s = self.Get()) {
            if (SceneObject* o = s->bg.Get()) o->SetActive(true);
            s->SetCover(1);
        }
    });
    if (CanvasGroup* c = bgCover.Get()) seq->Append(GoFade(c, fadeOutShort));
    for (int n = 0; n < amount; ++n) Glitch(*seq, part, n);
    // The last jump stays within 10 units. The reset after it is what leaves the text exactly at
    // scale 1 and at its origin, whatever was drawn before.
    seq->AppendInterval(Blink() / 2);
    seq->AppendCallback([p] {
        if (SceneObject* o = p.Get()) o->transform()->SetLocalPosition(RandomOffset(10));
    });
    seq->AppendInterval(Blink() / 2);
    seq->AppendCallback([p] {
        if (SceneObject* o = p.Get()) {
            o->transform()->SetLocalScale({1, 1, 1});
            o->transform()->SetLocalPosition({0, 0, 0});
        }
    });
    return seq;
}

// Flashes the cover twice, drops the plate, then makes the text jump by up to 25 and up to 50
// units. The part gets its scale and place back before it is hidden.
SequencePtr FooterPartsPerformer::TextEnd(SceneObject* part) {
    Handle<FooterPartsPerformer> self(this);
    Handle<SceneObject> p(part);
    SequencePtr seq = Tweens::CreateSequence();
    auto cover = [self](float a) {
        return [self, a] {
            if (FooterPartsPerformer* s = self.Get()) s->SetCover(a);
        };
    };
    seq->AppendCallback(cover(1));
    seq->AppendInterval(0.05f);
    seq->AppendCallback(cover(0));
    seq->AppendInterval(0.05f);
    seq->AppendCallback(cover(1));
    seq->AppendInterval(0.05f);
    seq->AppendCallback([self] {
        if (FooterPartsPerformer* s = self.Get()) {
            s->SetCover(0);
            if (SceneObject* o = s->bg.Get()) o->SetActive(false);
        }
    });
    for (float s : {25.0f, 50.0f}) {
        seq->AppendInterval(Blink() / 2);
        seq->AppendCallback([p, s] {
            if (SceneObject* o = p.Get()) o->transform()->SetLocalPosition(RandomOffset(s));
        });
    }
    seq->AppendInterval(Blink() / 2);
    seq->AppendCallback([p] {
        if (SceneObject* o = p.Get()) {
            o->transform()->SetLocalScale({1, 1, 1});
            o->transform()->SetLocalPosition({0, 0, 0});
            o->SetActive(false);
        }
    });
    return seq;
}

// The start pose is set from OnStart, when the sequence begins to play. Part k gets k + 1
// glitches, so of two texts the second glitches twice and finishes last. The highlight line is
// appended, not joined, so that it pops up after the texts.
Observable<Unit> FooterPartsPerformer::RunAnimation() {
    object()->SetActive(true);
    KillSequence();
    Handle<FooterPartsPerformer> self(this);
    mainSequence = Tweens::CreateSequence();
    mainSequence->OnStart([self] {
        if (FooterPartsPerformer* s = self.Get()) s->InitializeSettings();
    });
    for (size_t k = 0; k < textGroup.size(); ++k)
        if (SceneObject* part = textGroup[k].Get()) mainSequence->Join(TextStart(part, static_cast<int>(k) + 1));
    if (CanvasGroup* b = badge.Get()) {
        mainSequence->Append(GoFade(b, fadeIn));
        mainSequence->Join(GoScale(b->object()->transform(), scaleIn));
    }
    mainSequence->OnComplete([self] {
        if (FooterPartsPerformer* s = self.Get()) s->Complete();
    });
    return onComplete.AsObservable();
}

Observable<Unit> FooterPartsPerformer::EndAnimation() {
    InitializeSettings();
    object()->SetActive(false);
    Complete();
    return onComplete.AsObservable();
}

Observable<Unit> FooterPartsPerformer::EndAnimationNotTap() {
    KillSequence();
    Handle<FooterPartsPerformer> self(this);
    mainSequence = Tweens::CreateSequence();
    for (const auto& part : textGroup)
        if (SceneObject* o = part.Get()) mainSequence->Join(TextEnd(o));
    if (CanvasGroup* b = badge.Get()) mainSequence->Append(GoFade(b, fadeOut));
    mainSequence->OnComplete([self] {
        if (FooterPartsPerformer* s = self.Get()) {
            // The icon is switched off only at the end, since doing it earlier would hide the
            // flicker that is playing.
            s->object()->SetActive(false);
            s->Complete();
        }
    });
    return onComplete.AsObservable();
}

Observable<Unit> FooterPartsPerformer::NonAnimation() {
    FinalizeSettings();
    object()->SetActive(false);
    Complete();
    return onComplete.AsObservable();
}

// ---- the whole footer ----

void FooterPerformer::InitializeSettings() {
    for (const auto& icon : icons)
        if (FooterPartsPerformer* p = icon.Get()) p->InitializeSettings();
}

// Subscribed before the icon starts, since hiding an icon ends at once.
void FooterPerformer::CountWhenDone(FooterPartsPerformer& icon) {
    // First() ends the subscription after one value. The icon's stream is used again by later
    // runs, and a lasting subscription would count the icon once more for each of them.
    Handle<FooterPerformer> self(this);
    disposables.Add(icon.onComplete.AsObservable().First().Subscribe([self] {
        if (FooterPerformer* f = self.Get()) f->CountIcon();
    }));
}

// Tests for equality, so with six icons the sixth count sends the value; this relies on the run
// having started from 0.
void FooterPerformer::CountIcon() {
    if (++completeIcon == static_cast<int>(icons.size())) onComplete.OnNext(Unit{});
}

// The step is waited before the first icon too: with 0.5 and 0.2 the icons start at 0.7, 0.9 and
// so on up to 1.7 s for the sixth; with 0 and 0 they start together. This sequence only launches
// the icons, so the end of the run is taken from the counter and not from its own completion.
Observable<Unit> FooterPerformer::Run(float leadIn, float step) {
    completeIcon = 0;
    KillSequence();
    Handle<FooterPerformer> self(this);
    mainSequence = Tweens::CreateSequence();
    mainSequence->AppendInterval(leadIn);
    for (const auto& icon : icons) {
        mainSequence->AppendInterval(step);
        Handle<FooterPartsPerformer> h = icon;
        mainSequence->AppendCallback([self, h] {
            FooterPerformer* s = self.Get();
            FooterPartsPerformer* p = h.Get();
            if (s == nullptr || p == nullptr) return;
            s->CountWhenDone(*p);
            p->RunAnimation();
        });
    }
    return onComplete.AsObservable();
}

Observable<Unit> FooterPerformer::AllAtOnce(Observable<Unit> (FooterPartsPerformer::*run)()) {
    // Cleared before the loop because an icon that hides at once counts itself inside its own
    // call.
    completeIcon = 0;
    KillSequence();
    for (const auto& icon : icons)
        if (FooterPartsPerformer* p = icon.Get()) {
            CountWhenDone(*p);
            (p->*run)();
        }
    return onComplete.AsObservable();
}

Observable<Unit> FooterPerformer::EndAnimation() { return AllAtOnce(&FooterPartsPerformer::EndAnimation); }

Observable<Unit> FooterPerformer::EndAnimationNotTap() { return AllAtOnce(&FooterPartsPerformer::EndAnimationNotTap); }

}  // namespace Performances
