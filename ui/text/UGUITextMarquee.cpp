/*
 * Moves a label under a mask and shifts its anchored position over time. CreateMask has to run
 * before the first frame unless a mask is already assigned, because OnFirstFrame switches the
 * component off without one. OnFirstFrame also records the home position, and OnUpdate measures
 * the scroll from it and returns to it.
 */
#include "ui/text/UGUITextMarquee.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

void UGUITextMarquee::CreateMask() {
    if (mask.Get() != nullptr || object() == nullptr) return;
    Text* label = object()->GetComponent<Text>();
    if (label == nullptr) return;
    text = label;
    RectLayout* labelRect = object()->rect();
    if (labelRect == nullptr) return;
    // The parent is read before the label moves: the mask takes the label's old place under it,
    // and the label then goes under the mask.
    SceneObject* parent = object()->parent();
    SceneObject* maskObject = SceneObject::CreateRect("Mask");
    Mask* m = maskObject->AddComponent<Mask>();
    m->showMaskGraphic = false;
    maskObject->AddComponent<Image>();
    maskObject->rect()->SetAnchoredPosition(labelRect->anchoredPosition());
    maskObject->rect()->SetSizeDelta(labelRect->sizeDelta());
    maskObject->SetParent(parent, false);
    maskObject->SetLayerRecursively(object()->layer());
    object()->SetParent(maskObject, true);
    mask = m;
}

void UGUITextMarquee::OnFirstFrame() {
    if (text.Get() == nullptr && object() != nullptr) text = object()->GetComponent<Text>();
    Text* label = text.Get();
    if (mask.Get() == nullptr || label == nullptr || label->rectTransform() == nullptr) {
        SetEnabled(false);
        return;
    }
    rectTransform = label->rectTransform();
    initPosition = rectTransform->anchoredPosition();
    // The text must stay on one line past its rectangle, or there would be nothing to scroll into
    // view.
    label->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
}

void UGUITextMarquee::OnUpdate() {
    Text* label = text.Get();
    RectLayout* rt = rectTransform.Get();
    if (label == nullptr || rt == nullptr) return;
    const float dt = object()->engine() != nullptr ? object()->engine()->time().deltaTime() : 0.0f;
    elapsedTime += dt;
    if (elapsedTime < WAITTIME) return;
    const float width = label->preferredWidth();
    if (width > rt->sizeDelta().x + MARGIN) {
        label->SetAlignment(TextAnchor::MiddleLeft);
        Vector2 p = rt->anchoredPosition();
        // A text 300 units wide moves from offset 0 to -300 in about 3.75 seconds at speed 80.
        // Clearing elapsedTime after the jump back brings the one-second pause again.
        if (p.x - initPosition.x > -width) {
            p.x -= MARQUEE_SPEED * dt;
            rt->SetAnchoredPosition(p);
        } else {
            rt->SetAnchoredPosition(initPosition);
            elapsedTime = 0;
        }
    } else {
        // A caption that fits is put back on each update, which also undoes a scroll when a
        // shorter text arrives midway.
        rt->SetAnchoredPosition(initPosition);
    }
}

const FieldTable& UGUITextMarquee::Fields() {
    static const FieldTable table = FieldTableOf<UGUITextMarquee>("UGUITextMarquee")
                                        .Add("text", &UGUITextMarquee::text)
                                        .Add("mask", &UGUITextMarquee::mask);
    return table;
}
