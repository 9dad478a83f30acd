/*
 * Asks the player to accept a download's size, and handles the check box that turns the question
 * off for smaller downloads. ShowFileSizeQuestion goes through the request layer's dialogs, while
 * the controller drives the check box when its view appears and writes each change to the local
 * key-value store.
 */
#include "net/download/FileSizeModal.h"

#include "base/AppDebug.h"
#include "data/kvs/AppKvsLocal.h"
#include "engine/ui/Controls.h"
#include "frame/modal/ModalWidgets.h"
#include "base/text/Format.h"
#include "base/util/UtilSystem.h"
#include "data/master/MstConfig.h"
#include "net/access/NetServices.h"
#include "net/download/DownloadViews.h"

std::string FileSizeModalText::IgnoreOptionMessage() {
    return Format("{0}以下のダウンロードの場合は\nダウンロード確認を省略する。",
                  UtilSystem::CalcFileSize(MST_CONFIG::IGNORE_CONFIRM_DL_SIZE_OPTION));
}

void ShowFileSizeQuestion(uint64_t totalFileSize, std::function<void()> onDone) {
    IAccessModals* modals = NetServices::Get().modals;
    // With no dialog layer wired in, the question counts as accepted and onDone runs at once,
    // before this function returns.
    if (modals == nullptr) {
        if (onDone) onDone();
        return;
    }
    // The buttons need the dialog's id, but Show returns it only after they have been built. They
    // share this cell, which is filled last; an int captured by value would stay 0.
    auto id = std::make_shared<int32_t>(0);
    AccessModalSpec modalSpec;
    modalSpec.templatePath = FileSizeModalText::TEMPLATE;
    modalSpec.buttonType = 2;
    modalSpec.title = "ダウンロード確認";
    modalSpec.message = Format(
        "データをダウンロードします\nよろしいですか？\n\n<color=red><size=30>ファイルサイズ：{0}</size></color>\n\n"
        "※Wi-Fi環境でのダウンロードをおすすめします。",
        UtilSystem::CalcFileSize(totalFileSize));
    // The dialog layer is looked up again at the press, since it may have changed since the
    // question was shown. The dialog is hidden before onDone runs.
    modalSpec.done = AccessModalButton{"決定", true, [id, onDone] {
                                           if (IAccessModals* m = NetServices::Get().modals) m->Hide(*id);
                                           if (onDone) onDone();
                                       }};
    modalSpec.cancel = AccessModalButton{"キャンセル", false, [id] {
                                             if (IAccessModals* m = NetServices::Get().modals) m->Hide(*id);
                                             if (IAccessAppControl* app = NetServices::Get().app) app->Reboot();
                                         }};
    *id = modals->Show(modalSpec);
}

FileSizeModalOption::FileSizeModalOption() : ModalDisplayOption(FileSizeModalText::TEMPLATE) {}

std::shared_ptr<FileSizeModalOption> FileSizeModalOption::Make(std::function<void()> onCancel) {
    // The constructor is private, which rules out make_shared, so the object is created with new
    // inside the class.
    std::shared_ptr<FileSizeModalOption> o(new FileSizeModalOption());
    o->modalType = MODAL_TYPE::SYSTEM;
    o->onCancel = std::move(onCancel);
    o->Setup(nullptr, nullptr);
    return o;
}

void FileSizeModalController::ViewActionWillAppear() {
    // The question has no way round it: the back key only says so.
    SetIgnoreOnBackCallback(true);
    if (auto opt = option()) SetOnBackCallback(opt->onCancel);
    if (Toggle* box = toggle.Get()) {
        // If the setting cannot be read, the box appears unticked and the dialog still opens.
        bool hidden = false;
        try {
            hidden = AppKvsLocal::instance().isFileSizeModalHidden();
        } catch (const std::exception& e) {
            AppDebug::LogDropped("the size-dialog setting could not be read", e, AppDebug::LogType::File);
        }
        // Set without notifying, so that showing the stored value does not write it back through
        // OnToggleClick.
        box->SetIsOnWithoutNotify(hidden);
        // The view can appear more than once; without this, each appearance would add another
        // listener and one tick would be stored several times.
        box->onValueChanged.RemoveAllListeners();
        Handle<FileSizeModalController> self(this);
        box->onValueChanged.AddListener([self](bool on) {
            if (FileSizeModalController* c = self.Get()) c->OnToggleClick(on);
        });
    }
    if (ModalLabel* note = txtIgnoreOptionMessage.Get()) note->SetText(FileSizeModalText::IgnoreOptionMessage());
    ModalController::ViewActionWillAppear();
}

// A failed write is logged and the box keeps its new state, but the next appearance shows what the
// store holds.
void FileSizeModalController::OnToggleClick(bool isOn) {
    try {
        AppKvsLocal::instance().setIsFileSizeModalHidden(isOn);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the size-dialog setting could not be stored", e, AppDebug::LogType::File);
    }
}
