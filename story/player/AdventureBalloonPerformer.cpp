/*
 * Builds the balloons in code and drives them with tween timelines chosen by kind. The holder
 * forwards calls to the performer at index balloonType; showing one runs InitializeSettings,
 * SetFlip and Play in that order, since the reset gives neutral poses, the flip lays the direction
 * over them, and the tweens start from the result. Play builds the appear and schedules LoopPlay,
 * which puts an endless symbol loop in mainSequence, while BalloonLoop keeps the slower motion of
 * the bubble in balloonSequence. StopFade kills both sequences and may play a closing fade, whose
 * end travels through the performer's onComplete to the holder's.
 */
#include "story/player/AdventureBalloonPerformer.h"

#include <stdexcept>

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

using AdventureBalloonParam::BalloonType;

namespace {

// Where the shy balloon's three lines start and where they slide to.
constexpr Vector3 leftStartPosition{-13, 15, 0};
constexpr Vector3 centerStartPosition{5, 15, 0};
constexpr Vector3 rightStartPosition{23, 15, 0};
// Each goal is its start moved by (-5, -15): the left line goes from -13 to -18, the centre from 5
// to 0, the right from 23 to 18. The lines stay 18 apart all the way, so change starts and goals
// together.
constexpr Vector3 leftGoalPosition{-18, 0, 0};
constexpr Vector3 centerGoalPosition{0, 0, 0};
constexpr Vector3 rightGoalPosition{18, 0, 0};

}  // namespace

// Gives null both for an index past the end and for a handle whose object is gone. Callers test
// the result and leave out the steps of a missing part, so a balloon with fewer parts still plays.
Transform* BalloonPerformerBase::Part(size_t i) const {
    SceneObject* o = i < main.size() ? main[i].Get() : nullptr;
    return o ? o->transform() : nullptr;
}

// Uses the same index as Part: entry i of canvas fades the object that entry i of main moves.
CanvasGroup* BalloonPerformerBase::Fade(size_t i) const { return i < canvas.size() ? canvas[i].Get() : nullptr; }

// Puts back what an earlier run may have left behind. StopFade kills the loops at whatever point
// they have reached, so each kind resets the poses its own tweens change. Values that depend on
// the direction are left to SetFlip, which has to come afterwards.
void BalloonPerformerBase::InitializeSettings() {
    object()->SetActive(false);
    if (CanvasGroup* g = group.Get()) {
        // The same half size and zero alpha that scaleDown and fadeOut end on, so a reset balloon
        // matches one that has just faded out, and scaleUp has room to grow from 0.5 to 1.
        g->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        g->transform()->SetLocalPosition({0, 0, 0});
        g->SetAlpha(0);
    }
    // Each part has its own alpha below the group's, so raising the group shows the bubble alone
    // until a step fades the symbol in.
    for (const Handle<CanvasGroup>& c : canvas)
        if (CanvasGroup* g = c.Get()) g->SetAlpha(0);
    Transform* m0 = Part(0);
    Transform* m1 = Part(1);
    Transform* m2 = Part(2);
    Transform* back = background.Get() ? background.Get()->transform() : nullptr;
    switch (kind) {
        case BalloonType::Exclamation:
            // The low end of the pulse: the appear grows it from 0.8 to 1.05, and the loop then
            // swings between these two.
            if (m0) m0->SetLocalScale({0.8f, 0.8f, 0.8f});
            break;
        case BalloonType::Question:
            if (m0) m0->SetLocalRotationZ(0);
            if (back) back->SetLocalRotationZ(0);
            break;
        case BalloonType::Hint:
            if (m0) {
                m0->SetLocalScale({1, 1, 1});
                m0->SetLocalPosition({0, 0, 0});
            }
            break;
        case BalloonType::Sweat_01:
            // The drop starts 10 above its resting place, and the appear lets it fall to 0.
            if (m0) m0->SetLocalPosition({0, 10, 0});
            break;
        case BalloonType::Sweat_02:
            if (m1) m1->SetLocalPosition({0, 6, 0});
            if (m2) {
                m2->SetLocalPosition({8, -15, 0});
                m2->SetLocalRotationZ(-20);
            }
            break;
        case BalloonType::MusicNote:
            if (m0) m0->SetLocalScale({1, 1, 1});
            if (m1) {
                m1->SetLocalPosition({0, 0, 0});
                m1->SetLocalScale({1, 1, 1});
                m1->SetLocalRotationZ(0);
            }
            break;
        case BalloonType::Shy:
            if (m0) m0->SetLocalPosition(leftStartPosition);
            if (m1) m1->SetLocalPosition(centerStartPosition);
            if (m2) m2->SetLocalPosition(rightStartPosition);
            ShyMainInitialize();
            break;
        case BalloonType::joy:
            if (m1) m1->SetLocalScale({1, 1, 1});
            break;
        case BalloonType::Angry:
            // A shake that is killed midway can leave an offset on the inner group, so it is
            // centred again here.
            if (Transform* tr = Shaken()) tr->SetLocalPosition({0, 0, 0});
            if (m0) {
                m0->SetLocalPosition({0, 0, 0});
                m0->SetLocalScale({1, 1, 1});
            }
            break;
        case BalloonType::ExclamationQuestion:
            if (m0) m0->SetLocalScale({1.3f, 1.3f, 1.3f});
            if (Transform* tr = Shaken()) tr->SetLocalPosition({0, 0, 0});
            break;
        default: break;
    }
}

