#pragma once
// Labels that adjust themselves to their text: smaller type for long
// messages (TextParamChanger) and one alignment for a single line, another
// for text wider than a limit (UGUITextAlignmentComponent). Both look at the
// label once per frame and act only when its text changed.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/ui/Layout.h"

class Text;

class TextParamChanger : public Component {
public:
    static constexpr int32_t DEFAULT_FONT_SIZE = 28;
    static constexpr int32_t LONG_FONT_SIZE = 20;
    static constexpr float DEFAULT_LINE_SPACING = 1.0f;
    static constexpr float LONG_LINE_SPACING = 0.65f;
    static constexpr int32_t LONG_LINE_COUNT = 3;

    Handle<Text> txtMessage;
    std::string previousText;

    void SetDefault();
    void SetLong();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(TextParamChanger)

protected:
    // A changed text gets the default settings at once; one frame later,
    // once laid out, LONG_LINE_COUNT lines or more switch to the long ones.
    void OnUpdate() override;

private:
    bool checkPending_ = false;
};

class UGUITextAlignmentComponent : public Component {
public:
    float widthMax = 0;
    TextAnchor oneLineAnchor = TextAnchor::UpperLeft;
    TextAnchor multipleLineAnchor = TextAnchor::UpperLeft;
    Handle<Text> checkText;
    std::string oldText;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(UGUITextAlignmentComponent)

protected:
    void OnUpdate() override;
};
