// The board panel's view template, built in code: the quest's background
// with its danger mask, the board under its perspective camera with the
// four rows' parent, the party along the bottom, the buttons (menu, boss,
// speed, auto), the progress gauge, the treasure counters and status
// badges, the performer and the full-screen curtain on top.

#include "battle/sim/BattleDeck.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "net/image/GameImageView.h"
#include "quest/run/QuestMainPanel.h"
#include "quest/run/QuestMassDataView.h"
#include "quest/run/QuestPerformerBase.h"
#include "quest/run/QuestStatusEffect.h"
#include "quest/run/QuestTreasure.h"
#include "quest/run/QuestViewParts.h"
#include "quest/run/effects/QuestBoardIndicators.h"
#include "quest/run/effects/QuestEffectTemplates.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SwitchingControls.h"

namespace {

using quest_parts::Label;
using quest_parts::Plate;
using quest_parts::Rgb;

// The camera stands behind and above the party and looks down on the rows.
constexpr Vector3 kCameraAt{0, 5.0f, -6.5f};
constexpr float kCameraPitch = 30.0f;

SceneObject* Rect(const char* name, SceneObject* parent, Vector2 at, Vector2 size) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    o->rect()->SetSizeDelta(size);
    o->rect()->SetAnchoredPosition(at);
    return o;
}

SceneObject* Fill(const char* name, SceneObject* parent) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    o->rect()->SetAnchorMin({0, 0});
    o->rect()->SetAnchorMax({1, 1});
    o->rect()->SetSizeDelta({0, 0});
    return o;
}

ButtonComponent* Button(const char* name, SceneObject* parent, Vector2 at, Vector2 size, const std::string& caption,
                        Color color, Text** label = nullptr) {
    SceneObject* o = Rect(name, parent, at, size);
    Plate(ObjectBuilder(o), color);
    auto* button = o->AddComponent<ButtonComponent>();
    Text* t = Label(ObjectBuilder(o), "Caption", caption, 24, {0, 0}, size);
    if (label != nullptr) *label = t;
    return button;
}

SwitchingButtonComponent* Switch(const char* name, SceneObject* parent, Vector2 at, const std::string& caption,
                                 std::vector<SwitchingButtonComponent::SpriteInfo> faces) {
    ButtonComponent* b = Button(name, parent, at, {150, 64}, caption, Rgb(60, 90, 150));
    auto* s = b->object()->AddComponent<SwitchingButtonComponent>();
    s->btnSwitch = b;
    s->spriteInfos = std::move(faces);
    return s;
}

template <class T>
T* Load(const char* path, SceneObject* parent) {
    Engine* engine = Engine::current();
    return engine != nullptr ? engine->templates().Instantiate<T>(path, parent) : nullptr;
}

