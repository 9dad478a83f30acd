/*
 * Lets the player choose the chara of a team slot from a grid, or remove the present one. Cells
 * are made from the master table and matched with the player's own records, which are what gets
 * sorted; the cells are then reordered to follow them. Sorting, filtering and building all end in
 * Layout, which places the active cells by their child order. A tap goes from the cell through the
 * controller to the option's callback, with 0 meaning removal, and closes the modal. The filter
 * flag flips each time it is applied, so the number and order of those calls matter.
 */
#include "teams/deck/DeckEditCharaSelect.h"

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "data/define/DefineAppFile.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/UtilComponent.h"
#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"
#include "net/image/GameImageView.h"
#include "teams/DeckEditInfo.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using namespace CardViewKit;

// Shared by BuildCell and Layout, so the size of a cell and the grid step change together. Four
// cells with gaps of 12 take 4 * 200 + 3 * 12 = 836 of the 940 wide cell box.
constexpr float kCellW = 200, kCellH = 84;
constexpr int kColumns = 4;

// A button for which no label is found is left alone.
void Caption(ButtonComponent* b, const std::string& text) {
    if (Text* t = ButtonLabel(b)) t->SetText(text);
}

}  // namespace

std::shared_ptr<DeckEditCharaSelectModalDisplayOption> DeckEditCharaSelectModalDisplayOption::Make(
    int32_t editSlotNo, std::shared_ptr<DeckEditInfo> deckEditInfo, std::function<void(int32_t)> onSelect) {
    // The callback goes in through the constructor, while the slot and the deck info are set as
    // fields afterwards.
    std::shared_ptr<DeckEditCharaSelectModalDisplayOption> o(
        new DeckEditCharaSelectModalDisplayOption(std::move(onSelect)));
    o->modalType = MODAL_TYPE::NORMAL;
    o->ModalDisplayOption::Setup(nullptr, nullptr);
    o->SetValue(ModalController::kTitleKey, std::string("キャラ選択"));
    o->editSlotNo = editSlotNo;
    o->deckEditInfo = std::move(deckEditInfo);
    return o;
}

// ---- cell ----------------------------------------------------------------------

void DeckEditCharaDataView::Init(int32_t id, int32_t slotNo, std::shared_ptr<DeckEditInfo> edit,
                                 std::function<void(DeckEditCharaDataView*)> select) {
    charaId = id;
    editSlotNo = slotNo;
    deckEditInfo = std::move(edit);
    onSelect = std::move(select);
    auto charas = MasterTables::instance().chara();
    const auto* row = charas ? charas->Find(id) : nullptr;
    // Find returns a pointer to the table's entry, so it is tested before the entry itself is
    // read.
    mstCharaData = row ? *row : nullptr;
    const auto& owned = UserDataPack::instance().chara();
    auto it = owned.find(id);
    userCharaData = it == owned.end() ? nullptr : it->second;
    Init();
}

// Draws the cell from the fields set above, so those have to be filled first. It sets all three
// overlays on each run, which means no state is carried over from an earlier one.
void DeckEditCharaDataView::Init() {
    isHasCharaData = userCharaData != nullptr;
    Handle<DeckEditCharaDataView> self(this);
    if (ButtonComponent* b = btnSelect.Get())
        b->BtnInit([self] {
            if (auto* v = self.Get()) v->OnSelect();
        });
    if (ButtonComponent* b = btnDetach.Get())
        b->BtnInit([self] {
            if (auto* v = self.Get()) v->OnDetach();
        });
    // The image set in the player's record wins, then the master default; with neither the id is
    // 0.
    const int32_t imageCard =
        userCharaData ? userCharaData->image_card_id() : (mstCharaData ? mstCharaData->default_image_card_id : 0);
    if (GameImageView* image = imageViewChara.Get())
        image->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_LONG_NAME, imageCard, [self](bool ok) {
            if (auto* v = self.Get(); v && ok) FitToBox(v->imageViewChara.Get());
        });
    if (Text* t = txtName.Get()) t->SetText(mstCharaData ? mstCharaData->charaFullName() : std::string());
    // Recomputed from the whole team. With slot 2 edited, a chara in slot 2 gets the remove button
    // and one in slot 1 the in-team badge. If it stands in both, the remove button wins and the
    // badge is cleared after the loop.
    isDetach = false;
    isEdited = false;
    if (deckEditInfo) {
        for (const auto& [no, slot] : deckEditInfo->editSlotInfoDic()) {
            if (!slot || slot->charaId() != charaId) continue;
            if (no == editSlotNo) isDetach = true;
            else isEdited = true;
        }
        if (isDetach) isEdited = false;
    }
    UtilComponent::SetActive(objLock.Get(), !isHasCharaData);
    UtilComponent::SetActive(objDetach.Get(), isDetach);
    UtilComponent::SetActive(objEdited.Get(), isEdited);
}

