// Start and skip of the quest highlighted on the area map. Start only
// checks and hands on to the supporter selection: nothing is spent before
// the team selection's ticket modal. Skip confirms in the ticket modal and
// sends the skip request, then shows the result.

#include "base/AppDebug.h"
#include "frame/core/AppMgrs.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/options/QuestOptions.h"
#include "model/master/MasterTables.h"
#include "model/master/event/MstEventData.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "quest/select/QuestAreaPanel.h"
#include "quest/select/QuestResultOptions.h"
#include "quest/select/QuestSelectKit.h"
#include "quest/select/QuestSelectViews.h"
#include "quest/select/QuestStartRules.h"
#include "quest/select/QuestTicketConsume.h"
#include "quest/select/StaminaRecovery.h"

namespace {

// Gives 0 when the handle is empty or the pin has no master row yet, so callers can look the
// result up without a null check of their own.
int32_t SpotId(const Handle<QuestSpot>& spot) {
    const QuestSpot* s = spot.Get();
    return s && s->mstQuestSpotData ? s->mstQuestSpotData->spot_id : 0;
}

int32_t SpotType(const Handle<QuestSpot>& spot) {
    const QuestSpot* s = spot.Get();
    return s && s->mstQuestSpotData ? s->mstQuestSpotData->spot_type : 0;
}

}  // namespace

// Gate shared by start and skip. It returns true only when nothing blocks the quest, and it shows
// the modal for the reason itself, so a caller just returns on false.
bool QuestAreaPanelController::PassStartChecks() {
    // This refusal is silent: no modal opens while the flag is set.
    if (isNewClear) return false;
    // Stamina equal to the cost passes: with a cost of 10, 10 goes on and 9 opens the shortage
    // modal. As this test comes before the ticket test, a player short of both sees only the
    // stamina modal.
    if (UserDataPack::instance().param().stamina() < consumeStamina) {
        QuestSelectKit::ShowModal(ShortageStaminaModalDisplayOption::Make());
        return false;
    }
    if (QuestStartRules::SpecialSpotBlocked(SpotType(selectQuestSpotData), QuestStartRules::FirstHeldSpecialTicket(),
                                            extraSpotFreeCount())) {
        if (ModalMonoManager* modal = AppMgrs::modal())
            modal->ShowOneBtnModal("確認",
                                   QuestStartRules::MissingTicketMessage(QuestStartRules::FirstSpecialTicketName()),
                                   std::function<void()>());
        return false;
    }
    return true;
}

void QuestAreaPanelController::OnQuestStart() {
    if (!PassStartChecks()) return;
    int32_t eventId = -1;
    // The event id stays -1 both when the spot has no entry and when its entry is null.
    if (auto it = listData.openEvent.find(SpotId(selectQuestSpotData)); it != listData.openEvent.end() && it->second)
        eventId = it->second->event_id;
    NextPanel(std::make_shared<QuestSupportSelectPanelDisplayOption>(selectQuestId, extraSpotFreeCount(), eventId));
}

void QuestAreaPanelController::OnQuestSkip() {
    if (!PassStartChecks()) return;
    // The modal's callback holds a handle, not a raw this, and does nothing if the panel is gone
    // by the time the player confirms.
    Handle<QuestAreaPanelController> self(this);
    QuestSelectKit::ShowModal(QuestTicketConsumeModalDisplayOption::Make(
        selectQuestId, extraSpotFreeCount(),
        [self] {
            if (QuestAreaPanelController* p = self.Get()) p->OnAccessQuestSkipApi();
        },
        true));
}

// Runs from the ticket modal's callback. The path and event are worked out here, at confirmation,
// not when the modal was opened.
void QuestAreaPanelController::OnAccessQuestSkipApi() {
    const auto request = QuestStartRules::SkipRequestFor(SpotId(selectQuestSpotData), QuestStartRules::OpenEventsNow());
    if (!request) {
        ApiErrorViewAppear();
        return;
    }
    AppValue params = AppValue::NewMap();
    params.map()->set("quest_id", AppValue(selectQuestId));
    // -1 means no event, and the key is then left out of the parameters, not sent as -1.
    if (request->eventId != -1) params.map()->set("event_id", AppValue(request->eventId));
    Handle<QuestAreaPanelController> self(this);
    auto access = ApiAccess::Create(
        request->path, std::move(params),
        [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
            if (QuestAreaPanelController* p = self.Get()) p->OnSuccessQuestSkip(answer);
        },
        false,
        [self](const std::shared_ptr<Access>&) {
            // A failure without an answer gets the general error view, while the last callback
            // also passes the answer on, so its view can depend on what the server replied.
            if (QuestAreaPanelController* p = self.Get()) p->ApiErrorViewAppear();
        },
        [self](const std::shared_ptr<ServerAccess>& a, const AppDataPtr& answer) {
            if (QuestAreaPanelController* p = self.Get()) p->ApiErrorStatusViewAppear(a, answer);
        });
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogError("no request queue for the quest skip", AppDebug::LogType::Develop);
}

void QuestAreaPanelController::OnSuccessQuestSkip(const AppDataPtr& answer) {
    // The event is looked up again because the request's value isn't kept. If the lookup now finds
    // nothing, the result panel still opens, with event id -1.
    const auto request = QuestStartRules::SkipRequestFor(SpotId(selectQuestSpotData), QuestStartRules::OpenEventsNow());
    const int32_t eventId = request ? request->eventId : -1;
    NextPanel(QuestResultOptions::ForSkip(selectQuestId, answer, eventId));
}