// Records the direction and applies the poses that differ between left and right. The check comes
// before the assignment, so a bad value throws and leaves the old direction in place. Side is read
// when a tween is made, so turning a balloon during a loop changes these poses at once, but tweens
// already built keep their old targets.
void BalloonPerformerBase::SetFlip(TypeOfDirectuon d) {
    if (d != TypeOfDirectuon::Left && d != TypeOfDirectuon::Right) throw std::out_of_range("directuon");
    directuon = d;
    const bool right = d == TypeOfDirectuon::Right;
    // The tail is a child of the background, so mirroring the background carries it across too:
    // built at x -40, it shows at +40 when facing left.
    if (SceneObject* b = background.Get()) b->transform()->SetLocalScale({right ? 1.0f : -1.0f, 1, 1});
    Transform* m0 = Part(0);
    Transform* m1 = Part(1);
    Transform* back = background.Get() ? background.Get()->transform() : nullptr;
    switch (kind) {
        case BalloonType::Exclamation:
            if (m0) m0->SetLocalRotationZ(Side(0, 55));
            break;
        case BalloonType::Question:
            if (m0) {
                // The pivot moves to a bottom corner, the left one when facing right, so the mark
                // swings about its foot and not its middle. The position is set with it, because
                // the pivot decides which point of the mark lands there.
                m0->object()->rect()->SetPivot({right ? 0.0f : 1.0f, 0});
                m0->SetLocalPosition({Side(-20, 20), -30, 0});
            }
            if (m1) m1->SetLocalRotationZ(Side(-10, 10));
            if (back) back->SetLocalPosition({Side(-60, 60), -60, 0});
            break;
        case BalloonType::Hint:
            if (m1) m1->SetLocalRotationZ(Side(-15, 15));
            break;
        case BalloonType::Sweat_02:
        case BalloonType::joy:
            // The mirror lives in the x scale of m0. The timelines of these two kinds therefore
            // leave the scale of m0 alone; a scale tween on it with a positive target would undo
            // the flip.
            if (m0) m0->SetLocalScale({right ? 1.0f : -1.0f, 1, 1});
            break;
        case BalloonType::Disappoint:
            // This is also the start of the fall, 14 above the rest height. The symbol loop
            // repeats the same position at the top of each pass, so keep the two in step.
            if (m0) m0->SetLocalPosition({Side(0, -4), 14, 0});
            break;
        case BalloonType::MusicNote:
            if (m0) {
                m0->SetLocalRotationZ(Side(0, 35));
                m0->SetLocalPosition({Side(0, -3), 0, 0});
            }
            break;
        case BalloonType::ExclamationQuestion:
            if (m0) m0->SetLocalRotationZ(Side(0, 35));
            break;
        default: break;
    }
}

namespace {

// When LoopPlay starts, from the start of the appear.
float LoopStart(BalloonType kind) {
    // Each value is the time at which the kind's last appear step ends, plus any rest. Exclamation
    // has a 0.1 delay and a 0.8 scale, giving 0.9; Shy starts its last line at 0.5 and moves it
    // for 0.6, giving 1.1. LoopPlay swaps mainSequence at this moment, so when an appear step gets
    // longer, raise its value here as well.
    switch (kind) {
        case BalloonType::Exclamation: return 0.9f;
        case BalloonType::Hint: return 1.1f;
        case BalloonType::Sweat_01: return 1.85f;
        case BalloonType::Sweat_02: return 2.1f;
        case BalloonType::Disappoint: return 2.5f;
        case BalloonType::Shy: return 1.1f;
        case BalloonType::MusicNote: return 1.2f;
        default: return 0.6f;
    }
}

}  // namespace

// Builds the whole appear on one timeline. The bubble's fade and growth fill the first 0.6 s, and
// the symbol steps are inserted at absolute times, so they overlap the bubble instead of waiting
// for it. Without a group nothing is played, and a sequence already running is left as it is.
void BalloonPerformerBase::Play() {
    CanvasGroup* g = group.Get();
    if (g == nullptr) return;
    KillSequence();
    mainSequence = Tweens::CreateSequence();
    // The callback may run after the component is gone, so it holds a handle and asks it again
    // when it fires, instead of capturing this.
    Handle<BalloonPerformerBase> self(this);
    mainSequence->Append(GoFade(g, fadeIn)).Join(GoScale(g->transform(), scaleUp));
    Transform* m0 = Part(0);
    Transform* m1 = Part(1);
    Transform* back = background.Get() ? background.Get()->transform() : nullptr;
    if (kind == BalloonType::Question) {
        if (CanvasGroup* c0 = Fade(0)) mainSequence->Insert(0, GoFade(c0, DoFade{1, 0.2f, 0, ::Ease::InQuart}));
        // Facing right, the mark turns to 15 and the bubble to 5. LoopPlay swings them to -20 and
        // -5 and back to the same angles, so the loop carries on from here without a jump.
        if (m0) mainSequence->Insert(0, GoLocalRotateZ(m0, DoRotate{Side(15, -15), 0.6f, 0, ::Ease::InQuad}));
        if (back) mainSequence->Insert(0, GoLocalRotateZ(back, DoRotate{Side(5, -5), 0.6f, 0, ::Ease::InQuad}));
    } else if (kind == BalloonType::joy) {
        // The heart beats once; m0 keeps its direction.
        if (CanvasGroup* c0 = Fade(0)) mainSequence->Insert(0, GoFade(c0, DoFade{1, 0.6f, 0, ::Ease::InSine}));
        // Up to 1.2 by 0.3 s and back to 1 by 0.6 s, which is when LoopPlay starts the same beat
        // again, so the rhythm runs on unbroken.
        if (m1) {
            mainSequence->Insert(0, GoScale(m1, DoScale{1.2f, 0.3f, 0, ::Ease::InOutQuad}));
            mainSequence->Insert(0.3f, GoScale(m1, DoScale{1, 0.3f, 0, ::Ease::InOutQuad}));
        }
    } else if (kind == BalloonType::Sweat_02) {
        // Two bursts, laid out as in the loop: the first fades out from 0.7 to 0.8, the second
        // resets the drops at 0.9 while the faded parts are out of sight, and its fade ends at
        // 2.0. With a 0.1 s rest that makes the 2.1 at which the loop begins.
        Sweating(*mainSequence, 0);
        SweatFadeOut(*mainSequence, 0.7f);
        Sweating(*mainSequence, 0.9f);
        SweatFadeOut(*mainSequence, 1.9f);
    } else if (kind == BalloonType::Shy) {
        ShyFadeIn(*mainSequence, 0);
    } else if (kind == BalloonType::Exclamation) {
        // The symbol enters with the balloon: its fade at once, its own
        // motion after a short delay.
        if (CanvasGroup* c0 = Fade(0)) mainSequence->Insert(0, GoFade(c0, DoFade{1, 0.1f, 0, ::Ease::InQuart}));
        // The third value is the delay: the spring waits 0.1 s and lasts 0.8 s, which gives the
        // 0.9 in LoopStart.
        if (m0) mainSequence->Insert(0, GoScale(m0, DoScale{1.05f, 0.8f, 0.1f, ::Ease::OutElastic}));
    } else {
        AppearSteps(*mainSequence);
    }
    // LoopPlay starts where the kind's appear ends.
    mainSequence->InsertCallback(LoopStart(kind), [self] {
        if (auto* b = self.Get()) b->LoopPlay();
    });
    // Every kind but these starts its slow balloon loop with the appear.
    if (kind != BalloonType::Exclamation && kind != BalloonType::Hint && kind != BalloonType::Question) BalloonLoop();
}

