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
