// Input fields (limits, content types, validators, submit) and dropdowns.

#include "UiFixture.h"
#include "engine/ui/TextControls.h"

namespace {

// Drives input fields and a dropdown both by direct calls and by injected taps, keys and typed
// text. Field() supplies an input field at the screen centre, and the injector steps the shared
// engine so that the controls see the input. Taps are in screen pixels with y pointing up, so
// their coordinates depend on where each test places its control. Listeners record what the
// controls report.
class TextControlsTest : public UiFixture {
protected:
    InputField* Field() {
        Image* bg = ImageAt("field", nullptr, {0, 0}, {300, 40});
        auto* f = bg->object()->AddComponent<InputField>();
        f->textComponent = Box("Text", bg->object(), {0, 0}, {300, 40})->AddComponent<Text>();
        // The text covers the whole background, so it must let pointers through for the tap to
        // reach the field's own image.
        f->textComponent->SetRaycastTarget(false);
        return f;
    }
    InputInjector in{engine};
};

TEST_F(TextControlsTest, ContentTypesAndLimitFilterWhatIsSet) {
    InputField* f = Field();
    struct Case {
        InputField::ContentType type;
        // In UTF-16 units; 0 means no limit.
        int limit;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {InputField::ContentType::Standard, 0, "abc def", "abc def"},
        {InputField::ContentType::Standard, 4, "abcdef", "abcd"},
        {InputField::ContentType::Standard, 3, "あいうえ", "あいう"},
        {InputField::ContentType::Standard, 2, "a\xF0\x9F\x98\x80", "a"},  // a pair does not fit in one unit
        {InputField::ContentType::IntegerNumber, 0, "-12a-3", "-123"},
        {InputField::ContentType::DecimalNumber, 0, "1.2.3", "1.23"},
        {InputField::ContentType::Pin, 0, "12ab34", "1234"},
        {InputField::ContentType::Alphanumeric, 0, "a-b_c1", "abc1"},
        {InputField::ContentType::Standard, 0, "one\ntwo", "onetwo"},
    };
    for (const Case& c : cases) {
        f->contentType = c.type;
        f->characterLimit = c.limit;
        // Type and limit are set first because the text is filtered as it is set. In "-12a-3" the
        // leading minus stays while the letter and the later minus go.
        f->SetText(c.in);
        EXPECT_EQ(f->text(), c.out) << c.in;
    }
    f->contentType = InputField::ContentType::Password;
    f->characterLimit = 0;
    f->SetText("secret");
    // The label shows one asterisk per character.
    EXPECT_EQ(f->textComponent->text(), "******");
}

TEST_F(TextControlsTest, ValidatorRejectsUnitsAndTypingEndsWithSubmit) {
    InputField* f = Field();
    // Runs once per UTF-16 unit, and returning 0 drops the unit. The emoji arrives as two
    // surrogates, so both halves are refused.
    f->onValidateInput = [](const std::string&, int, char16_t c) -> char16_t {
        return (c >= 0xD800 && c <= 0xDFFF) ? 0 : c;  // no surrogate halves
    };
    std::vector<std::string> changes;
    std::string submitted, ended;
    f->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    f->onSubmit.AddListener([&](const std::string& s) { submitted = s; });
    f->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    Frame();
    in.Tap({400, 300});
    EXPECT_TRUE(f->isFocused());
    Input::instance().TypeText("ab\xF0\x9F\x98\x80");
    // Typed text is only queued until the engine steps.
    in.Step();
    EXPECT_EQ(f->text(), "ab");
    in.PressKey(KeyCode::Backspace);
    EXPECT_EQ(f->text(), "a");
    in.PressKey(KeyCode::Return);
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(submitted, "a");
    EXPECT_EQ(ended, "a");
    // Text typed in one step counts as one change, so "ab" is reported once, and Return adds no
    // change.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "a"}));
    // Not focused: typing goes nowhere.
    Input::instance().TypeText("zz");
    in.Step();
    EXPECT_EQ(f->text(), "a");
}

TEST_F(TextControlsTest, DropdownOpensChoosesAndCloses) {
    Image* bg = ImageAt("dropdown", nullptr, {0, 100}, {200, 40});
    auto* d = bg->object()->AddComponent<Dropdown>();
    d->captionText = Box("Label", bg->object(), {0, 0}, {200, 40})->AddComponent<Text>();
    d->captionText->SetRaycastTarget(false);
    d->AddOptions({"one", "two", "three"});
    // Adding options fills the caption with the first one before anything is chosen.
    EXPECT_EQ(d->captionText->text(), "one");
    int chosen = -1;
    d->onValueChanged.AddListener([&](int v) { chosen = v; });
    Frame();
    // The dropdown is centred at (400, 400) and spans y 380 to 420.
    in.Tap({400, 400});
    ASSERT_TRUE(d->IsExpanded());
    ASSERT_EQ(d->items().size(), 3u);
    // The list hangs under the dropdown: item 2 centres 100 pixels below its
    // bottom edge (380 - 2.5 * 40).
    in.Tap({400, 280});
    EXPECT_FALSE(d->IsExpanded());
    // Values are option indices from 0, so the third row reports 2.
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(d->captionText->text(), "three");
    // A tap outside closes without choosing.
    in.Tap({400, 400});
    ASSERT_TRUE(d->IsExpanded());
    in.Tap({50, 50});
    EXPECT_FALSE(d->IsExpanded());
    // The earlier choice survives a dismissed list.
    EXPECT_EQ(d->value(), 2);
    // Out-of-range values clamp; refresh follows changed options.
    d->SetValueWithoutNotify(9);
    // Three options allow 0 to 2, so 9 becomes 2.
    EXPECT_EQ(d->value(), 2);
    d->SetOptions({{"uno", {}}, {"dos", {}}});
    // Replacing the options does not touch the stored value, even though only indices 0 and 1
    // exist now.
    EXPECT_EQ(d->value(), 2);
    // Setting the value again clamps it to the new last index, 1, and refreshes the caption.
    d->SetValue(d->value());
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(d->captionText->text(), "dos");
}

}  // namespace
