#pragma once
// The battle's view templates, laid out in code: the player and enemy unit
// views, the floating value text, the screen text and the screen-effect
// owner. A screen that shows a battle registers them once.

class TemplateRegistry;

namespace BattleViewTemplates {

constexpr const char* SCREEN_EFFECT_PATH = "Prefabs/Parts/Battle/BattleScreenEffect";

// Registers every template not yet registered (a second call does nothing).
void Register(TemplateRegistry& templates);

}  // namespace BattleViewTemplates
