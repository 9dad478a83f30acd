// The text widgets in templates of data form: fields by name, label
// references resolved inside the template.

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldValue.h"
#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "tests/ui/text/TextFixture.h"
#include "ui/text/LabelTypingAnimator.h"
#include "ui/text/TextAutoAdjust.h"
#include "ui/text/TextTypes.h"
#include "ui/text/UGUITextMarquee.h"
#include "ui/text/UguiTextSetFirstCharColor.h"
#include "ui/text/UguiTypewriterAnimation.h"

namespace {

// Builds a window from JSON and checks that the widgets on it got their tuning values and label
// references. The types are registered first, then the template is stored under a path and
// instantiated below the canvas. A short reveal at the end shows that the loaded speed and label
// are really used.
class TextTemplateTest : public TextFixture {};

TEST_F(TextTemplateTest, DataTemplatesFillTuningValuesAndLabels) {
    UiText::RegisterTypes();
    UiText::RegisterTypes();  // twice is harmless
    // The engine's label has no data form yet; the test names it itself.
    ComponentTypes::Register<Text>("TextLabelForTextTest");
    // A reference gives the name of an object in the template and a registered component type.
    // Body and Other are children of the window, so each widget must end up with its own label and
    // not merely the first one found.
    const FieldValue json = FieldValue::ParseJson(R"({
        "name": "Window", "rect": true, "sizeDelta": [600, 200],
        "components": [
            {"type": "UguiTypewriterAnimation", "fields": {"textSpeed": 0.2,
             "attachUguiText": {"ref": "Body", "component": "TextLabelForTextTest"}}},
            {"type": "LabelTypingAnimator", "fields": {"typingInterval": 0.1, "isAuto": true,
             "typingLabel": {"ref": "Other", "component": "TextLabelForTextTest"}}},
            {"type": "UGUITextAlignmentComponent", "fields": {"widthMax": 320, "oneLineAnchor": 4,
             "multipleLineAnchor": 3}},
            {"type": "UguiTextSetFirstCharColor", "fields": {"firstCharSize": 44, "enableChangeCheck": true}}],
        "children": [{"name": "Body", "rect": true, "sizeDelta": [600, 200],
                      "components": [{"type": "TextLabelForTextTest"}]},
                     {"name": "Other", "rect": true, "components": [{"type": "TextLabelForTextTest"}]}]})");
    engine.templates().Register("Prefabs/Text/Window", TemplateNode::FromJson(json));
    auto* anim = engine.templates().Instantiate<UguiTypewriterAnimation>("Prefabs/Text/Window", canvasObject);
    // Stops the test here, since the lines below go through this pointer.
    ASSERT_NE(anim, nullptr);
    SceneObject* window = anim->object();
    Text* body = window->Find("Body")->GetComponent<Text>();
    EXPECT_FLOAT_EQ(anim->textSpeed, 0.2f);
    EXPECT_EQ(anim->attachUguiText.Get(), body);
    auto* typing = window->GetComponent<LabelTypingAnimator>();
    EXPECT_FLOAT_EQ(typing->typingInterval, 0.1f);
    EXPECT_TRUE(typing->isAuto);
    EXPECT_EQ(typing->typingLabel.Get(), window->Find("Other")->GetComponent<Text>());
    auto* align = window->GetComponent<UGUITextAlignmentComponent>();
    EXPECT_FLOAT_EQ(align->widthMax, 320);
    // Anchors are written as numbers in the data: 4 is MiddleCenter and 3 is MiddleLeft.
    EXPECT_EQ(align->oneLineAnchor, TextAnchor::MiddleCenter);
    EXPECT_EQ(align->multipleLineAnchor, TextAnchor::MiddleLeft);
    EXPECT_EQ(window->GetComponent<UguiTextSetFirstCharColor>()->firstCharSize, 44);

    // The tags take no time: two visible letters at 0.2 s make 0.4 s, and after 0.1 s only index 0
    // is reached. The closing tag is there already.
    anim->StartTypewriter("<b>ab</b>", true);
    Step(1, 0.1);  // a quarter of 2 × 0.2 s (the default speed would be past half)
    EXPECT_EQ(body->text(), "<b>a</b>");
}

}  // namespace
