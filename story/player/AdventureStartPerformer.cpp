/*
 * Puts an episode's number and title into two labels and reports when their fade clip is over.
 * Initialize stores the model, fills the labels and hands back the completion signal. OnEnabled
 * builds the fade sequence, whose last step calls AnimationComplete through the performer handle,
 * and that sends one value on the signal.
 */
#include "story/player/AdventureStartPerformer.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

Observable<Unit> AdventureStartPerformer::Initialize(std::shared_ptr<AdventureStartModel> m) {
    model = std::move(m);
    SetTexts();
    return onComplete.AsObservable();
}

void AdventureStartPerformer::SetTexts() {
    if (!model) return;
    if (Text* t = numberText.Get()) t->SetText(model->GetNumberStr());
    if (Text* t = titleText.Get()) t->SetText(model->GetTitleStr());
}

void AdventureStartPerformer::AnimationComplete() { onComplete.OnNext(Unit{}); }

const FieldTable& AdventureStartPerformer::Fields() {
    static const FieldTable table = FieldTableOf<AdventureStartPerformer>("AdventureStartPerformer")
                                        .Add("numberText", &AdventureStartPerformer::numberText)
                                        .Add("titleText", &AdventureStartPerformer::titleText);
    return table;
}

void AdventureStartClip::OnEnabled() {
    CanvasGroup* g = group.Get();
    if (g == nullptr) return;
    // A second enable kills the running sequence first, so two fades never drive the same group.
    if (clip) clip->Kill();
    g->SetAlpha(0);
    Handle<AdventureStartClip> self(this);
    clip = Tweens::CreateSequence();
    // 0.4 in, 1.4 held and 0.4 out add up to 2.2, the value of kLength; change them together.
    clip->Append(Tweens::DoFade(g, 1, 0.4f)).AppendInterval(1.4f).Append(Tweens::DoFade(g, 0, 0.4f));
    clip->AppendCallback([self] {
        if (AdventureStartClip* c = self.Get())
            if (AdventureStartPerformer* p = c->performer.Get()) p->AnimationComplete();
    });
}

void AdventureStartClip::OnDisabled() {
    if (clip) clip->Kill();
    clip.reset();
}

const FieldTable& AdventureStartClip::Fields() {
    static const FieldTable table = FieldTableOf<AdventureStartClip>("AdventureStartClip")
                                        .Add("performer", &AdventureStartClip::performer)
                                        .Add("group", &AdventureStartClip::group);
    return table;
}
