/*
 * Polls a label and compares its text with a remembered copy, so layout settings are touched only
 * after a change. TextParamChanger works over two updates, resetting the type first and counting
 * lines on the next one, while UGUITextAlignmentComponent decides in a single update from the
 * preferred width.
 */
#include "ui/text/TextAutoAdjust.h"

#include "engine/ui/Text.h"

void TextParamChanger::SetDefault() {
    if (Text* label = txtMessage.Get()) {
        label->SetFontSize(DEFAULT_FONT_SIZE);
        label->SetLineSpacing(DEFAULT_LINE_SPACING);
    }
}

void TextParamChanger::SetLong() {
    if (Text* label = txtMessage.Get()) {
        label->SetFontSize(LONG_FONT_SIZE);
        label->SetLineSpacing(LONG_LINE_SPACING);
    }
}

void TextParamChanger::OnUpdate() {
    Text* label = txtMessage.Get();
    if (label == nullptr) return;
    // This test stands before the change test so that a flag set below is read only on the next
    // update. Three lines counted then at size 28 switch the label to size 20 and spacing 0.65.
    if (checkPending_) {
        checkPending_ = false;
        if (label->lineCount() >= LONG_LINE_COUNT) SetLong();
    }
    if (label->text() != previousText) {
        previousText = label->text();
        SetDefault();
        checkPending_ = true;
    }
}

void UGUITextAlignmentComponent::OnUpdate() {
    Text* label = checkText.Get();
    if (label == nullptr || label->text() == oldText) return;
    oldText = label->text();
    // The limit itself counts as too wide: with widthMax 200, a width of 199 takes oneLineAnchor
    // and 200 takes multipleLineAnchor.
    label->SetAlignment(label->preferredWidth() < widthMax ? oneLineAnchor : multipleLineAnchor);
}

const FieldTable& TextParamChanger::Fields() {
    static const FieldTable table =
        FieldTableOf<TextParamChanger>("TextParamChanger").Add("txtMessage", &TextParamChanger::txtMessage);
    return table;
}

const FieldTable& UGUITextAlignmentComponent::Fields() {
    using C = UGUITextAlignmentComponent;
    static const FieldTable table = FieldTableOf<C>("UGUITextAlignmentComponent")
                                        .Add("widthMax", &C::widthMax)
                                        .Add("oneLineAnchor", &C::oneLineAnchor)
                                        .Add("multipleLineAnchor", &C::multipleLineAnchor)
                                        .Add("checkText", &C::checkText);
    return table;
}
