/*
 * Turns a failed access into a dialog whose buttons restart or cancel it, and runs the countdown
 * that holds back the retry button. The builders choose the dialog by the kind of access and by
 * comparing tryCount with retryCount; the button actions hold the access by shared pointer, so it
 * outlives the wait for the player. The controller is locked by ViewActionInstantiate, started by
 * ViewActionWillAppear, unlocked by OnTick and stopped by OnDestroyed.
 */
#include "net/access/AccessErrorModal.h"

#include <algorithm>

#include "base/text/Format.h"
#include "net/access/Access.h"
#include "net/access/ServerAccess.h"

namespace {

constexpr const char* kOneBtn = "Prefabs/Modal/Common/OneBtnModal";
constexpr const char* kTwoBtn = "Prefabs/Modal/Common/TwoBtnModal";

// A button whose action hides its dialog first.
AccessModalButton Button(std::string label, bool doneSound, const std::shared_ptr<int32_t>& id,
                         std::function<void()> action) {
    // The buttons are built before the dialog has a number, so they share id, which Show fills in
    // later. Hiding comes first because the action may itself open a new dialog, for instance when
    // a restarted access fails at once.
    return AccessModalButton{std::move(label), doneSound, [id, action] {
                                 if (auto& modals = NetServices::Get().modals) modals->Hide(*id);
                                 if (action) action();
                             }};
}

void Show(AccessModalSpec& modalSpec, const std::shared_ptr<int32_t>& id) {
    auto& modals = NetServices::Get().modals;
    // Without a modal layer nothing appears and no button action runs.
    if (!modals) return;
    *id = modals->Show(modalSpec);
}

}  // namespace

// ---------------------------------------------------------------- builders

void Access::ErrorModalTypeRetryCancel(const std::shared_ptr<Access>& access) {
    if (!access) return;
    auto id = std::make_shared<int32_t>(0);
    AccessModalSpec modalSpec;
    if (dynamic_cast<ServerAccess*>(access.get())) {
        // tryCount counts starts, the first included. With retryCount 3, tries 1 to 3 offer a
        // retry, and the fourth failure gives 3 < 4 and leads to the title.
        if (access->retryCount < access->tryCount) {
            modalSpec.templatePath = kOneBtn;
            modalSpec.buttonType = 1;
            modalSpec.title = "タイトルへ";
            modalSpec.message =
                "サーバーへの接続に失敗しました。\nリトライ可能回数の上限に達したので、タイトル画面に戻ります。";
            modalSpec.cancel = Button("閉じる", false, id, [access] {
                // Cancelling before the reboot runs the give-up callback and frees the queue line.
                access->AccessCancel(true);
                if (auto& app = NetServices::Get().app) app->Reboot();
            });
            Show(modalSpec, id);
            return;
        }
        modalSpec.templatePath = AccessErrorRetryCancelModalDisplayOption::PATH;
        modalSpec.retryOption = std::make_shared<AccessErrorRetryCancelModalDisplayOption>(access, access->errMsg());
        modalSpec.title = "タイトルへ";
        modalSpec.message = modalSpec.retryOption->message;
    } else {
        modalSpec.templatePath = kTwoBtn;
        modalSpec.buttonType = 2;
        modalSpec.title = "確認";
        modalSpec.message = access->errMsg();
    }
    // The failed access still occupies its queue line, so it is restarted in place and not queued
    // again.
    modalSpec.done = Button("リトライ", true, id, [access] { access->AccessStart(); });
    modalSpec.cancel = Button("キャンセル", false, id, [access] { access->AccessCancel(true); });
    modalSpec.curtain = modalSpec.cancel;
    Show(modalSpec, id);
}

void Access::ErrorModalTypeCancel(const std::shared_ptr<Access>& access, Callback giveupAction, bool isKickCallback) {
    if (!access) return;
    auto id = std::make_shared<int32_t>(0);
    AccessModalSpec modalSpec;
    modalSpec.templatePath = kOneBtn;
    modalSpec.buttonType = 1;
    modalSpec.title = "確認";
    modalSpec.message = access->errMsg();
    modalSpec.cancel = Button("閉じる", false, id, [access, giveupAction, isKickCallback] {
        // giveupAction replaces the access's own give-up callback, which is why the cancel is
        // silent in that case; isKickCallback counts only without a giveupAction.
        if (!giveupAction) {
            access->AccessCancel(isKickCallback);
        } else {
            access->AccessCancel(false);
            giveupAction(access);
        }
    });
    Show(modalSpec, id);
}

void Access::ErrorModalTypeRetry(const std::shared_ptr<Access>& access) {
    if (!access) return;
    // Past the limit the retry-only dialog gives way to one that lets the player out. With
    // retryCount 0 that is so from the first failure.
    if (access->retryCount < access->tryCount) {
        ErrorModalTypeRetryCancel(access);
        return;
    }
    auto id = std::make_shared<int32_t>(0);
    AccessModalSpec modalSpec;
    modalSpec.templatePath = kOneBtn;
    modalSpec.buttonType = 1;
    modalSpec.message = access->errMsg();
    modalSpec.cancel = Button("リトライ", true, id, [access] { access->AccessStart(); });
    Show(modalSpec, id);
}

void Access::ErrorCancel(const std::shared_ptr<Access>& access) {
    if (access) access->AccessCancel(true);
}

void Access::GiveupReboot(const std::shared_ptr<Access>&) {
    if (auto& app = NetServices::Get().app) app->Reboot();
}

// ---------------------------------------------------------------- controller

void AccessErrorRetryCancelModalController::ViewActionInstantiate(
    const AccessErrorRetryCancelModalDisplayOption& option) {
    btnRetryInteractable = false;
    objRetryTextActive = false;
    messageText = option.message + MESSAGE_SUFFIX;
}

void AccessErrorRetryCancelModalController::ViewActionWillAppear(const AccessErrorRetryCancelModalDisplayOption& option,
                                                                 IAccessTimer& timer) {
    const auto& list = DEFINE_APP::ACCESS::RETRY_INTERVAL_LIST;
    // The first failure has tryCount 1 and takes entry 0; the second takes entry 1, a wait of 10
    // seconds.
    int32_t index = option.access ? option.access->tryCount - 1 : 0;
    // The title dialog takes over from the fourth failure, so the index stays
    // in range; clamp anyway rather than read past the list.
    index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(list.size()) - 1);
    wait = list[index];
    txtCountDownActive = true;
    txtCountDown = Format(FORMAT_COUNT_DOWN, wait);
    // The timer's callback holds a bare this, so the timer must be stopped before the controller
    // goes away.
    disposable = timer.Every(1.0, [this] { OnTick(); });
}

// A wait of 3 shows 2, 1 and 0 on successive ticks, and the third tick unlocks the button and ends
// the timer.
void AccessErrorRetryCancelModalController::OnTick() {
    --wait;
    txtCountDown = Format(FORMAT_COUNT_DOWN, wait);
    if (wait <= 0) {
        txtCountDownActive = false;
        objRetryTextActive = true;
        btnRetryInteractable = true;
        if (disposable) {
            // The member is emptied before the call, so a stop that leads back here cannot run
            // twice. The explicit null is needed because a moved-from std::function has no
            // specified content.
            auto stop = std::move(disposable);
            disposable = nullptr;
            stop();
        }
    }
}

void AccessErrorRetryCancelModalController::OnDestroyed() {
    if (disposable) {
        auto stop = std::move(disposable);
        disposable = nullptr;
        stop();
    }
}
