/*
 * Gathers the template registration of the quest battle's screens into one call and gives out the
 * resume confirmation as a reference to a shared instance the caller does not own. Register has to
 * run on a registry before a screen is built from it by path.
 */
#include "quest/battle/QuestBattleSubsystem.h"

#include "battle/replay/BattlePanelTemplates.h"
#include "battle/view/BattleViewTemplates.h"
#include "quest/battle/QuestBattlePanel.h"
#include "quest/battle/QuestCharaCutIn.h"
#include "quest/battle/QuestDummyPanel.h"
#include "quest/battle/QuestMenuModal.h"
#include "quest/battle/QuestRestoreConfirm.h"
#include "ui/effect/FadeImage.h"

namespace QuestBattleSubsystem {

void Register(TemplateRegistry& templates) {
    FadeImage::RegisterCutoutEffect();
    BattleViewTemplates::Register(templates);
    BattlePanelTemplates::Register(templates);
    QuestBattlePanelController::RegisterTemplate(templates);
    QuestRestoreConfirmModalController::RegisterTemplate(templates);
    QuestMenuModalController::RegisterTemplate(templates);
    QuestMission::RegisterTemplate(templates);
    QuestCharaCutIn::RegisterTemplate(templates);
    QuestDummyPanelController::RegisterTemplate(templates);
}

IResumeConfirmation& ResumeConfirmation() { return QuestResumeConfirmation::Instance(); }
}  // namespace QuestBattleSubsystem
