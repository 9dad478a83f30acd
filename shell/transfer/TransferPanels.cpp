/*
 * Drives the screens that issue a transfer id, change its password, bind this device to an
 * existing account and confirm the result. A button press passes a busy check and, on the input
 * panels, executable(); then a command is built with Params and handed to Queue. The answer comes
 * back in a callback that opens the next panel, fills the current one or shows a dialog, and
 * callbacks that need their panel hold a Handle and do nothing once it is gone. The input block's
 * flags link the edit handlers to the execute button. A newly set password travels from the field
 * through the confirmation panel's option, which wipes it on leaving.
 */
#include "shell/transfer/TransferPanels.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <utility>

#include "base/AppDebug.h"
#include "base/text/Utf16.h"
#include "data/define/DefineAppFile.h"
#include "data/prefs/UserPrefs.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"
#include "frame/cache/Cache.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/file/FileManager.h"
#include "shell/header/HeaderController.h"
#include "ui/basic/ButtonComponent.h"

// ---- rules ----

namespace TransferRules {

// Each class of character is searched for anywhere in the text, so this tests presence and says
// nothing about other characters or length: "Abc1" passes here and is left to IsLengthFit. The
// patterns are static so that they are compiled once, not on each keystroke.
bool IsAlphanumeric(const std::string& text) {
    static const std::regex lower("[a-z]+"), upper("[A-Z]+"), digit("[0-9]+");
    return std::regex_search(text, lower) && std::regex_search(text, upper) && std::regex_search(text, digit);
}

// Counted in characters as the input fields count them, not in bytes: a
// typed "é" is one character of the eight to twelve.
bool IsLengthFit(const std::string& text) {
    // The bounds are exclusive: 7 fails, 8 and 12 pass, 13 fails.
    const size_t length = Utf16Length(text);
    return length > 7 && length < 13;
}

// The first failing rule decides the text, and callers take an empty result as valid. "abcdefgh"
// stops at the letter test, "Abc1" passes it and gets the length text, and "Abcdefg1" with its 8
// characters returns "".
std::string SetErrorMessage(const std::string& text) {
    if (!IsAlphanumeric(text)) return kLetterError;
    if (!IsLengthFit(text)) return kLengthError;
    return "";
}

// The clamp matters because a negative count cast to size_t would become a huge length and the
// string constructor would throw. 10 gives ten asterisks, -1 gives none.
std::string Masked(int32_t count) { return std::string(static_cast<size_t>(std::max(count, 0)), '*'); }

}  // namespace TransferRules

// ---- shared helpers ----

