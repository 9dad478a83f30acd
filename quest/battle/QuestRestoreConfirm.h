#pragma once
// The question after an interruption: a suspended quest run ("quest_main"
// in the quest break document) is offered again, at start-up after login
// and on the quest area map. Resuming asks the server whether the run is
// still open and opens the quest page on the stored record; giving up
// (after a second question) retires the run on the server, with the
// interrupted battle's statistics when one had started, and drops the
// record. A record older than the server's reception window, or one that
// cannot be played, is dropped at once and the player goes home.

#include <functional>
#include <memory>
#include <string>

#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestRunCalls.h"
#include "shell/ShellServices.h"

class SceneObject;
class TemplateRegistry;

class QuestRestoreConfirmModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Quest/QuestRestoreConfirmModal";
    static std::shared_ptr<QuestRestoreConfirmModalDisplayOption> Make();

protected:
    QuestRestoreConfirmModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

// The decisions of the question, apart from its drawing: what it offers,
// and what each answer does.
class QuestRestoreFlow : public std::enable_shared_from_this<QuestRestoreFlow> {
public:
    static constexpr const char* TITLE = "中断情報";
    static constexpr const char* MESSAGE = "探索の中断情報があります\n探索を再開しますか？";
    static constexpr const char* RESTART = "再開";
    static constexpr const char* CANCEL = "キャンセル";
    static constexpr const char* DELETE = "削除";
    static constexpr const char* DELETE_MESSAGE =
        "探索の中断情報を削除し、ホーム画面から再開します。\n中断情報を削除すると、探索で獲得した\n"
        "トレジャーBOX各種は失われます。\n \n中断情報を削除しますか？";
    static constexpr const char* TIMEOUT_MESSAGE = "中断情報がタイムアウトしています";
    static constexpr const char* GONE_MESSAGE =
        "中断情報が存在しないか\n中断情報がタイムアウトしているためホーム画面から再開します";
    static constexpr const char* BROKEN_MESSAGE = "中断情報を読み込めませんでした。\nホーム画面から再開します。";
    static constexpr const char* CHECK_FAILED_MESSAGE = "中断情報を確認できませんでした。\nホーム画面へ戻ります。";

    // What the flow asks of the world; the scene's unless a test replaces it.
    class IHost {
    public:
        virtual ~IHost() = default;
        // quest/start/check; `onStatusError` with the status instead of the
        // request layer's dialogs.
        virtual void SendCheck(const QuestRunCalls::Request& request, std::function<void(const AppDataPtr&)> onSuccess,
                               std::function<void(int32_t)> onStatusError) = 0;
        virtual void ShowOneButton(const std::string& title, const std::string& message,
                                   std::function<void()> onClose) = 0;
        // "削除" runs `onDone`, "キャンセル" `onCancel`.
        virtual void ShowDeleteConfirm(std::function<void()> onDone, std::function<void()> onCancel) = 0;
        // A new resume question (the flow starts again).
        virtual void ShowRestoreConfirm() = 0;
        virtual void GoHome() = 0;
        // The quest page on the board, restoring the run from `record`.
        virtual void GoQuestPage(const AppDataPtr& record) = 0;
        // How the retire of a given-up run is sent (the scene's request
        // queue when null).
        virtual QuestContext::IContinueUi* retireUi() { return nullptr; }
    };

    // What the question shows.
    enum class Offer { NONE, EXPIRED, BROKEN, RESUME };
    // Made shared: the answers it waits for hold it.
    explicit QuestRestoreFlow(IHost& host) : host_(host) {}

    // Reads the stored run: NONE without a "common" entry, EXPIRED past
    // create_date + RECEPTION_TOKEN_EXPIRE (a record without create_date
    // is not expired), BROKEN when the record fails its checks, else
    // RESUME. EXPIRED and BROKEN drop the record at once.
    Offer Prepare();
    void OnAccessCheckApi();
    void OnSuccessCheck(const AppDataPtr& answer);
    void OnStatusErrorCheck(int32_t status);
    void Restart();
    void ShowDeleteConfirm();
    void CancelRestore();
    void OnAccessRetireApi(std::function<void()> complete, AppDataPtr battleParams);
    void MoveHome() { host_.GoHome(); }

    // The statistics of the interrupted battle when one had started and its
    // stored log replays; else null.
    static AppDataPtr InterruptedBattleParams();

private:
    IHost& host_;
};

class QuestRestoreConfirmModalController : public ModalController {
public:
    Handle<SceneObject> objOneButton;
    Handle<SceneObject> objTwoButton;
    // Replaces the scene's world in a test.
    QuestRestoreFlow::IHost* restoreHost = nullptr;
    QuestRestoreFlow::IHost& host();

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionWillAppear() override;
};

// The shell's resume question: opens the modal.
class QuestResumeConfirmation final : public IResumeConfirmation {
public:
    static QuestResumeConfirmation& Instance();
    void Show() override;
};