// Moves the outer group, or shakes the inner one, in an endless sequence of its own, so its length
// need not match the symbol loop's. The targets are offsets from the zero position that
// InitializeSettings gives the group.
void BalloonPerformerBase::BalloonLoop() {
    CanvasGroup* g = group.Get();
    if (g == nullptr) return;
    // An endless loop does not end by itself; without this a second call would leave two of them
    // pulling at the same transform.
    if (balloonSequence) balloonSequence->Kill();
    Transform* t = g->transform();
    balloonSequence = Tweens::CreateSequence();
    Sequence& s = *balloonSequence;
    auto y = [&](float to, float d, ::Ease e) { s.Append(GoLocalMoveY(t, DoPosition{to, d, 0, e})); };
    switch (kind) {
        case BalloonType::Exclamation:
            y(-5, 0.4f, ::Ease::OutQuart);
            y(0, 0.8f, ::Ease::OutQuart);
            break;
        case BalloonType::Hint:
            y(5, 0.5f, ::Ease::OutQuart);
            y(-3, 0.5f, ::Ease::InCubic);
            break;
        case BalloonType::Sweat_01:
            // One pass is 1.5 + 0.25 + 0.4 + 0.2 = 2.35 s, as long as the symbol loop. This loop
            // starts with the appear and the symbol loop at 1.85, whose fall begins 0.6 s in, at
            // 2.45. That is 0.1 s into the second pass here, just as the first fall began 0.1 s
            // into the first, so change both timelines together.
            y(-10, 1.5f, ::Ease::InQuart);
            s.AppendInterval(0.25f);
            y(-15, 0.4f, ::Ease::OutQuart);
            y(0, 0.2f, ::Ease::InBack);
            break;
        case BalloonType::Sweat_02: {
            auto x = [&](float to, float d) { s.Append(GoLocalMoveX(t, DoPosition{to, d, 0, ::Ease::OutQuad})); };
            // The sway leans towards the side the balloon faces, 5 or -5. The pass adds up to 2.1
            // s, equal to both the appear and the symbol loop of this kind, so each lean goes with
            // one burst of drops.
            x(Side(5, -5), 0.7f);
            s.AppendInterval(0.1f);
            x(0, 0.1f);
            x(Side(5, -5), 0.7f);
            s.AppendInterval(0.4f);
            x(0, 0.1f);
            break;
        }
        case BalloonType::Disappoint:
            // A pass takes 1 + 0.5 + 1 + 0.1 = 2.6 s, the same as the symbol loop, so the bubble
            // sinks while the symbol falls.
            y(-7, 1, ::Ease::InOutCubic);
            s.AppendInterval(0.5f);
            y(-10, 1, ::Ease::InOutCubic);
            y(0, 0.1f, ::Ease::InSine);
            break;
        case BalloonType::Shy:
            y(6, 1, ::Ease::InOutSine);
            y(0, 1, ::Ease::InOutSine);
            break;
        case BalloonType::MusicNote:
            // A rise and fall of 1.2 s, the length of one jump and shrink of the note, so bubble
            // and note go up and down together.
            y(10, 0.6f, ::Ease::OutCubic);
            y(0, 0.6f, ::Ease::InCubic);
            break;
        case BalloonType::joy:
            y(5, 0.3f, ::Ease::InOutQuad);
            y(0, 0.3f, ::Ease::InOutQuad);
            break;
        // These two shake their inner group, so the bubble's bob and fade
        // stay on the outer one.
        case BalloonType::Angry:
            if (Transform* tr = Shaken()) s.Append(Tweens::DoShakePosition(tr, 0.3f, 3, 10, 90, false, true));
            break;
        case BalloonType::ExclamationQuestion:
            if (Transform* tr = Shaken()) s.Append(Tweens::DoShakePosition(tr, 0.6f, 3, 10, 90, false, true));
            break;
        default: break;  // the question has no balloon loop
    }
    balloonSequence->SetLoops(-1);
}

