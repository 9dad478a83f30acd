/*
 * Builds and runs the confirmation modal of the automatic build and the detail modal it opens. The
 * Build functions lay out the windows and fill the controllers' handles; the controllers later put
 * in the texts and hook up the presses. Both modals work on one shared DeckAutoLogic, passed along
 * in the detail option, so a press in the detail modal changes the object the first modal holds.
 * On confirm, ConfirmDetail ranks the cards, stores the choice in the panel's setting and reports
 * through onAction.
 */
#include "teams/deck/DeckAutoModals.h"

#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using namespace CardViewKit;

// These two also colour the done and cancel buttons (see Buttons), not just the toggles.
constexpr Color kOn{0.93f, 0.42f, 0.55f, 1};
constexpr Color kOff{0.55f, 0.55f, 0.6f, 1};

// A missing button or one without an Image is passed over, so callers hand in handles unchecked.
void Paint(ButtonComponent* b, bool on) {
    if (b == nullptr) return;
    if (auto* g = b->object()->GetComponent<Image>()) g->SetColor(on ? kOn : kOff);
}

// Makes the root a modal canvas with a curtain and returns its window.
SceneObject* Window(SceneObject* root, float w, float h, ModalController* ctrl) {
    ModalCanvas(root);
    root->rect()->SetAnchorMin({0, 0});
    root->rect()->SetAnchorMax({1, 1});
    root->rect()->SetSizeDelta({0, 0});
    // The curtain is a button in the controller's table like the others, but it serves as a
    // backdrop, so its scale tween and its greying are turned off.
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    curtain->button.Get()->isAutoTweenScale = false;
    curtain->greyWhenDisabled = false;
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    Image* window = Panel("Window", root, 0, 0, w, h, kPaper, true);
    return window->object();
}

}  // namespace