namespace {

// Answers null for a null map, a node that is no map or an absent key. Lookups can therefore be
// chained without checks between them, as with "action" and then "result".
AppDataPtr Member(const AppDataPtr& map, const char* key) {
    return map && map->isMap() && map->ContainsKey(key) ? map->Item(key) : nullptr;
}

// The command's parameters: the given pairs and the device's uuid. The
// bodies hold secrets: nothing here logs them.
AppValue Params(std::initializer_list<std::pair<const char*, AppValue>> pairs) {
    // An empty list is valid and yields a map with the uuid alone, which is what the top panel
    // sends.
    AppValue p = AppValue::NewMap();
    for (const auto& [key, value] : pairs) p.map()->set(key, value);
    p.map()->set("uuid", AppValue(UserDataPack::GetUuid()));
    return p;
}

// Without a queue the request is logged and dropped here, so no follow-up should be assumed to
// have been started when this returns.
void Queue(const std::shared_ptr<ApiAccess>& access) {
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogError("no request queue for the take-over screens", AppDebug::LogType::Develop);
}

// Give-up and status errors go to the panel's error views.
template <class P>
std::shared_ptr<ApiAccess> PanelAccess(P* panel, const std::string& command, AppValue params,
                                       std::function<void(const AppDataPtr&)> onSuccess) {
    // The callbacks keep a Handle, not the raw pointer, because the answer can arrive after the
    // panel was destroyed; Get() then yields null and the error views are skipped. The success
    // callback has no such guard of its own, so a caller whose callback touches the panel must
    // capture a handle too.
    Handle<P> self(panel);
    return ApiAccess::Create(
        command, std::move(params),
        [onSuccess](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
            // Success callbacks receive the "action" node, which is null when the answer has none.
            if (onSuccess) onSuccess(Member(answer, "action"));
        },
        [self](const std::shared_ptr<Access>&) {
            if (P* p = self.Get()) p->ApiErrorViewAppear();
        },
        [self](const std::shared_ptr<ServerAccess>& a, const AppDataPtr& answer) {
            if (P* p = self.Get()) p->ApiErrorStatusViewAppear(a, answer);
        });
}

HeaderComponent* CurrentHeader() {
    SceneMonoManager* scene = AppMgrs::scene();
    // The cast yields null when the scene's header controller is of another type, so callers must
    // expect null even while a scene exists.
    auto* header = scene != nullptr ? dynamic_cast<HeaderController*>(scene->headerCtrl()) : nullptr;
    return header != nullptr ? header->currentHeader() : nullptr;
}

// The flag can come from either of two option types, so both are tried in turn. A panel opened
// with neither shows the header.
bool HeaderFlagOf(const PanelController& panel) {
    if (auto o = panel.GetOption<TransferPanelOption>()) return o->isHeaderDisplay;
    if (auto o = panel.GetOption<TransferTopPanelDisplayOption>()) return o->isHeader;
    return true;
}

void SetText(const Handle<Text>& t, const std::string& text) {
    if (Text* label = t.Get()) label->SetText(text);
}

void Next(std::shared_ptr<PanelDisplayOption> panel) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::move(panel));
}

}  // namespace

// ---- the input block ----

void TransferInputComponent::Init() {
    // The warnings are cleared but the check flags are left alone. Panels rely on this: they
    // preset isIdCheckOk or isPasswordWCheck before calling Init.
    for (const Handle<Text>* w : {&warningId, &warningPass, &warningPassConfirm}) Warn(*w, "");
    Handle<TransferInputComponent> self(this);
    auto bind = [self](const Handle<InputField>& input, void (TransferInputComponent::*handler)()) {
        // Panels that lack a row leave its handle null, and that row is skipped.
        if (InputField* field = input.Get())
            field->onValueChanged.AddListener([self, handler](const std::string&) {
                if (TransferInputComponent* c = self.Get()) (c->*handler)();
            });
    };
    bind(inputId, &TransferInputComponent::SetInputTransferId);
    bind(inputPass, &TransferInputComponent::SetInputTransferPass);
    bind(inputPassConfirm, &TransferInputComponent::SetInputTransferPassConfirm);
}

// Polls the flags, so the edit handlers need not know the button. The button is touched only when
// its state differs, which keeps SetEnabled and SetGrayOut from running on each update.
void TransferInputComponent::OnUpdate() {
    if (ButtonComponent* b = btnExecution.Get()) {
        const bool on = executable();
        if (b->GetEnabled() != on) {
            b->SetEnabled(on);
            b->SetGrayOut(!on);
        }
    }
}

void TransferInputComponent::Warn(const Handle<Text>& warning, const std::string& error) {
    if (Text* t = warning.Get()) {
        t->SetText(error);
        // The label's whole object is switched off for an empty text and comes back with the next
        // error.
        t->object()->SetActive(!error.empty());
    }
}

namespace {
// A missing field reads as empty text. The password handler depends on this on the panel without a
// confirmation row.
std::string TextOf(const Handle<InputField>& input) { return input.Get() ? input.Get()->text() : std::string(); }
void Mirror(const Handle<Text>& label, const std::string& typed) {
    if (Text* t = label.Get()) t->SetText(typed);
}
}  // namespace

void TransferInputComponent::SetInputTransferId() {
    const std::string id = TextOf(inputId);
    Mirror(txtId, id);
    const std::string error = TransferRules::SetErrorMessage(id);
    Warn(warningId, error);
    isIdCheckOk = error.empty();
}

