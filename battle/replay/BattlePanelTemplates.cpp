/*
 * Builds the object trees of the skill notice and the side menu, and hands the two builder
 * functions to the template registry under their paths. A builder creates the objects, adds the
 * components and binds their public fields, so an instance comes out wired but without any battle
 * state. That comes later, from the Prepare or Init of the component.
 */
#include "battle/replay/BattlePanelTemplates.h"

#include "battle/replay/BattleSideMenu.h"
#include "battle/replay/BattleSkillCutInNotice.h"
#include "engine/template/ObjectBuilder.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SwitchingControls.h"

namespace {

constexpr Color kPlayerNotice{0.16f, 0.42f, 0.78f, 0.95f};
constexpr Color kEnemyNotice{0.7f, 0.16f, 0.2f, 0.95f};
constexpr Color kButton{0.12f, 0.14f, 0.22f, 0.88f};

// Labels ignore raycasts, so a caption lying over a button does not take the click meant for it.
Text* Label(SceneObject* o, int size, Color c, TextAnchor a = TextAnchor::MiddleCenter) {
    auto* t = o->AddComponent<Text>();
    t->SetFontSize(size);
    t->SetColor(c);
    t->SetAlignment(a);
    t->SetRaycastTarget(false);
    return t;
}

SceneObject* Notice(SceneObject* parent) {
    // Anchored on the right half of the screen, below the round label.
    auto root = ObjectBuilder::Rect("BattleSkillCutInNotice", parent).Size(360, 56).At(0, 0);
    auto* notice = root.object()->AddComponent<BattleSkillCutInNotice>();
    // BattleSkillCutInNotice fades itself through this group; without it, its Entry and Exit
    // return before animating.
    notice->canvasGroup = root.object()->AddComponent<CanvasGroup>();
    SceneObject* bg = root.Child("bgSpriteUv").Size(360, 56);
    notice->bgSpriteUv = bg->AddComponent<Image>();
    notice->bgSpriteUv->SetRaycastTarget(false);
    // Both sides' colours are stored on the notice, and its Prepare picks one pair by the side
    // that used the skill.
    notice->bgColor = kPlayerNotice;
    notice->bgColorEnemy = kEnemyNotice;
    SceneObject* name = root.Child("txtSkillName").Size(340, 56).At(8, 0);
    notice->txtSkillName = Label(name, 24, Color::white(), TextAnchor::MiddleLeft);
    notice->skillNameOutline = name->AddComponent<Outline>();
    notice->outlineColor = Color{0.05f, 0.15f, 0.4f, 1};
    notice->outlineColorEnemy = Color{0.4f, 0.05f, 0.08f, 1};
    return root;
}

// The y offset places the button in its column. SideMenu uses 90, 10 and -70: steps of 80 with a
// height of 64, which leaves gaps of 16.
ButtonComponent* MenuButton(SceneObject* parent, const char* name, const char* caption, float y) {
    auto o = ObjectBuilder::Rect(name, parent).Size(112, 64).At(0, y);
    o.object()->AddComponent<Image>()->SetColor(kButton);
    auto* button = o.object()->AddComponent<ButtonComponent>();
    button->txtName = Label(o.Child("Caption").Stretch(), 20, Color::white());
    button->txtName.Get()->SetText(caption);
    return button;
}

SceneObject* SideMenu(SceneObject* parent) {
    // A column on the right edge.
    auto root = ObjectBuilder::Rect("BattleSideMenu", parent)
                    .Anchors({1, 0.5f}, {1, 0.5f})
                    .Pivot({1, 0.5f})
                    .Size(132, 260)
                    .At(-8, 150);
    // With anchor and pivot both at the middle of the right edge, the offset (-8, 150) puts the
    // column's right side 8 units inside the parent and its centre 150 above the middle.
    auto* menu = root.object()->AddComponent<BattleSideMenu>();
    menu->btnOpenMenu = MenuButton(root, "btnOpenMenu", "メニュー", 90);
    menu->btnBattleSkip = MenuButton(root, "btnBattleSkip", "スキップ", 10);
    ButtonComponent* speed = MenuButton(root, "btnChangePlaySpeed", "×1", -70);
    // The switching component sits on the same object as the plain button and is given that button
    // as its click source.
    auto* switching = speed->object()->AddComponent<SwitchingButtonComponent>();
    switching->btnSwitch = speed;
    // State i is speed i + 1; its argument is the speed its click switches to.
    switching->spriteInfos = {{"btn_battle_speed_1", "2"}, {"btn_battle_speed_2", "3"}, {"btn_battle_speed_3", "1"}};
    menu->btnChangePlaySpeed = switching;
    // The speed button's caption doubles as the speed display, so BattleSideMenu::ShowSpeed
    // overwrites the initial "×1".
    menu->txtPlaySpeed = speed->txtName.Get();
    return root;
}

}  // namespace

namespace BattlePanelTemplates {

void Register(TemplateRegistry& templates) {
    // Checking first lets Register run repeatedly and keeps a template that was registered earlier
    // under the same path.
    if (!templates.Contains(BattleSkillCutInNotice::PREFAB_PATH))
        templates.Register(BattleSkillCutInNotice::PREFAB_PATH, Notice);
    if (!templates.Contains(SIDE_MENU_PATH)) templates.Register(SIDE_MENU_PATH, SideMenu);
}

}  // namespace BattlePanelTemplates
