// The mission panel, its rows and the receive modal, drawn in code at the
// 1200 x 750 base.

#include "cards/CardViewKit.h"
#include "cards/CharaStandViews.h"
#include "cards/ModalViews.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/EventViewKit.h"
#include "events/mission/Mission.h"
#include "frame/modal/DrawnModal.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/effect/CircleOutline.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"

namespace {

using namespace CardViewKit;
using namespace EventViewKit;

// The list's width beside the character stand on the left.
constexpr float kListWidth = 740;
// Positions count from the centre, as the full-size background at 0, 0 shows. The list spans 220 -
// 370 = -150 to 220 + 370 = 590, just inside the right edge at 600.
constexpr float kListX = 220;
// Equals kListWidth - 20, the width given to RowList, and sizes both the row's own panel and the
// list's cell.
constexpr float kRowWidth = 720;

// Builds one row and stores in MissionListDataView each part that changes with the mission. The
// texts start empty, so a new part that depends on the mission needs a handle here too.
SceneObject* BuildMissionRow(SceneObject* parent) {
    SceneObject* root = Panel("MissionListDataView", parent, 0, 0, kRowWidth, 116, kRow)->object();
    auto* row = root->AddComponent<MissionListDataView>();
    row->itemInfoView = ItemIcon(root, -308, 0, 86);
    row->txtTitle = Label("TxtTitle", root, -70, 30, 360, 40, "", 24, kInk, TextAnchor::MiddleLeft);
    row->txtItem = Label("TxtItem", root, -160, -22, 180, 32, "", 19, kMuted, TextAnchor::MiddleLeft);
    // The track has the same place and size as the fill built next; move or resize both together
    // or the gauge no longer lines up.
    Bar("GaugeBack", root, 50, -22, 170, 16, kBarBack);
    row->imgNowValue = Bar("ImgNowValue", root, 50, -22, 170, 16, kBarNow);
    row->txtNowValue = Label("TxtNowValue", root, 50, -2, 170, 28, "", 18, kInk);
    // Left of the mission button, clear of its corner and of the title.
    row->imgAchieve = Badge("ImgAchieve", root, 158, 34, 76, 30, "達成", kAccent, 18);
    // Shares the exact rectangle of ImgAchieve, so at most one of the two can be active without
    // covering the other.
    row->clearObj = Badge("ClearObj", root, 158, 34, 76, 30, "CLEAR", kPlain, 18);
    // The plate spans 205 to 355, which leaves 5 to the row's right edge at 360 and 9 to the
    // badges, which end at 158 + 38 = 196.
    Image* plate = Panel("BtnMission", root, 280, 0, 150, 64, kPlain, true);
    row->uvMission = plate;
    row->txtMissionBtn = Label("TxtMissionBtn", plate->object(), 0, 0, 140, 60, "", 24);
    // Put on the label's object, not on the plate, so the outline belongs to the text.
    row->outlineTxt = row->txtMissionBtn.Get()->object()->AddComponent<CircleOutline>();
    row->btnMission = plate->object()->AddComponent<ButtonComponent>();
    return root;
}

// Draws both tab sets at the same spot and hides neither, so the controller has to leave one set
// active.
SceneObject* BuildMissionPanel(SceneObject* parent) {
    SceneObject* root = Fill("MissionTopPanel", parent);
    auto* ctrl = root->AddComponent<MissionTopPanelController>();
    Panel("Background", root, 0, 0, 1200, 750, Color{0.82f, 0.88f, 0.94f, 1});
    // The character and its balloon on the left, right of the sidebar's
    // handle, at three quarters of the card top's size.
    ctrl->standDataBalloonView =
        CardViewKit::Nested<CharaStandBalloonDataView>(CharaStandBalloonDataView::kPrefabPath, root, -320, -70, 0.75f);
    // The labels are matched to tabs by index alone, so their order must agree with
    // MissionList::TabKinds. "デイリー" is tab 1 in the beginner set but tab 0 in the normal one.
    const char* beginner[] = {"ビギナー", "デイリー", "メイン", "イベント"};
    const char* normal[] = {"デイリー", "メイン", "イベント"};
    SceneObject* beginnerSet = Box("BeginnerTabs", root, kListX, 250, kListWidth, 60);
    // Centres fall at -276, -92, 92 and 276: a 176 wide tab plus a gap of 8. The outer edges at
    // -364 and 364 fit the 740 wide box, so a fifth tab would not.
    for (size_t i = 0; i < 4; ++i) {
        SceneObject* tab = Box("Tab" + std::to_string(i), beginnerSet, -276 + 184.0f * i, 0, 176, 56);
        ctrl->beginnerTabObj[i] = tab;
        ctrl->beginnerTabs[i] = PushButton("Button", tab, 0, 0, 172, 52, beginner[i], kTabColor);
        ctrl->beginnerBadge[i] = Badge("Badge", tab, 76, 22, 26, 26, "!", kAccent, 18);
    }
    // Uses the same start and step as the beginner set, so its three tabs keep to the left and the
    // fourth place stays empty.
    SceneObject* normalSet = Box("NormalTabs", root, kListX, 250, kListWidth, 60);
    for (size_t i = 0; i < 3; ++i) {
        SceneObject* tab = Box("Tab" + std::to_string(i), normalSet, -276 + 184.0f * i, 0, 176, 56);
        ctrl->normalTabObj[i] = tab;
        ctrl->normalTabs[i] = PushButton("Button", tab, 0, 0, 172, 52, normal[i], kTabColor);
        ctrl->normalBadge[i] = Badge("Badge", tab, 76, 22, 26, 26, "!", kAccent, 18);
    }
    // Left of the receive-all button, under the list.
    SceneObject* limit = Box("LimitObj", root, 90, -335, 380, 50);
    ctrl->limitObj = limit;
    ctrl->txtLimit = Label("TxtLimit", limit, 0, 0, 380, 50, "", 22, kInk, TextAnchor::MiddleRight);
    SceneObject* list = Panel("MissionObj", root, kListX, -40, kListWidth, 480, Color{1, 1, 1, 0.5f})->object();
    ctrl->missionObj = list;
    // The cell size must match the panel in BuildMissionRow. At 116 a row, 460 shows just under
    // four rows. The last argument hands back the scroll rect for the controller.
    ctrl->listComponent = RowList(list, 0, 0, kListWidth - 20, 460, {kRowWidth, 116}, &ctrl->scrollRect);
    // A child of the root and not of MissionObj, so it can be shown while the list is hidden.
    ctrl->txtItemAlert = Label("TxtItemAlert", root, kListX, -50, kListWidth - 40, 60, "", 26, kMuted);
    // Spans 290 to 550, 10 clear of the limit box, which ends at 90 + 190 = 280.
    ctrl->btnAllReceive = PushButton("BtnAllReceive", root, 420, -335, 260, 56, "一括受け取り", kGo);
    return root;
}

// The 640 x 96 size is repeated as the cell size in BuildReceiveModal; change both together.
SceneObject* BuildReceivedRow(SceneObject* parent) {
    SceneObject* root = Panel("MissionReceivedDataView", parent, 0, 0, 640, 96, kRow)->object();
    auto* row = root->AddComponent<MissionReceiveDataView>();
    row->itemInfoView = ItemIcon(root, -260, 0, 76);
    row->txtName = Label("TxtName", root, -10, 0, 360, 40, "", 24, kInk, TextAnchor::MiddleLeft);
    row->txtCount = Label("TxtCount", root, 230, 0, 160, 40, "", 24, kInk, TextAnchor::MiddleRight);
    return root;
}

// The contents hang on the frame ModalFrame returns, not on the root. No scroll handle is kept
// here, hence the nullptr to RowList.
SceneObject* BuildReceiveModal(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("MissionReceiveModal", parent);
    auto* ctrl = root->AddComponent<MissionReceiveModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 760, 600, "ミッション報酬");
    ctrl->listComponent = RowList(w, 0, 30, 700, 380, {640, 96}, nullptr);
    ctrl->infoTxt = Label("InfoTxt", w, 0, -190, 700, 44, "", 22, kInk);
    PressModalButton* done = PressModalButton::Build("BtnDone", w, 0, -250, 240, 60, "", kGo);
    // Enters the button in the controller's table under DONE, which ties that button type to this
    // drawn button.
    ctrl->BtnCompTable[BTN_TYPE::DONE] = {done};
    return root;
}

}  // namespace

void MissionTemplates::Register(TemplateRegistry& templates) {
    // Static so that the pointer from c_str() stays valid after this call, as the kPrefabPath
    // literals do.
    static const std::string panelPath = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::MISSION_TOP);
    // BuildMissionPanel nests the balloon by its path, so this template has to be registered
    // before a panel is built.
    CharaStandBalloonDataView::RegisterTemplate(templates);
    RegisterOnce(templates, panelPath.c_str(), BuildMissionPanel);
    RegisterOnce(templates, MissionListDataView::kPrefabPath, BuildMissionRow);
    RegisterOnce(templates, MissionReceiveModalDisplayOption::kPrefabPath, BuildReceiveModal);
    RegisterOnce(templates, MissionReceiveDataView::kPrefabPath, BuildReceivedRow);
}
