/*
 * Builds two drawn prefabs, the run's menu and a compact mission panel, and ties them to quest
 * data. For the menu, the builder only lays out the parts and fills the controller's handles.
 * ViewActionPrep then wires the buttons and creates the mission rows, and ViewActionWillAppear
 * fills those rows, so it depends on prep having run. What the settings and retire buttons do
 * comes from callbacks in the display option, looked up at each press. The mission panel uses no
 * option: its Init reads the master and the player's records by quest id.
 */
#include "quest/battle/QuestMenuModal.h"

#include "cards/CardViewKit.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/modal/DrawnParts.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "model/master/MasterTables.h"
#include "model/master/MstQuestData.h"
#include "model/user/UserDataPack.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestRunOptions.h"
#include "quest/select/QuestSelectViews.h"
#include "ui/basic/ButtonComponent.h"

namespace Q = DEFINE_APP::QUEST;
using namespace CardViewKit;

namespace {

constexpr Color kWindow{0.07f, 0.12f, 0.2f, 0.97f};
constexpr Color kHead{0.0f, 0.17f, 0.19f, 1};
constexpr Color kList{0.93f, 0.94f, 0.96f, 1};
constexpr Color kLight{1, 1, 1, 1};

SceneObject* Build(SceneObject* parent) {
    SceneObject* root = Fill("QuestMenuModal", parent);
    ModalCanvas(root);
    // The controller is added before the parts so that each handle can be stored as its part is
    // made.
    auto* ctrl = root->AddComponent<QuestMenuModalController>();
    SceneObject* curtain = Fill("Curtain", root);
    Panel("Veil", curtain, 0, 0, 1200, 750, Color{0, 0, 0, 0.6f}, true);
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain->AddComponent<ModalButton>()};
    // The header: the quest's name over the menu's own title.
    SceneObject* head = Box("Header", root, 0, 330, 1200, 90);
    Panel("Plate", head, 0, 0, 1200, 90, kHead);
    ctrl->txtHeaderTitle = Label("TxtPanelTitle", head, -150, 12, 800, 44, "", 30, kLight, TextAnchor::MiddleLeft);
    ctrl->txtHeaderSubTitle = Label("TxtSubPanelTitle", head, -150, -24, 800, 30, "", 20, Color{0.6f, 0.9f, 0.95f, 1},
                                    TextAnchor::MiddleLeft);
    SceneObject* window = Box("Window", root, 0, -20, 760, 520);
    Panel("Plate", window, 0, 0, 760, 520, kWindow);
    ctrl->txtMissionTitle = Label("TxtMissionTitle", window, 0, 220, 700, 44, "", 28, kLight);
    SceneObject* list = Box("TrMissionListParent", window, 0, 80, 640, 200);
    Panel("Plate", list, 0, 0, 640, 200, kList);
    ctrl->trMissionListParent = list;
    // These two buttons are kept in handles of their own, not in BtnCompTable, and get their
    // handlers in ViewActionPrep.
    ctrl->btnConfig = FlatButton("BtnConfig", window, -180, -80, 300, 72, "設定", Color{0.3f, 0.45f, 0.65f, 1}, 26);
    ctrl->btnGiveUp = FlatButton("BtnGiveUp", window, 180, -80, 300, 72, "リタイア", Color{0.75f, 0.25f, 0.28f, 1}, 26);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {
        DrawnParts::Button("BtnCancel", window, 0, -200, 320, 72, Color{0.45f, 0.47f, 0.52f, 1})};
    return root;
}

}  // namespace

void QuestMenuModalController::RegisterTemplate(TemplateRegistry& templates) {
    ComponentTypes::Register<QuestMenuModalController>("QuestMenuModalController");
    CardViewKit::RegisterOnce(templates, QuestMenuModalDisplayOption::kPrefabPath, Build);
}

void QuestMenuModalController::ViewActionPrep() {
    // The button callbacks hold a handle instead of `this`, and look the controller up at each
    // press; a press after it is gone does nothing.
    Handle<QuestMenuModalController> self(this);
    if (ButtonComponent* b = btnConfig.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnConfig();
        });
    if (ButtonComponent* b = btnGiveUp.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnGiveUp();
        });
    // The cast gives null when the modal has no option or one of another type. The rows are then
    // not created and the titles keep the empty text they were built with.
    auto option = std::dynamic_pointer_cast<QuestMenuModalDisplayOption>(modalDispOpt());
    // Row centres step down by 60 from the top: indexes 0, 1 and 2 give y = 60, 0 and -60 inside
    // the 200-high list.
    if (option) {
        // Three rows, one per mission type in its order.
        for (size_t i = 0; i < questMissionInfoDataViews.size(); ++i)
            questMissionInfoDataViews[i] =
                QuestMissionInfoDataView::Create(trMissionListParent.Get(), 0, 60.0f - 60.0f * static_cast<float>(i));
        auto quest = option->questContext ? option->questContext->mstQuest() : nullptr;
        SetText(txtHeaderTitle, quest ? quest->name : std::string());
        SetText(txtHeaderSubTitle, SUB_TITLE);
        SetText(txtMissionTitle, MISSION_TITLE);
    }
    ModalController::ViewActionPrep();
}

// The row index doubles as the mission type, so the array order from ViewActionPrep must follow
// the enum's values 0 to 2. Without a quest the rows are left unfilled, and a row that was not
// created is skipped.
void QuestMenuModalController::ViewActionWillAppear() {
    auto option = std::dynamic_pointer_cast<QuestMenuModalDisplayOption>(modalDispOpt());
    auto quest = option && option->questContext ? option->questContext->mstQuest() : nullptr;
    if (quest)
        for (int32_t t = 0; t < 3; ++t)
            if (QuestMissionInfoDataView* row = questMissionInfoDataViews[static_cast<size_t>(t)].Get())
                row->SetData(static_cast<Q::QUEST_MISSION_TYPE>(t), *quest);
    ModalController::ViewActionWillAppear();
}

