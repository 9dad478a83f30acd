// First-character markup, the component that keeps it on a label, and the
// two name-input filters.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/TextControls.h"
#include "tests/ui/text/TextFixture.h"
#include "ui/text/UguiTextSetFirstCharColor.h"
#include "ui/text/UtilMainText.h"

namespace {

TEST(TextFirstCharTest, MarkupWrapsTheFirstCharacterOnly) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {UtilMain::ChangeTextFirstCharLargeRed("A", 38), "<size=38><color=red>A</color></size>"},
        {UtilMain::ChangeTextFirstCharLargeRed("プレイヤー名変更", 38),
         "<size=38><color=red>プ</color></size>レイヤー名変更"},
        {UtilMain::ChangeTextFirstCharLargeRed("", 38), ""},
        {UtilMain::ChangeTextFirstCharLargeRed("😀x", 7), "<size=7><color=red>😀</color></size>x"},  // never half
        {UtilMain::ChangeTextFirstCharRed("名前"), "<color=#FF0000FF>名</color>前"},
        {UtilMain::ChangeTextFirstCharRed(""), ""},
        {UtilMain::ChangeTextFirstCharColor("ab", Color{0, 0.5f, 1, 0.25f}), "<color=#0080FF40>a</color>b"},
        {UtilMain::ChangeTextFirstCharColor("\xFFz", Color{1, 1, 1, 1}), "<color=#FFFFFFFF>\xFF</color>z"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(TextInputFilterTest, ValidatorRefusesSurrogatesAndFilteredCharacters) {
    struct Case {
        char16_t in;
        char16_t out;
    };
    const Case cases[] = {
        {u'a', u'a'},   {u'Z', u'Z'},   {u'7', u'7'}, {u'!', u'!'}, {u'あ', u'あ'}, {u'カ', u'カ'},
        {u'漢', u'漢'}, {u'Ａ', u'Ａ'}, {u' ', 0},    {u'\n', 0},   {u'\u3000', 0},  // spaces are refused
        {0xD83D, 0},    {0xDE00, 0},                                                 // either half of a pair
        {u'\u2603', 0},                                                              // a symbol outside the kept set
    };
    for (const Case& c : cases)
        EXPECT_EQ(UtilMain::ValidateInputField("name", 4, c.in), c.out) << static_cast<int>(c.in);
    // It plugs into the engine's input field as its per-character validator.
    decltype(InputField::onValidateInput) v = UtilMain::ValidateInputField;
    EXPECT_EQ(v("", 0, u'x'), u'x');
}

TEST(TextInputFilterTest, EndEditCutsToTheFirstCountCharacters) {
    struct Case {
        const char* in;
        int32_t count;
        const char* out;
    };
    const Case cases[] = {
        {"あいうえおかきくけこさし", 10, "あいうえおかきくけこ"},  // 12 characters
        {"あいうえおかきくけこ", 10, "あいうえおかきくけこ"},
        {"short", 8, "short"},
        {"", 8, ""},
        {"abcdefgh😀", 9, "abcdefgh"},  // a pair across the limit is left out
        {"abc", 0, ""},
        {"abc", -1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UtilMain::OnEndEditCheck(c.in, c.count), c.out) << c.in;
}

class TextFirstCharComponentTest : public TextFixture {
protected:
    // The label and the component are set up on an inactive object, as a
    // template builds them, so that creation sees the template's text.
    UguiTextSetFirstCharColor* Make(const std::string& text, bool check) {
        SceneObject* o = Box("Title", canvasObject, {0, 0}, {400, 60});
        o->SetActive(false);
        label = o->AddComponent<Text>();
        label->SetText(text);
        auto* c = o->AddComponent<UguiTextSetFirstCharColor>();
        c->enableChangeCheck = check;
        o->SetActive(true);
        return c;
    }
    Text* label = nullptr;
};

TEST_F(TextFirstCharComponentTest, MarksTheTemplateTextAndLaterTextsWithTheCheck) {
    Make("ヘルプ", true);
    EXPECT_EQ(label->text(), "<size=38><color=red>ヘ</color></size>ルプ");
    Step(3);  // its own text is never marked again
    EXPECT_EQ(label->text(), "<size=38><color=red>ヘ</color></size>ルプ");
    label->SetText("設定");
    Step();
    EXPECT_EQ(label->text(), "<size=38><color=red>設</color></size>定");
    Step(3);
    EXPECT_EQ(label->text(), "<size=38><color=red>設</color></size>定");
}

TEST_F(TextFirstCharComponentTest, WithoutTheCheckLaterTextsStayPlain) {
    auto* c = Make("お知らせ", false);
    c->firstCharSize = 20;
    EXPECT_EQ(label->text(), "<size=38><color=red>お</color></size>知らせ");
    label->SetText("後から");
    Step(2);
    EXPECT_EQ(label->text(), "後から");
}

TEST_F(TextFirstCharComponentTest, BracesAndEmptyTextsAreStable) {
    Make("", true);
    EXPECT_EQ(label->text(), "");
    label->SetText("{0}と{{括弧}}");
    Step(4);
    EXPECT_EQ(label->text(), "<size=38><color=red>{</color></size>0}と{{括弧}}");
}

}  // namespace