std::shared_ptr<DeckEditAutoSetModalDisplayOption> DeckEditAutoSetModalDisplayOption::Make(
    DeckAutoLogic::CardList userCardList, DeckAutoSetting* deckAutoSetting, OnAction onAction,
    std::function<void(bool)> isCharaSet) {
    // The constructor is protected, which std::make_shared cannot reach, hence the plain new
    // inside this static member.
    std::shared_ptr<DeckEditAutoSetModalDisplayOption> o(new DeckEditAutoSetModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->ModalDisplayOption::Setup(nullptr, nullptr);
    o->SetValue(ModalController::kTitleKey, std::string("おまかせ編成"));
    o->userCardList = std::move(userCardList);
    o->deckAutoSetting = deckAutoSetting;
    o->onAction = std::move(onAction);
    o->isCharaSet = std::move(isCharaSet);
    return o;
}

std::shared_ptr<DeckEditAutoDetailModalDisplayOption> DeckEditAutoDetailModalDisplayOption::Make(
    std::shared_ptr<DeckAutoLogic> logic) {
    std::shared_ptr<DeckEditAutoDetailModalDisplayOption> o(new DeckEditAutoDetailModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->ModalDisplayOption::Setup(nullptr, nullptr);
    o->SetValue(ModalController::kTitleKey, std::string("おまかせ編成の条件"));
    // The logic is shared, not copied: what the detail modal changes is at once in the caller's
    // logic.
    o->deckAutoLogic = std::move(logic);
    return o;
}

// ---- auto-set modal ----------------------------------------------------------

void DeckEditAutoSetModalController::ViewActionInstantiate() {
    // The set-up runs whenever `displayed` is false. Confirming or cancelling the detail modal
    // clears it, so the next call builds a fresh logic from the setting: a confirmed sort type
    // comes back from there, a cancelled one is dropped. isOn is not reset, so the switch keeps
    // its position.
    if (!displayed) {
        auto option = std::dynamic_pointer_cast<DeckEditAutoSetModalDisplayOption>(modalDispOpt());
        if (option) {
            userCardList = option->userCardList;
            userDeckAutoSetting = option->deckAutoSetting;
            isCharaSet = option->isCharaSet;
        }
        // Stands in when the option brought no setting. Its maps are empty, so the logic starts by
        // power with every attribute and rarity on, in maps of its own.
        static DeckAutoSetting fallback;
        deckAutoLogic = std::make_shared<DeckAutoLogic>(userDeckAutoSetting ? *userDeckAutoSetting : fallback);
        if (Text* t = txtModalMessage.Get()) t->SetText(kMessage);
        if (Text* t = txtToggle.Get()) t->SetText(kToggle);
        filterUserCardList.clear();
        // Called before any press as well, so the mark matches isOn and the panel learns the
        // starting value.
        GetCharaSetToggle();
        // The callbacks keep a handle instead of `this` and check it at each press, because they
        // may be called after the controller is gone.
        Handle<DeckEditAutoSetModalController> self(this);
        if (ButtonComponent* b = btnDetail.Get())
            b->BtnInit([self] {
                if (auto* c = self.Get()) c->OpenDetail();
            });
        if (ButtonComponent* b = charaSetToggle.Get())
            b->BtnInit([self] {
                if (auto* c = self.Get()) c->OnToggle();
            });
    }
    ModalController::ViewActionInstantiate();
}

// Shows the switch and passes it on in one place, so the mark and the panel's value change
// together. The callback is optional.
void DeckEditAutoSetModalController::GetCharaSetToggle() {
    if (Text* t = txtToggleMark.Get()) t->SetText(isOn ? "☑" : "☐");
    if (isCharaSet) isCharaSet(isOn);
}

void DeckEditAutoSetModalController::OnToggle() {
    isOn = !isOn;
    GetCharaSetToggle();
}

// Both buttons get their actions before the modal is shown. Done hands the logic to ConfirmDetail;
// cancel writes nothing back and only clears `displayed`, so that this modal's set-up runs again.
void DeckEditAutoSetModalController::OpenDetail() {
    auto option = DeckEditAutoDetailModalDisplayOption::Make(deckAutoLogic);
    Handle<DeckEditAutoSetModalController> self(this);
    (*option->action)[BTN_TYPE::DONE] = std::make_shared<ModalBtnOption>(
        "決定", DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>& o) {
            auto detail = std::dynamic_pointer_cast<DeckEditAutoDetailModalDisplayOption>(o);
            if (auto* c = self.Get(); c && detail) c->ConfirmDetail(detail->deckAutoLogic);
        },
        true);
    (*option->action)[BTN_TYPE::CANCEL] = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            if (auto* c = self.Get()) c->displayed = false;
        },
        true);
    // Done after both entries are in the table, so that each button knows the option it belongs
    // to. The done callback casts the option it is handed back to the detail type to get at the
    // logic.
    for (auto& [type, button] : *option->action) button->SetModalDisplayOption(option);
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}

// The logic must not be null. Ranking starts from the full userCardList each time, not from the
// last result, so loosening a filter brings cards back to the front. Without a setting, the list
// is kept here and onAction is not called.
void DeckEditAutoSetModalController::ConfirmDetail(const std::shared_ptr<DeckAutoLogic>& logic) {
    deckAutoLogic = logic;
    filterUserCardList = deckAutoLogic->AutoDeckExec(userCardList, isOn);
    if (userDeckAutoSetting) {
        userDeckAutoSetting->sortType = deckAutoLogic->GetSort();
        // From here on the setting and the logic hold the same maps. If the setting began empty
        // and the player turned one rarity off, that map with its entries now belongs to the
        // setting, and the next logic built from it shares the map instead of starting with
        // everything on.
        userDeckAutoSetting->rarityFilterDic = deckAutoLogic->GetRarityFilter();
        userDeckAutoSetting->attributeFilterDic = deckAutoLogic->GetAttributeFilter();
        userDeckAutoSetting->charaFilterList = deckAutoLogic->GetCharaFilter();
        auto option = std::dynamic_pointer_cast<DeckEditAutoSetModalDisplayOption>(modalDispOpt());
        // Called after the setting is up to date, because the receiver gets that same setting. The
        // list may be empty when no card passes the filters.
        if (option && option->onAction) option->onAction(filterUserCardList, *userDeckAutoSetting, isOn);
    }
    displayed = false;
}

