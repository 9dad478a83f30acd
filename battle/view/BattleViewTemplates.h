#pragma once
// The battle's view templates, laid out in code: the player and enemy unit
// views, the floating value text, the screen text and the screen-effect
// owner. A screen that shows a battle registers them once.

class TemplateRegistry;

namespace BattleViewTemplates {

constexpr const char* SCREEN_EFFECT_PATH = "Prefabs/Parts/Battle/BattleScreenEffect";
// The status icons' glows and the board's confusion effect.
constexpr const char* BUFF_ICON_PATH = "Prefabs/Parts/Battle/BattleSupportBuffIconPerformer";
constexpr const char* DEBUFF_ICON_PATH = "Prefabs/Parts/Battle/BattleSupportDebuffIconPerformer";
constexpr const char* CONFUSED_PATH = "Prefabs/Parts/Battle/BattleDeckEffectConfusedPerformer";

// Registers every template not yet registered (a second call does nothing).
void Register(TemplateRegistry& templates);

}  // namespace BattleViewTemplates
