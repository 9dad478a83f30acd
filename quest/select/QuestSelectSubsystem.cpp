#include "quest/select/QuestSelectSubsystem.h"

#include <cstdint>

#include "engine/core/ComponentTypes.h"
#include "frame/core/ITutorial.h"
#include "quest/select/QuestAreaPanel.h"
#include "quest/select/QuestSelectRules.h"
#include "quest/select/QuestSelectViews.h"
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
    QuestAreaPanelController::RegisterTemplate(templates);
    StaminaRecoveryTemplates::Register(templates);
}

IStaminaRecovery& StaminaRecovery() { return StaminaRecoveryScreens::instance(); }

int32_t SettleArea(int32_t questId, int32_t areaId) {
    return QuestSelectRules::SettleAreaId(questId, areaId, ITutorialState::IsTutorialRunning());
}

}  // namespace QuestSelectSubsystem
