#pragma once
// The parts of a modal's template that the modal controller drives: its
// labels, its buttons and its animator. The UI toolkit and the animator of
// the presentation layer bind their widgets by deriving from these; the
// classes here work on their own as well (headless templates and tests):
// a label keeps its text, a button keeps its option and taps through it,
// and the animator plays the open and close states over fixed times.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"

class BtnOption;

class ModalLabel : public Component {
public:
    // The text is also shown by a Text on the same object, when there is one
    // (the drawn templates have it; logic-only templates do not).
    virtual void SetText(const std::string& text);
    virtual void SetFontSize(int32_t size) { fontSize_ = size; }
    virtual void SetColor(const Color& color) { color_ = color; }
    const std::string& text() const { return text_; }
    int32_t fontSize() const { return fontSize_; }
    const Color& color() const { return color_; }

private:
    std::string text_;
    int32_t fontSize_ = 0;
    Color color_ = Color::white();
};

class ModalButton : public Component {
public:
    // Binds the button to a single tap: shows the option's name when it is
    // not empty and calls Done when tapped, then plays the option's sound.
    virtual void BtnInit(std::shared_ptr<BtnOption> option);
    // A disabled button is greyed out and ignores taps.
    // A Button on the same object (the drawn form) follows the state, and a
    // Text below it shows the label.
    virtual void SetEnable(bool isEnable);
    bool isEnable() const { return enable_; }
    const std::string& label() const { return label_; }
    const std::shared_ptr<BtnOption>& option() const { return option_; }
    // A single tap (from the input layer, or a test).
    virtual void Tap();

private:
    std::shared_ptr<BtnOption> option_;
    std::string label_;
    bool enable_ = true;
};

// The animator of a modal: an integer parameter "ModalFlg" (1 open, 2
// close, 0 at rest) and the current state on layer 0. Leaving the open
// state calls OnOpened on the modal controller, leaving the close state its
// AnimExitCloseState.
class ModalAnimator : public Component {
public:
    static constexpr const char* kStateIdle = "ModalIdle";
    static constexpr const char* kStateOpen = "ModalOpen";
    static constexpr const char* kStateActive = "ModalActive";
    static constexpr const char* kStateClose = "ModalClose";

    float openSeconds = 0.2f;
    float closeSeconds = 0.2f;

    virtual void SetInteger(const std::string& name, int32_t value);
    virtual int32_t GetInteger(const std::string& name) const;
    virtual std::string currentStateName(int32_t layer = 0) const;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ModalAnimator)

protected:
    void OnUpdate() override;

private:
    void Enter(const char* state);
    std::map<std::string, int32_t> ints_;
    std::string state_ = kStateIdle;
    double entered_ = 0;
};
