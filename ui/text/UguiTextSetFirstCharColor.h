#pragma once
// Makes the first character of a label large and red when created, and,
// with enableChangeCheck, again whenever something else sets a new text.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

class Text;

class UguiTextSetFirstCharColor : public Component {
public:
    Handle<Text> targetText;  // the label on the same object when not set
    bool enableChangeCheck = false;
    int32_t firstCharSize = 38;
    // The label's text as this component last set it.
    std::string prevText;

    // Applies the markup to the label's current text.
    void ChangeText();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(UguiTextSetFirstCharColor)

protected:
    void OnCreated() override;
    void OnUpdate() override;
};