// Adds one burst of drops, starting at the given second of the sequence. The second drop sets off
// 0.1 s after the first, and the last movement ends at 0.7, which is where the callers place
// SweatFadeOut for the first burst.
void BalloonPerformerBase::Sweating(Sequence& s, float at) {
    Transform* m1 = Part(1);
    Transform* m2 = Part(2);
    Handle<BalloonPerformerBase> self(this);
    // Putting the drops back is a callback on the timeline and not a direct call, because it has
    // to happen again for the second burst and on each pass of the loop.
    s.InsertCallback(at, [self] {
        BalloonPerformerBase* b = self.Get();
        if (b == nullptr) return;
        if (Transform* d = b->Part(1)) {
            d->SetLocalPosition({-7, 0, 0});
            d->SetLocalRotationZ(0);
        }
        if (Transform* d = b->Part(2)) {
            d->SetLocalPosition({-5, -20, 0});
            d->SetLocalRotationZ(-20);
        }
    });
    if (CanvasGroup* c0 = Fade(0)) s.Insert(at, GoFade(c0, DoFade{1, 0.1f, 0, ::Ease::InSine}));
    if (m1) {
        s.Insert(at + 0.1f, GoLocalMove(m1, DoVector{{10, 11, 0}, 0.5f, 0, ::Ease::OutQuad}));
        s.Insert(at + 0.1f, GoLocalRotateZ(m1, DoRotate{-20, 0.5f, 0, ::Ease::OutQuad}));
    }
    if (CanvasGroup* c1 = Fade(1)) s.Insert(at + 0.1f, GoFade(c1, DoFade{1, 0.1f, 0, ::Ease::InSine}));
    if (m2) {
        s.Insert(at + 0.2f, GoLocalMove(m2, DoVector{{17, -18, 0}, 0.5f, 0, ::Ease::OutQuad}));
        s.Insert(at + 0.2f, GoLocalRotateZ(m2, DoRotate{-50, 0.5f, 0, ::Ease::OutQuad}));
    }
}

// Takes out the two canvases that Sweating lights, in 0.1 s. The next burst has to start after
// that, or the drops would be seen jumping back to their start.
void BalloonPerformerBase::SweatFadeOut(Sequence& s, float at) {
    for (size_t i : {0u, 1u})
        if (CanvasGroup* c = Fade(i)) s.Insert(at, GoFade(c, DoFade{0, 0.1f, 0, ::Ease::InSine}));
}

// Takes 1.1 s in all. The first 0.1 s brings the lines back to their starts: in the appear they
// are already there, in the loop they return from their goals while still faded out.
void BalloonPerformerBase::ShyFadeIn(Sequence& s, float at) {
    const Vector3 starts[3] = {leftStartPosition, centerStartPosition, rightStartPosition};
    const Vector3 goals[3] = {leftGoalPosition, centerGoalPosition, rightGoalPosition};
    for (size_t i = 0; i < 3; ++i)
        if (Transform* m = Part(i)) s.Insert(at, GoLocalMove(m, DoVector{starts[i], 0.1f, 0, ::Ease::Linear}));
    // The three lines slide down and apart one after another as they fade in.
    for (size_t i = 0; i < 3; ++i) {
        // With at = 0 the lines set off at 0.1, 0.3 and 0.5, and the last one arrives at 0.5 + 0.6
        // = 1.1.
        const float from = at + 0.1f + 0.2f * static_cast<float>(i);
        if (CanvasGroup* c = Fade(i)) s.Insert(from, GoFade(c, DoFade{1, 0.3f, 0, ::Ease::InQuart}));
        if (Transform* m = Part(i)) s.Insert(from, GoLocalMove(m, DoVector{goals[i], 0.6f, 0, ::Ease::InOutBack}));
    }
}

// Restores the full scale that the loop's shrink takes away. It serves both the reset and the
// loop's callback at 0.9 s.
void BalloonPerformerBase::ShyMainInitialize() {
    for (size_t i = 0; i < 3; ++i)
        if (Transform* m = Part(i)) m->SetLocalScale({1, 1, 1});
}

Transform* BalloonPerformerBase::Shaken() const {
    SceneObject* o = trGroup.Get();
    return o ? o->transform() : nullptr;
}

// The first half of a hop: 0.6 s of stretching and rising. MusicShrink with the same start time
// supplies the second half, so a full hop takes 1.2 s.
void BalloonPerformerBase::MusicJump(Sequence& s, float at) {
    if (Transform* m1 = Part(1)) {
        s.Insert(at, GoScaleY(m1, DoScale{1, 0.6f, 0, ::Ease::OutCubic}));
        s.Insert(at, GoLocalMoveY(m1, DoPosition{11, 0.6f, 0, ::Ease::OutCubic}));
    }
}

void BalloonPerformerBase::MusicShrink(Sequence& s, float at) {
    // Starts with the jump and waits it out: the note drops and squashes.
    if (Transform* m1 = Part(1)) {
        s.Insert(at + 0.6f, GoScaleY(m1, DoScale{0.8f, 0.6f, 0, ::Ease::InCubic}));
        s.Insert(at + 0.6f, GoLocalMoveY(m1, DoPosition{-10, 0.6f, 0, ::Ease::InCubic}));
    }
}

// Sinks to the rest height over 1 s but is fully lit after 0.3 s, so most of the fall is seen.
void BalloonPerformerBase::DisappointAppear(Sequence& s, float at) {
    if (CanvasGroup* c0 = Fade(0)) s.Insert(at, GoFade(c0, DoFade{1, 0.3f, 0, ::Ease::OutCubic}));
    if (Transform* m0 = Part(0)) s.Insert(at, GoLocalMoveY(m0, DoPosition{0, 1, 0, ::Ease::InOutCubic}));
}

