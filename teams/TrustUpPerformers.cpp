/*
 * Plays the rank-up mark as one timed sequence and reports its end through onComplete. Run
 * schedules the reset, the tweens and the end callback and returns the stream; Finish cleans up
 * and signals. The subclasses only choose the lift and the length. Callbacks hold a handle because
 * the performer may be destroyed while the sequence runs.
 */
#include "teams/TrustUpPerformers.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "ui/basic/DoTweenGroup.h"

namespace Performances {

namespace {
constexpr float kBaseY = 0;
// The mark's local y goes from -25 to 0 in 0.5 s; in the form that lifts away it goes on to 25
// between 1.2 s and 1.7 s.
constexpr float kRise = 25;
}  // namespace

Observable<Unit> TrustUpPerformerBase::Run(bool destroyAtEnd) {
    // The argument overwrites a value of autoDestroy set through the field table.
    autoDestroy = destroyAtEnd;
    object()->SetActive(true);
    KillSequence();
    Handle<TrustUpPerformerBase> self(this);
    Image* icon = imgLvUpIcon.Get();
    Transform* t = icon != nullptr ? icon->object()->transform() : nullptr;
    SequencePtr seq = Tweens::CreateSequence();
    seq->AppendCallback([self] {
        TrustUpPerformerBase* p = self.Get();
        if (p == nullptr) return;
        if (SceneObject* group = p->effectGroup.Get()) group->SetActive(true);
        if (Image* i = p->imgLvUpIcon.Get()) {
            i->object()->SetActive(true);
            // Sets the starting pose, fully transparent and 25 low, for the tweens placed at 0.
            i->SetColor(Color{1, 1, 1, 0});
            Vector3 pos = i->object()->transform()->localPosition();
            pos.y = kBaseY - kRise;
            i->object()->transform()->SetLocalPosition(pos);
        }
    });
    // Without an icon only the two callbacks remain, so the stream still ends on time.
    if (t != nullptr) {
        seq->Insert(0, GoLocalMoveY(t, DoPosition{kBaseY, 0.5f, 0, ::Ease::OutBack}));
        seq->Insert(0, DoTweenExtend::DoAlpha(icon, 1, 0.3f));
        if (liftsAway()) {
            seq->Insert(1.2f, GoLocalMoveY(t, DoPosition{kBaseY + kRise, 0.5f, 0, ::Ease::InQuad}));
            seq->Insert(1.2f, DoTweenExtend::DoAlpha(icon, 0, 0.5f));
        }
    }
    // The gauge form ends at 2.0 s, 0.3 s after its fade; the icon form ends at 1.0 s.
    seq->InsertCallback(endSeconds(), [self] {
        if (TrustUpPerformerBase* p = self.Get()) p->Finish();
    });
    mainSequence = seq;
    return onComplete.AsObservable();
}

void TrustUpPerformerBase::Finish() {
    mainSequence = nullptr;
    if (autoDestroy) {
        object()->Destroy();
    } else if (SceneObject* group = effectGroup.Get()) {
        group->SetActive(false);
    }
    // Signalled last, so a listener finds the group already hidden or the object's destruction
    // already requested.
    onComplete.OnNext(Unit{});
    onComplete.OnCompleted();
}

const FieldTable& TrustUpCharaGaugePerformer::Fields() {
    static const FieldTable table = FieldTableOf<TrustUpCharaGaugePerformer>("TrustUpCharaGaugePerformer")
                                        .Add("imgLvUpIcon", &TrustUpPerformerBase::imgLvUpIcon)
                                        .Add("effectGroup", &TrustUpPerformerBase::effectGroup)
                                        .Add("autoDestroy", &TrustUpPerformerBase::autoDestroy);
    return table;
}

const FieldTable& TrustUpCharaIconPerformer::Fields() {
    static const FieldTable table = FieldTableOf<TrustUpCharaIconPerformer>("TrustUpCharaIconPerformer")
                                        .Add("imgLvUpIcon", &TrustUpPerformerBase::imgLvUpIcon)
                                        .Add("effectGroup", &TrustUpPerformerBase::effectGroup)
                                        .Add("autoDestroy", &TrustUpPerformerBase::autoDestroy);
    return table;
}

}  // namespace Performances
