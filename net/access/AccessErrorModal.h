#pragma once
// The retry-or-cancel dialog of failed accesses. API calls get a limited
// retry: the first three failures show a dialog whose retry button unlocks
// after 3, 10 and 30 seconds; the fourth sends the player to the title.
// Other accesses get a plain two-button dialog.
//
// The controller is the dialog's behaviour without its drawing: the modal
// layer (or the stand-in presenter) instantiates it for the option, calls
// its steps and shows its texts.

#include <functional>
#include <memory>
#include <string>

class Access;
class IAccessTimer;

class AccessErrorRetryCancelModalDisplayOption {
public:
    static constexpr const char* PATH = "Prefabs/Modal/Common/AccessErrorRetryCancelModal";
    AccessErrorRetryCancelModalDisplayOption(std::shared_ptr<Access> access, std::string message)
        : access(std::move(access)), message(std::move(message)) {}
    std::shared_ptr<Access> access;
    std::string message;
};

class AccessErrorRetryCancelModalController {
public:
    static constexpr const char* FORMAT_COUNT_DOWN = "あと{0}秒";
    static constexpr const char* MESSAGE_SUFFIX =
        "\n\nサーバーへ接続に失敗しました。接続状況を確認の上もう一度お試しください。\n（再度接続を開始できるまで時間がかかります。"
        "リトライボタンの制限が解除されるまでしばらくお待ちください。）";

    // Widget state as the view shows it.
    bool btnRetryInteractable = true;
    bool objRetryTextActive = true;
    bool txtCountDownActive = true;
    std::string txtCountDown;
    std::string messageText;
    int32_t wait = 0;

    void ViewActionInstantiate(const AccessErrorRetryCancelModalDisplayOption& option);
    void ViewActionWillAppear(const AccessErrorRetryCancelModalDisplayOption& option, IAccessTimer& timer);
    void OnTick();
    void OnDestroyed();
    bool isTimerRunning() const { return static_cast<bool>(disposable); }

private:
    std::function<void()> disposable;
};
