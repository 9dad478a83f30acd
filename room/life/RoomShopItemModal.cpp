/*
 * Drives the shop's furniture list, where a tap either picks one piece to place or, in multiple
 * selection, adds it to a purchase. The controller fills the list by category, and each row draws
 * one offer. All rows share one RoomShopModalInfo holding the selected counts, so a choice in one
 * row can change what the others may still buy. Rows therefore compare their cached flags with the
 * shared info on every update and redraw their markers on a change.
 */
#include "room/life/RoomShopItemModal.h"

#include <algorithm>

#include "base/text/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "model/master/room/RoomMasterTables.h"
#include "room/life/RoomCategoryTab.h"
#include "room/life/RoomExtendModals.h"
#include "room/life/RoomShopSequencer.h"
#include "room/life/RoomShopViewKit.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomDefine.h"
#include "room/space/RoomFurnitureManager.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

using namespace RoomShopViewKit;

namespace {

constexpr const char* kRecommend = "おすすめ";

// Turns a missing master record into null, so one bad offer does not stop the list from being
// drawn.
std::shared_ptr<const MstRoomItemData> KindOf(const MstRoomShopItemData& offer) {
    try {
        return offer.GetMstRoomItemData();
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<RoomShopItemModalDisplayOption> RoomShopItemModalDisplayOption::Make(
    std::shared_ptr<RoomShopModalInfo> modalInfo, std::function<void(const std::string&)> itemEntryAction,
    std::function<void()> buyConfirmAction) {
    std::shared_ptr<RoomShopItemModalDisplayOption> o(new RoomShopItemModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->modalInfo = std::move(modalInfo);
    o->itemEntryAction = std::move(itemEntryAction);
    o->confirmAction = std::move(buyConfirmAction);
    return o;
}

// ---- a row ----

int32_t RoomShopItemDataView::owned() const {
    // A row without a kind counts as owning none.
    return mstRoomItemData ? RoomShopRequests::OwnedCount(mstRoomItemData->room_item_id) : 0;
}

// Passes the balance, the sum already selected and this offer's price to the shared rule, so the
// answer depends on the other rows' selections too.
bool RoomShopItemDataView::IsShortageMoney() const {
    if (!modalInfo || !mstRoomShopItemData) return false;
    return RoomShopRules::IsShortageMoney(RoomShopRequests::Money(), modalInfo->priceSum(), mstRoomShopItemData->price);
}

// Unlike the first value set in Init, this also takes the pieces selected but not yet bought into
// account.
bool RoomShopItemDataView::IsMaxItem() const {
    if (!modalInfo || !mstRoomItemData) return false;
    return RoomShopRules::IsMaxItem(owned(), modalInfo->GetFurnitureCountByRoomItemId(mstRoomItemData->room_item_id),
                                    mstRoomItemData->max_count);
}

// Tells whether changing the selected count by value must be refused. Storage and money are tested
// just for value >= 1, so with value -1 neither of them can block taking a piece out.
bool RoomShopItemDataView::IsLimit(int32_t value) const {
    if (!modalInfo || !mstRoomItemData) return false;
    return RoomShopRules::IsLimit(value, mstRoomItemData->max_count, owned(),
                                  modalInfo->GetFurnitureCountByRoomItemId(mstRoomItemData->room_item_id),
                                  value >= 1 && modalInfo->IsOverStorage(), value >= 1 && IsShortageMoney());
}

// Shows at most one marker, in the order maximum owned, storage full, money short, selection full.
// With the maximum owned and too little money, for example, just objUnBuyable appears. A chosen
// row shows none of them.
void RoomShopItemDataView::ShowMarkers() {
    const bool selected = isChosen();
    SetActive(objUnBuyable, isMaxCount && !selected);
    SetActive(objIsOverStorage, isOverStorage && !isMaxCount && isBuyTogether && !selected);
    SetActive(objIsShortageMoney, isShortageMoney && !isMaxCount && !isOverStorage && !selected);
    SetActive(objIsMaxItemBuy,
              isMaxItemSelect && !isMaxCount && !isOverStorage && !isShortageMoney && isBuyTogether && !selected);
}

void RoomShopItemDataView::Init(std::shared_ptr<RoomShopModalInfo> info,
                                std::shared_ptr<const MstRoomShopItemData> shopItem) {
    modalInfo = std::move(info);
    auto kind = shopItem ? KindOf(*shopItem) : nullptr;
    isBuyTogether = modalInfo && modalInfo->isMultipleSelect;
    isMaxItemSelect = modalInfo && modalInfo->isMaxItemBuy();
    // Set ahead of the next line because owned() reads it.
    mstRoomItemData = kind;
    // The test for more than zero matters when max_count is 0: with none owned, 0 >= 0 alone would
    // mark the row as full.
    isMaxCount = kind && owned() > 0 && owned() >= kind->max_count;
    isOverStorage = modalInfo && modalInfo->IsOverStorage();
    RoomItemDataView::Init(kind, nullptr, shopItem);
    // Comes after the base Init, which is given the offer, because the check reads
    // mstRoomShopItemData.
    isShortageMoney = IsShortageMoney();

    // Display data.
    SetText(txtPossessItemCount, std::to_string(owned()));
    SetText(txtPrice, Amount(shopItem ? shopItem->price : 0));
    Toggle* toggle = toggleSelect.Get();
    // Init can run again on the same row, so old listeners go first; otherwise the changes below
    // could reach them. BindControls connects the controls again at the end.
    if (toggle) toggle->onValueChanged.RemoveAllListeners();
    const int32_t selected =
        modalInfo && shopItem ? modalInfo->GetFurnitureCountByRoomShopItemId(shopItem->room_shop_item_id) : 0;
    if (isBuyTogether && selected >= 1) {
        if (toggle) toggle->SetIsOnWithoutNotify(true);
        // The count is cleared before it is added back, because AddBuyFurniture adds to what is
        // there. With 3 selected, it drops to 0 and returns to 3; without the clearing it would
        // become 6, and the limit check would count the 3 twice.
        modalInfo->ClearFurnitureBuyCount(shopItem->room_shop_item_id);
        OnBuySelect(selected, false);
        SetActive(objCount, true);
    } else {
        if (toggle) toggle->SetIsOnWithoutNotify(false);
        SetActive(objCount, false);
    }
    SetActive(objSelect, isBuyTogether);
    ShowMarkers();
    SetActive(objNewIcon, shopItem && shopItem->isNewItem());
    if (Text* end = txtEndDate.Get()) {
        const bool limited = shopItem && shopItem->isLimitedItem();
        // The text is hidden for an offer without a limit, so a reused row does not keep an
        // earlier date.
        end->object()->SetActive(limited);
        if (limited) end->SetText(Format("{0}まで", shopItem->endDate().ToString("yyyy/MM/dd HH:mm")));
    }

    BindControls();
}

void RoomShopItemDataView::OnInfoButton() {
    SceneMonoManager* scene = AppMgrs::scene();
    if (mstRoomShopItemData && scene)
        scene->ShowModal(RoomItemInfoDisplayOption::Make(KindOf(*mstRoomShopItemData), nullptr, mstRoomShopItemData));
}

void RoomShopItemDataView::OnItemSelect() {
    if (!mstRoomShopItemData) return;
    if (modalInfo && modalInfo->isMultipleSelect) {
        // The limit is tested just for a row not yet chosen, so a chosen one can be taken out even
        // when storage or money has run out.
        if (!isChosen() && IsLimit(1)) return;
        if (Toggle* t = toggleSelect.Get()) t->SetIsOn(!t->isOn());
        return;
    }
    // Choosing one piece to place checks no limit: the purchase does.
    if (chooseAction) chooseAction(mstRoomShopItemData->room_shop_item_id);
}

// Changes the selected count by value, which may be negative. A full selection refuses additions
// even with skipLimitCheck set; that flag leaves out just the IsLimit test.
void RoomShopItemDataView::OnBuySelect(int32_t value, bool skipLimitCheck) {
    if (!modalInfo || !mstRoomShopItemData) return;
    if (value > 0 && modalInfo->isMaxItemBuy()) return;
    if (!skipLimitCheck && IsLimit(value)) return;
    const std::string& id = mstRoomShopItemData->room_shop_item_id;
    modalInfo->AddBuyFurniture(id, value);
    const int32_t count = modalInfo->GetFurnitureCountByRoomShopItemId(id);
    SetText(txtCount, std::to_string(count));
    if (count < 1) {
        if (Toggle* t = toggleSelect.Get(); t && t->isOn()) {
            // Going from 1 to 0 switches the toggle off and leaves the clearing and the change
            // notice to the toggle's own handling; returning here avoids doing both twice.
            t->SetIsOn(false);
            return;
        }
        modalInfo->ClearFurnitureBuyCount(id);
    }
    if (changedAction) changedAction();
}

// Switching on adds one step of ADD; switching off drops the whole count, whatever it was. The
// markers come last because they depend on the new choice.
void RoomShopItemDataView::OnToggleBuySelect(bool on) {
    SetActive(objCount, on);
    if (on) {
        OnBuySelect(ADD, true);
    } else if (modalInfo && mstRoomShopItemData) {
        modalInfo->ClearFurnitureBuyCount(mstRoomShopItemData->room_shop_item_id);
        if (changedAction) changedAction();
    }
    ShowMarkers();
}

// Compares each cached flag with the shared info and redraws once at the end if something
// differed. This is how a row learns of selections made in other rows.
void RoomShopItemDataView::CheckConditions() {
    if (!modalInfo) return;
    bool changed = false;
    if (modalInfo->isMultipleSelect != isBuyTogether) {
        isBuyTogether = modalInfo->isMultipleSelect;
        SetActive(objSelect, isBuyTogether);
        if (isBuyTogether) isForceCheckStorage = true;
        if (!isBuyTogether) {
            // Leaving multiple selection also switches the row off, so its count does not stay
            // behind in the shared info.
            if (Toggle* t = toggleSelect.Get(); t && t->isOn()) t->SetIsOn(false);
            SetActive(objIsOverStorage, false);
        }
        changed = true;
    }
    if (IsMaxItem() != isMaxCount) {
        // Flipping is enough, since the two booleans were just found to differ.
        isMaxCount = !isMaxCount;
        changed = true;
    }
    if (modalInfo->IsOverStorage() != isOverStorage || isForceCheckStorage) {
        isOverStorage = modalInfo->IsOverStorage();
        changed = true;
    }
    if (IsShortageMoney() != isShortageMoney) {
        isShortageMoney = !isShortageMoney;
        changed = true;
    }
    if (modalInfo->isMaxItemBuy() != isMaxItemSelect) {
        isMaxItemSelect = modalInfo->isMaxItemBuy();
        changed = true;
    }
    if (changed) ShowMarkers();
}

void RoomShopItemDataView::OnUpdate() { CheckConditions(); }

// ---- the list ----

std::vector<MstRoomItemCategoryData> RoomShopItemModalController::CreateCategoryTabData() {
    return RoomCategoryTabs::TabData(kRecommend);
}

// Category 0 is the recommended tab and collects new offers from every category; other ids match
// category_id. A new offer of category 2 is thus listed under both 0 and 2. Offers not on display
// are left out.
std::vector<std::shared_ptr<MstRoomShopItemData>> RoomShopItemModalController::ItemsOfCategory(int32_t categoryId) {
    std::vector<std::shared_ptr<MstRoomShopItemData>> items;
    for (const auto& [id, offer] : *RoomMasterTables::instance().roomShopItem()) {
        if (!offer || !offer->isDisplay()) continue;
        if (categoryId == 0 ? offer->isNewItem() : offer->category_id == categoryId) items.push_back(offer);
    }
    return items;
}

const char* RoomShopItemModalController::firstTabName() const { return kRecommend; }

RoomContext* RoomShopItemModalController::listContext() const { return modalInfo ? modalInfo->roomContext() : nullptr; }

size_t RoomShopItemModalController::ShowCategory(int32_t categoryId) {
    // Kept as a member so the offers last handed to the list stay available; the returned size is
    // 0 for an empty category.
    shownItems = ItemsOfCategory(categoryId);
    if (DataViewListComponent* list = itemListComponent.Get()) list->InitData(shownItems);
    return shownItems.size();
}

// Starts placing a single piece. An unknown id returns before anything changes, so the dialog
// stays open. The offer id is stored first, because itemEntryAction receives the furniture id and
// not which offer it came from.
void RoomShopItemModalController::OnItemSelect(const std::string& roomShopItemId) {
    if (!itemEntryAction || !modalInfo) return;
    auto offers = RoomMasterTables::instance().roomShopItem();
    const auto* offer = offers->Find(roomShopItemId);
    if (!offer || !*offer) return;
    modalInfo->SetBuyRoomShopItemId(roomShopItemId);
    itemEntryAction((*offer)->room_item_id);
    HideModal();
}

void RoomShopItemModalController::ClearSelection() {
    if (modalInfo) modalInfo->ClearBuyFurnitureData();
}

void RoomShopItemModalController::OnAction() {
    // The confirmation opens just in multiple selection with at least one piece selected;
    // otherwise the button does nothing.
    if (modalInfo && modalInfo->isMultipleSelect && modalInfo->furnitureCount() > 0 && confirmAction) confirmAction();
}