const FieldTable& DeckEditAutoSetModalController::Fields() {
    using C = DeckEditAutoSetModalController;
    // Built on the first call and kept. A new handle member needs its own Add line to be in the
    // table.
    static const FieldTable table = FieldTableOf<C>("DeckEditAutoSetModalController")
                                        .Add("btnClose", &C::btnClose)
                                        .Add("btnDetail", &C::btnDetail)
                                        .Add("charaSetToggle", &C::charaSetToggle)
                                        .Add("txtModalMessage", &C::txtModalMessage)
                                        .Add("txtToggle", &C::txtToggle)
                                        .Add("txtToggleMark", &C::txtToggleMark);
    return table;
}

// ---- detail modal --------------------------------------------------------------

void DeckEditAutoDetailModalController::ViewActionPrep() {
    // Once per controller: the ids are appended below, so a second run would list them twice and
    // break their match with the toggles.
    if (!prepared_) {
        prepared_ = true;
        if (auto option = std::dynamic_pointer_cast<DeckEditAutoDetailModalDisplayOption>(modalDispOpt()))
            deckAutoLogic = option->deckAutoLogic;
        // The temporary setting may go away at once, since the logic keeps shared pointers and no
        // reference to it.
        if (!deckAutoLogic) deckAutoLogic = std::make_shared<DeckAutoLogic>(DeckAutoSetting());
        Handle<DeckEditAutoDetailModalController> self(this);
        int i = 0;
        for (const auto& e : EnumNames<DECK_AUTO_SORT_TYPE>::entries) {
            // Extra sort types are left without a toggle when the window has fewer buttons than
            // the enumeration has entries.
            if (i >= static_cast<int>(cardSortToggles.size())) break;
            const DECK_AUTO_SORT_TYPE type = e.value;
            if (ButtonComponent* b = cardSortToggles[i++].Get()) {
                if (Text* t = ButtonLabel(b)) t->SetText(DeckAutoConfig::DECK_AUTO_SORT_TYPE_NAME().at(type));
                b->BtnInit([self, type] {
                    // A group of one-of toggles: a press always switches one on.
                    if (auto* c = self.Get()) c->OnClickSortToggle(type, true);
                });
            }
        }
        auto filters = [&](const DeckAutoSetting::FilterSet& set, std::vector<Handle<ButtonComponent>>& toggles,
                           std::vector<int32_t>& ids, CARD_FILTER_TYPE type, auto nameOf) {
            size_t k = 0;
            for (const auto& [id, on] : set) {
                if (k >= toggles.size()) break;
                // The id is stored before the button is checked, so that entry k of the ids
                // belongs to toggle k even when a handle is empty. Paint relies on this.
                ids.push_back(id);
                ButtonComponent* b = toggles[k++].Get();
                if (b == nullptr) continue;
                if (Text* t = ButtonLabel(b)) t->SetText(nameOf(id));
                // Copied for the callback, which outlives this loop over the map.
                const int32_t fid = id;
                b->BtnInit([self, type, fid] {
                    DeckEditAutoDetailModalController* c = self.Get();
                    if (c == nullptr) return;
                    const auto& s = type == CARD_FILTER_TYPE::RARITY ? *c->deckAutoLogic->GetRarityFilter()
                                                                     : *c->deckAutoLogic->GetAttributeFilter();
                    // The flag is looked up at press time, not remembered from set-up, so a second
                    // press undoes the first. A missing entry counts as off, and the press turns
                    // it on.
                    const bool* now = s.Find(fid);
                    c->OnClickFilterToggle(type, fid, !(now && *now));
                });
            }
        };
        filters(*deckAutoLogic->GetRarityFilter(), rarityFilterToggles, rarityIds_, CARD_FILTER_TYPE::RARITY,
                [](int32_t id) {
                    const auto& names = DEFINE_APP::COMMON::RARITY_NAME();
                    auto it = names.find(static_cast<DEFINE_APP::COMMON::CARD_RARITY>(id));
                    // An id without a name shows as its number.
                    return it == names.end() ? std::to_string(id) : it->second;
                });
        filters(*deckAutoLogic->GetAttributeFilter(), attributeFilterToggles, attributeIds_,
                CARD_FILTER_TYPE::ATTRIBUTE, [](int32_t id) {
                    const auto& names = DEFINE_APP::COMMON::ATTRIBUTE_NAME();
                    auto it = names.find(static_cast<DEFINE_APP::COMMON::ATTRIBUTE>(id));
                    return it == names.end() ? std::to_string(id) : it->second;
                });
        // Must follow the two filter calls, because Paint finds the filter toggles through the ids
        // they collect.
        Paint();
    }
    ModalController::ViewActionPrep();
}

