/*
 * Fills a sideways list with a view per team of the player and follows whichever team stands at
 * the centre. ViewActionPrep rebuilds the list, the page dots and the button actions, then calls
 * OnChangedCenter itself; later calls come from the centring component. OnChangedCenter keeps
 * selectDeckId, which StartRun puts into the run model, so the centred team is the one that goes
 * out. Team numbers count from 1 and list indexes from 0, and the code converts between them by
 * one. In the tutorial, copies of the two buttons trigger the originals' actions.
 */
#include "quest/select/QuestDeckSelectPanel.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardViewKit.h"
#include "data/define/DefinePrefab.h"
#include "data/kvs/AppKvsLocal.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/options/CardOptions.h"
#include "frame/options/QuestOptions.h"
#include "model/master/MasterTables.h"
#include "model/master/front/MstFrontExplainData.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "quest/run/QuestContext.h"
#include "quest/select/QuestSelectKit.h"
#include "quest/select/QuestTicketConsume.h"
#include "teams/deck/DeckViews.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/CenterOnChild.h"

using namespace CardViewKit;

namespace {

// The spot_type whose quests go through the ticket modal before StartRun; other types start at
// once.
constexpr int32_t kExtraSpot = 2;
// Distance between the centres of neighbouring teams, in the content's units.
constexpr float kDeckPitch = 1000;
constexpr float kDeckScale = 0.82f;

// A team number counted from 1, or kAbsentMainDeck while none has been stored.
int32_t StoredMainDeck() { return AppKvsUser::instance().mainDeckId(); }

// One filled slot is enough. A null view, a view without team data and a team of empty slots all
// give false, which disables the start button.
bool HasChara(const DeckDataView* view) {
    if (view == nullptr || !view->userDeckData()) return false;
    for (const auto& [no, slot] : view->userDeckData()->slotInfoDic())
        if (slot && slot->charaId() > 0) return true;
    return false;
}

}  // namespace

int32_t QuestDeckSelectPanelController::MainDeckIndex() const {
    // A stored team beyond the list (a team since removed) would centre
    // nothing: it is clamped into the list.
    const int32_t count = static_cast<int32_t>(deckDataViewList.size());
    // With no teams the upper bound below would be -1, under the lower bound 0, and std::clamp is
    // undefined for such a range. With three teams and a stored number of 5, the clamp turns 4
    // into 2, the last team.
    if (count == 0) return 0;
    return std::clamp(StoredMainDeck() - 1, 0, count - 1);
}

// May run more than once on the same panel, so the list and the dots of an earlier run are removed
// before new ones are made. Without an option the fields keep the values they had.
void QuestDeckSelectPanelController::ViewActionPrep() {
    if (auto option = GetOption<QuestDeckSelectPanelDisplayOption>()) {
        questId = option->questId;
        extraSpotFreeCount = option->extraSpotFreeCount;
        eventId = option->eventId;
        supportData = option->supportUserParamData;
    }
    // The callbacks hold a handle, not the bare pointer, and look the panel up when they run; once
    // it is gone they do nothing.
    Handle<QuestDeckSelectPanelController> self(this);
    if (ButtonComponent* b = btnQuestStart.Get())
        b->BtnInit([self] {
            if (auto* p = self.Get()) p->OnQuestStart();
        });
    if (ButtonComponent* b = btnDeckEdit.Get())
        b->BtnInit([self] {
            if (auto* p = self.Get()) p->OnDeckEdit();
        });
    if (SceneObject* parent = deckParent.Get()) parent->DestroyChildren();
    deckDataViewList.clear();
    Engine* engine = Engine::current();
    SceneObject* parent = deckParent.Get();
    // Event ids start at 1; 0 stands for a quest outside events and turns the badge off.
    const bool badge = eventId >= 1;
    const std::shared_ptr<DeckSlotInfo> support = supportData ? supportData->slotInfo() : nullptr;
    int32_t i = 0;
    for (const auto& [no, deck] : UserDataPack::instance().deck()) {
        SceneObject* o =
            engine && parent ? engine->templates().Instantiate(DeckDataView::kPrefabPath, parent) : nullptr;
        auto* view = o ? o->GetComponent<DeckDataView>() : nullptr;
        if (view == nullptr) continue;
        // The counter rises only for a view that was really made, so a team skipped above leaves
        // no gap: the views stand at 0, 1000, 2000 and their order matches deckDataViewList.
        o->rect()->SetAnchoredPosition({kDeckPitch * static_cast<float>(i++), 0});
        // Six slots (the supporter's too) fit the screen a little smaller.
        o->transform()->SetLocalScale({kDeckScale, kDeckScale, 1});
        view->Init(deck, support, false, badge, badge ? eventId : 0, nullptr);
        deckDataViewList.emplace_back(view);
    }
    // Must come before MainDeckIndex: the absent marker is the lowest int32 value, and taking 1
    // from it would overflow. Team 1 becomes the stored main team instead.
    if (StoredMainDeck() == kAbsentMainDeck) AppKvsUser::instance().setMainDeckId(1);
    const int32_t index = MainDeckIndex();
    if (CenterOnChild* centre = centerOnChild.Get()) {
        // Set before Init or Reset, so a centring that either of them reports already reaches the
        // panel.
        centre->centerChangedAction = [self](SceneObject* o) {
            if (auto* p = self.Get()) p->OnChangedCenter(o);
        };
        if (centre->isInited) centre->Reset(index);
        else centre->Init(index);
    }
    for (const auto& d : dots_)
        if (Image* dot = d.Get()) dot->object()->Destroy();
    dots_.clear();
    if (SceneObject* dots = pageDot.Get()) {
        const int32_t n = static_cast<int32_t>(deckDataViewList.size());
        // The row is centred on its parent: three dots stand at -24, 0 and 24, four at -36, -12,
        // 12 and 36. The division by 2.0f keeps the half step that an even count needs.
        for (int32_t d = 0; d < n; ++d)
            dots_.emplace_back(
                Panel("Dot" + std::to_string(d), dots, 24.0f * (d - (n - 1) / 2.0f), 0, 14, 14, Color{1, 1, 1, 0.4f}));
    }
    ShowDots(index);
    // The first centring reports on a later frame; the team is shown now.
    if (index < static_cast<int32_t>(deckDataViewList.size()))
        if (DeckDataView* v = deckDataViewList[index].Get()) OnChangedCenter(v->object());
    PanelController::ViewActionPrep();
}

