/*
 * Sets the canvas group's alpha to 0 on the first frame, then builds one endless sequence from the
 * two fades and keeps it in mainSequence.
 */
#include "ui/basic/TweenAlpha.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

namespace Performances {

void TweenAlpha::OnFirstFrame() {
    PerformerBase::OnFirstFrame();
    CanvasGroup* g = group.Get();
    // Without a group no sequence is built and mainSequence is not assigned here.
    if (!g) return;
    g->SetAlpha(0);
    SequencePtr seq = Tweens::CreateSequence();
    seq->SetAutoKill(true);
    seq->Append(GoFade(g, fadeIn));
    seq->Append(GoFade(g, fadeOut));
    // Yoyo replays the pair backwards on alternate loops, so the alpha does not jump back to 0
    // between loops.
    seq->SetLoops(-1, LoopType::Yoyo);
    mainSequence = seq;
}

const FieldTable& TweenAlpha::Fields() {
    static const auto table = FieldTableOf<TweenAlpha>("TweenAlpha")
                                  .Add("group", &TweenAlpha::group)
                                  .Add("fadeIn", &TweenAlpha::fadeIn)
                                  .Add("fadeOut", &TweenAlpha::fadeOut);
    return table;
}

}  // namespace Performances
