/*
 * Lets the player choose a card for one place of a team slot, or take the present one off. The
 * option says which place is edited, the controller collects the matching cards from the user
 * data, and each cell works out its own mark from the deck info. A tap travels from the cell to
 * the controller, which either answers through the option's callback and closes, or opens the
 * change modal and leaves the answer to its DONE button. A card id of 0 stands for an empty place
 * throughout.
 */
#include "teams/deck/DeckEditCardSelect.h"

#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/UtilComponent.h"
#include "model/user/UserDataPack.h"
#include "net/image/GameImageView.h"
#include "teams/DeckEditInfo.h"
#include "teams/deck/DeckEditCardChange.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"
#include "ui/list/DataViewListComponent.h"

namespace {

// Gives the card id in the main or sub place, or 0 when the deck info, the slot entry or its data
// is missing. The cells and the controller both use it, so they agree on which card is the current
// one.
int32_t PlaceCard(const DeckEditInfo* info, int32_t slotNo, bool main) {
    if (info == nullptr) return 0;
    const auto& slots = info->editSlotInfoDic();
    const auto it = slots.find(slotNo);
    if (it == slots.end() || !it->second) return 0;
    return main ? it->second->mainCardId() : it->second->subCardId();
}

}  // namespace

// ---- option ----------------------------------------------------------------

std::shared_ptr<DeckEditCardSelectDisplayOption> DeckEditCardSelectDisplayOption::Make(
    int32_t editSlotNo, std::shared_ptr<DeckEditInfo> deckEditInfo, OnSelect onSelect, int32_t eventId,
    bool enableEventEffectBadge) {
    // The 0 for charaId is what marks a sub card edit: CreateCardList treats a charaId of 1 or
    // more as a main card edit.
    return Make(0, editSlotNo, std::move(deckEditInfo), std::move(onSelect), eventId, enableEventEffectBadge);
}

std::shared_ptr<DeckEditCardSelectDisplayOption> DeckEditCardSelectDisplayOption::Make(
    int32_t charaId, int32_t editSlotNo, std::shared_ptr<DeckEditInfo> deckEditInfo, OnSelect onSelect, int32_t eventId,
    bool enableEventEffectBadge) {
    auto o = Setup(std::shared_ptr<DeckEditCardSelectDisplayOption>(new DeckEditCardSelectDisplayOption()),
                   std::move(onSelect));
    o->charaId = charaId;
    o->editSlotNo = editSlotNo;
    o->deckEditInfo = std::move(deckEditInfo);
    o->eventId = eventId;
    o->enableEventEffectBadge = enableEventEffectBadge;
    return o;
}

// ---- cell ----------------------------------------------------------------

void DeckEditCardDataView::Init(std::shared_ptr<UserCardData> card, int32_t slotNo, bool main,
                                std::shared_ptr<DeckEditInfo> info, CellAction onSelect) {
    // Init() without arguments reads these fields to choose the mark, so they have to be in place
    // before the base Init is called.
    userCardData = std::move(card);
    editSlotNo = slotNo;
    isEditMainCard = main;
    deckEditInfo = std::move(info);
    onSelectCell = std::move(onSelect);
    // The callback holds a handle instead of this, so a tap that arrives after the cell is gone
    // finds null and does nothing.
    Handle<DeckEditCardDataView> self(this);
    CardDataView::Init(
        userCardData ? userCardData->card_id() : 0,
        [self](BaseDataView*) {
            if (auto* v = self.Get(); v && v->onSelectCell) v->onSelectCell(v);
        },
        nullptr, true);
}

// Wires the take-off button and picks at most one of the two marks. Say the main place of slot 2
// is edited and the slot holds main 101 and sub 205: cell 101 gets the take-off button, cell 205
// the in-team mark, and a card in no slot gets neither.
void DeckEditCardDataView::Init() {
    CardDataView::Init();
    Handle<DeckEditCardDataView> self(this);
    if (ButtonComponent* b = btnDetach.Get())
        b->BtnInit([self] {
            if (auto* v = self.Get()) v->OnDetach();
        });
    // The record is preferred because OnDetach sets the cell's own card id to 0 while the record
    // keeps the real one.
    const int32_t id = userCardData ? userCardData->card_id() : cardId();
    // Without id > 0 a cell with no card would match an empty place, as PlaceCard also gives 0
    // there.
    const bool isCurrent = id > 0 && id == PlaceCard(deckEditInfo.get(), editSlotNo, isEditMainCard);
    bool inTeam = false;
    // Searches both places of each slot, including the other place of the edited slot itself.
    if (!isCurrent && deckEditInfo && id > 0)
        for (const auto& [no, slot] : deckEditInfo->editSlotInfoDic())
            if (slot && (slot->mainCardId() == id || slot->subCardId() == id)) inTeam = true;
    UtilComponent::SetActive(objDetach.Get(), isCurrent);
    UtilComponent::SetActive(objEdited.Get(), inTeam);
}

