#pragma once
// Reveals a rich text on a label one visible character at a time (the story
// player's message window and speech balloons), through the typewriter's
// balanced prefixes, on the tween phase.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "ui/text/UIRechTextTypewriter.h"

class Text;

class UguiTypewriterAnimation : public Component {
public:
    static constexpr float DEFAULT_TEXT_SPEED_STRING = 0.08f;

    // True when nothing is being revealed.
    bool isEnd() const { return isEnd_; }

    float textSpeed = DEFAULT_TEXT_SPEED_STRING;  // seconds per visible character
    Handle<Text> attachUguiText;
    UIRechTextTypewriter typewriter;
    SequencePtr tweenSequence;

    // Shows `text` at once (isTypewrite false) or reveals it over
    // (visible characters × textSpeed) seconds. An empty text empties the
    // label. A reveal still running is stopped first, without completing,
    // so its end cannot mark the new one as ended.
    void StartTypewriter(const std::string& text, bool isTypewrite);
    // Ends a running reveal with the whole text shown; nothing once ended.
    void ShowAllText();
    // The label shows the rich text up to visible character `index`.
    void TextUpdate(int32_t index);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(UguiTypewriterAnimation)

protected:
    void OnDestroyed() override;

private:
    void KillSequence();
    bool isEnd_ = true;
};