void DeckEditCharaDataView::OnSelect() {
    if (onSelect) onSelect(this);
}

// Overwrites the cell's chara id with 0, because the controller passes on whatever charaId holds.
// The cell no longer matches its record after that, which the closing of the modal makes harmless.
void DeckEditCharaDataView::OnDetach() {
    charaId = 0;
    if (onSelect) onSelect(this);
}

const FieldTable& DeckEditCharaDataView::Fields() {
    using C = DeckEditCharaDataView;
    static const FieldTable table = FieldTableOf<C>("DeckEditCharaDataView")
                                        .Add("imageViewChara", &C::imageViewChara)
                                        .Add("btnSelect", &C::btnSelect)
                                        .Add("btnDetach", &C::btnDetach)
                                        .Add("objLock", &C::objLock)
                                        .Add("objEdited", &C::objEdited)
                                        .Add("objDetach", &C::objDetach)
                                        .Add("txtName", &C::txtName);
    return table;
}

// ---- modal ---------------------------------------------------------------------

void DeckEditCharaSelectModalController::ViewActionPrep() {
    Handle<DeckEditCharaSelectModalController> self(this);
    if (ButtonComponent* b = btnOpenedSort.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->SetViewFilter();
        });
    if (ButtonComponent* b = btnSort.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnClickSort();
        });
    if (ButtonComponent* b = btnOrder.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnClickOrder();
        });
    if (sortSettingList.empty()) {
        // The first display: the cells do not exist yet, so this sort names
        // the key and order on the buttons and the list stays in table order.
        sortType = CHARA_SORT_TYPE::TRUST_RANK;
        sortOrder = SORT_ORDER::ASCEND;
        isAll = false;
        SortedList(sortType, sortOrder);
    } else {
        // Copied by value, because SortedList replaces sortSettingList and a reference to its
        // front would dangle.
        const CharaSortLogic::SortSetting first = sortSettingList.front();
        // SetViewFilter left the flag at the opposite of what it last applied. Flipping it back
        // makes the call below apply that same filter again: last applied false, stored true, back
        // to false here.
        isAll = !isAll;
        SortedList(first.sortType, first.order);
    }
    SetViewFilter();
    CharaSelectModalController::ViewActionPrep();
}

// Rebuilds the cells and the records from scratch. Both lists are emptied before the early return,
// so a missing engine, parent or table leaves an empty grid instead of stale cells. Records are
// added in table order; sorting is a separate step.
void DeckEditCharaSelectModalController::CreateCharaList() {
    for (const auto& v : charaDataViewList)
        if (DeckEditCharaDataView* cell = v.Get()) cell->object()->Destroy();
    charaDataViewList.clear();
    userCharaDataList.clear();
    auto option = std::dynamic_pointer_cast<DeckEditCharaSelectModalDisplayOption>(modalDispOpt());
    Engine* engine = Engine::current();
    SceneObject* into = parent.Get();
    auto charas = MasterTables::instance().chara();
    if (engine == nullptr || into == nullptr || !charas) return;
    Handle<DeckEditCharaSelectModalController> self(this);
    const auto& owned = UserDataPack::instance().chara();
    for (const auto& [id, chara] : *charas) {
        // Charas not marked for display get neither a cell nor a record, which keeps the two lists
        // in step.
        if (!chara || !chara->is_display) continue;
        auto* cell = engine->templates().Instantiate<DeckEditCharaDataView>(DeckEditCharaDataView::kPrefabPath, into);
        if (cell == nullptr) continue;
        // Without an option the cell gets slot 0 and no deck info, so it shows neither the remove
        // button nor the in-team badge.
        cell->Init(id, option ? option->editSlotNo : 0, option ? option->deckEditInfo : nullptr,
                   [self](DeckEditCharaDataView* v) {
                       if (auto* c = self.Get()) c->OnSelect(v);
                   });
        charaDataViewList.push_back(cell);
        auto it = owned.find(id);
        // A chara the player lacks sorts as a record with every number 0.
        userCharaDataList.push_back(
            it != owned.end() ? it->second : std::make_shared<UserCharaData>(id, 0, 0, 0, 0, 0, 0, 0, 0, ""));
    }
    // This call also flips isAll, so it counts as one turn of the filter button.
    SetViewFilter();
}