// Judges the password and, where a confirmation is in use, the pair. With "Abcdefg1" in both
// fields both flags turn true; changing the password to "Abcdefg2" sets isPasswordCheckOk to false
// and shows the mismatch text under the password.
void TransferInputComponent::SetInputTransferPass() {
    const std::string pass = TextOf(inputPass);
    const std::string confirm = TextOf(inputPassConfirm);
    Mirror(txtPassword, pass);
    std::string error = TransferRules::SetErrorMessage(pass);
    if (!isPasswordWCheck) {
        // With no confirmation to type, its flag is granted here; otherwise executable() could
        // never become true.
        isRePasswordCheckOk = true;
        isPasswordCheckOk = error.empty();
    } else if (!error.empty()) {
        // isRePasswordCheckOk may still be true from an earlier match, but this flag alone is
        // enough to hold the button off.
        isPasswordCheckOk = false;
    } else if (!confirm.empty()) {
        // A valid password beside an empty confirmation changes neither flag. The button stays
        // off, since isRePasswordCheckOk starts false and clearing the confirmation sets it back
        // to false.
        if (pass == confirm) {
            // The mismatch may have been reported under the confirmation, so an edit here that
            // resolves it must clear that warning as well.
            Warn(warningPassConfirm, "");
            isPasswordCheckOk = isRePasswordCheckOk = true;
        } else {
            isPasswordCheckOk = false;
            error = TransferRules::kMismatchError;
        }
    }
    Warn(warningPass, error);
}

// The counterpart of SetInputTransferPass: whichever of the two fields is edited last settles the
// match, so the player may fill them in either order.
void TransferInputComponent::SetInputTransferPassConfirm() {
    const std::string pass = TextOf(inputPass);
    const std::string confirm = TextOf(inputPassConfirm);
    Mirror(txtPasswordConfirm, confirm);
    isPasswordWCheck = true;
    std::string error = TransferRules::SetErrorMessage(confirm);
    if (!error.empty()) {
        isRePasswordCheckOk = false;
    } else if (confirm == pass) {
        // The password needs no rule check of its own: it equals a confirmation that has just
        // passed the rules, so both flags can be set. Its warning may still hold an earlier
        // mismatch and is cleared too.
        Warn(warningPass, "");
        isPasswordCheckOk = isRePasswordCheckOk = true;
    } else {
        isRePasswordCheckOk = false;
        error = TransferRules::kMismatchError;
    }
    Warn(warningPassConfirm, error);
}

// ---- the top ----

void TransferTopPanelController::ViewActionPrep() {
    // The base class's ViewActionPrep is held back until the answer has filled the panel;
    // ApiAccessSuccess calls it last.
    Handle<TransferTopPanelController> self(this);
    // Errors take the request layer's default handling.
    auto access = ApiAccess::Create("portal/manage/top", Params({}),
                                    [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
                                        if (auto* p = self.Get()) p->ApiAccessSuccess(Member(answer, "action"));
                                    });
    Queue(access);
}

void TransferTopPanelController::ApiAccessSuccess(const AppDataPtr& action) {
    if (ButtonComponent* b = btnOtherAccount.Get()) b->object()->SetActive(true);
    const AppDataPtr result = Member(action, "result");
    // A missing result or status reads as -1, the same as no id issued. Status 0 already counts as
    // issued.
    const int32_t status = result ? result->GetInt("status", -1) : -1;
    const bool issued = status >= 0;
    // Exactly one of the two blocks is shown: the invitation to create an id, or the issued id
    // with its masked password.
    if (SceneObject* o = preObj.Get()) o->SetActive(!issued);
    if (SceneObject* o = createObj.Get()) o->SetActive(issued);
    if (issued) {
        // Kept as well as shown, because OnClickBtnChangePassword passes the id on to the next
        // panel. The result cannot be null here: a null one gives -1 above.
        stringTransferId = result->GetString("portal_id", "").value_or("");
        SetText(txtId, stringTransferId);
        // The server sends the password's length, not its text, so asterisks are all this screen
        // can show.
        SetText(txtpass, TransferRules::Masked(result->GetInt("password_count", 0)));
    }
    PanelController::ViewActionPrep();
}

