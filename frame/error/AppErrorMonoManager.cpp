#include "frame/error/AppErrorMonoManager.h"

#include <vector>

#include "base/AppDebug.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

void AppErrorMonoManager::ErrorHandler() {
    if (isProcess()) {
        // Busy with a dialog that is gone without its button: let go.
        if (shownOption_ && !shownOption_->modalCtrl.IsAlive()) {
            shownOption_.reset();
            ProcessDecrement();
        }
        return;
    }
    if (AppMonoManager* app = AppMgrs::app(); app != nullptr && app->isProcess()) return;
    std::vector<AppError>& queue = AppException::GetAppErrorList();
    if (queue.empty()) return;
    // Without a scene root there is nowhere to show it: the record waits.
    if (AppMgrs::scene() == nullptr) return;
    AppError first = queue.front();
    ErrorHandler(first);
    AppException::RemoveAppError(first);
}

std::shared_ptr<ModalDisplayOption> AppErrorMonoManager::BuildErrorOption(const AppError& error) {
    using MODAL_TYPE = ModalDisplayOption::MODAL_TYPE;
    auto option = std::make_shared<ModalOptionMap>();
    (*option)["title"] = error.title;
    (*option)["message"] = error.DialogMessage();
    auto action = std::make_shared<ModalBtnMap>();
    Handle<AppErrorMonoManager> self(this);

    switch (error.behavior) {
        case AppError::Type::RebootModal: {
            (*option)[std::string(DEFINE_APP::MODAL::BUTTON_TYPE_FORMAT)] =
                static_cast<int32_t>(DEFINE_APP::MODAL::BUTTON_TYPE::ONE);
            auto reboot = std::make_shared<ModalBtnOption>(
                kCloseLabel, DEFINE_APP::SE_ID::CANCEL,
                [self](const std::shared_ptr<ModalDisplayOption>&) {
                    if (AppErrorMonoManager* mgr = self.Get()) mgr->ProcessDecrement();
                    if (AppMonoManager* app = AppMgrs::app()) app->Reboot();
                },
                true);
            (*action)[BTN_TYPE::CANCEL] = reboot;
            (*action)[BTN_TYPE::CURTAIN] = reboot;
            auto built = ModalDisplayOption::Make(kDialogPrefab, option, action, MODAL_TYPE::SYSTEM);
            // Only the two buttons: the defaults the option filled in for
            // DONE and NONE are not part of this dialog.
            action->erase(BTN_TYPE::DONE);
            action->erase(BTN_TYPE::NONE);
            return built;
        }
        case AppError::Type::AppDataKvs: {
            // The stored records named by kvsTagNames are not deleted: no
            // record sets them, and which records the footnote means is not
            // settled. Both buttons release the busy counter (see the class
            // comment) and reboot to the title.
            (*option)[std::string(DEFINE_APP::MODAL::BUTTON_TYPE_FORMAT)] =
                static_cast<int32_t>(DEFINE_APP::MODAL::BUTTON_TYPE::ONE);
            (*action)[BTN_TYPE::DONE] = std::make_shared<ModalBtnOption>(
                kDoneLabel, DEFINE_APP::SE_ID::DONE,
                [self](const std::shared_ptr<ModalDisplayOption>&) {
                    if (AppErrorMonoManager* mgr = self.Get()) {
                        mgr->ProcessDecrement();
                        mgr->DeleteAppDataKVSError();
                    }
                },
                true);
            (*action)[BTN_TYPE::CANCEL] = std::make_shared<ModalBtnOption>(
                kCloseLabel, DEFINE_APP::SE_ID::CANCEL,
                [self](const std::shared_ptr<ModalDisplayOption>&) {
                    if (AppErrorMonoManager* mgr = self.Get()) mgr->ProcessDecrement();
                    if (AppMonoManager* app = AppMgrs::app()) app->Reboot();
                },
                true);
            return ModalDisplayOption::Make(kDialogPrefab, option, action, MODAL_TYPE::SYSTEM);
        }
        default: {
            auto resume = std::make_shared<ModalBtnOption>(
                kCloseLabel, DEFINE_APP::SE_ID::CANCEL,
                [self](const std::shared_ptr<ModalDisplayOption>& opt) {
                    AppErrorMonoManager* mgr = self.Get();
                    if (mgr != nullptr) mgr->ProcessDecrement();
                    if (opt) opt->HideModal();
                    // The next queued error shows at once, not a frame later.
                    if (mgr != nullptr) mgr->ErrorHandler();
                },
                true);
            (*action)[BTN_TYPE::CANCEL] = resume;
            (*action)[BTN_TYPE::CURTAIN] = resume;
            return ModalDisplayOption::Make(kDialogPrefab, option, action, MODAL_TYPE::SYSTEM);
        }
    }
}

void AppErrorMonoManager::ErrorHandler(const AppError& error) {
    ProcessIncrement();
    std::shared_ptr<ModalDisplayOption> option = BuildErrorOption(error);
    if (SceneMonoManager* scene = AppMgrs::scene()) {
        shownOption_ = option;
        scene->ShowModal(option);
    } else {
        // No scene root to show it in (start-up failed before one existed):
        // the record is logged and the manager stays free for the next one.
        AppDebug::LogError("error without a scene root: " + error.code, AppDebug::LogType::Develop);
        ProcessDecrement();
    }
}

void AppErrorMonoManager::DeleteAppDataKVSError() {
    if (AppMonoManager* app = AppMgrs::app()) app->Reboot();
}
