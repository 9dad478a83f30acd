#pragma once
// The view templates of the quest's presentation effects, built in code at
// the 1200 x 750 base with the stand-in art of builtin/art/quest/, and the
// effect table that maps each effect type to its template.

#include <string>

#include "quest/run/effects/QuestEffectType.h"

namespace Performances {
class QuestEffectController;
}

namespace QuestEffectTemplates {

// The quest performer with its effect table.
inline constexpr const char* PERFORMER_PATH = "Prefabs/Parts/Quest/QuestPerformer";
// The board's indicator performers.
inline constexpr const char* AUTO_BUTTON_PATH = "Prefabs/Parts/Quest/QuestEffectAutoButtonPerformer";
inline constexpr const char* BOSS_ICON_PATH = "Prefabs/Parts/Quest/BossIconPerformer";
inline constexpr const char* DANGER_UPDATE_PATH = "Prefabs/Parts/Quest/QuestEffectDangerZoneUpdatePerformer";

// The template of an effect type ("Prefabs/Parts/Quest/Effect/<kind>").
// Types the quest never runs have none: std::out_of_range.
const std::string& PathOf(QuestEffectType type);
// Puts every type that has a template into the controller's table.
void FillTable(Performances::QuestEffectController& controller);
// Registers the templates that the engine does not have yet.
void Register();

}  // namespace QuestEffectTemplates