void DeckEditAutoDetailModalController::OnClickSortToggle(DECK_AUTO_SORT_TYPE type, bool isOn) {
    // Switching off is ignored, so exactly one sort type stays chosen; pressing the current one
    // changes nothing.
    if (isOn) deckAutoLogic->SetSortType(type);
    Paint();
}

void DeckEditAutoDetailModalController::OnClickFilterToggle(CARD_FILTER_TYPE type, int32_t id, bool isOn) {
    deckAutoLogic->SetFilter(type, id, isOn);
    Paint();
}

// Redraws every toggle from the logic, so no button keeps a state of its own. The sort loop must
// walk the enumeration as ViewActionPrep does, or the colour would land on the wrong button.
// Inside this class the plain name Paint means this method, hence the :: for the free function.
void DeckEditAutoDetailModalController::Paint() {
    int i = 0;
    for (const auto& e : EnumNames<DECK_AUTO_SORT_TYPE>::entries)
        if (i < static_cast<int>(cardSortToggles.size()))
            ::Paint(cardSortToggles[i++].Get(), e.value == deckAutoLogic->GetSort());
    for (size_t k = 0; k < rarityIds_.size() && k < rarityFilterToggles.size(); ++k) {
        const bool* on = deckAutoLogic->GetRarityFilter()->Find(rarityIds_[k]);
        ::Paint(rarityFilterToggles[k].Get(), on && *on);
    }
    for (size_t k = 0; k < attributeIds_.size() && k < attributeFilterToggles.size(); ++k) {
        const bool* on = deckAutoLogic->GetAttributeFilter()->Find(attributeIds_[k]);
        ::Paint(attributeFilterToggles[k].Get(), on && *on);
    }
}

const FieldTable& DeckEditAutoDetailModalController::Fields() {
    using C = DeckEditAutoDetailModalController;
    static const FieldTable table = FieldTableOf<C>("DeckEditAutoDetailModalController")
                                        .Add("cardSortToggles", &C::cardSortToggles)
                                        .Add("rarityFilterToggles", &C::rarityFilterToggles)
                                        .Add("attributeFilterToggles", &C::attributeFilterToggles);
    return table;
}

