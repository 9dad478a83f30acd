#pragma once
// The battle screen's own parts laid out in code: the skill-name notice and
// the side menu (menu, skip and a three-state speed button on the right
// edge of the 1200 × 750 screen).

class TemplateRegistry;

namespace BattlePanelTemplates {

constexpr const char* SIDE_MENU_PATH = "Prefabs/Parts/Battle/BattleSideMenu";

// Registers each template that is not registered yet.
void Register(TemplateRegistry& templates);

}  // namespace BattlePanelTemplates