void TransferTopPanelController::ViewActionInstantiate() {
    // Read once here, then handed on in the option of each panel opened from this one, so the
    // header choice holds through the whole flow.
    isHeaderDisplay = HeaderFlagOf(*this);
    Handle<TransferTopPanelController> self(this);
    auto bind = [self](const Handle<ButtonComponent>& button, void (TransferTopPanelController::*fn)()) {
        if (ButtonComponent* b = button.Get())
            b->BtnInit([self, fn] {
                if (TransferTopPanelController* c = self.Get()) (c->*fn)();
            });
    };
    bind(btnCreateAccount, &TransferTopPanelController::OnClickBtnCreateAccount);
    bind(btnChangePassword, &TransferTopPanelController::OnClickBtnChangePassword);
    bind(btnOtherAccount, &TransferTopPanelController::OnClickBtnOtherAccount);
    PanelController::ViewActionInstantiate();
}

void TransferTopPanelController::OnClickBtnCreateAccount() {
    if (IsProcess(false, true, true)) return;
    Next(std::make_shared<TransferIdCreatePanelDisplayOption>(isHeaderDisplay));
}

void TransferTopPanelController::OnClickBtnChangePassword() {
    if (IsProcess(false, true, true)) return;
    Next(std::make_shared<TransferChangePasswordPanelDisplayOption>(stringTransferId, isHeaderDisplay));
}

void TransferTopPanelController::OnClickBtnOtherAccount() {
    if (IsProcess(false, true, true)) return;
    Next(std::make_shared<TransferConnectPanelDisplayOption>(isHeaderDisplay));
}

// ---- the input panels ----

void TransferInputPanelController::ViewActionInstantiate() {
    isHeaderDisplay = HeaderFlagOf(*this);
    if (TransferInputComponent* input = inputComponent.Get()) {
        // Init comes after any flags a derived panel has preset, and it is what connects the
        // fields to their checks; without it no edit would reach the flags.
        input->Init();
        Handle<TransferInputPanelController> self(this);
        if (ButtonComponent* b = input->btnExecution.Get())
            b->BtnInit([self] {
                // The call is virtual, so this one binding serves each derived panel's own
                // command.
                if (TransferInputPanelController* c = self.Get()) c->OnClickBtnExecution();
            });
    }
    PanelController::ViewActionInstantiate();
}

std::string TransferInputPanelController::Text(const Handle<InputField>& input) const { return TextOf(input); }

void TransferIdCreatePanelController::OnClickBtnExecution() {
    TransferInputComponent* input = inputComponent.Get();
    // The flags are tested again at the press, not just trusted to the button's state, which
    // OnUpdate refreshes separately.
    if (Busy() || input == nullptr || !input->executable()) return;
    // The texts are copied before sending, so the confirmation shows what was sent even if the
    // fields change while the request runs.
    const std::string id = Text(input->inputId);
    const std::string password = Text(input->inputPass);
    Handle<TransferIdCreatePanelController> self(this);
    const bool header = isHeaderDisplay;
    auto access =
        ApiAccess::Create("portal/manage/create", Params({{"id", AppValue(id)}, {"password", AppValue(password)}}),
                          [id, password, header](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                              Next(std::make_shared<TransferIdConfirmPanelDisplayOption>(id, password, false, header));
                          });
    Queue(access);
}

void TransferChangePasswordPanelController::ViewActionInstantiate() {
    // The id is not sent with the command; it is kept to be shown beside the new password on the
    // confirmation.
    if (auto o = GetOption<TransferChangePasswordPanelDisplayOption>()) stringTransferId = o->transferId;
    // The id is known already; only the password is typed (twice).
    if (TransferInputComponent* input = inputComponent.Get()) input->isIdCheckOk = true;
    // The preset flag has to be in place for executable(), as this panel has no id field whose
    // edit could set it.
    TransferInputPanelController::ViewActionInstantiate();
}