// Goes on sinking to -14 and fades over the same second, so the symbol is gone when it reaches the
// bottom and can be put back on top unseen.
void BalloonPerformerBase::DisappointDisappear(Sequence& s, float at) {
    if (CanvasGroup* c0 = Fade(0)) s.Insert(at, GoFade(c0, DoFade{0, 1, 0, ::Ease::InCubic}));
    if (Transform* m0 = Part(0)) s.Insert(at, GoLocalMoveY(m0, DoPosition{-14, 1, 0, ::Ease::InOutCubic}));
}

// Adds to the sequence that Play has begun, which already holds the 0.6 s of the bubble. The times
// are therefore counted from the start of the appear, and Append calls go after everything placed
// so far.
void BalloonPerformerBase::AppearSteps(Sequence& s) {
    Transform* m0 = Part(0);
    Transform* m1 = Part(1);
    CanvasGroup* c0 = Fade(0);
    switch (kind) {
        case BalloonType::Hint:
            // The star ducks while the bubble grows, then springs up as it lights.
            if (m0) {
                s.Insert(0, GoScaleY(m0, DoScale{0.7f, 0.1f, 0, ::Ease::InQuart}));
                s.Insert(0, GoLocalMove(m0, DoVector{{Side(-4, 4), -10, 0}, 0.1f, 0, ::Ease::InQuart}));
                s.Insert(0.6f, GoLocalMove(m0, DoVector{{0, 4, 0}, 0.5f, 0, ::Ease::OutBack}));
                s.Insert(0.6f, GoScaleY(m0, DoScale{1, 0.5f, 0, ::Ease::OutCubic}));
            }
            if (c0) s.Insert(0.6f, GoFade(c0, DoFade{1, 0.1f, 0, ::Ease::OutQuint}));
            break;
        case BalloonType::Sweat_01:
            if (m0) s.Insert(0.1f, GoLocalMoveY(m0, DoPosition{0, 1.5f, 0, ::Ease::InQuart}));
            if (c0) s.Insert(0.1f, GoFade(c0, DoFade{1, 0.5f, 0, ::Ease::InExpo}));
            // The fall ends at 0.1 + 1.5 = 1.6, and this rest brings the timeline to 1.85, the
            // kind's value in LoopStart.
            s.AppendInterval(0.25f);
            break;
        case BalloonType::Disappoint:
            DisappointAppear(s, 0);
            // Starts at 1.5, half a second after the fall has come to rest, and ends at 2.5, where
            // the loop takes over.
            DisappointDisappear(s, 1.5f);
            break;
        case BalloonType::MusicNote:
            if (c0) s.Insert(0, GoFade(c0, DoFade{1, 0.1f, 0, ::Ease::InSine}));
            MusicJump(s, 0);
            if (m1) s.Insert(0, Tweens::DoShakeRotation(m1, 1.2f, Vector3{0, 0, -30}, 10, 90, true));
            MusicShrink(s, 0);
            break;
        case BalloonType::Angry:
            if (c0) s.Insert(0, GoFade(c0, DoFade{1, 0.3f, 0, ::Ease::InSine}));
            if (m0) s.Insert(0, Tweens::DoShakePosition(m0, 0.6f, 5, 10, 90, false, true));
            break;
        case BalloonType::ExclamationQuestion:
            if (c0) s.Insert(0, GoFade(c0, DoFade{1, 0.1f, 0, ::Ease::InSine}));
            if (m0) {
                s.Insert(0, GoScale(m0, DoScale{0.6f, 0.6f, 0, ::Ease::InSine}));
                s.Insert(0.2f, GoScale(m0, DoScale{1, 0.4f, 0, ::Ease::OutElastic}));
            }
            break;
        default: break;
    }
}

