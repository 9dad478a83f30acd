/*
 * Drives a label from a tween: starting splits the text in the typewriter, then a linear tween
 * feeds rising indices to TextUpdate, which sets the matching prefix on the label. The end flag
 * drops when a non-empty text starts and rises on completion or when the whole text is shown.
 */
#include "ui/text/UguiTypewriterAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

void UguiTypewriterAnimation::KillSequence() {
    if (tweenSequence && tweenSequence->IsActive()) tweenSequence->Kill(false);
}

void UguiTypewriterAnimation::StartTypewriter(const std::string& text, bool isTypewrite) {
    KillSequence();
    tweenSequence.reset();
    // Must be false before ShowAllText is called below, since that method returns at once when the
    // flag is set.
    isEnd_ = text.empty();
    if (isEnd_) {
        typewriter.SetRechText("");
        if (Text* label = attachUguiText.Get()) label->SetText("");
        return;
    }
    typewriter.SetRechText(text);
    const int32_t length = typewriter.Length();
    if (!isTypewrite) {
        ShowAllText();
        return;
    }
    // The callbacks hold a handle instead of this, so they do nothing once the component is gone.
    Handle<UguiTypewriterAnimation> self(this);
    // With 25 visible characters at 0.08, the index runs from 0 to 24 over 2 seconds.
    auto reveal = Tweens::Int(0, length - 1, static_cast<float>(length) * textSpeed, [self](int32_t index) {
        if (UguiTypewriterAnimation* me = self.Get()) me->TextUpdate(index);
    });
    reveal->SetEase(Ease::Linear);
    tweenSequence = Tweens::CreateSequence();
    tweenSequence->Join(reveal);
    tweenSequence->OnComplete([self]() {
        if (UguiTypewriterAnimation* me = self.Get()) me->isEnd_ = true;
    });
    if (object() != nullptr) tweenSequence->SetLink(object());
}

void UguiTypewriterAnimation::ShowAllText() {
    if (isEnd_) return;
    if (tweenSequence && tweenSequence->IsActive()) tweenSequence->Complete();
    // Needed even after Complete, because an immediate show has no sequence to set the label.
    TextUpdate(typewriter.Length() - 1);
    isEnd_ = true;
}

void UguiTypewriterAnimation::TextUpdate(int32_t index) {
    Text* label = attachUguiText.Get();
    if (label == nullptr) return;
    label->SetText(typewriter[index].value_or(""));
}

void UguiTypewriterAnimation::OnDestroyed() { KillSequence(); }

const FieldTable& UguiTypewriterAnimation::Fields() {
    static const FieldTable table = FieldTableOf<UguiTypewriterAnimation>("UguiTypewriterAnimation")
                                        .Add("textSpeed", &UguiTypewriterAnimation::textSpeed)
                                        .Add("attachUguiText", &UguiTypewriterAnimation::attachUguiText);
    return table;
}