// Runs the opener's callback and does not hide the menu itself.
void QuestMenuModalController::OnConfig() {
    auto option = std::dynamic_pointer_cast<QuestMenuModalDisplayOption>(modalDispOpt());
    if (option && option->settingAction) option->settingAction();
}

void QuestMenuModalController::OnGiveUp() {
    Handle<QuestMenuModalController> self(this);
    // Shared by both confirmation paths. It may run long after OnGiveUp has returned, so it finds
    // the controller and its option again, and it calls the opener's retireAction before hiding
    // the menu.
    auto retire = [self] {
        auto* c = self.Get();
        if (!c) return;
        auto option = std::dynamic_pointer_cast<QuestMenuModalDisplayOption>(c->modalDispOpt());
        if (option && option->retireAction) option->retireAction();
        c->HideModal();
    };
    // A replacement confirmation takes over completely; the scene's dialog below is not reached.
    if (showGiveUpConfirm) {
        showGiveUpConfirm(retire);
        return;
    }
    if (ModalMonoManager* modals = AppMgrs::modal()) {
        auto done = std::make_shared<ModalBtnOption>(
            GIVE_UP_TITLE, DEFINE_APP::SE_ID::DONE, [retire](const std::shared_ptr<ModalDisplayOption>&) { retire(); },
            true);
        // An empty action: cancelling changes nothing in the run, and the menu is not hidden from
        // here.
        auto cancel = std::make_shared<ModalBtnOption>(
            "キャンセル", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
        modals->ShowTwoBtnModal(GIVE_UP_TITLE, GIVE_UP_MESSAGE, done, cancel, ModalDisplayOption::MODAL_TYPE::NORMAL,
                                false);
    }
}

// ---- the compact mission panel ----

namespace {

SceneObject* BuildMission(SceneObject* parent) {
    SceneObject* root = Box("QuestMission", parent, 0, 0, 360, 110);
    auto* panel = root->AddComponent<QuestMission>();
    const Color ink{0.15f, 0.15f, 0.18f, 1};
    const Color mark{0.95f, 0.75f, 0.2f, 1};
    // Takes the panel's handles by reference and fills them while drawing one line. The mark, 22
    // wide at x = -165, ends at -154, and the text, 320 wide at x = 14, starts at -146, so the two
    // do not overlap.
    auto line = [&](const char* name, float y, Handle<SceneObject>& obj, Handle<Text>& text,
                    Handle<SceneObject>& achieved) {
        SceneObject* o = Box(name, root, 0, y, 360, 34);
        obj = o;
        text = Label("TxtMission", o, 14, 0, 320, 34, "", 15, ink, TextAnchor::MiddleLeft);
        achieved = Badge("ImgAchieve", o, -165, 0, 22, 22, "✓", mark, 14);
    };
    line("ObjClear", 36, panel->objClear, panel->txtMissionClear, panel->imgAchieveClear);
    line("ObjReward", 0, panel->objReward, panel->txtMissionReward, panel->imgAchieveReward);
    line("ObjAlive", -36, panel->objAlive, panel->txtMissionAlive, panel->imgAchieveAlive);
    return root;
}

}  // namespace

void QuestMission::RegisterTemplate(TemplateRegistry& templates) {
    ComponentTypes::Register<QuestMission>("QuestMission");
    CardViewKit::RegisterOnce(templates, PREFAB_PATH, BuildMission);
}

// Can be called again with another id: every line's visibility, text and mark is set on each call,
// so nothing of the previous quest stays.
void QuestMission::Init(int32_t id) {
    questId = id;
    // Find answers with a pointer to the stored shared pointer, null on a miss. Copying the shared
    // pointer keeps the row alive while the lines are filled.
    const std::shared_ptr<MstQuestData>* found = MasterTables::instance().quest().quest()->Find(id);
    const std::shared_ptr<MstQuestData> quest = found != nullptr ? *found : nullptr;
    const auto& records = UserDataPack::instance().quest();
    const auto record = records.find(id);
    const std::shared_ptr<UserQuestData> played = record != records.end() ? record->second : nullptr;
    struct Line {
        Q::QUEST_MISSION_TYPE type;
        Handle<SceneObject>& obj;
        Handle<Text>& text;
        Handle<SceneObject>& achieved;
    };
    // Each mission type is paired by name with its handles, so this panel, unlike the menu's rows,
    // does not depend on the enum's numeric order.
    const Line lines[] = {
        {Q::QUEST_MISSION_TYPE::CLEAR, objClear, txtMissionClear, imgAchieveClear},
        {Q::QUEST_MISSION_TYPE::REWARD, objReward, txtMissionReward, imgAchieveReward},
        {Q::QUEST_MISSION_TYPE::ALIVE, objAlive, txtMissionAlive, imgAchieveAlive},
    };
    for (const Line& l : lines) {
        // Group id 0 means the mission has no reward, and its line is hidden. The mark below
        // follows the player's record alone, so it is set even on a hidden line.
        CardViewKit::SetActive(l.obj, quest != nullptr && quest->GetMissionItemGroupId(l.type) != 0);
        SetText(l.text, quest != nullptr ? QuestMissionInfoDataView::MissionText(l.type, *quest) : std::string());
        CardViewKit::SetActive(l.achieved, played != nullptr && played->IsQuestMissionClear(l.type));
    }
}