// Fills an empty sequence that LoopPlay then repeats without end. Each pass begins where the
// appear stopped, so a change to the last step of an appear usually needs a matching change here.
void BalloonPerformerBase::SymbolLoopSteps(Sequence& s) {
    Transform* m0 = Part(0);
    Transform* m1 = Part(1);
    CanvasGroup* c0 = Fade(0);
    switch (kind) {
        case BalloonType::Hint:
            // The glint behind the star flickers twice, the second time slower.
            if (CanvasGroup* c1 = Fade(1)) {
                s.Append(GoFade(c1, DoFade{0.15f, 0.2f, 0, ::Ease::OutExpo}))
                    .Append(GoFade(c1, DoFade{0, 0.2f, 0, ::Ease::InExpo}))
                    .Append(GoFade(c1, DoFade{0.15f, 0.4f, 0, ::Ease::OutExpo}))
                    .Append(GoFade(c1, DoFade{0, 0.4f, 0, ::Ease::InExpo}));
            }
            s.AppendInterval(0.25f);
            break;
        case BalloonType::Sweat_01:
            // The drop sinks on to -7 while it fades out between 0.2 and 0.4, is carried back up
            // to 10 from 0.5 to 0.6 when it can't be seen, then falls and lights up as in the
            // appear.
            if (m0) {
                s.Insert(0, GoLocalMoveY(m0, DoPosition{-7, 0.5f, 0, ::Ease::InOutQuad}));
                s.Insert(0.5f, GoLocalMoveY(m0, DoPosition{10, 0.1f, 0, ::Ease::Linear}));
                s.Insert(0.6f, GoLocalMoveY(m0, DoPosition{0, 1.5f, 0, ::Ease::InQuart}));
            }
            if (c0) {
                s.Insert(0.2f, GoFade(c0, DoFade{0, 0.2f, 0, ::Ease::InExpo}));
                s.Insert(0.6f, GoFade(c0, DoFade{1, 0.5f, 0, ::Ease::InExpo}));
            }
            s.AppendInterval(0.25f);
            break;
        case BalloonType::Disappoint: {
            Handle<BalloonPerformerBase> self(this);
            // Returns the symbol from -14 to its start at 14. Its alpha is 0 at this point, after
            // the fade that closed the previous pass. Side is read when the callback fires, so
            // this position follows a later turn.
            s.InsertCallback(0, [self] {
                if (auto* b = self.Get())
                    if (Transform* m = b->Part(0)) m->SetLocalPosition({b->Side(0, -4), 14, 0});
            });
            DisappointAppear(s, 0.1f);
            DisappointDisappear(s, 1.6f);
            break;
        }
        case BalloonType::MusicNote:
            MusicJump(s, 0);
            // Two hops make one pass of 2.4 s: the note leans 35 degrees to one side during the
            // first and straightens during the second, so the pass ends upright as it began.
            if (m1) s.Insert(0, GoLocalRotateZ(m1, DoRotate{Side(35, -35), 1.2f, 0, ::Ease::OutCubic}));
            MusicShrink(s, 0);
            MusicJump(s, 1.2f);
            if (m1) s.Insert(1.2f, GoLocalRotateZ(m1, DoRotate{0, 1.2f, 0, ::Ease::OutCubic}));
            MusicShrink(s, 1.2f);
            break;
        case BalloonType::Angry:
            if (m0) {
                s.Insert(0, Tweens::DoShakePosition(m0, 1, 5, 10, 90, false, true));
                s.Insert(0, GoScale(m0, DoScale{0.8f, 0.2f, 0, ::Ease::InSine}));
                s.Insert(0.2f, GoScale(m0, DoScale{1, 0.2f, 0, ::Ease::OutElastic}));
            }
            break;
        case BalloonType::ExclamationQuestion:
            if (m0) {
                s.Insert(0, GoScale(m0, DoScale{0.6f, 0.4f, 0, ::Ease::InSine}));
                s.Insert(0.2f, GoScale(m0, DoScale{1, 0.6f, 0, ::Ease::OutElastic}));
            }
            break;
        default: break;
    }
}

// Called by the timeline of Play once the appear is over; it replaces mainSequence with a loop
// that lasts until StopFade or a new Play. Kinds with a loop of their own return early, and the
// end of the method serves Exclamation and Question.
void BalloonPerformerBase::LoopPlay() {
    // Play does not start the balloon loop of these two kinds, so their bubble holds still until
    // the symbol has finished entering.
    if (kind == BalloonType::Exclamation || kind == BalloonType::Hint) BalloonLoop();
    if (kind == BalloonType::joy) {
        mainSequence = Tweens::CreateSequence();
        if (Transform* m1 = Part(1))
            mainSequence->Append(GoScale(m1, DoScale{1.2f, 0.3f, 0, ::Ease::InOutQuad}))
                .Append(GoScale(m1, DoScale{1, 0.3f, 0, ::Ease::InOutQuad}));
        mainSequence->SetLoops(-1);
        return;
    }
    if (kind == BalloonType::Sweat_02) {
        mainSequence = Tweens::CreateSequence();
        Sweating(*mainSequence, 0);
        SweatFadeOut(*mainSequence, 0.7f);
        Sweating(*mainSequence, 0.9f);
        SweatFadeOut(*mainSequence, 1.9f);
        // Without this rest the pass would end at 2.0 s and drift away from the balloon loop,
        // which takes 2.1 s.
        mainSequence->AppendInterval(0.1f);
        mainSequence->SetLoops(-1);
        return;
    }
    if (kind == BalloonType::Shy) {
        mainSequence = Tweens::CreateSequence();
        // The lines hold for 0.5 s, then shrink until 0.9 while fading out by 0.7. The callback at
        // 0.9 gives them back their full scale unseen, and ShyFadeIn at 1.15 brings them in again,
        // so a pass ends at 2.25.
        for (size_t i = 0; i < 3; ++i) {
            if (Transform* m = Part(i))
                mainSequence->Insert(0.5f, GoScale(m, DoScale{0.6f, 0.4f, 0, ::Ease::InOutBack}));
            if (CanvasGroup* c = Fade(i)) mainSequence->Insert(0.5f, GoFade(c, DoFade{0, 0.2f, 0, ::Ease::InQuart}));
        }
        Handle<BalloonPerformerBase> self(this);
        mainSequence->InsertCallback(0.9f, [self] {
            if (auto* b = self.Get()) b->ShyMainInitialize();
        });
        ShyFadeIn(*mainSequence, 1.15f);
        mainSequence->SetLoops(-1);
        return;
    }
    if (kind != BalloonType::Exclamation && kind != BalloonType::Question) {
        mainSequence = Tweens::CreateSequence();
        SymbolLoopSteps(*mainSequence);
        mainSequence->SetLoops(-1);
        return;
    }
    Transform* m0 = Part(0);
    if (m0 == nullptr) return;
    Transform* back = background.Get() ? background.Get()->transform() : nullptr;
    if (kind == BalloonType::Question && back != nullptr) {
        mainSequence = Tweens::CreateSequence();
        mainSequence->Append(GoLocalRotateZ(m0, DoRotate{Side(-20, 20), 1, 0, ::Ease::OutBounce}))
            .Join(GoLocalRotateZ(back, DoRotate{Side(-5, 5), 1, 0, ::Ease::OutQuart}))
            .Append(GoLocalRotateZ(m0, DoRotate{Side(15, -15), 0.6f, 0, ::Ease::InQuad}))
            .Join(GoLocalRotateZ(back, DoRotate{Side(5, -5), 0.6f, 0, ::Ease::InQuad}));
        mainSequence->SetLoops(-1);
        return;
    }
    mainSequence = Tweens::CreateSequence();
    // Down to 0.8 and back to 1.05 in 1.2 s, the length of this kind's balloon loop. LoopPlay
    // starts both, so the pulse and the bob stay together.
    mainSequence->Append(GoScale(m0, DoScale{0.8f, 0.4f, 0, ::Ease::OutCubic}))
        .Append(GoScale(m0, DoScale{1.05f, 0.8f, 0, ::Ease::OutElastic}));
    mainSequence->SetLoops(-1);
}

