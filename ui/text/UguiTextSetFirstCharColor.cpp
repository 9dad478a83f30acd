#include "ui/text/UguiTextSetFirstCharColor.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/text/UtilMainText.h"

void UguiTextSetFirstCharColor::ChangeText() {
    Text* label = targetText.Get();
    if (label == nullptr) return;
    label->SetText(UtilMain::ChangeTextFirstCharLargeRed(label->text(), firstCharSize));
    // Compared with the label's text exactly as set: a text holding braces
    // would otherwise never compare equal and be marked up again every frame.
    prevText = label->text();
}

void UguiTextSetFirstCharColor::OnCreated() {
    if (targetText.Get() == nullptr && object() != nullptr) targetText = object()->GetComponent<Text>();
    ChangeText();
}

void UguiTextSetFirstCharColor::OnUpdate() {
    if (!enableChangeCheck) return;
    Text* label = targetText.Get();
    if (label == nullptr || label->text() == prevText) return;
    ChangeText();
}

const FieldTable& UguiTextSetFirstCharColor::Fields() {
    using C = UguiTextSetFirstCharColor;
    static const FieldTable table = FieldTableOf<C>("UguiTextSetFirstCharColor")
                                        .Add("targetText", &C::targetText)
                                        .Add("enableChangeCheck", &C::enableChangeCheck)
                                        .Add("firstCharSize", &C::firstCharSize);
    return table;
}