void QuestDeckSelectPanelController::ViewActionInstantiate() {
    // Back from the team editor: the stored main team springs to the centre.
    if (displayed)
        if (CenterOnChild* centre = centerOnChild.Get()) centre->CenterOn(MainDeckIndex(), true);
    PanelController::ViewActionInstantiate();
}

// Repaints the whole row, so the dot lit before fades again. An index outside the row leaves every
// dot faint.
void QuestDeckSelectPanelController::ShowDots(int32_t index) {
    for (size_t d = 0; d < dots_.size(); ++d)
        if (Image* dot = dots_[d].Get())
            dot->SetColor(static_cast<int32_t>(d) == index ? Color::white() : Color{1, 1, 1, 0.4f});
}

// Takes the centred object as the player's choice. An object without a team view or team data
// changes nothing, so the previous selectDeckId stays in force.
void QuestDeckSelectPanelController::OnChangedCenter(SceneObject* centred) {
    DeckDataView* view = centred ? centred->GetComponent<DeckDataView>() : nullptr;
    if (view == nullptr || !view->userDeckData()) return;
    const auto& deck = view->userDeckData();
    ShowDots(deck->deck_no() - 1);
    SetText(txtDeckName, deck->name());
    selectDeckId = deck->deck_no();
    // The supporter's power counts towards the total shown: a team of 12000 with a supporter of
    // 3400 reads 15,400.
    int32_t total = deck->totalStatus();
    if (supportData && supportData->slotInfo()) total += supportData->slotInfo()->slotPower();
    SetText(txtTotalStatus, FormatValue(total, "#,0"));
    EnableButton(btnQuestStart.Get(), HasChara(view));
}

// Looks up the quest's spot to decide whether a confirmation comes first. Find's result and the
// row it points to are both checked; if either look-up yields nothing, the run starts without the
// modal.
void QuestDeckSelectPanelController::OnQuestStart() {
    const auto* quest = MasterTables::instance().quest().quest()->Find(questId);
    const auto* spot =
        quest && *quest ? MasterTables::instance().quest().questSpot()->Find((*quest)->spot_id) : nullptr;
    if (spot && *spot && (*spot)->spot_type == kExtraSpot) {
        Handle<QuestDeckSelectPanelController> self(this);
        QuestSelectKit::ShowModal(QuestTicketConsumeModalDisplayOption::Make(
            questId, extraSpotFreeCount,
            [self] {
                if (auto* p = self.Get()) p->StartRun();
            },
            false));
        return;
    }
    StartRun();
}

void QuestDeckSelectPanelController::StartRun() {
    // The panel and the next panel's option share this one run model. It takes the team centred at
    // this moment, so selectDeckId must be up to date before the call.
    questContext = std::make_shared<QuestContext>(questId, selectDeckId, supportData, eventId);
    NextPanel(std::make_shared<QuestMainPanelDisplayOption>(questContext));
}

void QuestDeckSelectPanelController::OnDeckEdit() {
    NextPanel(std::make_shared<DeckEditPanelDisplayOption>(DEFINE_APP::PANEL_ID::QUEST_DECK_SELECT, eventId));
}

// ---- the tutorial variant ----

