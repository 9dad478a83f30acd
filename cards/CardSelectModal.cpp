/*
 * Shows the player's cards in a modal grid and passes the picked card's id to the callback held by
 * the display option. On instantiation the controller collects the cards, wires the list and the
 * two buttons, and runs the stored sort and filter once. cardList keeps the full set, viewCardList
 * the part on display: a filter run starts from the former, an order flip re-sorts the latter.
 * sortFilterLogic is handed to the sort dialog, whose DONE applies it and whose CANCEL replaces
 * it.
 */
#include "cards/CardSelectModal.h"

#include "cards/CardDataView.h"
#include "cards/CardSortFilterModal.h"
#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/UtilComponent.h"
#include "model/user/UserDataPack.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

std::shared_ptr<CardSelectModalDisplayOption> CardSelectModalDisplayOption::Make(OnSelect onSelect) {
    return Make(kPrefabPath, std::move(onSelect));
}

std::shared_ptr<CardSelectModalDisplayOption> CardSelectModalDisplayOption::Make(std::string prefabPath,
                                                                                 OnSelect onSelect) {
    // The constructor is protected, which std::make_shared cannot reach, so the object is created
    // with new inside this member.
    return Setup(std::shared_ptr<CardSelectModalDisplayOption>(new CardSelectModalDisplayOption(std::move(prefabPath))),
                 std::move(onSelect));
}

void CardSelectModalController::ViewActionInstantiate() {
    // This is a virtual call made ahead of the base step, so a derived modal's own list is set up
    // by the time the base class continues.
    CreateCardList();
    ModalController::ViewActionInstantiate();
}

void CardSelectModalController::CreateCardList() {
    CardSortFilterLogic::CardList cards;
    // The list is a snapshot of the user table: a card added to the table later does not appear in
    // it.
    for (const auto& [id, card] : UserDataPack::instance().card()) cards.push_back(card);
    SetUpList(CardDataView::kPrefabPath, std::move(cards));
}

void CardSelectModalController::SetUpList(const char* cellPrefab, CardSortFilterLogic::CardList cards) {
    // The callbacks hold a handle instead of this. One that runs after the controller is gone gets
    // null from Get and does nothing.
    Handle<CardSelectModalController> self(this);
    if (DataViewListComponent* list = listComponent.Get()) {
        list->InitSetting(cellPrefab, [self](BaseDataView* view, const std::any& data) {
            CardSelectModalController* c = self.Get();
            auto* icon = dynamic_cast<CardDataView*>(view);
            // The pointer form of any_cast gives null on a type mismatch instead of throwing. The
            // row data must hold exactly a shared_ptr<UserCardData>; a cell with other data or
            // another view type is left unfilled.
            const auto* record = std::any_cast<std::shared_ptr<UserCardData>>(&data);
            if (c != nullptr && icon != nullptr && record != nullptr) c->OnShowCardDataView(icon, *record);
        });
    }
    cardList = std::move(cards);
    // The constructor reads the stored state of savePlace, so a derived modal has to set savePlace
    // before it calls SetUpList. ShowLabels below depends on this object and returns without it.
    sortFilterLogic = std::make_shared<CardSortFilterLogic>(savePlace);
    ShowLabels();
    if (Text* t = txtAlert.Get()) t->SetText(kEmptyNotice);
    if (ButtonComponent* b = btnSortAndFilter.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnClickSort();
        });
    if (ButtonComponent* b = btnOrder.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get()) c->OnClickSortOrder();
        });
    // Passing true writes the state back even if the user changes nothing, so a later CANCEL has a
    // stored choice to rebuild from.
    viewCardList = sortFilterLogic->SortFilterExec(cardList, true);
    ShowList();
}

void CardSelectModalController::OnShowCardDataView(CardDataView* icon, const std::shared_ptr<UserCardData>& record) {
    Handle<CardSelectModalController> self(this);
    // A null record is shown as card id 0. The tap goes through the virtual OnSelect, so a derived
    // modal can change what a choice does without refilling the icons itself.
    icon->Init(
        record ? record->card_id() : 0,
        [self](BaseDataView* v) {
            if (auto* c = self.Get()) c->OnSelect(v);
        },
        nullptr, true);
    icon->object()->SetActive(true);
}

void CardSelectModalController::OnSelect(BaseDataView* icon) {
    auto* card = dynamic_cast<CardDataView*>(icon);
    auto option = std::dynamic_pointer_cast<CardSelectModalDisplayOption>(modalDispOpt());
    // The callback runs before HideModal, so the caller acts while this modal is still open. With
    // an option of another type or an empty callback the tap merely closes the modal.
    if (card != nullptr && option && option->onSelect) option->onSelect(card->cardId());
    HideModal();
}

void CardSelectModalController::OnClickSort() {
    Handle<CardSelectModalController> self(this);
    auto option = CardSortFilterModalDisplayOption::Make(sortFilterLogic);
    (*option->action)[BTN_TYPE::DONE] = std::make_shared<ModalBtnOption>(
        "実行", DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            CardSelectModalController* c = self.Get();
            if (c == nullptr) return;
            // The run starts from cardList, not from the cards on display; otherwise cards removed
            // by an earlier filter could not return when it is loosened.
            c->viewCardList = c->sortFilterLogic->SortFilterExec(c->cardList, true);
            c->ShowList();
            c->ShowLabels();
        },
        true);
    (*option->action)[BTN_TYPE::CANCEL] = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            // Thrown away: the stored choice of the place comes back.
            if (CardSelectModalController* c = self.Get())
                c->sortFilterLogic = std::make_shared<CardSortFilterLogic>(c->savePlace);
        },
        true);
    // The buttons get their option only after DONE and CANCEL are both in the table, so neither is
    // missed by the loop.
    for (auto& [type, button] : *option->action) button->SetModalDisplayOption(option);
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}

