/*
 * Takes one modal from its first appearance to its close: texts and buttons are filled from the
 * option, and an integer flag on the animator starts the open and close animations. A press made
 * here goes through the option's action map to the button's Done, and an auto-hide button comes
 * back into HideModal, which hands over to the modal manager. With an animator, the close ends
 * only after AnimExitCloseState has been called; without one, both animations are skipped.
 */
#include "frame/modal/ModalController.h"

#include "base/text/Utf16.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/modal/ModalMonoManager.h"

namespace {
constexpr const char* kModalFlg = "ModalFlg";
}

void ModalController::OnCreated() {
    // With this default in place, OnBack gets as far as its own CANCEL check and plain HideModal
    // only if onBackCallback has been emptied since.
    onBackCallback = [this] { CallCancelAction(); };
    isIgnoreOnBackCallback = false;
    PrefabBehaviour::OnCreated();
    waitApearOneFrame = true;
}

void ModalController::Initialize() {
    PrefabBehaviour::Initialize();
    // An auto-hide button finds its modal through this link; until it is set,
    // ModalDisplayOption::HideModal returns without doing anything.
    if (auto option = modalDispOpt()) option->SetController(this);
}

bool ModalController::isDoingAnimation() const {
    ModalAnimator* animator = animatorModal.Get();
    return animator != nullptr && animator->currentStateName(0) != ModalAnimator::kStateActive;
}

std::string ModalController::DecorateTitle(const std::string& title) {
    if (title.empty()) return title;
    // The first character (a whole code point) is enlarged and red.
    size_t len = 1;
    // The UTF-8 lead byte gives the length: "A" (0x41) is 1 byte, "あ" (0xE3 0x81 0x82) is 3. The
    // cast matters where char is signed, as 0xE3 would then be negative and fail every comparison.
    const auto lead = static_cast<unsigned char>(title[0]);
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    // For a title cut off inside its first character; substr(len) would throw if len were past the
    // end.
    if (len > title.size()) len = title.size();
    return "<size=38><color=red>" + title.substr(0, len) + "</color></size>" + title.substr(len);
}

std::string ModalController::ReplaceLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end is copied as it is. There is no escape: backslash,
        // backslash, n gives one backslash and a line break.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void ModalController::OpenAnimation() {
    if (ModalAnimator* animator = animatorModal.Get()) animator->SetInteger(kModalFlg, DEFINE_APP::MODAL::displayOpen);
}

void ModalController::ViewActionWillAppear() {
    std::shared_ptr<ModalDisplayOption> option = modalDispOpt();
    if (option && !option->openSEName().empty()) FrameServices::Get().audio->PlaySeName(option->openSEName());
    if (animatorModal.Get() != nullptr) CallbackWaitForFrame([this] { OpenAnimation(); }, waitApearOneFrame ? 1 : 0);
    if (option) {
        if (const std::string* title = option->GetString(kTitleKey))
            if (ModalLabel* label = txtTitle.Get()) label->SetText(DecorateTitle(*title));
        if (const std::string* message = option->GetString(kMessageKey))
            if (ModalLabel* label = txtMessage.Get()) label->SetText(ReplaceLineBreaks(*message));
        if (auto size = option->GetInt(kFontSizeKey))
            if (ModalLabel* label = txtMessage.Get()) label->SetFontSize(*size);
        if (auto color = option->GetColor(kMessageColorKey))
            if (ModalLabel* label = txtMessage.Get()) label->SetColor(*color);
        if (auto ignore = option->GetBool(kIgnoreBackKey)) isIgnoreOnBackCallback = *ignore;
        // The loop follows the template's buttons, so an option of a type the template has no
        // button for is not bound to anything.
        for (auto& [type, buttons] : BtnCompTable) {
            auto it = option->action->find(type);
            if (it == option->action->end() || !it->second) continue;
            // Setup links only the default buttons; a caller's own button gets its link here.
            // Without it an auto-hide press would hide every modal instead of this one.
            it->second->SetModalDisplayOption(option);
            for (auto& button : buttons)
                if (ModalButton* b = button.Get()) b->BtnInit(it->second);
        }
        if (const std::string* voice = option->GetString(kVoiceNameKey); voice != nullptr && !voice->empty())
            FrameServices::Get().audio->PlayVoice(*voice);
    }
    // Shown at once, while the open animation may still run.
    ViewDidAppear();
}