// Sorts the records, names the key and order on the buttons, and moves the cells to match. A key
// or order without a name leaves the old caption. The records have to be sorted before
// ReCreateCharaList, which takes the cell order from them.
void DeckEditCharaSelectModalController::SortedList(CHARA_SORT_TYPE type, SORT_ORDER order) {
    sortSettingList = CharaSortLogic::ListSettings(type, order);
    const auto& names = CharaSortLogic::sortNameDic();
    if (auto it = names.find(type); it != names.end()) Caption(btnSort.Get(), it->second);
    const auto& orders = DEFINE_APP::COMMON::SORT_ORDER_NAME();
    if (auto it = orders.find(order); it != orders.end()) Caption(btnOrder.Get(), it->second);
    CharaSortLogic::GetMultiSortedUserCharaDataList(userCharaDataList, sortSettingList);
    ReCreateCharaList();
    sortType = type;
    sortOrder = order;
}

// Moves the existing cells instead of building new ones. For records in the order 7, 3, 5 the cell
// of 7 goes to index 0, that of 3 to 1 and that of 5 to 2. The index advances on a match, so a
// record without a cell leaves no gap.
void DeckEditCharaSelectModalController::ReCreateCharaList() {
    int32_t index = 0;
    for (const auto& record : userCharaDataList) {
        if (!record) continue;
        for (const auto& v : charaDataViewList)
            if (DeckEditCharaDataView* cell = v.Get(); cell && cell->charaId == record->chara_id()) {
                cell->object()->SetSiblingIndex(index++);
                break;
            }
    }
    // A new sibling index does not set a position here, so the grid is laid out again.
    Layout();
}

void DeckEditCharaSelectModalController::OnClickSort() {
    // Switches between two keys: POWER goes to TRUST_RANK, and anything else goes to POWER. The
    // direction is kept.
    SortedList(sortType == CHARA_SORT_TYPE::POWER ? CHARA_SORT_TYPE::TRUST_RANK : CHARA_SORT_TYPE::POWER, sortOrder);
}

void DeckEditCharaSelectModalController::OnClickOrder() {
    // Reverses the direction and keeps the key.
    SortedList(sortType, sortOrder == SORT_ORDER::ASCEND ? SORT_ORDER::DESCEND : SORT_ORDER::ASCEND);
}

void DeckEditCharaSelectModalController::SetTextOpenedBtn() {
    Caption(btnOpenedSort.Get(), isAll ? kAll : kReleasedOnly);
}

// Applies isAll and then flips it, so between calls the flag holds what the next press will show.
// With false, the caption reads kReleasedOnly and charas without a user record are hidden; the
// flag becomes true and the next call shows them all. An added or dropped call would reverse what
// the player sees.
void DeckEditCharaSelectModalController::SetViewFilter() {
    // Has to run before the flip, as the caption names the filter being applied now.
    SetTextOpenedBtn();
    for (const auto& v : charaDataViewList)
        if (DeckEditCharaDataView* cell = v.Get()) cell->object()->SetActive(isAll || cell->isHasCharaData);
    isAll = !isAll;
    // Hidden cells take no place in the grid, so the remaining ones close up.
    Layout();
}

