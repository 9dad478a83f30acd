// The take-over input rules and the input block's flags as the player types
// into the drawn fields, in either order.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/TextControls.h"
#include "shell/transfer/TransferPanels.h"

namespace {

TEST(TransferRulesTest, LetterTestFirstThenLength) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"abcd1234", TransferRules::kLetterError},       // no upper-case letter
        {"Abc", TransferRules::kLetterError},            // too short and no digit: the letter text wins
        {"Ab12", TransferRules::kLengthError},           // four characters
        {"Abcdefgh12345", TransferRules::kLengthError},  // thirteen: the same text
        {"Abcdef12", ""},
        {"Ab-_!?12", ""},                                          // other characters are not excluded
        {"Ab1あいう", TransferRules::kLengthError},                // six characters (twelve bytes)
        {"Ab1あいうえおかきくけこ", TransferRules::kLengthError},  // thirteen characters
        {"Ab1あいうえお", ""},                                     // eight characters
        {"abcdefgh", TransferRules::kLetterError},
        {"", TransferRules::kLetterError},
    };
    for (const auto& c : cases) EXPECT_EQ(TransferRules::SetErrorMessage(c.text), c.error) << c.text;
    EXPECT_EQ(TransferRules::Masked(6), "******");
}

class TransferInputTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine;
    TransferInputComponent* input = nullptr;
    void SetUp() override {
        engine = std::make_unique<Engine>();
        TransferViews::Register();
        SceneObject* panel = engine->templates().Instantiate(
            DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::TRANSFER_ID_CREATE), nullptr);
        input = panel->GetComponentInChildren<TransferInputComponent>();
        ASSERT_NE(input, nullptr);
        input->Init();
    }
    void TearDown() override { engine.reset(); }
    void Type(const Handle<InputField>& field, const std::string& text) { field.Get()->SetText(text); }
    std::string Warning(const Handle<Text>& t) const { return t.Get()->object()->activeSelf() ? t.Get()->text() : ""; }
};

TEST_F(TransferInputTest, ConfirmationFirstThenPasswordAndTheCleared) {
    Type(input->inputId, "Player0001");
    EXPECT_TRUE(input->isIdCheckOk);
    Type(input->inputPassConfirm, "Secret12");
    EXPECT_FALSE(input->executable());
    EXPECT_EQ(Warning(input->warningPassConfirm), TransferRules::kMismatchError);
    Type(input->inputPass, "Secret1");
    EXPECT_EQ(Warning(input->warningPass), TransferRules::kLengthError);
    EXPECT_FALSE(input->executable());
    // The later edit finds both equal and valid.
    Type(input->inputPass, "Secret12");
    EXPECT_TRUE(input->executable());
    EXPECT_EQ(Warning(input->warningPass), "");
    EXPECT_EQ(Warning(input->warningPassConfirm), "");
    // Clearing the confirmation fails its letter test and switches it off.
    Type(input->inputPassConfirm, "");
    EXPECT_FALSE(input->executable());
    EXPECT_EQ(Warning(input->warningPassConfirm), TransferRules::kLetterError);
    // A differing password after a match.
    Type(input->inputPassConfirm, "Secret12");
    EXPECT_TRUE(input->executable());
    Type(input->inputPass, "Secret99");
    EXPECT_FALSE(input->executable());
    EXPECT_EQ(Warning(input->warningPass), TransferRules::kMismatchError);
}

TEST_F(TransferInputTest, WithoutTheDoubleCheckThePasswordAloneDecides) {
    input->isPasswordWCheck = false;
    Type(input->inputId, "Player0001");
    Type(input->inputPass, "Secret12");
    EXPECT_TRUE(input->executable());
    Type(input->inputId, "player0001");
    EXPECT_FALSE(input->executable());
    EXPECT_EQ(Warning(input->warningId), TransferRules::kLetterError);
}

}  // namespace
