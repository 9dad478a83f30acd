/*
 * Shows the player's stored furniture as one row per kind, and either places a piece or gathers
 * counts for a sale. The controller picks one representative piece per kind before its tabs are
 * built, then hands the pieces of a category to the list component. Rows and controller share one
 * RoomStorageModalInfo with the sale mode, the counts and the cap flag; a row changes it and calls
 * changedAction, and the other rows catch up by comparing cached flags on each update. Choices
 * leave through the callbacks given to the display option.
 */
#include "room/life/RoomStorageItemModal.h"

#include <algorithm>

#include "base/text/Format.h"
#include "data/master/MstConfig.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "model/master/room/RoomMasterTables.h"
#include "model/user/UserDataPack.h"
#include "room/life/RoomCategoryTab.h"
#include "room/life/RoomExtendModals.h"
#include "room/life/RoomShopSequencer.h"
#include "room/life/RoomShopViewKit.h"
#include "room/space/RoomDefine.h"
#include "room/space/RoomFurnitureManager.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

using namespace RoomShopViewKit;

namespace {

// Used for the tab data and for firstTabName(), so the two cannot drift apart.
constexpr const char* kNewTab = "NEW";

const std::vector<std::shared_ptr<UserRoomItemData>>* StoredOf(const std::string& kind) {
    const auto& index = UserDataPack::instance().room().storageItem();
    auto it = index.find(kind);
    return it != index.end() ? &it->second : nullptr;
}

}  // namespace