// Both loops are killed first, because the closing fade drives the same group and an endless loop
// would go on working against it. The stream returned is the performer's lasting onComplete; with
// zero or a negative time it gets no value from this call, so a caller must not wait for one.
Observable<Unit> BalloonPerformerBase::StopFade(float fadeTime) {
    if (mainSequence) mainSequence->Kill();
    mainSequence.reset();
    if (balloonSequence) balloonSequence->Kill();
    balloonSequence.reset();
    if (fadeTime <= 0) {
        object()->SetActive(false);
        return onComplete.AsObservable();
    }
    CanvasGroup* g = group.Get();
    if (g == nullptr) return onComplete.AsObservable();
    Handle<BalloonPerformerBase> self(this);
    mainSequence = Tweens::CreateSequence();
    // The fade always lasts 0.6 s: a positive time only asks for the
    // animated stop.
    mainSequence->Append(GoFade(g, fadeOut)).Join(GoScale(g->transform(), scaleDown));
    mainSequence->OnComplete([self] {
        // The balloon is made inactive before the signal goes out, so listeners find it already
        // hidden.
        if (auto* b = self.Get()) {
            b->object()->SetActive(false);
            b->onComplete.OnNext(Unit{});
        }
    });
    return onComplete.AsObservable();
}

// Jumps straight to the look the outer group has after the appear, without starting a sequence.
// The alphas of the parts stay as they are.
void BalloonPerformerBase::FinalizeSettings() {
    object()->SetActive(true);
    if (CanvasGroup* g = group.Get()) {
        g->transform()->SetLocalScale({1, 1, 1});
        g->SetAlpha(1);
    }
}

// The table is built on the first call and shared from then on. It lists the three single handles
// and leaves out main, canvas and kind, which are filled in when the balloon is built.
const FieldTable& BalloonPerformerBase::Fields() {
    static const FieldTable table = FieldTableOf<BalloonPerformerBase>("BalloonPerformerBase")
                                        .Add("group", &BalloonPerformerBase::group)
                                        .Add("background", &BalloonPerformerBase::background)
                                        .Add("trGroup", &BalloonPerformerBase::trGroup);
    return table;
}

// ---- holder ----------------------------------------------------------------

BalloonPerformerBase* AdventureBalloonPerformer::current() const {
    // balloonType starts at 0, so before any call to Initialized this gives the first balloon. A
    // value outside the list, or a handle whose object is gone, gives null, and the forwarding
    // methods then do nothing to a balloon.
    if (balloonType < 0 || balloonType >= static_cast<int32_t>(balloons.size())) return nullptr;
    return balloons[static_cast<size_t>(balloonType)].Get();
}

void AdventureBalloonPerformer::Initialized(int32_t typeOfBalloon, TypeOfDirectuon directuon) {
    // The kind counts from 0 while the log counts from 1, so a kind of 11 is reported as 12. On
    // this path balloonType keeps its old value, and a balloon already on screen is not touched.
    if (typeOfBalloon < 0 || typeOfBalloon >= static_cast<int32_t>(balloons.size())) {
        AppDebug::Log("[AdventureViewer] balloon kind " + std::to_string(typeOfBalloon + 1) +
                          " is not one of the eleven; nothing shown",
                      AppDebug::LogType::Develop);
        return;
    }
    // Has to be set first, because the calls below find their balloon through current().
    balloonType = typeOfBalloon;
    if (BalloonPerformerBase* b = current()) b->InitializeSettings();
    SetFlip(directuon);
    Play();
}

void AdventureBalloonPerformer::SetFlip(TypeOfDirectuon directuon) {
    if (BalloonPerformerBase* b = current()) {
        // InitializeSettings leaves the balloon inactive, so it is switched on again before it is
        // turned or played.
        b->object()->SetActive(true);
        b->SetFlip(directuon);
    }
}

void AdventureBalloonPerformer::Play() {
    if (BalloonPerformerBase* b = current()) {
        b->object()->SetActive(true);
        b->Play();
    }
}

// Passes the stop on to the current balloon and turns its end into a signal of the holder. With no
// current balloon the stream is still returned, but this call sends nothing on it.
Observable<Unit> AdventureBalloonPerformer::StopFade(float fadeTime) {
    BalloonPerformerBase* b = current();
    if (b == nullptr) return onComplete.AsObservable();
    b->object()->SetActive(true);
    Handle<AdventureBalloonPerformer> self(this);
    Handle<BalloonPerformerBase> shown(b);
    // The performer's stream outlives a single stop, so First takes one value and ends the
    // subscription. Both handles are asked again when the value arrives, as either object may be
    // gone by then.
    disposables.Add(b->StopFade(fadeTime).First().Subscribe([self, shown](const Unit&) {
        if (auto* s = shown.Get()) s->object()->SetActive(false);
        if (auto* h = self.Get()) h->onComplete.OnNext(Unit{});
    }));
    return onComplete.AsObservable();
}