SceneObject* BuildQuestMain(SceneObject* parent,
                            const std::function<QuestMainPanelController*(SceneObject*)>& addController) {
    SceneObject* root = Fill("QuestMainPanel", parent);
    QuestMainPanelController* ctrl = addController(root);

    // The quest's picture over a plain backdrop, which shows until it has
    // loaded (and stays when there is none).
    SceneObject* bg = Fill("ImgBG", root);
    Plate(ObjectBuilder(bg), Rgb(28, 30, 48))->SetRaycastTarget(false);
    SceneObject* questPicture = Fill("Picture", bg);
    auto* raw = questPicture->AddComponent<RawImage>();
    raw->SetRaycastTarget(false);
    auto* view = questPicture->AddComponent<GameImageView>();
    view->targetTexture = raw;
    ctrl->imgBG = view;
    SceneObject* danger = Fill("ObjDangerBgMask", root);
    Plate(ObjectBuilder(danger), Rgb(150, 20, 40, 90))->SetRaycastTarget(false);
    danger->SetActive(false);
    ctrl->objDangerBgMask = danger;
    const int32_t dangerMaskIndex = danger->GetSiblingIndex();

    // The board: rows of masses seen from behind the party through a
    // perspective camera, drawn into a picture the panel shows over its
    // background. The picture has the screen's size, so the camera picks the
    // mass under the pointer where the player sees it.
    SceneObject* board = SceneObject::Create("Board", root);
    SceneObject* cameraObject = SceneObject::Create("MapCamera", board);
    cameraObject->transform()->SetLocalPosition(kCameraAt);
    cameraObject->transform()->SetLocalEulerAngles({kCameraPitch, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(60);
    camera->SetCullingMask(1u << quest_board::LAYER);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color{0, 0, 0, 0});
    camera->SetTargetTexture(RenderTexture::Create(UIScreen::width(), UIScreen::height()));
    auto* picker = cameraObject->AddComponent<PhysicsRaycaster>();
    picker->eventMask = 1u << quest_board::LAYER;
    ctrl->trMapCamera = camera;
    // Kept for effects drawn over the masses; nothing draws on its own yet,
    // so it neither clears nor draws.
    SceneObject* effectCamera = SceneObject::Create("MassEffectCamera", board);
    effectCamera->transform()->SetLocalPosition(kCameraAt);
    effectCamera->transform()->SetLocalEulerAngles({kCameraPitch, 0, 0});
    ctrl->massEffectCamera = effectCamera->AddComponent<Camera>();
    ctrl->massEffectCamera->SetOrthographic(false);
    ctrl->massEffectCamera->SetCullingMask(0);
    ctrl->massEffectCamera->SetClearFlags(CameraClearFlags::Nothing);
    SceneObject* rows = SceneObject::Create("ObjWaveParent", board);
    ctrl->objWaveParent = rows;
    board->SetLayerRecursively(quest_board::LAYER);
    SceneObject* map = Fill("ImgMap", root);
    auto* picture = map->AddComponent<RawImage>();
    picture->SetTexture(camera->targetTexture());
    picture->SetRaycastTarget(false);

    // The party along the bottom: a unit's view is 210 high and centred on
    // the row, so the row's centre sits 115 above the screen's bottom edge.
    SceneObject* party = Rect("BattleDeck", root, {0, -260}, {1200, 210});
    auto* deck = party->AddComponent<BattleDeck>();
    deck->parent = Rect("Units", party, {0, 0}, {1200, 210});
    ctrl->battleDeck = deck;

    if (auto* counter = Load<QuestTreasureCounter>(QuestTreasureCounter::TEMPLATE, root)) {
        // Held by its top left corner to the screen's, so no screen width cuts it.
        RectLayout* r = counter->object()->rect();
        r->SetAnchorMin({0, 1});
        r->SetAnchorMax({0, 1});
        r->SetPivot({0, 1});
        r->SetAnchoredPosition({10, -85});
        ctrl->questTreasureCounter = counter;
    }
    if (auto* effects = Load<QuestStatusEffectController>("Prefabs/Parts/Quest/QuestStatusEffectController", root)) {
        effects->object()->rect()->SetAnchoredPosition({-480, 150});
        ctrl->questStatusEffectController = effects;
    }
    if (auto* performer = Load<QuestPerformerBase>(QuestEffectTemplates::PERFORMER_PATH, root))
        ctrl->questPerformer = performer;

    // The buttons above the effects, so an effect left on screen never takes their touches.
    ctrl->txtQuestName =
        Label(ObjectBuilder(root), "TxtQuestName", "", 26, {-380, 340}, {420, 44}, TextAnchor::MiddleLeft);
    ctrl->objProgressParent = Rect("ObjProgressParent", root, {0, 300}, {560, 60});

    ctrl->btnMenu = Button("BtnMenu", root, {520, 330}, {130, 60}, "メニュー", Rgb(70, 70, 90));
    ButtonComponent* boss = Button("BtnBossBattle", root, {520, 150}, {130, 90}, "ボス戦", Rgb(170, 40, 60));
    boss->object()->SetActive(false);
    ctrl->btnBossBattle = boss;
    ctrl->btnChangePlaySpeed =
        Switch("BtnChangePlaySpeed", root, {520, -150}, "速度", {{"speed_1", "2"}, {"speed_2", "3"}, {"speed_3", "1"}});
    ctrl->btnAutoPlay = Switch("BtnAutoPlay", root, {520, -70}, "オート", {{"auto_on", "off"}, {"auto_off", "on"}});
    // The indicators on their buttons, and the danger zone's particles over
    // the board; none of them takes a touch.
    using namespace Performances;
    if (auto* deco = Load<QuestEffectAutoButtonPerformer>(QuestEffectTemplates::AUTO_BUTTON_PATH,
                                                          ctrl->btnAutoPlay.Get()->object()))
        ctrl->effAutoButton = deco;
    if (auto* icon = Load<BossIconPerformer>(QuestEffectTemplates::BOSS_ICON_PATH, boss->object()))
        ctrl->effBossIcon = icon;
    if (auto* particles = Load<QuestEffectDangerZoneUpdatePerformer>(QuestEffectTemplates::DANGER_UPDATE_PATH, root)) {
        particles->object()->SetSiblingIndex(dangerMaskIndex + 1);  // over the danger mask, under the board
        ctrl->effDangerUpdate = particles;
    }

    SceneObject* curtain = Fill("ImgCurtain", root);
    // Shown only while it fades; open, it would take the board's touches.
    ctrl->imgCurtain = Plate(ObjectBuilder(curtain), Rgb(0, 0, 0, 0));
    curtain->SetActive(false);
    return root;
}

}  // namespace

SceneObject* QuestMainPanelController::BuildView(
    SceneObject* parent, const std::function<QuestMainPanelController*(SceneObject*)>& addController) {
    return BuildQuestMain(parent, addController);
}

void QuestMainPanelController::RegisterTemplate(TemplateRegistry& templates) {
    ComponentTypes::Register<QuestMainPanelController>("QuestMainPanelController");
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::QUEST_MAIN);
    if (!templates.Contains(path))
        templates.Register(path, [](SceneObject* parent) {
            return BuildView(parent, [](SceneObject* root) { return root->AddComponent<QuestMainPanelController>(); });
        });
}