void ModalController::ViewActionWillDisappear() {
    // During the close animation a repeated hide only replaces the stored
    // completion callback.
    if (processCount > 0) return;
    ModalAnimator* animator = animatorModal.Get();
    if (animator == nullptr) {
        PrefabBehaviour::ViewActionWillDisappear();
        return;
    }
    animator->SetInteger(kModalFlg, DEFINE_APP::MODAL::displayClose);
    // Held until FinishClose takes it back; this count is what the check at the top sees when the
    // modal is hidden again during its close.
    ProcessIncrement();
}

void ModalController::AnimExitCloseState() {
    if (ModalAnimator* animator = animatorModal.Get()) animator->SetInteger(kModalFlg, 0);
    CallbackWaitForFrame([this] { FinishClose(); }, 1);
}

void ModalController::FinishClose() {
    ProcessDecrement();
    ViewDidDisappear();
}

void ModalController::OnBack() {
    // Tested before IsProcess, so a refused back key shows its toast even while the modal is busy,
    // when other back presses are dropped silently.
    if (isIgnoreOnBackCallback) {
        FrameServices::Get().toast->ShowToast(kBackRefusedToast);
        return;
    }
    if (IsProcess(false, true, true)) return;
    if (onBackCallback) {
        onBackCallback();
        return;
    }
    std::shared_ptr<ModalDisplayOption> option = modalDispOpt();
    if (option && option->action->count(BTN_TYPE::CANCEL) != 0) {
        PressButton(BTN_TYPE::CANCEL);
        return;
    }
    HideModal();
}

void ModalController::HideModal() {
    if (ModalMonoManager* modal = AppMgrs::modal()) {
        modal->HideModal(this, {});
    } else {
        ViewWillDestroy();
    }
}

void ModalController::HideModal(std::function<void()> cb) {
    // Auto-hide presses arrive here, so a second tap during the close runs no second action. A
    // modal without an animator never stops here.
    if (isDoingAnimation()) return;
    if (ModalMonoManager* modal = AppMgrs::modal()) {
        modal->HideModal(this, std::move(cb));
    } else {
        ViewWillDestroy([cb](PrefabBehaviour*) {
            if (cb) cb();
        });
    }
}

void ModalController::PressButton(BTN_TYPE type) {
    std::shared_ptr<ModalDisplayOption> option = modalDispOpt();
    if (!option) return;
    auto it = option->action->find(type);
    if (it == option->action->end() || !it->second) return;
    // This copy keeps the button alive for the seId read after Done, whose action may change the
    // map.
    std::shared_ptr<ModalBtnOption> button = it->second;
    button->SetModalDisplayOption(option);
    button->Done();
    if (button->seId != DEFINE_APP::SE_ID::NONE) FrameServices::Get().audio->PlaySe(button->seId);
}

void ModalController::CallDoneAction() { PressButton(BTN_TYPE::DONE); }
void ModalController::CallCancelAction() { PressButton(BTN_TYPE::CANCEL); }

void ModalController::SetEnableButton(BTN_TYPE btnType, bool isEnable) {
    auto it = BtnCompTable.find(btnType);
    if (it != BtnCompTable.end())
        for (auto& button : it->second)
            if (ModalButton* b = button.Get()) b->SetEnable(isEnable);
    // The back key follows the CANCEL button, even in a template without one. Enabling CANCEL also
    // lifts a refusal set by the option's kIgnoreBackKey.
    if (btnType == BTN_TYPE::CANCEL) isIgnoreOnBackCallback = !isEnable;
}

void CommonModalController::ViewActionWillAppear() {
    // The base must run first, since it writes the title that is tested below.
    ModalController::ViewActionWillAppear();
    ModalLabel* title = txtTitle.Get();
    if (title != nullptr && imgTitle.Get() != nullptr && title->text().empty()) imgTitle->SetActive(false);
}
