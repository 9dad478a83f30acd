/*
 * Asks the player to confirm what a quest run or a skip will use up. Make packs the quest, the
 * free-play count and the success callback into an option and sets the two buttons; when the modal
 * appears, the controller reads that option, gets a plan from QuestStartRules::PlanTicketsNow and
 * writes it into the texts, item rows and groups. The figures are a forecast only: nothing here
 * changes the player's items or stamina, and the done button just runs the callback. The builders
 * below create the tree whose handles the controller fills.
 */
#include "quest/select/QuestTicketConsume.h"

#include "cards/CardViewKit.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/ModalWidgets.h"
#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"
#include "quest/select/QuestSelectKit.h"
#include "ui/item/ItemInfoView.h"

using namespace CardViewKit;

namespace {

// Has to equal the constant of the same name in QuestStartRules.cpp, so that both files agree on
// which spots are special.
constexpr int32_t kExtraSpot = 2;

// An unknown quest id gives null, which SpotType and the controller both accept.
std::shared_ptr<MstQuestData> QuestRow(int32_t questId) {
    const auto* q = MasterTables::instance().quest().quest()->Find(questId);
    return q ? *q : nullptr;
}

// A missing quest or spot row gives 0, which differs from kExtraSpot, so the run is then treated
// as an ordinary one.
int32_t SpotType(const std::shared_ptr<MstQuestData>& quest) {
    if (!quest) return 0;
    const auto* s = MasterTables::instance().quest().questSpot()->Find(quest->spot_id);
    return s && *s ? static_cast<int32_t>((*s)->spot_type) : 0;
}

}  // namespace