// Places the active children in rows of four, centred on x = 0. The sixth one (i = 5) is in column
// 1 of row 1: x = (1 - 1.5) * 212 = -106 and y = 200 - 96 = 104.
void DeckEditCharaSelectModalController::Layout() {
    SceneObject* into = parent.Get();
    if (into == nullptr) return;
    int i = 0;
    for (SceneObject* child : into->children()) {
        // Skipped children do not advance i, which keeps the grid free of holes.
        if (!child->activeSelf() || child->rect() == nullptr) continue;
        child->rect()->SetAnchoredPosition({(static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * (kCellW + 12),
                                            200 - static_cast<float>(i / kColumns) * (kCellH + 12)});
        ++i;
    }
}

// Reports the chosen id, or 0 after OnDetach, and then closes. The modal closes even when the cell
// or the option is missing, in that case without an answer.
void DeckEditCharaSelectModalController::OnSelect(BaseDataView* view) {
    auto* cell = dynamic_cast<DeckEditCharaDataView*>(view);
    auto option = std::dynamic_pointer_cast<DeckEditCharaSelectModalDisplayOption>(modalDispOpt());
    if (cell != nullptr && option && option->onSelect) option->onSelect(cell->charaId);
    HideModal();
}

const FieldTable& DeckEditCharaSelectModalController::Fields() {
    using C = DeckEditCharaSelectModalController;
    static const FieldTable table = FieldTableOf<C>("DeckEditCharaSelectModalController")
                                        .Add("parent", &C::parent)
                                        .Add("btnSort", &C::btnSort)
                                        .Add("btnOrder", &C::btnOrder)
                                        .Add("btnOpenedSort", &C::btnOpenedSort);
    return table;
}

namespace {

SceneObject* BuildCell(SceneObject* parent) {
    Image* plate = Panel("DeckEditCharaDataView", parent, 0, 0, kCellW, kCellH, Color::white(), true);
    SceneObject* root = plate->object();
    auto* cell = root->AddComponent<DeckEditCharaDataView>();
    cell->imageViewChara = Picture("Image", root, 0, 8, kCellW - 8, kCellH - 24);
    cell->txtName = Label("TxtName", root, 0, -30, kCellW - 8, 22, "", 16, kInk);
    // The button sits on the root, so the whole plate selects the chara; the remove button further
    // down is a separate one.
    cell->btnSelect = root->AddComponent<ButtonComponent>();
    Image* lock = Panel("Lock", root, 0, 0, kCellW, kCellH, Color{0, 0, 0, 0.55f});
    Label("LockText", lock->object(), 0, 0, kCellW, 30, "未解放", 20, Color::white());
    // Lock, badge and remove button are left as built here, since Init() sets the state of each.
    cell->objLock = lock->object();
    cell->objEdited = Badge("Edited", root, -60, 30, 76, 22, "編成中", Color{0.25f, 0.45f, 0.85f, 1}, 14);
    ButtonComponent* detach = FlatButton("BtnDetach", root, 50, 24, 96, 32, "外す", Color{0.85f, 0.3f, 0.35f, 1}, 16);
    cell->btnDetach = detach;
    cell->objDetach = detach->object();
    return root;
}

SceneObject* BuildModal(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("DeckEditCharaSelectModal", parent);
    ModalCanvas(root);
    root->rect()->SetAnchorMin({0, 0});
    root->rect()->SetAnchorMax({1, 1});
    root->rect()->SetSizeDelta({0, 0});
    auto* ctrl = root->AddComponent<DeckEditCharaSelectModalController>();
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    curtain->button.Get()->isAutoTweenScale = false;
    curtain->greyWhenDisabled = false;
    Image* window = Panel("Window", root, 0, 0, 1000, 680, kPaper, true);
    SceneObject* w = window->object();
    auto* title = w->AddComponent<TextModalLabel>();
    title->text = Label("Title", w, -300, 298, 340, 70, "", 30, kInk, TextAnchor::MiddleLeft);
    ctrl->txtTitle = title;
    const Color kButton{0.3f, 0.3f, 0.42f, 1};
    // The three captions start empty: SetTextOpenedBtn fills this one, SortedList the other two.
    ctrl->btnOpenedSort = FlatButton("BtnOpenedSort", w, 40, 300, 180, 48, "", kButton, 20);
    ctrl->btnSort = FlatButton("BtnSort", w, 240, 300, 180, 48, "", kButton, 20);
    ctrl->btnOrder = FlatButton("BtnOrder", w, 410, 300, 130, 48, "", kButton, 20);
    // This box is the parent that CreateCharaList puts cells into and Layout walks through, so
    // other children placed here would take up grid places.
    ctrl->parent = Box("Cells", w, 0, 0, 940, 540);
    PressModalButton* close =
        PressModalButton::Build("BtnClose", w, 0, -300, 240, 56, "", Color{0.45f, 0.45f, 0.52f, 1});
    // There is no DONE button, because tapping a cell is the choice itself.
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return root;
}

}  // namespace

void DeckEditCharaSelectModalController::RegisterTemplate(TemplateRegistry& templates) {
    // The two templates are checked separately, so having one of them already does not keep the
    // other out. CreateCharaList instantiates cells by this first path.
    if (!templates.Contains(DeckEditCharaDataView::kPrefabPath))
        templates.Register(DeckEditCharaDataView::kPrefabPath, BuildCell);
    if (!templates.Contains(DeckEditCharaSelectModalDisplayOption::kPrefabPath))
        templates.Register(DeckEditCharaSelectModalDisplayOption::kPrefabPath, BuildModal);
}