namespace {

// Creates what both modals share and returns the root, while the controller and the window come
// back through the reference parameters. The title sits 40 below the window's top edge: a height
// of 440 puts it at y 180, a height of 600 at 260.
template <class C>
SceneObject* ModalRoot(const char* name, SceneObject* parent, float w, float h, C*& ctrl, SceneObject*& window) {
    SceneObject* root = SceneObject::CreateRect(name, parent);
    ctrl = root->AddComponent<C>();
    window = Window(root, w, h, ctrl);
    auto* title = window->AddComponent<TextModalLabel>();
    title->text = Label("Title", window, 0, h / 2 - 40, w - 80, 56, "", 30, kInk);
    ctrl->txtTitle = title;
    return root;
}

// The labels stay blank here; for the detail modal the words are in the options that OpenDetail
// makes. With centres 300 apart and a width of 240, the buttons leave a gap of 60.
void Buttons(ModalController* ctrl, SceneObject* w, float y, const std::string& prefix) {
    PressModalButton* cancel = PressModalButton::Build(prefix + "Cancel", w, -150, y, 240, 60, "", kOff);
    PressModalButton* done = PressModalButton::Build(prefix + "Done", w, 150, y, 240, 60, "", kOn);
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    ctrl->BtnCompTable[BTN_TYPE::DONE] = {done};
}

SceneObject* BuildAutoSet(SceneObject* parent) {
    DeckEditAutoSetModalController* ctrl = nullptr;
    SceneObject* w = nullptr;
    SceneObject* root = ModalRoot("DeckEditAutoSetModal", parent, 760, 440, ctrl, w);
    ctrl->txtModalMessage = Label("TxtModalMessage", w, 0, 80, 680, 100, "", 26, kInk);
    ButtonComponent* toggle = FlatButton("CharaSetToggle", w, 0, -20, 520, 60, "", Color{0.9f, 0.88f, 0.84f, 1}, 22);
    ctrl->charaSetToggle = toggle;
    // Starts checked to agree with isOn, which is true by default. Mark and caption are children
    // of the toggle, so they belong to the button they describe.
    ctrl->txtToggleMark = Label("Mark", toggle->object(), -230, 0, 50, 60, "☑", 30, kInk);
    ctrl->txtToggle = Label("TxtToggle", toggle->object(), 20, 0, 440, 60, "", 24, kInk);
    ctrl->btnDetail = FlatButton("BtnDetail", w, 260, 160, 180, 52, "詳細設定", Color{0.38f, 0.55f, 0.86f, 1}, 20);
    Buttons(ctrl, w, -150, "Btn");
    return root;
}

SceneObject* BuildAutoDetail(SceneObject* parent) {
    DeckEditAutoDetailModalController* ctrl = nullptr;
    SceneObject* w = nullptr;
    SceneObject* root = ModalRoot("DeckEditAutoDetailModal", parent, 960, 600, ctrl, w);
    // Toggles are 110 wide and 118 apart, which leaves gaps of 8. The sixth is centred at -220 +
    // 590 = 370; a seventh at 488 would lie beyond the window's half width of 480.
    auto row = [&](const char* caption, float y, int count, std::vector<Handle<ButtonComponent>>& out) {
        Label(std::string("Caption") + caption, w, -380, y, 150, 50, caption, 22, kInk, TextAnchor::MiddleLeft);
        for (int i = 0; i < count; ++i)
            out.push_back(
                FlatButton(std::string(caption) + std::to_string(i), w, -220 + 118.0f * i, y, 110, 50, "", kOff, 20));
    };
    // These counts cap what can be chosen: ViewActionPrep stops at the last button, so a new sort
    // type, rarity or attribute may need a higher count here.
    row("並び順", 150, 5, ctrl->cardSortToggles);
    row("レアリティ", 50, 6, ctrl->rarityFilterToggles);
    row("属性", -50, 5, ctrl->attributeFilterToggles);
    Buttons(ctrl, w, -230, "BtnDetail");
    return root;
}

}  // namespace

// Registers both modals, since the first one opens the second. The keys are the paths the options
// give their base class, and the Contains checks let this be called again without registering
// twice.
void DeckEditAutoSetModalController::RegisterTemplate(TemplateRegistry& templates) {
    if (!templates.Contains(DeckEditAutoSetModalDisplayOption::kPrefabPath))
        templates.Register(DeckEditAutoSetModalDisplayOption::kPrefabPath, BuildAutoSet);
    if (!templates.Contains(DeckEditAutoDetailModalDisplayOption::kPrefabPath))
        templates.Register(DeckEditAutoDetailModalDisplayOption::kPrefabPath, BuildAutoDetail);
}
