#pragma once
// Visible forms of the frame's modal widgets for the modals built here: a
// modal label that writes into a text, and a modal button that is a real
// button (press feedback, grey-out when disabled) showing its option's name.

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "frame/modal/ModalWidgets.h"

class ButtonComponent;
class SceneObject;
class Text;

class TextModalLabel : public ModalLabel {
public:
    Handle<Text> text;
    void SetText(const std::string& value) override;
    void SetFontSize(int32_t size) override;
    void SetColor(const Color& color) override;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(TextModalLabel)
};

class PressModalButton : public ModalButton {
public:
    Handle<ButtonComponent> button;
    Handle<Text> caption;
    // A curtain keeps its colour while disabled.
    bool greyWhenDisabled = true;
    void BtnInit(std::shared_ptr<BtnOption> option) override;
    void SetEnable(bool isEnable) override;

    // A button plate with a caption at (x, y) of the parent's centre.
    static PressModalButton* Build(const std::string& name, SceneObject* parent, float x, float y, float w, float h,
                                   const std::string& caption, Color color);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(PressModalButton)
};
