// The account take-over end to end against the stand-in: a transfer id is
// issued through the create and confirmation panels (the password shown once,
// then cleared), the top shows the id with the password masked, and a connect
// with a wrong password shows the server's refusal while the right one
// reaches the done dialog.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextControls.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/ShellOptions.h"
#include "shell/transfer/TransferPanels.h"
#include "tests/app/RewardsScreenFixture.h"

namespace {

class TransferTest : public wired_test::RewardsScreenTest {
protected:
    static void Type(const Handle<InputField>& field, const std::string& text) { field.Get()->SetText(text); }
};

TEST_F(TransferTest, IssueAnIdThenConnectWithAWrongAndTheRightPassword) {
    AppMgrs::scene()->Next(std::make_shared<TransferTopPageDisplayOption>(), false);
    auto* top = ShownPanel<TransferTopPanelController>(DEFINE_APP::PANEL_ID::TRANSFER_TOP);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(Shown(top->preObj));
    EXPECT_FALSE(Shown(top->createObj));

    Touch(top->btnCreateAccount.Get());
    auto* create = ShownPanel<TransferIdCreatePanelController>(DEFINE_APP::PANEL_ID::TRANSFER_ID_CREATE);
    ASSERT_NE(create, nullptr);
    TransferInputComponent* input = create->inputComponent.Get();
    Type(input->inputId, "Player0001");
    Type(input->inputPass, "Secret12");
    // Id and password alone are not enough: the button stays off while the confirmation field is
    // empty.
    EXPECT_FALSE(input->btnExecution.Get()->GetEnabled());
    Type(input->inputPassConfirm, "Secret12");
    Frames(2);
    EXPECT_TRUE(input->btnExecution.Get()->GetEnabled());
    Touch(input->btnExecution.Get());

    auto* confirm = ShownPanel<TransferIdConfirmPanelController>(DEFINE_APP::PANEL_ID::TRANSFER_ID_CONFIRM);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(Label(confirm->txtId), "Player0001");
    EXPECT_EQ(Label(confirm->txtPass), "Secret12");
    EXPECT_EQ(Label(confirm->txtTitle), "引き継ぎIDを作成しました");
    // Taken before the touch that leaves this panel, so the password can still be checked through
    // the option afterwards.
    auto shown = confirm->GetOption<TransferIdConfirmPanelDisplayOption>();
    Picture("transfer-confirm.png");
    Touch(confirm->btnConfirm.Get());

    top = ShownPanel<TransferTopPanelController>(DEFINE_APP::PANEL_ID::TRANSFER_TOP);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->password.empty()) << "the password outlives its panel";
    EXPECT_TRUE(Shown(top->createObj));
    EXPECT_EQ(Label(top->txtId), "Player0001");
    // "Secret12" has eight characters and the mask eight stars, so this does not tell a fixed mask
    // from one star per character.
    EXPECT_EQ(Label(top->txtpass), "********");
    Picture("transfer-top-issued.png");

    Touch(top->btnOtherAccount.Get());
    auto* connect = ShownPanel<TransferConnectPanelController>(DEFINE_APP::PANEL_ID::TRANSFER_CONNECT);
    ASSERT_NE(connect, nullptr);
    // The same pointer now refers to the connect panel's own input component, where no
    // confirmation is typed.
    input = connect->inputComponent.Get();
    Type(input->inputId, "Player0001");
    Type(input->inputPass, "Wrong1234");
    Frames(2);
    Touch(input->btnExecution.Get());
    // Accepts the dialog that comes up before the outcome; the outcome's own message is waited for
    // next.
    Answer(BTN_TYPE::DONE);
    ASSERT_TRUE(RunUntil([] { return TopMessage() == "引き継ぎIDまたはパスワードが違います。"; })) << TopMessage();
    Answer(BTN_TYPE::CANCEL);

    // Only the password is typed again: the id is still in its field after the refusal is
    // dismissed.
    Type(input->inputPass, "Secret12");
    Frames(2);
    Touch(input->btnExecution.Get());
    Answer(BTN_TYPE::DONE);
    // The test stops with this dialog unanswered, so the return to the title is not exercised.
    ASSERT_TRUE(RunUntil([] { return TopMessage() == "データ引き継ぎが完了しました。\nタイトル画面に戻ります。"; }))
        << TopMessage();
}

}  // namespace
