/*
 * Steps a small state machine once per frame. SetLabel and StartTypingAnimation rewind the timer
 * and position and choose the state; OnUpdate then types while PLAYING, keeps the label blank
 * while WAITING and leaves it alone in NONE. TypingStep falls back to NONE at the end, the state
 * in which CheckNewText looks for a new text.
 */
#include "ui/text/LabelTypingAnimator.h"

#include "base/text/Utf16.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Text.h"

void LabelTypingAnimator::SetLabel(const std::string& text, bool isDirectStart) {
    typingText = text;
    now = 0;
    nowPosition = 0;
    playState = isDirectStart ? STATE::PLAYING : STATE::WAITING;
}

void LabelTypingAnimator::StartTypingAnimation() {
    now = 0;
    nowPosition = 0;
    playState = STATE::PLAYING;
}

void LabelTypingAnimator::OnUpdate() {
    if (isAuto) CheckNewText();
    if (playState == STATE::PLAYING) {
        TypingStep();
    } else if (playState == STATE::WAITING) {
        if (Text* label = typingLabel.Get()) label->SetText("");
    }
}

void LabelTypingAnimator::TypingStep() {
    // The end is noticed on the update after the last unit was shown, so the full text is already
    // on the label when the state becomes NONE.
    if (static_cast<size_t>(nowPosition) >= Utf16Length(typingText)) {
        playState = STATE::NONE;
        return;
    }
    Engine* e = object() != nullptr ? object()->engine() : Engine::current();
    now += e != nullptr ? e->time().deltaTime() : 0.0f;
    if (now < typingInterval) return;
    // The excess time is dropped. With an interval of 0.05 and frames of 0.03 seconds, a unit
    // appears every second frame, at 0.06.
    now = 0;
    if (Text* label = typingLabel.Get()) label->SetText(Utf16Cut(typingText, static_cast<size_t>(nowPosition) + 1));
    ++nowPosition;
}

void LabelTypingAnimator::CheckNewText() {
    Text* label = typingLabel.Get();
    if (label == nullptr || playState != STATE::NONE) return;
    if (label->text() == typingText) return;
    typingText = label->text();
    now = 0;
    nowPosition = 0;
    playState = STATE::PLAYING;
}

const FieldTable& LabelTypingAnimator::Fields() {
    static const FieldTable table = FieldTableOf<LabelTypingAnimator>("LabelTypingAnimator")
                                        .Add("typingInterval", &LabelTypingAnimator::typingInterval)
                                        .Add("typingText", &LabelTypingAnimator::typingText)
                                        .Add("isAuto", &LabelTypingAnimator::isAuto)
                                        .Add("typingLabel", &LabelTypingAnimator::typingLabel);
    return table;
}
