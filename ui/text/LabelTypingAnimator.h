#pragma once
// Types a plain text onto a label, at most one character (UTF-16 unit) per
// frame, one every `typingInterval` seconds. With `isAuto` it restarts by
// itself when something else changes the label's text after typing ended.

#include <cstdint>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"

class Text;

class LabelTypingAnimator : public ContentsBehaviour {
public:
    enum class STATE : int32_t { NONE = 0, WAITING = 1, PLAYING = 2 };

    float typingInterval = 0.05f;
    std::string typingText;
    STATE playState = STATE::NONE;
    bool isAuto = false;
    float now = 0;
    int32_t nowPosition = 0;
    Handle<Text> typingLabel;

    // Takes a new text; typing starts at once with isDirectStart, else the
    // label stays empty until StartTypingAnimation.
    void SetLabel(const std::string& text, bool isDirectStart);
    void StartTypingAnimation();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(LabelTypingAnimator)

protected:
    void OnUpdate() override;

private:
    void TypingStep();
    void CheckNewText();
};
