/*
 * Builds the sort-and-filter modal, fills its toggles from a CardSortFilterLogic and writes the
 * player's taps straight back into it. The display option carries the shared logic and the choices
 * to hide, and ViewActionPrep copies them to the controller before Init binds the toggles. A tap
 * runs from the Toggle's listener through OnValueChange to Changed, and from there through
 * onSelect to the controller's click handlers, which call SetSortType or SetFilter. Nothing here
 * stores the choice or sorts a list; that is left to the button actions the opening screen puts
 * into the option. The builders at the end make the objects and hand the controller its handles.
 */
#include "cards/CardSortFilterModal.h"

#include <algorithm>

#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/FrameServices.h"
#include "frame/core/UtilComponent.h"
#include "model/master/MasterTables.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using namespace CardViewKit;

// Rebinds the control: state first, listener after, so setting up raises
// no callback.
template <class View>
void Listen(View* view, bool on) {
    // Without a control there is nothing to bind, but the view still holds the isOn and onSelect
    // its caller set.
    Toggle* t = view->toggle.Get();
    if (t == nullptr) return;
    // A view can be bound again. An old listener left in place would hear the SetIsOn below, and
    // later taps would arrive twice.
    t->onValueChanged.RemoveAllListeners();
    t->SetIsOn(on);
    // The control keeps the listener, so it captures a handle and not the raw view pointer, and
    // looks the view up at the time of the change.
    Handle<View> self(view);
    t->onValueChanged.AddListener([self](bool value) {
        if (View* v = self.Get()) v->OnValueChange(value);
    });
}

// The shared end of a change for both toggle views. isOn is set before onSelect runs because the
// controller's handlers read the new state from the view; they are not given it as an argument.
template <class View>
void Changed(View* view, bool on) {
    view->isOn = on;
    FrameServices::Get().audio->PlaySe(DEFINE_APP::SE_ID::SELECT);
    if (view->onSelect) view->onSelect(view);
}

