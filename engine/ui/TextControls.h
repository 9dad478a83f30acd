#pragma once
// Controls built on text: the input field and the dropdown.
//
// Input field: a tap focuses it; while focused, typed text (the input's
// text of the frame) is added one UTF-16 unit at a time through the content
// type's rule and the per-character validator (a validator answering 0
// rejects the unit), within the character limit (UTF-16 units, 0 for none);
// Backspace deletes the last character, Return submits and ends the edit.
// Setting the text from code applies the same rules. Passwords and pins show
// as '*'.
//
// Dropdown: options with text (and an optional sprite), a value, a caption
// showing the chosen option. A tap opens a list of the options under the
// dropdown (and a screen-wide blocker that closes it); choosing an item sets
// the value and closes the list.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"

class InputField : public Selectable, public IPointerClickHandler {
public:
    ENGINE_COMPONENT_FIELDS(InputField)

public:
    static const FieldTable& Fields();
    enum class ContentType : int32_t {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9
    };

    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    ContentType contentType = ContentType::Standard;
    int32_t characterLimit = 0;
    // (text so far, index of the new unit, the unit) -> the unit to add, or 0
    // to reject it.
    std::function<char16_t(const std::string& text, int index, char16_t added)> onValidateInput;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { Set(t, true); }
    void SetTextWithoutNotify(const std::string& t) { Set(t, false); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Adds typed text as if entered (focused or not).
    void AppendText(const std::string& utf8);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    void Set(const std::string& t, bool notify);
    bool Accept(std::u16string& text, char16_t c) const;
    bool AcceptAll(std::u16string& text, const std::u16string& add) const;
    void UpdateLabel();
    std::string text_;
    bool focused_ = false;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    ENGINE_COMPONENT_FIELDS(Dropdown)

public:
    static const FieldTable& Fields();
    struct OptionData {
        std::string text;
        AssetRef<Sprite> image;
        static const FieldTable& Fields();
    };

    Text* captionText = nullptr;
    Image* captionImage = nullptr;
    float itemHeight = 40;
    int itemFontSize = 20;
    UIEvent<int> onValueChanged;

    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> o) {
        options_ = std::move(o);
        RefreshShownValue();
    }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.Get() != nullptr; }
    // The open list's item objects (for tests and custom looks).
    std::vector<SceneObject*> items() const;

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnDisabled() override;

private:
    void Set(int v, bool notify);
    std::vector<OptionData> options_;
    int value_ = 0;
    Handle<SceneObject> list_;
    Handle<SceneObject> blocker_;
};
