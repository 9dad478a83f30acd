#include "quest/select/QuestSelectSubsystem.h"

#include <cstdint>

#include "engine/core/ComponentTypes.h"
#include "frame/core/ITutorial.h"
#include "quest/select/QuestAreaPanel.h"
#include "quest/select/QuestDeckSelectPanel.h"
#include "quest/select/QuestResultPanel.h"
#include "quest/select/QuestResultViews.h"
#include "quest/select/QuestSelectRules.h"
#include "quest/select/QuestSelectViews.h"
#include "quest/select/QuestSupportSelectPanel.h"
#include "quest/select/QuestTicketConsume.h"
#include "quest/select/StaminaRecovery.h"

namespace QuestSelectSubsystem {

void Register(TemplateRegistry& templates) {
    ComponentTypes::Register<QuestAreaPanelController>("QuestAreaPanelController");
    ComponentTypes::Register<QuestSpot>("QuestSpot");
    ComponentTypes::Register<QuestSelectDataView>("QuestSelectDataView");
    ComponentTypes::Register<QuestStageDetailDataView>("QuestStageDetailDataView");
    ComponentTypes::Register<QuestMissionInfoDataView>("QuestMissionInfoDataView");
    ComponentTypes::Register<QuestAppearItemListModalController>("QuestAppearItemListModalController");
    ComponentTypes::Register<ShortageStaminaModalController>("ShortageStaminaModalController");
    ComponentTypes::Register<StaminaRecoverySelectModalController>("StaminaRecoverySelectModalController");
    ComponentTypes::Register<StaminaRecoveryConfirmationModalController>("StaminaRecoveryConfirmationModalController");
    ComponentTypes::Register<QuestTicketConsumeModalController>("QuestTicketConsumeModalController");
    ComponentTypes::Register<QuestTicketItemDataView>("QuestTicketItemDataView");
    ComponentTypes::Register<QuestSupportSelectPanelController>("QuestSupportSelectPanelController");
    ComponentTypes::Register<QuestSupportDataView>("QuestSupportDataView");
    ComponentTypes::Register<QuestDeckSelectPanelController>("QuestDeckSelectPanelController");
    ComponentTypes::Register<QuestResultPanelController>("QuestResultPanelController");
    ComponentTypes::Register<QuestResultTitleView>("QuestResultTitleView");
    ComponentTypes::Register<QuestResultUserProfileView>("QuestResultUserProfileView");
    ComponentTypes::Register<QuestResultCardView>("QuestResultCardView");
    ComponentTypes::Register<QuestResultCardDataView>("QuestResultCardDataView");
    ComponentTypes::Register<QuestResultMissionView>("QuestResultMissionView");
    ComponentTypes::Register<QuestResultMissionDataView>("QuestResultMissionDataView");
    ComponentTypes::Register<QuestResultItemView>("QuestResultItemView");
    ComponentTypes::Register<QuestResultItemDataView>("QuestResultItemDataView");
    QuestAreaPanelController::RegisterTemplate(templates);
    QuestSupportSelectPanelController::RegisterTemplate(templates);
    QuestDeckSelectPanelController::RegisterTemplate(templates);
    QuestResultPanelController::RegisterTemplate(templates);
    QuestTicketConsumeTemplates::Register(templates);
    StaminaRecoveryTemplates::Register(templates);
}

IStaminaRecovery& StaminaRecovery() { return StaminaRecoveryScreens::instance(); }

int32_t SettleArea(int32_t questId, int32_t areaId) {
    return QuestSelectRules::SettleAreaId(questId, areaId, ITutorialState::IsTutorialRunning());
}

}  // namespace QuestSelectSubsystem
