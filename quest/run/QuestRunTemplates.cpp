#include "quest/run/QuestRunTemplates.h"

#include "quest/run/QuestProgress.h"
#include "quest/run/QuestStatusEffect.h"
#include "quest/run/QuestTreasure.h"
#include "quest/run/QuestWaveController.h"
#include "quest/run/effects/QuestEffectTemplates.h"

namespace QuestRunTemplates {

void Register() {
    QuestWaveController::RegisterTemplates();
    QuestProgressNormal::RegisterTemplate();
    QuestStatusEffectController::RegisterTemplates();
    QuestTreasureCounter::RegisterTemplate();
    TreasureGetModalController::RegisterTemplate();
    QuestEffectTemplates::Register();
}

}  // namespace QuestRunTemplates