void QuestDeckSelectPanelController::TutorialViewActionWillAppear() {
    // The other tutorial hooks just forward to the ordinary steps; this one first moves the
    // tutorial on to its next command.
    AppMgrs::tutorial().NextCommand();
    ViewActionWillAppear();
}

void QuestDeckSelectPanelController::CallTutorialAction(const MstFrontTutorialActionData& action) {
    if (action.command != "mask" || !action.parameterData()) return;
    const std::string target = action.parameterData()->GetString("target", "").value_or("");
    if (target == "deck_edit") LiftForTutorial(btnDeckEdit.Get(), false);
    else if (target == "quest_start") LiftForTutorial(btnQuestStart.Get(), true);
}

// Puts a tappable copy of the button above the curtain and hides the original. A tap on the copy
// hides it and calls Done on the original, so the action set in ViewActionPrep stays the single
// place for what the button does.
void QuestDeckSelectPanelController::LiftForTutorial(ButtonComponent* button, bool isStart) {
    if (button == nullptr) return;
    ITutorialManager& tutorial = AppMgrs::tutorial();
    Button* copy = tutorial.TutorialCopyButton(button->object());
    button->object()->SetActive(false);
    if (copy == nullptr) return;
    Handle<SceneObject> copyHandle(copy->object());
    Handle<ButtonComponent> original(button);
    copy->onClick.AddListener([copyHandle, original, isStart] {
        if (SceneObject* c = copyHandle.Get()) c->SetActive(false);
        if (!isStart) {
            if (ButtonComponent* b = original.Get()) b->Done();
            AppMgrs::tutorial().ReturnMaskAll();
            return;
        }
        // The start waits for this call's callback before the original's action runs, while the
        // team editor above opens straight from the tap. The original is looked up again there,
        // since it may be gone by then.
        AppMgrs::tutorial().ApiTutorialBlank([original] {
            if (ButtonComponent* b = original.Get()) b->Done();
            AppMgrs::tutorial().ReturnMaskAll2();
        });
        AppMgrs::tutorial().ReturnMaskAll();
    });
    tutorial.AddMaskObject(copy->object(), true);
}

// ---- template ----

void QuestDeckSelectPanelController::RegisterTemplate(TemplateRegistry& templates) {
    // ViewActionPrep instantiates the team views from the registry, so their template is
    // registered along with the panel's, ahead of the early return.
    DeckDataView::RegisterTemplate(templates);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::QUEST_DECK_SELECT);
    if (templates.Contains(path)) return;
    templates.Register(path, [](SceneObject* parent) {
        SceneObject* root = Fill("QuestDeckSelectPanel", parent);
        auto* panel = root->AddComponent<QuestDeckSelectPanelController>();
        // The app's header (title and back) stands above.
        Panel("Back", root, 0, 0, 1200, 750, Color{0.93f, 0.9f, 0.96f, 1});
        SceneObject* view = Box("DeckScroll", root, 0, 20, 1200, 360);
        view->AddComponent<Image>()->SetColor(Color::clear());
        auto* scroll = view->AddComponent<UniScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        // The content is 1200 wide, no wider than the view, yet the third team lies at x 2000.
        // Movement bound to the content's size could not bring it to the centre, so the scroll is
        // left free and CenterOnChild does the snapping.
        scroll->movementType = ScrollRect::MovementType::Unrestricted;
        SceneObject* content = Box("DeckParent", view, 0, 0, 1200, 360);
        scroll->content = content->rect();
        auto* centre = view->AddComponent<CenterOnChild>();
        centre->scrollRect = scroll;
        centre->leftButton =
            FlatButton("BtnDeckPrev", root, -560, 20, 56, 120, "◀", Color{0.5f, 0.5f, 0.62f, 0.9f}, 26);
        centre->rightButton =
            FlatButton("BtnDeckNext", root, 560, 20, 56, 120, "▶", Color{0.5f, 0.5f, 0.62f, 0.9f}, 26);
        panel->deckParent = content;
        panel->centerOnChild = centre;
        Image* namePlate = Panel("DeckNamePlate", root, -330, 250, 420, 56, kPlate);
        panel->txtDeckName = Label("TxtDeckName", namePlate->object(), 0, 0, 400, 56, "", 26, Color::white());
        Label("TotalCaption", root, 60, 250, 120, 56, "総戦力", 22, kInk, TextAnchor::MiddleLeft);
        panel->txtTotalStatus =
            Label("TxtTotalStatus", root, 200, 250, 180, 56, "0", 30, kInk, TextAnchor::MiddleRight);
        panel->pageDot = Box("PageDot", root, 0, -180, 400, 20);
        panel->btnDeckEdit =
            FlatButton("BtnDeckEdit", root, -200, -240, 260, 64, "チーム編成", Color{0.38f, 0.55f, 0.86f, 1}, 24);
        panel->btnQuestStart = FlatButton("BtnQuestStart", root, 200, -240, 300, 70, "探索開始", kAccent, 28);
        return root;
    });
}