// A linear search; an empty list holds nothing, so it hides nothing.
bool Holds(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// ---- toggles -------------------------------------------------------------

void CardSortToggleDataView::Bind(const std::string& label, bool on, ViewAction select) {
    // Set by hand, since binding raises no callback that would do it.
    isOn = on;
    onSelect = std::move(select);
    if (Text* t = txtName.Get()) t->SetText(label);
    Listen(this, on);
}

void CardSortToggleDataView::Init(CARD_SORT_TYPE type, bool on, ViewAction select) {
    sortType = type;
    // A type without a name is still bound and can be tapped; it just gets an empty label.
    const auto& names = CardSortFilterConfig::CARD_SORT_TYPE_NAME();
    auto it = names.find(type);
    Bind(it == names.end() ? "" : it->second, on, std::move(select));
}

// The form for the automatic team builder's keys. It fills autoSortType and leaves sortType alone,
// so the onSelect handler must know which Init bound the view.
void CardSortToggleDataView::Init(DECK_AUTO_SORT_TYPE type, bool on, ViewAction select) {
    autoSortType = type;
    const auto& names = DeckAutoConfig::DECK_AUTO_SORT_TYPE_NAME();
    auto it = names.find(type);
    Bind(it == names.end() ? "" : it->second, on, std::move(select));
}

void CardSortToggleDataView::OnValueChange(bool on) { Changed(this, on); }

const FieldTable& CardSortToggleDataView::Fields() {
    // Built on the first call and shared by the instances. The state and the callback are not in
    // it; they come from Init.
    static const FieldTable table = FieldTableOf<CardSortToggleDataView>("CardSortToggleDataView")
                                        .Add("toggle", &CardSortToggleDataView::toggle)
                                        .Add("txtName", &CardSortToggleDataView::txtName);
    return table;
}

void CardFilterToggleDataView::Init(CARD_FILTER_TYPE type, int32_t id, bool on, ViewAction select) {
    filterType = type;
    filterId = id;
    isOn = on;
    onSelect = std::move(select);
    // Reads filterType and filterId for the label, so both must be set by now.
    Init();
    Listen(this, on);
}

// Works from the stored fields alone and leaves the toggle and its listener untouched. An id that
// is not found yields an empty label, which is still written, so a rebound view does not keep its
// old name.
void CardFilterToggleDataView::Init() {
    std::string label;
    switch (filterType) {
        case CARD_FILTER_TYPE::RARITY: {
            const auto& names = DEFINE_APP::COMMON::RARITY_NAME();
            // Filter ids of this kind are enumeration values kept as int32_t, hence the cast back
            // for the name lookup.
            auto it = names.find(static_cast<DEFINE_APP::COMMON::CARD_RARITY>(filterId));
            if (it != names.end()) label = it->second;
            break;
        }
        case CARD_FILTER_TYPE::ATTRIBUTE: {
            const auto& names = DEFINE_APP::COMMON::ATTRIBUTE_NAME();
            auto it = names.find(static_cast<DEFINE_APP::COMMON::ATTRIBUTE>(filterId));
            if (it != names.end()) label = it->second;
            break;
        }
        case CARD_FILTER_TYPE::CHARA_ID: {
            // Answered before the master table is asked, so id 0 needs no chara row.
            if (filterId == 0) {
                label = "すべて";
                break;
            }
            auto charas = MasterTables::instance().chara();
            // Find returns a pointer to an entry that is itself a pointer, so both are tested
            // before the names are read.
            if (const auto* row = charas->Find(filterId); row && *row)
                label = (*row)->chara_sei + " " + (*row)->chara_mei;
            break;
        }
    }
    if (Text* t = txtName.Get()) t->SetText(label);
}

void CardFilterToggleDataView::OnValueChange(bool on) { Changed(this, on); }

// Goes through the control and not through isOn, so the change takes the same way as a tap and
// reaches the logic. Writing isOn alone would leave the drawn check and the filter set behind.
void CardFilterToggleDataView::SetActiveToggle(bool on) {
    if (Toggle* t = toggle.Get()) t->SetIsOn(on);
}

const FieldTable& CardFilterToggleDataView::Fields() {
    static const FieldTable table = FieldTableOf<CardFilterToggleDataView>("CardFilterToggleDataView")
                                        .Add("toggle", &CardFilterToggleDataView::toggle)
                                        .Add("txtName", &CardFilterToggleDataView::txtName);
    return table;
}

// ---- option and modal ------------------------------------------------------

std::shared_ptr<CardSortFilterModalDisplayOption> CardSortFilterModalDisplayOption::Make(
    std::shared_ptr<CardSortFilterLogic> logic, std::optional<std::vector<CARD_SORT_TYPE>> disableSortTypes,
    std::optional<DisableFilters> disableFilters) {
    // The constructor is protected, so std::make_shared cannot reach it; new inside this static
    // member can.
    std::shared_ptr<CardSortFilterModalDisplayOption> o(new CardSortFilterModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    // Shared, not copied: the toggles change the caller's own logic at once, before DONE is
    // tapped. An opener that wants to cancel must therefore bring the old state back itself.
    o->filterSortLogic = std::move(logic);
    o->disableSortTypeList = std::move(disableSortTypes);
    o->disableFilterTypeList = std::move(disableFilters);
    o->SetValue(ModalController::kTitleKey, std::string("並び替え・絞り込み"));
    return o;
}

// The option's content and the curtain's action are in place before Init and the base class's step
// run. With another kind of option the members keep what they held, and Init does nothing if that
// leaves no logic.
void CardSortFilterModalController::ViewActionPrep() {
    if (auto option = std::dynamic_pointer_cast<CardSortFilterModalDisplayOption>(modalDispOpt())) {
        sortFilterLogic = option->filterSortLogic;
        disableSortTypeList = option->disableSortTypeList;
        disableFilterTypeList = option->disableFilterTypeList;
        // The curtain does what the screen's CANCEL does.
        auto cancel = option->action->find(BTN_TYPE::CANCEL);
        // Both entries then hold the same button option, so sound and callback agree. Without a
        // CANCEL entry the curtain's action is left as it was.
        if (cancel != option->action->end()) (*option->action)[BTN_TYPE::CURTAIN] = cancel->second;
    }
    Init();
    ModalController::ViewActionPrep();
}

// Binds the toggles to the logic's present state. The sort, rarity and attribute toggles already
// exist and are filled by position, while the chara toggles are created here from the set. A
// second run rebinds the former and replaces the latter.
void CardSortFilterModalController::Init() {
    if (!sortFilterLogic) return;
    Handle<CardSortFilterModalController> self(this);
    auto onSort = [self](BaseDataView* v) {
        if (auto* c = self.Get()) c->OnClickSortToggle(v);
    };
    auto onFilter = [self](BaseDataView* v) {
        if (auto* c = self.Get()) c->OnClickFilterToggle(v);
    };
    // Moves on for each sort type even if a handle is empty, so one lost toggle does not shift the
    // others. Types beyond the number of toggles are not shown.
    size_t i = 0;
    for (const auto& e : EnumNames<CARD_SORT_TYPE>::entries) {
        if (i >= cardSortToggles.size()) break;
        if (CardSortToggleDataView* t = cardSortToggles[i++].Get()) {
            t->Init(e.value, e.value == sortFilterLogic->sortType(), onSort);
            const bool hidden =
                disableSortTypeList && std::find(disableSortTypeList->begin(), disableSortTypeList->end(), e.value) !=
                                           disableSortTypeList->end();
            // Hidden after binding, and without moving its neighbours: the toggles have fixed
            // places, so a gap remains.
            if (hidden) t->object()->SetActive(false);
        }
    }
    // Returns a pointer into the member map, not a copy, which holds because Init does not change
    // that map. Null means that no id of the type is hidden.
    auto hiddenIds = [this](CARD_FILTER_TYPE type) -> const std::vector<int32_t>* {
        if (!disableFilterTypeList) return nullptr;
        auto it = disableFilterTypeList->find(type);
        return it == disableFilterTypeList->end() ? nullptr : &it->second;
    };
    // Pairs the set's entries with the toggles in the set's order and stops at the shorter of the
    // two.
    auto fill = [&](const CardSortFilterLogic::FilterSet& set, std::vector<Handle<CardFilterToggleDataView>>& toggles,
                    CARD_FILTER_TYPE type) {
        const std::vector<int32_t>* hidden = hiddenIds(type);
        size_t n = 0;
        for (const auto& [id, on] : set) {
            if (n >= toggles.size()) break;
            if (CardFilterToggleDataView* t = toggles[n++].Get()) {
                t->Init(type, id, on, onFilter);
                if (hidden && Holds(*hidden, id)) t->object()->SetActive(false);
            }
        }
    };
    fill(sortFilterLogic->rarityFilterDic(), rarityFilterToggles, CARD_FILTER_TYPE::RARITY);
    fill(sortFilterLogic->attributeFilterDic(), attributeFilterToggles, CARD_FILTER_TYPE::ATTRIBUTE);
    // The old toggles go first, or a second run would lay new ones over them at the same
    // positions.
    for (auto& old : charaFilterToggleList)
        if (CardFilterToggleDataView* t = old.Get()) t->object()->Destroy();
    charaFilterToggleList.clear();
    const std::vector<int32_t>* hiddenCharas = hiddenIds(CARD_FILTER_TYPE::CHARA_ID);
    // Fixes the cell of the next toggle. Index 4 gives column 4 % 3 = 1 and row 4 / 3 = 1, so x =
    // -260 + 260 = 0 and y = -24 - 50 = -74.
    int32_t index = 0;
    for (const auto& [id, on] : sortFilterLogic->charaFilterDic()) {
        auto* t = Load<CardFilterToggleDataView>(CardFilterToggleDataView::kPrefabPath, charaPrarent.Get());
        // The path and the parent are the same for every chara, so the first failed load ends the
        // loop.
        if (t == nullptr) break;
        // Three columns of name toggles.
        if (RectLayout* r = t->object()->rect())
            r->SetAnchoredPosition({-260.0f + 260.0f * (index % 3), -24.0f - 50.0f * (index / 3)});
        ++index;
        t->Init(CARD_FILTER_TYPE::CHARA_ID, id, on, onFilter);
        // A hidden chara keeps its cell, since index has already moved on.
        if (hiddenCharas && Holds(*hiddenCharas, id)) t->object()->SetActive(false);
        // Kept so that OnClickAllChara can switch it and the next Init can destroy it.
        charaFilterToggleList.emplace_back(t);
    }
    if (ButtonComponent* b = btnAllChara.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnClickAllChara();
        });
    // The template does not hide the mark itself, so this call does it for a new controller, where
    // isAllChara is false.
    SetAllCharaCheckMark(isAllChara);
}

// Acts on a toggle that went on and ignores one that went off, which names no new key. The order
// is passed back unchanged, as the modal has no control for it.
void CardSortFilterModalController::OnClickSortToggle(BaseDataView* view) {
    auto* t = dynamic_cast<CardSortToggleDataView*>(view);
    if (t == nullptr || !t->isOn || !sortFilterLogic) return;
    sortFilterLogic->SetSortType(t->sortType, sortFilterLogic->sortOder());
}

// Both directions count here, unlike for the sort key: a toggle going off has to clear its flag.
void CardSortFilterModalController::OnClickFilterToggle(BaseDataView* view) {
    auto* t = dynamic_cast<CardFilterToggleDataView*>(view);
    if (t == nullptr || !sortFilterLogic) return;
    sortFilterLogic->SetFilter(t->filterType, t->filterId, t->isOn);
}

// Flips the mark first, so the loop compares with the new state. With the mark off, one chara on
// and one off, a tap turns the mark on, skips the first and switches the second; the next tap
// switches both off. The filter set follows through the toggles' own listeners.
void CardSortFilterModalController::OnClickAllChara() {
    SetAllCharaCheckMark(!isAllChara);
    for (auto& h : charaFilterToggleList)
        if (CardFilterToggleDataView* t = h.Get(); t != nullptr && t->isOn != isAllChara)
            t->SetActiveToggle(isAllChara);
}

// Changes the mark and the flag alone; no toggle is touched, so Init can call it without altering
// the filter.
void CardSortFilterModalController::SetAllCharaCheckMark(bool isActive) {
    UtilComponent::SetActive(objAllCharaCheckMark.Get(), isActive);
    isAllChara = isActive;
}

const FieldTable& CardSortFilterModalController::Fields() {
    static const FieldTable table =
        FieldTableOf<CardSortFilterModalController>("CardSortFilterModalController")
            .Add("btnAllChara", &CardSortFilterModalController::btnAllChara)
            .Add("objAllCharaCheckMark", &CardSortFilterModalController::objAllCharaCheckMark)
            .Add("charaPrarent", &CardSortFilterModalController::charaPrarent);
    return table;
}

// ---- templates -------------------------------------------------------------

namespace {

// A toggle plate with its check box and label; `View` takes the toggle.
template <class View>
View* ToggleView(const std::string& name, SceneObject* parent, float x, float y, float w) {
    Image* plate = Panel(name, parent, x, y, w, 42, Color{0.93f, 0.92f, 0.96f, 1}, true);
    auto* toggle = plate->object()->AddComponent<Toggle>();
    // Measured from the plate's centre: for w = 160 the box centre is at -56, which is 24 in from
    // the left edge.
    Panel("Box", plate->object(), -w / 2 + 24, 0, 26, 26, Color{0.55f, 0.55f, 0.62f, 1});
    Image* mark = Panel("Check", plate->object(), -w / 2 + 24, 0, 16, 16, kAccent);
    // The check is the toggle's graphic and follows its state; the box is not tied to it.
    toggle->SetGraphic(mark);
    // On the same object as the plate and the toggle, so deactivating the view's object hides the
    // whole plate.
    auto* view = plate->object()->AddComponent<View>();
    view->toggle = toggle;
    view->txtName =
        Label("Name", plate->object(), 16, 0, w - 48, 42, "", w < 165 ? 17 : 20, kInk, TextAnchor::MiddleLeft);
    return view;
}

// Placed at 0, 0 because Init moves it to its cell. At 240 wide it leaves a gap of 20 between
// columns 260 apart.
SceneObject* BuildFilterToggle(SceneObject* parent) {
    return ToggleView<CardFilterToggleDataView>("CardFilterToggleDataView", parent, 0, 0, 240)->object();
}

SceneObject* BuildModal(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("CardSortFilterModal", parent);
    ModalCanvas(root);
    // Anchors in opposite corners and a zero size delta make the root fill its parent, whatever
    // its size.
    root->rect()->SetAnchorMin({0, 0});
    root->rect()->SetAnchorMax({1, 1});
    root->rect()->SetSizeDelta({0, 0});
    auto* ctrl = root->AddComponent<CardSortFilterModalController>();
    // Made before the window, which keeps the dark sheet behind it.
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    curtain->button.Get()->isAutoTweenScale = false;
    Image* window = Panel("Window", root, 0, 0, 900, 700, kPaper, true);
    SceneObject* w = window->object();
    auto* title = w->AddComponent<TextModalLabel>();
    title->text = Label("Title", w, 0, 314, 860, 70, "", 30, kInk);
    ctrl->txtTitle = title;
    // The caption's y places the rule 18 below it, and the toggles follow 44 below: caption 270,
    // toggles 226.
    auto section = [&](const char* caption, float y) {
        Panel("Rule", w, 0, y - 18, 840, 2, Color{0.8f, 0.78f, 0.85f, 1});
        Label(caption, w, -330, y, 180, 32, caption, 22, kAccent, TextAnchor::MiddleLeft);
    };
    section("並び替え", 270);
    // Five plates of 160 at steps of 170 run from -420 to 420, the width of the rule. Init pairs
    // them with the sort types by position, so this count limits how many types can appear.
    for (int i = 0; i < 5; ++i)
        ctrl->cardSortToggles.emplace_back(
            ToggleView<CardSortToggleDataView>("SortToggle" + std::to_string(i), w, -340.0f + 170.0f * i, 226, 160));
    section("レアリティ", 178);
    // Six have to share the same width, so the plates shrink to 132 at steps of 142.
    for (int i = 0; i < 6; ++i)
        ctrl->rarityFilterToggles.emplace_back(ToggleView<CardFilterToggleDataView>("RarityToggle" + std::to_string(i),
                                                                                    w, -355.0f + 142.0f * i, 134, 132));
    section("属性", 86);
    for (int i = 0; i < 5; ++i)
        ctrl->attributeFilterToggles.emplace_back(ToggleView<CardFilterToggleDataView>(
            "AttributeToggle" + std::to_string(i), w, -340.0f + 170.0f * i, 42, 160));
    section("キャラクター", -6);
    Image* all = Panel("BtnAllChara", w, 300, -6, 180, 40, Color{0.93f, 0.92f, 0.96f, 1}, true);
    ctrl->btnAllChara = all->object()->AddComponent<ButtonComponent>();
    Panel("Box", all->object(), -66, 0, 26, 26, Color{0.55f, 0.55f, 0.62f, 1});
    ctrl->objAllCharaCheckMark = Panel("Check", all->object(), -66, 0, 16, 16, kAccent)->object();
    Label("Caption", all->object(), 16, 0, 130, 40, "全キャラ", 20, kInk, TextAnchor::MiddleLeft);
    // Left empty, since the number of chara toggles depends on the logic's set; Init loads them
    // under this box.
    ctrl->charaPrarent = Box("CharaParent", w, 0, -30, 840, 200);
    PressModalButton* cancel =
        PressModalButton::Build("BtnCancel", w, -170, -300, 260, 64, "キャンセル", Color{0.45f, 0.45f, 0.52f, 1});
    PressModalButton* done = PressModalButton::Build("BtnDone", w, 170, -300, 260, 64, "実行", kAccent);
    // Ties the buttons to the keys under which the option keeps its actions.
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    ctrl->BtnCompTable[BTN_TYPE::DONE] = {done};
    return root;
}

}  // namespace

// A second call leaves the registered template in place, so several screens can ask for it.
void CardFilterToggleDataView::RegisterTemplate(TemplateRegistry& templates) {
    if (!templates.Contains(kPrefabPath)) templates.Register(kPrefabPath, BuildFilterToggle);
}

void CardSortFilterModalController::RegisterTemplate(TemplateRegistry& templates) {
    // Init loads the chara toggles by path while the modal is being prepared, so their template
    // has to come along with the modal's.
    CardFilterToggleDataView::RegisterTemplate(templates);
    if (!templates.Contains(CardSortFilterModalDisplayOption::kPrefabPath))
        templates.Register(CardSortFilterModalDisplayOption::kPrefabPath, BuildModal);
}

void ShowSortLabels(const CardSortFilterLogic& logic, Text* sortName, Text* orderName) {
    const auto& names = CardSortFilterConfig::CARD_SORT_TYPE_NAME();
    auto name = names.find(logic.sortType());
    // An unnamed type clears the label, so the name of the previous one does not stay.
    if (sortName != nullptr) sortName->SetText(name == names.end() ? "" : name->second);
    const auto& orders = DEFINE_APP::COMMON::SORT_ORDER_NAME();
    // Whatever is not ASCEND is named as descending, the same rule the sort follows, so the label
    // and the list agree.
    auto order = orders.find(logic.sortOder() == DEFINE_APP::COMMON::SORT_ORDER::ASCEND
                                 ? DEFINE_APP::COMMON::SORT_ORDER::ASCEND
                                 : DEFINE_APP::COMMON::SORT_ORDER::DESCEND);
    if (orderName != nullptr) orderName->SetText(order == orders.end() ? "" : order->second);
}