// Clears just the id and leaves userCardData as it is. The controller needs both: the id 0 is the
// answer to give, and the record still shows that the tap came from the slot's current card.
void DeckEditCardDataView::OnDetach() {
    setCardId(0);
    if (onSelectCell) onSelectCell(this);
}

const FieldTable& DeckEditCardDataView::Fields() {
    using C = DeckEditCardDataView;
    // The base class members are listed again here by their CardDataView pointers, next to the
    // ones this cell adds.
    static const FieldTable table = FieldTableOf<C>("DeckEditCardDataView")
                                        .Add("imageView", &CardDataView::imageView)
                                        .Add("btnSelect", &CardDataView::btnSelect)
                                        .Add("longTapCard", &CardDataView::longTapCard)
                                        .Add("objLv", &CardDataView::objLv)
                                        .Add("txtLv", &CardDataView::txtLv)
                                        .Add("btnCard", &C::btnCard)
                                        .Add("btnDetach", &C::btnDetach)
                                        .Add("objDetach", &C::objDetach)
                                        .Add("objEdited", &C::objEdited);
    return table;
}

void DeckEditCardDataView::RegisterTemplate(TemplateRegistry& templates) {
    if (templates.Contains(kPrefabPath)) return;
    templates.Register(kPrefabPath, [](SceneObject* parent) {
        using namespace CardViewKit;
        DeckEditCardDataView* cell = nullptr;
        // The lambda puts this class on the icon's root and hands it back to the builder. It also
        // stores the pointer in cell, captured by reference, because the lines below use it once
        // BuildTemplate has returned.
        CardDataView* icon = CardDataView::BuildTemplate(parent, "DeckEditCardDataView", [&cell](SceneObject* root) {
            cell = root->AddComponent<DeckEditCardDataView>();
            return cell;
        });
        SceneObject* root = icon->object();
        cell->btnCard = cell->btnSelect;
        cell->objEdited = Badge("Edited", root, 0, 8, 100, 28, "編成中", Color{0.2f, 0.55f, 0.45f, 0.92f}, 17);
        // The take-off mark is a button of its own over the icon's tap area.
        Image* detach = Panel("Detach", root, 0, 8, 100, 34, Color{0.85f, 0.3f, 0.35f, 0.95f}, true);
        Label("Caption", detach->object(), 0, 0, 96, 34, "はずす", 18, Color::white());
        cell->objDetach = detach->object();
        cell->btnDetach = detach->object()->AddComponent<ButtonComponent>();
        // Both marks start hidden; Init() turns on the one that applies.
        cell->objEdited.Get()->SetActive(false);
        cell->objDetach.Get()->SetActive(false);
        return root;
    });
}

// ---- modal -----------------------------------------------------------------

void DeckEditCardSelectModalController::CreateCardList() {
    auto option = GetOption<DeckEditCardSelectDisplayOption>();
    eventId = option ? option->eventId : 0;
    isEventEffect = option && option->enableEventEffectBadge;
    // True implies that option is not null, and the filter below relies on that when it reads
    // option->charaId. OnShowCardDataView uses this flag and the two event fields, so they are set
    // before the list is built.
    isEditMainCard = option && option->charaId >= 1;
    CardSortFilterLogic::CardList cards;
    for (const auto& [id, card] : UserDataPack::instance().card())
        if (card && (!isEditMainCard || card->chara_id() == option->charaId)) cards.push_back(card);
    // The team editor keeps a sort and filter of its own.
    savePlace = CardSortFilterLogic::SAVE_PLACE::DECK_EDIT;
    SetUpList(DeckEditCardDataView::kPrefabPath, std::move(cards));
}

// Binds one record to a list cell. A cell of another type or a missing option leaves the icon as
// it was, not activated here.
void DeckEditCardSelectModalController::OnShowCardDataView(CardDataView* icon,
                                                           const std::shared_ptr<UserCardData>& record) {
    auto* cell = dynamic_cast<DeckEditCardDataView*>(icon);
    auto option = GetOption<DeckEditCardSelectDisplayOption>();
    if (cell == nullptr || !option) return;
    Handle<DeckEditCardSelectModalController> self(this);
    cell->Init(record, option->editSlotNo, isEditMainCard, option->deckEditInfo, [self](DeckEditCardDataView* v) {
        if (auto* c = self.Get()) c->OnSelect(v);
    });
    if (isEventEffect) cell->SetEventEffectBadge(eventId);
    cell->object()->SetActive(true);
}