void TransferChangePasswordPanelController::OnClickBtnExecution() {
    TransferInputComponent* input = inputComponent.Get();
    if (Busy() || input == nullptr || !input->executable()) return;
    const std::string password = Text(input->inputPass);
    const std::string id = stringTransferId;
    const bool header = isHeaderDisplay;
    // One text serves for both parameters, since executable() has already required the two fields
    // to match.
    Queue(PanelAccess(this, "portal/manage/change_password",
                      Params({{"password", AppValue(password)}, {"re_password", AppValue(password)}}),
                      [id, password, header](const AppDataPtr&) {
                          Next(std::make_shared<TransferIdConfirmPanelDisplayOption>(id, password, true, header));
                      }));
}

void TransferConnectPanelController::ViewActionInstantiate() {
    // Must go with a block built without a confirmation row. It makes SetInputTransferPass grant
    // the confirmation's flag itself.
    if (TransferInputComponent* input = inputComponent.Get()) input->isPasswordWCheck = false;
    TransferInputPanelController::ViewActionInstantiate();
}

// Sends nothing itself: it opens a dialog, and the command goes out when the player accepts there.
void TransferConnectPanelController::OnClickBtnExecution() {
    TransferInputComponent* input = inputComponent.Get();
    ModalMonoManager* modal = AppMgrs::modal();
    if (Busy() || input == nullptr || !input->executable() || modal == nullptr) return;
    Handle<TransferConnectPanelController> self(this);
    auto done = std::make_shared<ModalBtnOption>(
        "引き継ぐ", DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            // The dialog can outlive the panel, so panel and input block are looked up again. The
            // id and password are read at this moment, not when the dialog was opened.
            TransferConnectPanelController* c = self.Get();
            TransferInputComponent* in = c != nullptr ? c->inputComponent.Get() : nullptr;
            if (in == nullptr) return;
            Queue(PanelAccess(c, "portal/manage/connect",
                              Params({{"id", AppValue(c->Text(in->inputId))},
                                      {"password", AppValue(c->Text(in->inputPass))},
                                      {"is_force", AppValue(1)}}),
                              [self](const AppDataPtr& action) {
                                  if (auto* p = self.Get()) p->ApiAccessSuccess(Member(action, "result"));
                              }));
        },
        true);
    auto cancel =
        std::make_shared<ModalBtnOption>("キャンセル", DEFINE_APP::SE_ID::CANCEL, ModalBtnOption::ModalAction(), true);
    modal->ShowTwoBtnModal(
        "確認",
        "引き継ぎを行います。\nよろしいですか？\n \nプレイ中のゲームデータの引き継ぎIDを発行されていない"
        "場合、\nこれまでのゲームデータは失われます。",
        done, cancel);
}

// Takes the "result" node, which may be null. Nothing local is changed until the player presses
// the button of the completion dialog.
void TransferConnectPanelController::ApiAccessSuccess(const AppDataPtr& result) {
    ModalMonoManager* modal = AppMgrs::modal();
    if (modal == nullptr || !result) return;
    const int32_t status = result->GetInt("status", 0);
    if (status == 1) {
        const std::string gameId = result->GetString("my_game_id", "").value_or("");
        auto reboot = std::make_shared<ModalBtnOption>(
            "タイトルへ", DEFINE_APP::SE_ID::DONE,
            [gameId](const std::shared_ptr<ModalDisplayOption>&) {
                // The new game id is saved first, so it is already stored if a later deletion
                // fails.
                UserPrefs::setGameId(gameId);
                UserPrefs::Save();
                Cache::ResetAppCache();
                namespace fs = std::filesystem;
                for (std::string_view name : DEFINE_APP::FILE::DELETE_LOCAL_DATA) {
                    // The error_code form of remove_all does not throw on a file system error. A
                    // folder that fails is logged and the loop goes on; one that does not exist is
                    // no error.
                    std::error_code ec;
                    const fs::path dir = fs::path(FileManager::TempRoot()) / std::string(name);
                    // A link is removed itself; what it points at is left.
                    fs::remove_all(dir, ec);
                    if (ec)
                        AppDebug::LogWarning(
                            "the local folder " + std::string(name) + " could not be deleted: " + ec.message(),
                            AppDebug::LogType::File);
                }
                FileManager::ResetFileManager();
                // Comes last, so that the restart begins with the new id stored and the old data's
                // removal already attempted.
                if (AppMonoManager* app = AppMonoManager::instance()) app->Reboot();
            },
            true);
        modal->ShowOneBtnModal("確認", "データ引き継ぎが完了しました。\nタイトル画面に戻ります。", reboot);
    } else if (status == -2) {
        modal->ShowOneBtnModal("確認", result->GetString("message", "").value_or(""), std::function<void()>());
    }
}

