/*
 * Calls the registration of each quest view in turn, so that the templates exist before a view is
 * loaded by name.
 */
#include "quest/run/QuestRunTemplates.h"

#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "quest/run/QuestContinueModal.h"
#include "quest/run/QuestMainPanel.h"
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
    // These two take the running engine's registry by argument, so they are skipped when there is
    // no current engine; the calls above are made either way.
    if (Engine* engine = Engine::current()) {
        QuestMainPanelController::RegisterTemplate(engine->templates());
        QuestContinueModalController::RegisterTemplate(engine->templates());
    }
}

}  // namespace QuestRunTemplates