// Looks into the deck info on each call instead of keeping a copy, so it follows changes made
// while the list is open.
int32_t DeckEditCardSelectModalController::CurrentCardId() const {
    auto option = GetOption<DeckEditCardSelectDisplayOption>();
    return option ? PlaceCard(option->deckEditInfo.get(), option->editSlotNo, isEditMainCard) : 0;
}

// Decides whether a tap needs a confirmation. With 101 in the place, tapping 101 answers 101 at
// once, its take-off button answers 0 at once, and tapping 205 opens the change modal. With an
// empty place, tapping 205 answers directly.
void DeckEditCardSelectModalController::OnSelect(BaseDataView* icon) {
    auto* cell = dynamic_cast<DeckEditCardDataView*>(icon);
    auto option = GetOption<DeckEditCardSelectDisplayOption>();
    if (cell == nullptr || !option) return;
    // The cell's own card decides: a taken-off cell hands 0 but still holds
    // the slot's card, so it answers at once.
    const int32_t cellCard = cell->userCardData ? cell->userCardData->card_id() : cell->cardId();
    const int32_t current = CurrentCardId();
    if (current < 1 || current == cellCard) {
        if (option->onSelect) option->onSelect(cell->cardId());
        HideModal();
        return;
    }
    OpenChangeModal(cell->userCardData, cell->cardId());
}

// Asks before an occupied place gets another card. Without a record there is nothing to compare,
// so no modal opens and the list stays. cardId is taken by value, so the answer is the id from the
// moment of the tap even if the cell changes later.
void DeckEditCardSelectModalController::OpenChangeModal(const std::shared_ptr<UserCardData>& card, int32_t cardId) {
    auto option = GetOption<DeckEditCardSelectDisplayOption>();
    if (!option || !card) return;
    Handle<DeckEditCardSelectModalController> self(this);
    auto change = DeckEditCardChangeDisplayOption::Make(card, option->editSlotNo, isEditMainCard, option->deckEditInfo);
    // The drawn buttons show their option's name, so these carry one. Both
    // close the change modal; only DONE answers, then closes the list.
    (*change->action)[BTN_TYPE::DONE] = std::make_shared<ModalBtnOption>(
        "決定", DEFINE_APP::SE_ID::DONE,
        [self, cardId](const std::shared_ptr<ModalDisplayOption>&) {
            // The list may be gone by the time DONE is pressed; then neither the callback nor the
            // closing happens.
            DeckEditCardSelectModalController* c = self.Get();
            if (c == nullptr) return;
            if (auto o = c->GetOption<DeckEditCardSelectDisplayOption>(); o && o->onSelect) o->onSelect(cardId);
            c->HideModal();
        },
        true);
    (*change->action)[BTN_TYPE::CANCEL] = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    // Runs after both entries are in the map, since an entry added later would not be given the
    // change option.
    for (auto& [type, button] : *change->action) button->SetModalDisplayOption(change);
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(change);
}

const FieldTable& DeckEditCardSelectModalController::Fields() {
    using C = DeckEditCardSelectModalController;
    // Registers base class members alone; the fields this class adds are filled at run time by
    // CreateCardList.
    static const FieldTable table = FieldTableOf<C>("DeckEditCardSelectModalController")
                                        .Add("listComponent", &CardSelectModalController::listComponent)
                                        .Add("txtAlert", &CardSelectModalController::txtAlert)
                                        .Add("btnOrder", &CardSelectModalController::btnOrder)
                                        .Add("btnSortAndFilter", &CardSelectModalController::btnSortAndFilter)
                                        .Add("txtSortName", &CardSelectModalController::txtSortName);
    return table;
}

void DeckEditCardSelectModalController::RegisterTemplate(TemplateRegistry& templates) {
    // These three calls come before the early return, so the cell and the change modal are
    // registered even when this modal's own template already is. Each of the last two does its own
    // check for an existing entry.
    CardSelectModalController::RegisterTemplate(templates);
    DeckEditCardDataView::RegisterTemplate(templates);
    DeckEditCardChangeModalController::RegisterTemplate(templates);
    if (templates.Contains(DeckEditCardSelectDisplayOption::kPrefabPath)) return;
    templates.Register(DeckEditCardSelectDisplayOption::kPrefabPath, [](SceneObject* parent) {
        SceneObject* root = SceneObject::CreateRect("DeckEditCardSelectModal", parent);
        CardSelectModalController::BuildInto(root, root->AddComponent<DeckEditCardSelectModalController>());
        return root;
    });
}
