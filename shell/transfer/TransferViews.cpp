// The take-over panels, drawn in code at the 1200 x 750 base.

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "shell/transfer/TransferPanels.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using namespace StartupViews;
using StartupViews::Button;
using StartupViews::Label;
using StartupViews::Rect;

const Color kInk = Rgb(50, 40, 70);
const Color kWarn = Rgb(220, 60, 70);

// The common background of the five panels. Children are added to the returned root, not to the
// white board, so they must be created after this call to lie over it.
SceneObject* Sheet(const char* name, SceneObject* parent) {
    SceneObject* root = Fill(name, parent);
    FillBoard("Backdrop", root, Rgb(70, 64, 104));
    Board("Sheet", root, {0, -20}, {900, 560}, Rgb(245, 243, 250));
    return root;
}

// One labelled input with its warning line; answers the field.
InputField* Field(SceneObject* parent, const char* name, const char* caption, float y, Handle<Text>* mirror,
                  Handle<Text>* warning) {
    // Caption, box and warning are all placed from the one y, so a row moves as a whole.
    Label("Caption", parent, caption, 22, kInk, {-250, y}, {300, 50}, TextAnchor::MiddleLeft);
    Image* box = Board(name, parent, {110, y}, {440, 56}, Color::white());
    // Lets the box receive the pointer, as the input field sits on this same object.
    box->SetRaycastTarget(true);
    Text* text = Label("Text", box->object(), "", 24, kInk, {0, 0}, {420, 52}, TextAnchor::MiddleLeft);
    auto* input = box->object()->AddComponent<InputField>();
    // The field's own text is also handed out as the mirror, so the label that the edit handlers
    // write to and the one the field draws are the same object.
    input->textComponent = text;
    *mirror = text;
    Text* warn = Label("Warning", parent, "", 18, kWarn, {110, y - 38}, {560, 26}, TextAnchor::MiddleLeft);
    // Starts hidden; TransferInputComponent::Warn shows it with the first error.
    warn->object()->SetActive(false);
    *warning = warn;
    return input;
}

// The input block with the rows the panel uses.
TransferInputComponent* InputBlock(SceneObject* root, bool id, bool confirm, const char* guide) {
    // Has the position and size of the board drawn by Sheet, so the rows inside are laid out
    // relative to that board. Rows left out keep null handles, which the component's methods skip.
    // The edits are not bound here: that is done by Init when the panel is instantiated.
    SceneObject* block = Rect("TransferInputComponent", root, {0, -20}, {900, 560});
    auto* input = block->AddComponent<TransferInputComponent>();
    Label("Guide", block, guide, 22, kInk, {0, 220}, {820, 60});
    Label("Rule", block, "大文字・小文字・数字を含む8〜12文字で入力してください", 18, Rgb(110, 100, 130), {0, 175},
          {820, 30});
    // Rows are filled from the top without gaps. With all three they sit at 100, -10 and -120;
    // without the id the password moves up to 100 and the confirmation to -10. The button stays at
    // -220 in either case.
    float y = 100;
    if (id) {
        input->inputId = Field(block, "InputId", "引き継ぎID", y, &input->txtId, &input->warningId);
        y -= 110;
    }
    input->inputPass = Field(block, "InputPass", "パスワード", y, &input->txtPassword, &input->warningPass);
    y -= 110;
    if (confirm)
        input->inputPassConfirm = Field(block, "InputPassConfirm", "パスワード（確認）", y, &input->txtPasswordConfirm,
                                        &input->warningPassConfirm);
    input->btnExecution = Button("BtnExecution", block, "決定", {0, -220}, {300, 70}, Rgb(230, 120, 60));
    return input;
}

SceneObject* BuildTop(SceneObject* parent) {
    SceneObject* root = Sheet("TransferTopPanel", parent);
    auto* ctrl = root->AddComponent<TransferTopPanelController>();
    ctrl->panelId = DEFINE_APP::PANEL_ID::TRANSFER_TOP;
    SceneObject* pre = Rect("PreObj", root, {0, 60}, {860, 300});
    Label("Text", pre, "引き継ぎIDが発行されていません。\n機種変更の前に引き継ぎIDを作成してください。", 24, kInk,
          {0, 60}, {820, 100});
    ctrl->btnCreateAccount = Button("BtnCreateAccount", pre, "引き継ぎIDを作成", {0, -60}, {380, 72}, Rgb(92, 77, 140));
    ctrl->preObj = pre;
    SceneObject* made = Rect("CreateObj", root, {0, 60}, {860, 300});
    Label("IdCaption", made, "引き継ぎID", 22, kInk, {-250, 90}, {240, 50}, TextAnchor::MiddleLeft);
    ctrl->txtId = Label("TxtId", made, "", 28, kInk, {110, 90}, {440, 50}, TextAnchor::MiddleLeft);
    Label("PassCaption", made, "パスワード", 22, kInk, {-250, 30}, {240, 50}, TextAnchor::MiddleLeft);
    ctrl->txtpass = Label("TxtPass", made, "", 28, kInk, {110, 30}, {440, 50}, TextAnchor::MiddleLeft);
    ctrl->btnChangePassword =
        Button("BtnChangePassword", made, "パスワードを再設定", {0, -60}, {380, 72}, Rgb(92, 77, 140));
    ctrl->createObj = made;
    // The panel starts in its "no id issued" state, and ApiAccessSuccess switches to this block
    // when the server reports an id.
    made->SetActive(false);
    ctrl->btnOtherAccount =
        Button("BtnOtherAccount", root, "別の端末のデータを引き継ぐ", {0, -200}, {480, 72}, Rgb(230, 120, 60));
    // Hidden until the server has answered; ApiAccessSuccess shows it in both states. The handle
    // was filled just above, so it is used without a check.
    ctrl->btnOtherAccount.Get()->object()->SetActive(false);
    return root;
}