// The constructor is private, so the object is made with new; std::make_shared could not reach it.
std::shared_ptr<RoomStorageItemModalDisplayOption> RoomStorageItemModalDisplayOption::Make(
    RoomContext* context, std::shared_ptr<RoomStorageModalInfo> modalInfo,
    std::function<void(const std::string&)> itemEntryAction, std::function<void()> saleConfirmAction) {
    std::shared_ptr<RoomStorageItemModalDisplayOption> o(new RoomStorageItemModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->roomContext = context;
    o->modalInfo = std::move(modalInfo);
    o->itemEntryAction = std::move(itemEntryAction);
    o->confirmAction = std::move(saleConfirmAction);
    return o;
}

// ---- a row ----

std::string RoomStorageItemDataView::kindId() const {
    return userRoomItemData ? userRoomItemData->room_item_id() : std::string();
}

bool RoomStorageItemDataView::isSaleable() const { return mstRoomItemData && !mstRoomItemData->is_unsaleable; }

int32_t RoomStorageItemDataView::storedCount() const {
    const auto* list = StoredOf(kindId());
    return list ? static_cast<int32_t>(list->size()) : 0;
}

// The front piece of the index, which need not be the one the row is drawn from, since the list
// passes in the newest. SaleIds() also counts from the front, so placing and selling start at the
// same piece.
std::shared_ptr<const UserRoomItemData> RoomStorageItemDataView::FirstPiece() const {
    const auto* list = StoredOf(kindId());
    return list && !list->empty() ? list->front() : nullptr;
}

void RoomStorageItemDataView::Init(std::shared_ptr<RoomStorageModalInfo> info,
                                   std::shared_ptr<const UserRoomItemData> piece) {
    modalInfo = std::move(info);
    isSaleMode = modalInfo && modalInfo->isMultipleSelect;
    isMaxItem = modalInfo && modalInfo->isMaxItemSell();
    RoomItemDataView::Init(std::move(piece));

    SetText(txtItemCount, std::to_string(storedCount()));
    Toggle* box = toggleSelect.Get();
    // Dropped before the box is set, so an untick inside OnSaleSelect() reaches no handler left
    // from an earlier Init().
    if (box) box->onValueChanged.RemoveAllListeners();
    const int32_t selected = modalInfo ? modalInfo->GetFurnitureSaleCount(kindId()) : 0;
    if (isSaleMode && selected >= 1) {
        if (box) box->SetIsOnWithoutNotify(true);
        // The count is taken out and put back because OnSaleSelect() adds to what is there: with 2
        // selected of 5 stored, skipping the clear would give 4. Clearing can also lower the cap
        // flag, which would make OnSaleSelect() refuse a positive value. The kind moves to the end
        // of the selection order.
        modalInfo->FurnitureSaleCountClear(kindId());
        OnSaleSelect(selected);
        SetActive(objCount, true);
    } else {
        if (box) box->SetIsOnWithoutNotify(false);
        SetActive(objCount, false);
    }
    SetActive(objSelect, isSaleMode);
    SetActive(objUnSaleable, !isSaleable() && isSaleMode);
    // The cap marker is for rows that could otherwise be chosen: an unsaleable row has its own
    // marker, and a ticked row already has its share.
    SetActive(objIsMaxItemSell, isMaxItem && !(box && box->isOn()) && isSaleable());

    BindControls();
}

void RoomStorageItemDataView::OnInfoButton() {
    if (auto first = FirstPiece())
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->ShowModal(RoomItemInfoDisplayOption::Make(std::move(first)));
}

void RoomStorageItemDataView::OnSaleSelect(int32_t value) {
    if (!modalInfo) return;
    // At the cap a step up is dropped, while a step down passes and may release the cap.
    if (value > 0 && modalInfo->isMaxItemSell()) return;
    modalInfo->AddSaleFurniture(kindId(), value);
    const int32_t count = modalInfo->GetFurnitureSaleCount(kindId());
    SetText(txtCount, std::to_string(count));
    // With 3 stored, plus stays enabled at 2 and goes off at 3.
    if (ButtonComponent* plus = btnAdd.Get()) EnableButton(plus, count < storedCount());
    // Unticking through the box's own handler also hides the count block;
    // left showing, its plus would count pieces on an unticked row.
    if (count < 1)
        if (Toggle* box = toggleSelect.Get(); box && box->isOn()) box->SetIsOn(false);
    if (changedAction) changedAction();
}

void RoomStorageItemDataView::OnChangeCheckBox(bool on) {
    SetActive(objCount, on);
    if (on) {
        OnSaleSelect(ADD);
    } else {
        if (modalInfo) modalInfo->FurnitureSaleCountClear(kindId());
        if (changedAction) changedAction();
    }
    SetActive(objIsMaxItemSell, isMaxItem && !on && isSaleable());
}

void RoomStorageItemDataView::OnEntrySelect() {
    if (modalInfo && modalInfo->isMultipleSelect) {
        Toggle* box = toggleSelect.Get();
        if (!box) return;
        // With the cap reached an unticked row ignores the press, but a ticked one can still be
        // unticked.
        if (isMaxItem && !box->isOn()) return;
        // SetIsOn runs the box's handler, so pressing the row has the same effect as pressing the
        // box.
        box->SetIsOn(!box->isOn());
        return;
    }
    if (auto first = FirstPiece(); first && first->id() && chooseAction) chooseAction(*first->id());
}

// Polls the shared state against the row's cached flags, so objects are switched just when another
// row or the mode switch has changed something.
void RoomStorageItemDataView::CheckConditions() {
    if (!modalInfo) return;
    if (modalInfo->isMultipleSelect != isSaleMode) {
        isSaleMode = modalInfo->isMultipleSelect;
        SetActive(objSelect, isSaleMode);
        SetActive(objUnSaleable, !isSaleable() && isSaleMode);
        // Leaving sale mode unticks the box, and its handler clears this kind's count.
        if (!isSaleMode)
            if (Toggle* box = toggleSelect.Get(); box && box->isOn()) box->SetIsOn(false);
    }
    if (modalInfo->isMaxItemSell() != isMaxItem) {
        isMaxItem = modalInfo->isMaxItemSell();
        const bool on = toggleSelect.Get() && toggleSelect.Get()->isOn();
        SetActive(objIsMaxItemSell, !on && isSaleable() && isMaxItem);
    }
}

void RoomStorageItemDataView::OnUpdate() { CheckConditions(); }

// ---- the list ----

std::vector<std::pair<std::string, std::shared_ptr<UserRoomItemData>>>
RoomStorageItemModalController::Representatives() {
    // A vector searched by kind keeps the order of first appearance. Pieces A made at 5, B at 3
    // and A at 9 give A(9), B(3): the later A replaces the piece but keeps its place.
    std::vector<std::pair<std::string, std::shared_ptr<UserRoomItemData>>> reps;
    for (const auto& [id, piece] : UserDataPack::instance().room().item()) {
        if (!piece || !piece->isStorage()) continue;
        auto it =
            std::find_if(reps.begin(), reps.end(), [&](const auto& e) { return e.first == piece->room_item_id(); });
        if (it == reps.end()) reps.emplace_back(piece->room_item_id(), piece);
        else if (piece->created_at() > it->second->created_at()) it->second = piece;
    }
    return reps;
}

std::vector<std::shared_ptr<UserRoomItemData>> RoomStorageItemModalController::NewestKinds(
    const std::vector<std::pair<std::string, std::shared_ptr<UserRoomItemData>>>& reps, int32_t limit) {
    std::vector<std::shared_ptr<UserRoomItemData>> pieces;
    for (const auto& e : reps) pieces.push_back(e.second);
    // Stable, so kinds made at the same time keep their table order. A negative limit leaves the
    // list whole; 0 empties it.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const auto& a, const auto& b) { return a->created_at() > b->created_at(); });
    if (limit >= 0 && static_cast<int32_t>(pieces.size()) > limit) pieces.resize(static_cast<size_t>(limit));
    return pieces;
}

std::vector<MstRoomItemCategoryData> RoomStorageItemModalController::CreateCategoryTabData() {
    return RoomCategoryTabs::TabData(kNewTab);
}

const char* RoomStorageItemModalController::firstTabName() const { return kNewTab; }

void RoomStorageItemModalController::ViewActionWillAppear() {
    if (auto option = GetOption<RoomStorageItemModalDisplayOption>()) roomContext = option->roomContext;
    // Before the tabs: the first tab lists at once.
    storageItemData = Representatives();
    Handle<RoomStorageItemModalController> self(this);
    if (ButtonComponent* b = btnBack.Get())
        b->BtnInit([self] {
            auto* c = self.Get();
            if (!c || c->IsProcess(false, true, true)) return;
            // The selection object outlives this list, so without this the next opening would
            // start in sale mode.
            if (c->modalInfo) c->modalInfo->isMultipleSelect = false;
            c->HideModal();
        });
    RoomItemListModalOf::ViewActionWillAppear();
}

void RoomStorageItemModalController::UpdateSelectData() {
    if (!modalInfo) return;
    RoomItemListModalOf::UpdateSelectData();
    if (ButtonComponent* b = btnAction.Get()) EnableButton(b, modalInfo->furnitureCount() > 0);
}

size_t RoomStorageItemModalController::ShowCategory(int32_t categoryId) {
    shownPieces.clear();
    // Category 0 is the first tab. A kind without master data can be listed there but under no
    // category tab.
    if (categoryId == 0) {
        shownPieces = NewestKinds(storageItemData, MST_CONFIG::ROOM_STORAGE_NEW_ITEM_COUNT());
    } else {
        for (const auto& [kind, piece] : storageItemData)
            if (auto k = piece->mstItem(); k && k->category_id == categoryId) shownPieces.push_back(piece);
    }
    if (DataViewListComponent* list = itemListComponent.Get()) list->InitData(shownPieces);
    return shownPieces.size();
}

void RoomStorageItemModalController::OnItemSelect(const std::string& userRoomItemId) {
    if (!itemEntryAction) return;
    // The local copy stays usable whatever the call or HideModal() does to this controller.
    auto action = itemEntryAction;
    action(userRoomItemId);
    HideModal();
}

void RoomStorageItemModalController::ClearSelection() {
    if (modalInfo) modalInfo->SaleFurnitureClear();
}

void RoomStorageItemModalController::OnAction() {
    if (!confirmAction) return;
    auto action = confirmAction;
    // The reverse of OnItemSelect(): the list is told to close before the callback opens the
    // confirm dialog.
    HideModal();
    action();
}