void CardSelectModalController::OnClickSortOrder() {
    if (!sortFilterLogic) return;
    sortFilterLogic->SetSortType(sortFilterLogic->sortType(),
                                 CardSortFilterLogic::FlipOrder(sortFilterLogic->sortOder()));
    // Flipping the order cannot change which cards pass the filters, so sorting the displayed list
    // again is enough. The true also stores the new order.
    viewCardList = sortFilterLogic->SortExec(viewCardList, true);
    ShowList();
    ShowLabels();
}

void CardSelectModalController::ShowList() {
    if (DataViewListComponent* list = listComponent.Get()) list->InitData(viewCardList);
    UtilComponent::SetActive(static_cast<Component*>(txtAlert.Get()), viewCardList.empty());
}

void CardSelectModalController::ShowLabels() {
    if (!sortFilterLogic) return;
    ShowSortLabels(*sortFilterLogic, txtSortName.Get(), txtOrderName.Get());
}

const FieldTable& CardSelectModalController::Fields() {
    static const FieldTable table = FieldTableOf<CardSelectModalController>("CardSelectModalController")
                                        .Add("listComponent", &CardSelectModalController::listComponent)
                                        .Add("txtAlert", &CardSelectModalController::txtAlert)
                                        .Add("btnOrder", &CardSelectModalController::btnOrder)
                                        .Add("btnSortAndFilter", &CardSelectModalController::btnSortAndFilter)
                                        .Add("txtSortName", &CardSelectModalController::txtSortName);
    return table;
}

namespace {

using namespace CardViewKit;

SceneObject* BuildModal(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("CardSelectModal", parent);
    CardSelectModalController::BuildInto(root, root->AddComponent<CardSelectModalController>());
    return root;
}

}  // namespace

void CardSelectModalController::BuildInto(SceneObject* root, CardSelectModalController* ctrl) {
    ModalCanvas(root);
    // Anchors from 0 to 1 with a zero size delta stretch the root over its whole parent.
    root->rect()->SetAnchorMin({0, 0});
    root->rect()->SetAnchorMax({1, 1});
    root->rect()->SetSizeDelta({0, 0});
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    // The press animation is turned off here, as scaling the full-size curtain would uncover the
    // edges of the screen.
    curtain->button.Get()->isAutoTweenScale = false;
    Image* window = Panel("Window", root, 0, 0, 1000, 680, kPaper, true);
    SceneObject* w = window->object();
    auto* title = w->AddComponent<TextModalLabel>();
    title->text = Label("Title", w, -250, 298, 440, 70, "", 30, kInk, TextAnchor::MiddleLeft);
    ctrl->txtTitle = title;
    // Sort button with the current key, order button with the order.
    Image* sort = Panel("BtnSortAndFilter", w, 200, 300, 220, 48, Color{0.3f, 0.3f, 0.42f, 1}, true);
    ctrl->btnSortAndFilter = sort->object()->AddComponent<ButtonComponent>();
    ctrl->txtSortName = Label("TxtSortName", sort->object(), 0, 0, 210, 48, "", 20, Color::white());
    Image* order = Panel("BtnOrder", w, 390, 300, 140, 48, Color{0.3f, 0.3f, 0.42f, 1}, true);
    ctrl->btnOrder = order->object()->AddComponent<ButtonComponent>();
    ctrl->txtOrderName = Label("TxtOrderName", order->object(), 0, 0, 136, 48, "", 20, Color::white());
    // The grid: six icons a row from the top left of the list area.
    SceneObject* area = Box("ListArea", w, 0, -20, 940, 540);
    SceneObject* content = Box("Content", area, 0, 0, 940, 10);
    // Anchor and pivot both sit at the top left, so the content keeps its top edge in place and a
    // greater height extends downwards.
    content->rect()->SetAnchorMin({0, 1});
    content->rect()->SetAnchorMax({0, 1});
    content->rect()->SetPivot({0, 1});
    content->rect()->SetAnchoredPosition({0, 0});
    auto* list = content->AddComponent<DataViewListComponent>();
    list->checkTrigger = content;
    list->parentList = content;
    list->arrangement = DataViewListComponent::axis::HORIZONTAL;
    // Seven cells of 130 take 910 of the area's 940, which leaves 30 for the padding. Change the
    // count, the cell width and the area together.
    list->limitCount = 7;
    list->cellSize = {130, 134};
    list->spacing = {0, 0};
    list->padding = {14, 0, 4, 0};
    SceneObject* window2 = Box("Preload", area, 0, 0, 940, 540);
    list->preloadArea = window2->rect();
    ctrl->listComponent = list;
    ctrl->txtAlert = Label("TxtAlert", w, 0, 0, 800, 60, "", 24, Color{0.45f, 0.45f, 0.5f, 1});
    PressModalButton* close =
        PressModalButton::Build("BtnClose", w, 0, -300, 240, 56, "閉じる", Color{0.45f, 0.45f, 0.52f, 1});
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
}

void CardSelectModalController::RegisterTemplate(TemplateRegistry& templates) {
    // The cells and the sort dialog come from their own templates, so these are registered along
    // with the modal that opens them. The Contains check keeps a repeated call from registering
    // the modal twice.
    CardDataView::RegisterTemplate(templates);
    CardSortFilterModalController::RegisterTemplate(templates);
    if (!templates.Contains(CardSelectModalDisplayOption::kPrefabPath))
        templates.Register(CardSelectModalDisplayOption::kPrefabPath, BuildModal);
}
