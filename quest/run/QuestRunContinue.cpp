// The run's continue offer after a wipe-out and its retirement: the quest's
// limits, the offer with the paid shop behind it, the resend of a continue
// whose answer never came, and quest/retire with its reason.

#include <memory>
#include <string>

#include "base/AppDebug.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/modal/ModalMonoManager.h"
#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestContinueModal.h"
#include "quest/run/QuestRunCalls.h"

using DEFINE_APP::QUEST::CONTINUE_API_BREAK_DATA_KEY;

// One bundle shared by the whole continue dialogue: each reopened offer captures the same pointer,
// so the callbacks and battle parameters survive trips to the shop and the retire question. It
// stands outside the anonymous namespace because ContinueOffer, a class member, names it in its
// signature.
struct ContinueCallbacks {
    std::function<void()> success;
    std::function<void()> failed;
    std::function<void()> cancel;
    AppDataPtr battleParams;
};

namespace {

constexpr const char* kRetireTitle = "リタイア";
constexpr const char* kRetireMessage =
    "リタイアしますか？\n探索の進行状況と、探索で獲得した\nトレジャーBOX各種は失われます。";

// The offer and confirmation on the scene's modal stack, the shop through
// the frame's purchase service, requests through the request queue.
class SceneContinueUi final : public QuestContext::IContinueUi {
public:
    void ShowOffer(QuestContext& context, const std::string& doneText, std::function<void()> onDone,
                   std::function<void()> onCancel) override {
        auto done = std::make_shared<ModalBtnOption>(
            doneText, DEFINE_APP::SE_ID::DONE,
            [onDone](const std::shared_ptr<ModalDisplayOption>&) {
                if (onDone) onDone();
            },
            true);
        auto cancel = std::make_shared<ModalBtnOption>(
            "キャンセル", DEFINE_APP::SE_ID::CANCEL,
            [onCancel](const std::shared_ptr<ModalDisplayOption>&) {
                if (onCancel) onCancel();
            },
            true);
        context.ShowModal(QuestContinueModalDisplayOption::Make(&context, done, cancel));
    }

    void ShowRetireConfirm(std::function<void()> onRetire, std::function<void()> onBack) override {
        ModalMonoManager* modals = AppMgrs::modal();
        if (modals == nullptr) {
            AppDebug::LogError("[QuestContinue] no modal stack for the retire question", AppDebug::LogType::Develop);
            return;
        }
        auto done = std::make_shared<ModalBtnOption>(
            "リタイア", DEFINE_APP::SE_ID::DONE,
            [onRetire](const std::shared_ptr<ModalDisplayOption>&) {
                if (onRetire) onRetire();
            },
            true);
        auto cancel = std::make_shared<ModalBtnOption>(
            "キャンセル", DEFINE_APP::SE_ID::CANCEL,
            [onBack](const std::shared_ptr<ModalDisplayOption>&) {
                if (onBack) onBack();
            },
            true);
        modals->ShowTwoBtnModal(kRetireTitle, kRetireMessage, done, cancel, ModalDisplayOption::MODAL_TYPE::NORMAL,
                                false);
    }

    // The same callback fills both callback slots, so the caller isn't told how the shop ended and
    // has to read the balance again, as ContinueOffer does.
    void OpenShop(std::function<void()> onClosed) override {
        FrameServices::Get().purchase->ShowPurchaseItemListModal(onClosed, onClosed);
    }

    // Takes a success callback only. With no queue the request is logged and dropped; a continue
    // token stored just before then stays, and the next Continue sends it again.
    void Send(const std::string& path, AppValue params, std::function<void(const AppDataPtr&)> onSuccess) override {
        AccessMonoManager* queue = AppMgrs::access();
        if (queue == nullptr) {
            AppDebug::LogError("[QuestContinue] no request queue for " + path, AppDebug::LogType::Develop);
            return;
        }
        auto call = ApiAccess::Create(path, std::move(params),
                                      [onSuccess](const std::shared_ptr<ServerAccess>&, const AppDataPtr& data) {
                                          if (onSuccess) onSuccess(data);
                                      });
        queue->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    }
};

}  // namespace

// The hook wins when set; otherwise the user's crystals count, widened to 64 bits for the
// comparison with the price.
int64_t QuestContext::PaidCurrency() const {
    return paidCurrency ? paidCurrency() : static_cast<int64_t>(UserDataPack::instance().param().crystal());
}

// A set continueUi replaces the scene's dialogs and requests, so the flow can run without a modal
// stack or a queue. The fallback is one shared object, which works because SceneContinueUi keeps
// no state.
QuestContext::IContinueUi& QuestContext::ui() {
    static SceneContinueUi scene;
    return continueUi != nullptr ? *continueUi : scene;
}

