/*
 * Forwards modal label and button calls both to the frame's base classes and to the engine
 * components drawn on screen. Each override runs the base version first, then updates its
 * component if the handle still resolves, so a widget without a text or button keeps working as
 * plain modal state. A press travels from ButtonComponent through the action set in BtnInit to
 * Tap.
 */
#include "cards/ModalViews.h"

#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/basic/ButtonComponent.h"

void TextModalLabel::SetText(const std::string& value) {
    ModalLabel::SetText(value);
    if (Text* t = text.Get()) t->SetText(value);
}

void TextModalLabel::SetFontSize(int32_t size) {
    ModalLabel::SetFontSize(size);
    if (Text* t = text.Get()) t->SetFontSize(size);
}

void TextModalLabel::SetColor(const Color& color) {
    ModalLabel::SetColor(color);
    if (Text* t = text.Get()) t->SetColor(color);
}

const FieldTable& TextModalLabel::Fields() {
    static const FieldTable table = FieldTableOf<TextModalLabel>("TextModalLabel").Add("text", &TextModalLabel::text);
    return table;
}

void PressModalButton::BtnInit(std::shared_ptr<BtnOption> option) {
    ModalButton::BtnInit(std::move(option));
    // An empty label leaves the caption given to Build in place.
    if (Text* t = caption.Get(); t != nullptr && !label().empty()) t->SetText(label());
    if (ButtonComponent* b = button.Get()) {
        // The modal button plays the option's sound itself.
        b->seId = DEFINE_APP::SE_ID::NONE;
        // The action holds a handle instead of a raw pointer, so a press does nothing once Get
        // returns null.
        Handle<PressModalButton> self(this);
        b->BtnInit([self] {
            if (PressModalButton* m = self.Get()) m->Tap();
        });
    }
}

void PressModalButton::SetEnable(bool isEnable) {
    ModalButton::SetEnable(isEnable);
    if (ButtonComponent* b = button.Get()) {
        if (greyWhenDisabled) {
            b->SetEnabled(isEnable);
        } else {
            // The qualified call bypasses ButtonComponent's own SetEnabled, switching the
            // component without the grey-out.
            b->Component::SetEnabled(isEnable);
        }
    }
}

PressModalButton* PressModalButton::Build(const std::string& name, SceneObject* parent, float x, float y, float w,
                                          float h, const std::string& text, Color color) {
    using namespace CardViewKit;
    Image* plate = Panel(name, parent, x, y, w, h, color, true);
    // Only the handles are wired here; a press reaches Tap after BtnInit has been called.
    auto* button = plate->object()->AddComponent<ButtonComponent>();
    auto* modal = plate->object()->AddComponent<PressModalButton>();
    modal->button = button;
    modal->caption = Label("Caption", plate->object(), 0, 0, w, h, text, 24, Color::white());
    return modal;
}

const FieldTable& PressModalButton::Fields() {
    static const FieldTable table = FieldTableOf<PressModalButton>("PressModalButton")
                                        .Add("button", &PressModalButton::button)
                                        .Add("caption", &PressModalButton::caption);
    return table;
}
