/*
 * Ties the class names found in template data to the text component types, so that templates can
 * create them by name.
 */
#include "ui/text/TextTypes.h"

#include "engine/core/ComponentTypes.h"
#include "ui/text/LabelTypingAnimator.h"
#include "ui/text/TextCustom.h"
#include "ui/text/TextAutoAdjust.h"
#include "ui/text/UGUITextMarquee.h"
#include "ui/text/UguiTextSetFirstCharColor.h"
#include "ui/text/UguiTypewriterAnimation.h"

void UiText::RegisterTypes() {
    // The string is what data refers to, so a renamed class must keep its string here or templates
    // that use it no longer find the type.
    ComponentTypes::Register<TextCustom>("TextCustom");
    ComponentTypes::Register<UguiTypewriterAnimation>("UguiTypewriterAnimation");
    ComponentTypes::Register<LabelTypingAnimator>("LabelTypingAnimator");
    ComponentTypes::Register<UGUITextMarquee>("UGUITextMarquee");
    ComponentTypes::Register<TextParamChanger>("TextParamChanger");
    ComponentTypes::Register<UGUITextAlignmentComponent>("UGUITextAlignmentComponent");
    ComponentTypes::Register<UguiTextSetFirstCharColor>("UguiTextSetFirstCharColor");
}