void QuestContext::Continue(std::function<void()> success, std::function<void()> failed, std::function<void()> cancel,
                            AppDataPtr battleParams) {
    auto callbacks = std::make_shared<ContinueCallbacks>(
        ContinueCallbacks{std::move(success), std::move(failed), std::move(cancel), std::move(battleParams)});
    ContinueOffer(std::move(callbacks));
}

// Runs once per showing of the offer: Continue calls it first, then the shop's closing and the
// back button of the retire question call it again. Limits, stored token and balance are therefore
// checked afresh each time.
void QuestContext::ContinueOffer(std::shared_ptr<ContinueCallbacks> callbacks) {
    const std::shared_ptr<MstQuestData> quest = mstQuest();
    if (!quest || !QuestRunCalls::IsContinueAllowed(*quest, continueCount)) {
        if (callbacks->failed) callbacks->failed();
        return;
    }
    // A continue sent before whose answer never came: send it again with
    // its token rather than asking (and charging) the player twice.
    if (!QuestRunCalls::StoredToken(CONTINUE_API_BREAK_DATA_KEY).empty()) {
        // TokenFor hands back the stored token here, so the resend carries the same one; the
        // balance is not compared with the price on this path.
        OnAccessContinueApi(callbacks->success, callbacks->battleParams);
        return;
    }
    const int64_t price = quest->continue_coin;
    auto have = [this] { return PaidCurrency(); };
    // With a price of 100 and 60 in hand the button offers the purchase; after buying 100 more,
    // the next offer finds 160 and shows the continue label.
    const std::string doneText = have() < price ? "購入" : "コンティニュー";
    ui().ShowOffer(
        *this, doneText,
        [this, callbacks, price, have] {
            // The balance is read again at the press, because it can differ from the one the label
            // was chosen by.
            if (have() < price) {
                // Whether something was bought or not, the offer comes back.
                ui().OpenShop([this, callbacks] { ContinueOffer(callbacks); });
                return;
            }
            OnAccessContinueApi(callbacks->success, callbacks->battleParams);
        },
        [this, callbacks] {
            ui().ShowRetireConfirm(
                [callbacks] {
                    if (callbacks->cancel) callbacks->cancel();
                },
                [this, callbacks] { ContinueOffer(callbacks); });
        });
}

// The token is stored only after the request could be built, and before it is sent. An event
// without a path thus leaves no new token behind, while a request that never gets its answer
// leaves one for ContinueOffer to find.
void QuestContext::OnAccessContinueApi(std::function<void()> success, AppDataPtr battleParams) {
    const std::string token = QuestRunCalls::TokenFor(CONTINUE_API_BREAK_DATA_KEY);
    std::optional<QuestRunCalls::Request> request = QuestRunCalls::ContinueRequest(*this, token, battleParams);
    if (!request) return;  // logged: the event's type forms no path
    QuestRunCalls::StoreToken(CONTINUE_API_BREAK_DATA_KEY, token);
    ui().Send(request->path, std::move(request->params), [this, success](const AppDataPtr&) {
        // The answer settles this token, so the next continue gets a new one. The count goes up
        // before CreateQuestBreakData, which therefore runs with the new number, and success comes
        // last, when both are done.
        QuestRunCalls::ClearToken(CONTINUE_API_BREAK_DATA_KEY);
        ++continueCount;
        CreateQuestBreakData();
        if (success) success();
    });
}

void QuestContext::QuestRetire(std::function<void()> callback, AppDataPtr battleParams) {
    // The reason is worked out first, since it tests battleParams, which the next call moves away.
    const auto reason =
        QuestRunCalls::RetireReason(false, battleParams != nullptr, isBossBattle, isSelectRetire, isZoneEnd());
    OnAccessRetireApi(std::move(callback), reason, std::move(battleParams));
}

void QuestContext::QuestBreakDelete(std::function<void()> callback, AppDataPtr battleParams) {
    // Same path as QuestRetire, but the leading true reports a suspended run being thrown away.
    const auto reason = QuestRunCalls::RetireReason(true, battleParams != nullptr, isBossBattle, isSelectRetire,
                                                    IsZoneEnd(nowZoneIndex, nowWave));
    OnAccessRetireApi(std::move(callback), reason, std::move(battleParams));
}

// The break document is deleted only in the success callback; until then the record and its tokens
// stay as they were. The caller's success runs after the deletion.
void QuestContext::OnAccessRetireApi(std::function<void()> success, DEFINE_APP::QUEST::RETIRE_REASON_TYPE reason,
                                     AppDataPtr battleParams) {
    QuestRunCalls::Request request = QuestRunCalls::RetireRequest(*this, reason, battleParams);
    ui().Send(request.path, std::move(request.params), [success](const AppDataPtr&) {
        QuestRunCalls::ResetQuestBreakData();
        if (success) success();
    });
}