// Resets all the balloons in the list, while Initialized resets just the one it is about to show.
void AdventureBalloonPerformer::InitializeSettings() {
    for (const Handle<BalloonPerformerBase>& b : balloons)
        if (BalloonPerformerBase* p = b.Get()) p->InitializeSettings();
}

void AdventureBalloonPerformer::FinalizeSettings() {
    for (const Handle<BalloonPerformerBase>& b : balloons)
        if (BalloonPerformerBase* p = b.Get()) p->FinalizeSettings();
}

namespace {

struct KindArt {
    const char* name;
    const char* glyph;
    Color color;
};

// The rows follow the values of BalloonType, since BuildBalloon uses one index for the row, the
// kind and the place in the holder. A new kind needs its row at the same position; a row left out
// at the end would still compile, with null strings.
const KindArt kArt[AdventureBalloonParam::kKinds] = {
    {"Exclamation", "！", Color{0.95f, 0.3f, 0.3f, 1}},
    {"Question", "？", Color{0.3f, 0.5f, 0.95f, 1}},
    {"Hint", "☆", Color{0.95f, 0.75f, 0.2f, 1}},
    {"Sweat_01", "汗", Color{0.35f, 0.7f, 0.95f, 1}},
    {"Sweat_02", "汗", Color{0.35f, 0.7f, 0.95f, 1}},
    {"Disappoint", "…", Color{0.45f, 0.45f, 0.55f, 1}},
    {"Shy", "照", Color{0.95f, 0.5f, 0.65f, 1}},
    {"MusicNote", "♪", Color{0.55f, 0.4f, 0.9f, 1}},
    {"joy", "♡", Color{0.95f, 0.45f, 0.6f, 1}},
    {"Angry", "怒", Color{0.9f, 0.2f, 0.2f, 1}},
    {"ExclamationQuestion", "！？", Color{0.95f, 0.45f, 0.2f, 1}},
};

// Builds the holder with one balloon for each kind, in enum order, because current() uses the kind
// as an index into balloons. Every balloon gets the same parts, and the switches on kind decide
// which of them move.
SceneObject* BuildBalloon(SceneObject* parent) {
    SceneObject* root = CardViewKit::Box("AdventureBalloon", parent, 0, 0, 120, 120);
    auto* holder = root->AddComponent<AdventureBalloonPerformer>();
    for (int32_t k = 0; k < AdventureBalloonParam::kKinds; ++k) {
        SceneObject* o = CardViewKit::Box(kArt[k].name, root, 0, 0, 120, 120);
        auto* p = o->AddComponent<BalloonPerformerBase>();
        p->kind = static_cast<BalloonType>(k);
        SceneObject* g = CardViewKit::Box("Group", o, 0, 0, 120, 120);
        p->group = Handle<CanvasGroup>(g->AddComponent<CanvasGroup>());
        if (p->kind == BalloonType::Angry || p->kind == BalloonType::ExclamationQuestion) {
            SceneObject* shaken = CardViewKit::Box("TrGroup", g, 0, 0, 120, 120);
            p->trGroup = Handle<SceneObject>(shaken);
            // From here on the bubble and symbols are built inside the shaken group, while the
            // fade group stays outside it. The shake can then move everything without disturbing
            // the position and scale of the outer group.
            g = shaken;
        }
        Image* bubble = CardViewKit::Panel("Background", g, 0, 0, 100, 90, Color{1, 1, 1, 0.95f});
        p->background = Handle<SceneObject>(bubble->object());
        CardViewKit::Panel("Tail", bubble->object(), -40, -45, 24, 24, Color{1, 1, 1, 0.95f});
        SceneObject* symbol = CardViewKit::Box("Main0", g, 0, 0, 90, 80);
        // main and canvas are filled in pairs, the symbol at 0 and the marks at 1 and 2. Part and
        // Fade rely on this order, so push to both lists or to neither.
        p->main.push_back(Handle<SceneObject>(symbol));
        p->canvas.push_back(Handle<CanvasGroup>(symbol->AddComponent<CanvasGroup>()));
        CardViewKit::Label("Glyph", symbol, 0, 0, 90, 80, kArt[k].glyph, 48, kArt[k].color);
        // Two small accent marks: the parts some kinds move on their own.
        for (int part = 1; part <= 2; ++part) {
            SceneObject* mark = CardViewKit::Box("Main" + std::to_string(part), g, part == 1 ? 36 : -36, 30, 14, 14);
            p->main.push_back(Handle<SceneObject>(mark));
            p->canvas.push_back(Handle<CanvasGroup>(mark->AddComponent<CanvasGroup>()));
            CardViewKit::Panel("Mark", mark, 0, 0, 10, 10, kArt[k].color);
        }
        // Balloons start inactive and are switched on by the holder's SetFlip or Play.
        o->SetActive(false);
        holder->balloons.push_back(Handle<BalloonPerformerBase>(p));
    }
    return root;
}

}  // namespace

void AdventureBalloonPerformer::RegisterTemplate(TemplateRegistry& templates) {
    // The check makes repeated calls harmless and keeps a template already registered under this
    // path.
    if (!templates.Contains(kTemplatePath)) templates.Register(kTemplatePath, BuildBalloon);
}

const FieldTable& AdventureBalloonPerformer::Fields() {
    static const FieldTable table = FieldTableOf<AdventureBalloonPerformer>("AdventureBalloonPerformer")
                                        .Add("balloonType", &AdventureBalloonPerformer::balloonType);
    return table;
}