void TransferConnectPanelController::OnBack() {
    if (Busy()) return;
    SceneMonoManager* scene = AppMgrs::scene();
    PageMonoManager* page = AppMgrs::page();
    if (scene == nullptr) return;
    // Going back leads to the title's panel when no game id is stored and the title page is
    // current. In other cases, such as a player who already has an id, it leads to the transfer
    // top.
    const bool fromTitle =
        UserPrefs::gameId().empty() && page != nullptr && page->currentPageId() == DEFINE_APP::PAGE_ID::TITLE;
    scene->BackPanel(fromTitle ? DEFINE_APP::PANEL_ID::TITLE_TOP : DEFINE_APP::PANEL_ID::TRANSFER_TOP);
}

// ---- the confirmation ----

void TransferIdConfirmPanelController::ViewActionInstantiate() {
    isHeaderDisplay = HeaderFlagOf(*this);
    if (auto o = GetOption<TransferIdConfirmPanelDisplayOption>()) {
        isPasswordChange = o->isChangePassword;
        SetText(txtId, o->id);
        // Shown in full so that the player can note it down.
        SetText(txtPass, o->password);
    }
    if (isHeaderDisplay) SetText(txtTitle, isPasswordChange ? "パスワードを変更しました" : "引き継ぎIDを作成しました");
    Handle<TransferIdConfirmPanelController> self(this);
    if (ButtonComponent* b = btnConfirm.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnClickBtnConfirm();
        });
    PanelController::ViewActionInstantiate();
}

// Uses the two flags read in ViewActionInstantiate, which must have run before. Each step of the
// chain may be null, and the header is then left as it is.
void TransferIdConfirmPanelController::ViewActionWillAppear() {
    if (isHeaderDisplay)
        if (HeaderComponent* header = CurrentHeader())
            if (auto option = panelDispOpt())
                header->UpdateHeader(option->panelTitle(),
                                     isPasswordChange ? "パスワードの再設定完了" : "引き継ぎID作成完了");
    PanelController::ViewActionWillAppear();
}

// May run several times for one panel: the confirm button, disappearing and destruction all call
// it. Later runs find an empty password and change nothing.
void TransferIdConfirmPanelController::ForgetPassword() {
    // The password lives no longer than the panel that shows it.
    if (auto o = GetOption<TransferIdConfirmPanelDisplayOption>()) {
        // The characters are overwritten before clear(), which by itself just sets the length to
        // zero.
        std::fill(o->password.begin(), o->password.end(), '\0');
        o->password.clear();
    }
    SetText(txtPass, "");
}

void TransferIdConfirmPanelController::ViewActionWillDisappear() {
    ForgetPassword();
    PanelController::ViewActionWillDisappear();
}

// Covers a panel that is destroyed without having been told to disappear.
void TransferIdConfirmPanelController::OnDestroyed() {
    ForgetPassword();
    PanelController::OnDestroyed();
}

void TransferIdConfirmPanelController::OnClickBtnConfirm() {
    if (IsProcess(false, true, true)) return;
    ForgetPassword();
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->BackPanel(DEFINE_APP::PANEL_ID::TRANSFER_TOP);
}

// Going back equals pressing the button, so it too wipes the password and returns to the transfer
// top, not to the input panel.
void TransferIdConfirmPanelController::OnBack() { OnClickBtnConfirm(); }