SceneObject* BuildCreate(SceneObject* parent) {
    SceneObject* root = Sheet("TransferIdCreatePanel", parent);
    auto* ctrl = root->AddComponent<TransferIdCreatePanelController>();
    ctrl->panelId = DEFINE_APP::PANEL_ID::TRANSFER_ID_CREATE;
    // Uses all three rows, so each of the block's flags is earned by typing and none needs a
    // preset.
    ctrl->inputComponent = InputBlock(root, true, true, "引き継ぎIDとパスワードを決めてください");
    return root;
}

SceneObject* BuildChange(SceneObject* parent) {
    SceneObject* root = Sheet("TransferChangePasswordPanel", parent);
    auto* ctrl = root->AddComponent<TransferChangePasswordPanelController>();
    ctrl->panelId = DEFINE_APP::PANEL_ID::TRANSFER_CHANGE_PASSWORD;
    // No id row: the controller must set isIdCheckOk itself, or the execute button would stay off
    // for good.
    ctrl->inputComponent = InputBlock(root, false, true, "新しいパスワードを入力してください");
    return root;
}

SceneObject* BuildConnect(SceneObject* parent) {
    SceneObject* root = Sheet("TransferConnectPanel", parent);
    auto* ctrl = root->AddComponent<TransferConnectPanelController>();
    ctrl->panelId = DEFINE_APP::PANEL_ID::TRANSFER_CONNECT;
    // No confirmation row: this must stay paired with isPasswordWCheck = false in the controller.
    // If the flag were left true, a valid password would wait for a confirmation that cannot be
    // typed, and the button would never turn on.
    ctrl->inputComponent = InputBlock(root, true, false, "引き継ぎIDとパスワードを入力してください");
    return root;
}

SceneObject* BuildConfirm(SceneObject* parent) {
    SceneObject* root = Sheet("TransferIdConfirmPanel", parent);
    auto* ctrl = root->AddComponent<TransferIdConfirmPanelController>();
    ctrl->panelId = DEFINE_APP::PANEL_ID::TRANSFER_ID_CONFIRM;
    // Title, id and password are drawn empty. ViewActionInstantiate fills them from the panel's
    // option, and the password label is emptied again when the panel is left.
    ctrl->txtTitle = Label("TxtTitle", root, "", 30, kInk, {0, 200}, {820, 56});
    Label("Note", root, "引き継ぎIDとパスワードは大切に保管してください", 20, kWarn, {0, 140}, {820, 40});
    Label("IdCaption", root, "引き継ぎID", 22, kInk, {-250, 60}, {240, 50}, TextAnchor::MiddleLeft);
    ctrl->txtId = Label("TxtId", root, "", 28, kInk, {110, 60}, {440, 50}, TextAnchor::MiddleLeft);
    Label("PassCaption", root, "パスワード", 22, kInk, {-250, 0}, {240, 50}, TextAnchor::MiddleLeft);
    ctrl->txtPass = Label("TxtPass", root, "", 28, kInk, {110, 0}, {440, 50}, TextAnchor::MiddleLeft);
    ctrl->btnConfirm = Button("BtnConfirm", root, "OK", {0, -180}, {300, 72}, Rgb(230, 120, 60));
    return root;
}

}  // namespace

namespace TransferViews {

// Hands over the builder functions without calling them. Each builder also writes its panel id
// into its controller, so an id changed here must be changed in the builder too.
void Register() {
    using P = DEFINE_APP::PANEL_ID;
    StartupPages::RegisterPanel(P::TRANSFER_TOP, BuildTop);
    StartupPages::RegisterPanel(P::TRANSFER_ID_CREATE, BuildCreate);
    StartupPages::RegisterPanel(P::TRANSFER_ID_CONFIRM, BuildConfirm);
    StartupPages::RegisterPanel(P::TRANSFER_CONNECT, BuildConnect);
    StartupPages::RegisterPanel(P::TRANSFER_CHANGE_PASSWORD, BuildChange);
}

}  // namespace TransferViews