std::shared_ptr<QuestTicketConsumeModalDisplayOption> QuestTicketConsumeModalDisplayOption::Make(
    int32_t questId, int32_t spotFreeCount, std::function<void()> success, bool isSkip) {
    auto o = std::shared_ptr<QuestTicketConsumeModalDisplayOption>(new QuestTicketConsumeModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->selectQuestId = questId;
    o->selectSpotFreeCount = spotFreeCount;
    o->successCallBack = std::move(success);
    o->isQuestSkip = isSkip;
    // The button label is fixed here, before any plan exists, so this test must stay the same as
    // the one behind confirmLabel in PlanTickets. A skip on a special spot reads "実行", not "挑戦".
    const bool extra = SpotType(QuestRow(questId)) == kExtraSpot;
    // The callback belongs to a button of this same option. Capturing the shared pointer would
    // make the option own itself and never be freed; the weak one is locked only when the button
    // is pressed.
    std::weak_ptr<QuestTicketConsumeModalDisplayOption> weak = o;
    QuestSelectKit::SetModalButton(
        o, BTN_TYPE::DONE, extra && !isSkip ? "挑戦" : "実行", DEFINE_APP::SE_ID::DONE,
        [weak] {
            if (auto self = weak.lock(); self && self->successCallBack) self->successCallBack();
        },
        true);
    QuestSelectKit::SetModalButton(o, BTN_TYPE::CANCEL, "キャンセル", DEFINE_APP::SE_ID::CANCEL, nullptr, true);
    return o;
}

// The number beside the icon is the quantity held, because the plan's useItems carry the player's
// whole item and not the single ticket to be spent.
void QuestTicketItemDataView::Init(const ItemInfo& item, const std::string& name) {
    if (ItemInfoView* v = itemInfoView.Get())
        v->Init(static_cast<int32_t>(item.item_type), item.item_id, item.item_qty, false);
    SetText(txtName, name);
}

void QuestTicketConsumeModalController::ViewActionWillAppear() {
    auto option = GetOption<QuestTicketConsumeModalDisplayOption>();
    // Without an option the quest id and free-play count keep their present values and the run
    // counts as no skip.
    if (option) {
        selectQuestId = option->selectQuestId;
        selectSpotFreeCount = option->selectSpotFreeCount;
    }
    const bool isSkip = option && option->isQuestSkip;
    const auto quest = QuestRow(selectQuestId);
    const bool extra = SpotType(quest) == kExtraSpot;
    // Planned anew each time the modal appears, so the numbers follow the holdings of that moment
    // and not those at the time of Make.
    plan = QuestStartRules::PlanTicketsNow(extra, selectSpotFreeCount, isSkip);
    strConsumeDescription = plan.question;
    // One row per ticket the run uses.
    for (const auto& h : itemRows)
        if (QuestTicketItemDataView* row = h.Get()) row->object()->Destroy();
    itemRows.clear();
    if (SceneObject* parent = trItemParent.Get()) {
        const float pitch = 300;
        // Centres the rows around 0: one item sits at 0, two sit at -150 and 150. With no items
        // the loop does not run and the value goes unused.
        const float first = -pitch * static_cast<float>(plan.useItems.size() - 1) / 2;
        for (size_t i = 0; i < plan.useItems.size(); ++i) {
            auto* row = PrefabBehaviour::Load<QuestTicketItemDataView>(QuestTicketItemDataView::kPrefabPath, parent);
            if (row == nullptr) continue;
            row->object()->rect()->SetAnchoredPosition({first + pitch * static_cast<float>(i), 0});
            // Relies on PlanTickets filling useItems and useNames in step; an item without its
            // name would make this index run past the end.
            row->Init(plan.useItems[i], plan.useNames[i]);
            itemRows.emplace_back(row);
        }
    }
    // Chooses between two labels for the one question: the label on the dark plate when tickets
    // are spent, the plain one otherwise. The unused label is emptied as well as hidden.
    const bool usesItems = !plan.useItems.empty();
    SetText(txtConsumeDescription, usesItems ? strConsumeDescription : std::string());
    SetText(txtChallengeDescription, usesItems ? std::string() : strConsumeDescription);
    // The plate is the label's parent, so hiding it takes the text along and leaves no empty dark
    // bar.
    if (Text* t = txtConsumeDescription.Get())
        if (SceneObject* plate = t->object()->parent()) plate->SetActive(usesItems);
    if (Text* t = txtChallengeDescription.Get()) t->object()->SetActive(!usesItems);
    // Stamina after the quest's base cost, whatever the campaigns say.
    const int32_t stamina = UserDataPack::instance().param().stamina();
    SetText(txtStaminaBefore, std::to_string(stamina));
    // A quest that was not found costs 0, so both stamina figures are then the same.
    SetText(txtStaminaAfter, std::to_string(stamina - (quest ? quest->stamina : 0)));
    // The texts of all groups are written whether they show or not; the three SetActive calls
    // further down decide what is visible.
    SetText(txtSkipTicketTitle, plan.skipTicketName);
    SetText(txtSkipTicketBefore, std::to_string(plan.skipTicket.item_qty));
    SetText(txtSkipTicketAfter, std::to_string(plan.afterSkipTicket));
    SetText(txtExtraTicketTitle, plan.extraTicketName);
    SetText(txtExtraTicketBefore, std::to_string(plan.extraTicket.item_qty));
    SetText(txtExtraTicketAfter, std::to_string(plan.afterExtraTicket));
    SetText(txtFreeCountBefore, std::to_string(selectSpotFreeCount));
    SetText(txtFreeCountAfter, std::to_string(plan.afterFreeCount));
    SetActive(objQuestSkipTicket, plan.showSkipGroup);
    SetActive(objExtraQuestTicket, plan.showExtraGroup);
    SetActive(objExtraQuestFreeCount, plan.showFreeGroup);
    // A special spot puts the quest's name in the title; any other run, or a missing quest, gets
    // the general one.
    if (ModalLabel* t = txtTitle.Get()) t->SetText(extra && quest ? quest->name : std::string("確認"));
    ModalController::ViewActionWillAppear();
}

// ---- templates ----

namespace {

// At 280 units wide, rows placed 300 apart keep a gap of 20.
SceneObject* BuildItemRow(SceneObject* parent) {
    SceneObject* root = Box("QuestTicketItemDataView", parent, 0, 0, 280, 90);
    auto* row = root->AddComponent<QuestTicketItemDataView>();
    Panel("Back", root, 0, 0, 280, 90, Color{0.88f, 0.85f, 0.78f, 1});
    row->itemInfoView = ItemIcon(root, -95, 0, 76);
    row->txtName = Label("TxtName", root, 40, 0, 180, 60, "", 20, kInk, TextAnchor::MiddleLeft);
    return root;
}

// A "before → after" line with a caption.
void CountLine(SceneObject* parent, const char* name, float y, Handle<Text>& title, Handle<Text>& before,
               Handle<Text>& after, const char* caption) {
    // The three labels go back through the handle references, so the caller decides which
    // controller fields receive them. An empty caption marks a title that is filled in when the
    // modal appears.
    SceneObject* line = Box(name, parent, 0, y, 600, 36);
    title = Label("TxtTitle", line, -170, 0, 260, 36, caption, 20, kInk, TextAnchor::MiddleLeft);
    before = Label("TxtBefore", line, 60, 0, 90, 36, "", 24, kInk);
    Label("Arrow", line, 130, 0, 40, 36, "→", 22, kInk);
    after = Label("TxtAfter", line, 200, 0, 90, 36, "", 24, Color{0.85f, 0.3f, 0.3f, 1});
}

// Starts from the children DrawnModal::Fill puts on the panel and then resizes and moves them by
// name.
SceneObject* BuildModal(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("QuestTicketConsumeModal", parent);
    auto* ctrl = root->AddComponent<QuestTicketConsumeModalController>();
    SceneObject* panel = DrawnModal::Fill(*ctrl, root, true);
    panel->rect()->SetSizeDelta({760, 560});
    // Changes the height only and keeps the child's own x; a name that is not found is skipped.
    auto move = [panel](const char* name, float y) {
        if (SceneObject* o = panel->FindChild(name))
            o->rect()->SetAnchoredPosition({o->rect()->anchoredPosition().x, y});
    };
    move("ImgTitle", 240);
    move("TxtTitle", 240);
    move("BtnCancel", -225);
    move("BtnDone", -225);
    if (SceneObject* o = panel->FindChild("ImgTitle")) o->rect()->SetSizeDelta({760, o->rect()->sizeDelta().y});
    // The description labels made below take the place of the standard message.
    if (SceneObject* o = panel->FindChild("TxtMessage")) o->SetActive(false);
    ctrl->trItemParent = Box("ItemParent", panel, 0, 140, 700, 90);
    // The question names what is spent in white, so it sits on a dark plate.
    Image* plate = Panel("DescriptionPlate", panel, 0, 60, 680, 76, Color{0.25f, 0.27f, 0.38f, 1});
    // Must be a direct child of the plate, because ViewActionWillAppear shows and hides the plate
    // through this label's parent.
    ctrl->txtConsumeDescription =
        Label("TxtConsumeDescription", plate->object(), 0, 0, 660, 70, "", 22, Color{1, 0.85f, 0.45f, 1});
    // Lies over the item row's area, which works because this label shows only when no item is
    // spent.
    ctrl->txtChallengeDescription = Label("TxtChallengeDescription", panel, 0, 130, 680, 64, "", 24, kInk);
    // Local on purpose of scope: the caption is fixed text, so the controller needs no handle to
    // it.
    Handle<Text> staminaTitle;
    CountLine(panel, "Stamina", 0, staminaTitle, ctrl->txtStaminaBefore, ctrl->txtStaminaAfter, "スタミナ");
    SceneObject* skip = Box("ObjQuestSkipTicket", panel, 0, -45, 600, 36);
    ctrl->objQuestSkipTicket = skip;
    CountLine(skip, "Line", 0, ctrl->txtSkipTicketTitle, ctrl->txtSkipTicketBefore, ctrl->txtSkipTicketAfter, "");
    SceneObject* extra = Box("ObjExtraQuestTicket", panel, 0, -90, 600, 36);
    ctrl->objExtraQuestTicket = extra;
    CountLine(extra, "Line", 0, ctrl->txtExtraTicketTitle, ctrl->txtExtraTicketBefore, ctrl->txtExtraTicketAfter, "");
    // Sits at the same height as the special-ticket group, since a plan shows at most one of the
    // two.
    SceneObject* free = Box("ObjExtraQuestFreeCount", panel, 0, -90, 600, 36);
    ctrl->objExtraQuestFreeCount = free;
    Handle<Text> freeTitle;
    CountLine(free, "Line", 0, freeTitle, ctrl->txtFreeCountBefore, ctrl->txtFreeCountAfter, "本日の無料回数");
    return root;
}

}  // namespace

namespace QuestTicketConsumeTemplates {

// The item row is a template of its own because the controller loads one by path for each ticket
// spent; both must be registered before the modal opens.
void Register(TemplateRegistry& templates) {
    RegisterOnce(templates, QuestTicketItemDataView::kPrefabPath, BuildItemRow);
    RegisterOnce(templates, QuestTicketConsumeModalDisplayOption::kPrefabPath, BuildModal);
}

}  // namespace QuestTicketConsumeTemplates
