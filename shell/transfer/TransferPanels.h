#pragma once
// Moving an account between devices: on the old device the player issues a
// transfer id with a password of their own (or changes the password); on the
// new one they enter both and the server binds the device to the account,
// after which the client forgets its local data and starts again at the
// title. Five panels (2300 to 2304) share one input block whose rules keep
// the execute button off until every shown input is valid. Every command
// carries the device's uuid; no id or password is ever logged.

#include <cstdint>
#include <memory>
#include <string>

#include "data/tree/AppData.h"
#include "engine/core/Handle.h"
#include "frame/nav/DisplayOption.h"
#include "frame/nav/PanelController.h"
#include "frame/options/ShellOptions.h"

class ButtonComponent;
class InputField;
class Text;

namespace TransferRules {
inline constexpr const char* kLetterError = "※大文字・小文字を含む英数字で入力してください。";
inline constexpr const char* kLengthError = "※文字数が不足しています。";
inline constexpr const char* kMismatchError = "パスワードが一致しません。";
// A lower-case letter, an upper-case letter and a digit somewhere.
bool IsAlphanumeric(const std::string& text);
// 8 to 12 characters.
bool IsLengthFit(const std::string& text);
// The letter test's text first, then the length's; empty when valid.
std::string SetErrorMessage(const std::string& text);
// As many "*" as the password has characters.
std::string Masked(int32_t count);
}  // namespace TransferRules

// The options of panels 2301, 2302 and 2304 (those of 2300 and 2303 are
// the frame's, with their base TransferPanelOption); the header is the
// simple one when shown.
class TransferIdCreatePanelDisplayOption : public TransferPanelOption {
public:
    using TransferPanelOption::TransferPanelOption;
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::TRANSFER_ID_CREATE; }
};

class TransferIdConfirmPanelDisplayOption : public TransferPanelOption {
public:
    TransferIdConfirmPanelDisplayOption(std::string id, std::string password, bool isChangePassword,
                                        bool isHeaderDisplay)
        : TransferPanelOption(isHeaderDisplay),
          id(std::move(id)),
          password(std::move(password)),
          isChangePassword(isChangePassword) {}
    std::string id;
    // Shown once on the confirmation so the player can note it, then
    // cleared when the panel is left.
    std::string password;
    bool isChangePassword = false;
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::TRANSFER_ID_CONFIRM; }
};

class TransferChangePasswordPanelDisplayOption : public TransferPanelOption {
public:
    TransferChangePasswordPanelDisplayOption(std::string transferId, bool isHeaderDisplay)
        : TransferPanelOption(isHeaderDisplay), transferId(std::move(transferId)) {}
    std::string transferId;
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::TRANSFER_CHANGE_PASSWORD; }
};

// The shared input block: id, password and its confirmation.
class TransferInputComponent : public PrefabBehaviour {
public:
    Handle<InputField> inputId, inputPass, inputPassConfirm;
    Handle<Text> txtId, txtPassword, txtPasswordConfirm;
    Handle<Text> warningId, warningPass, warningPassConfirm;
    Handle<ButtonComponent> btnExecution;
    bool isIdCheckOk = false;
    bool isPasswordCheckOk = false;
    bool isPasswordWCheck = true;
    bool isRePasswordCheckOk = false;

    // Clears the warnings and binds the three inputs' edits.
    void Init();
    void SetInputTransferId();
    void SetInputTransferPass();
    void SetInputTransferPassConfirm();
    bool executable() const { return isIdCheckOk && isPasswordCheckOk && isRePasswordCheckOk; }

protected:
    void OnUpdate() override;

private:
    static void Warn(const Handle<Text>& warning, const std::string& error);
};

class TransferTopPanelController : public PanelController {
public:
    Handle<SceneObject> preObj, createObj;
    Handle<ButtonComponent> btnCreateAccount, btnChangePassword, btnOtherAccount;
    Handle<Text> txtId, txtpass;
    bool isHeaderDisplay = true;
    std::string stringTransferId;

    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    void ApiAccessSuccess(const AppDataPtr& action);
    void OnClickBtnCreateAccount();
    void OnClickBtnChangePassword();
    void OnClickBtnOtherAccount();
};

// What the three input panels share: the header flag and the input block.
class TransferInputPanelController : public PanelController {
public:
    Handle<TransferInputComponent> inputComponent;
    bool isHeaderDisplay = true;

    void ViewActionInstantiate() override;
    virtual void OnClickBtnExecution() = 0;

protected:
    bool Busy() const { return IsProcess(false, true, true); }
    std::string Text(const Handle<InputField>& input) const;
};

class TransferIdCreatePanelController : public TransferInputPanelController {
public:
    bool isChangePassword = false;
    void OnClickBtnExecution() override;
};

class TransferChangePasswordPanelController : public TransferInputPanelController {
public:
    bool isChangePassword = true;
    std::string stringTransferId;
    void ViewActionInstantiate() override;
    void OnClickBtnExecution() override;
};

class TransferConnectPanelController : public TransferInputPanelController {
public:
    void ViewActionInstantiate() override;
    void OnClickBtnExecution() override;
    void OnBack() override;
    // The answer's "result": 1 done (reboot), -2 refused (the server's message).
    void ApiAccessSuccess(const AppDataPtr& result);
};

class TransferIdConfirmPanelController : public PanelController {
public:
    Handle<ButtonComponent> btnConfirm;
    Handle<Text> txtId, txtPass, txtTitle;
    bool isHeaderDisplay = true;
    bool isPasswordChange = false;

    void ViewActionInstantiate() override;
    void ViewActionWillAppear() override;
    void ViewActionWillDisappear() override;
    void OnClickBtnConfirm();
    void OnBack() override;

protected:
    void OnDestroyed() override;

private:
    void ForgetPassword();
};

namespace TransferViews {
void Register();
}  // namespace TransferViews
