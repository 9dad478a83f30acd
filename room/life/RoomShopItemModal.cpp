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

std::shared_ptr<const MstRoomItemData> KindOf(const MstRoomShopItemData& offer) {
    try {
        return offer.GetMstRoomItemData();
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

void ShowModal(std::shared_ptr<ModalDisplayOption> option) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(std::move(option));
}

}  // namespace

std::shared_ptr<RoomShopItemModalDisplayOption> RoomShopItemModalDisplayOption::Make(
    std::shared_ptr<RoomShopModalInfo> modalInfo, std::function<void(const std::string&)> itemEntryAction,
    std::function<void()> buyConfirmAction) {
    std::shared_ptr<RoomShopItemModalDisplayOption> o(new RoomShopItemModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->modalInfo = std::move(modalInfo);
    o->itemEntryAction = std::move(itemEntryAction);
    o->buyConfirmAction = std::move(buyConfirmAction);
    return o;
}

// ---- a row ----

int32_t RoomShopItemDataView::owned() const {
    return mstRoomItemData ? RoomShopRequests::OwnedCount(mstRoomItemData->room_item_id) : 0;
}

bool RoomShopItemDataView::isSelected() const { return toggleBuy.Get() && toggleBuy.Get()->isOn(); }

bool RoomShopItemDataView::IsShortageMoney() const {
    if (!modalInfo || !mstRoomShopItemData) return false;
    return RoomShopRules::IsShortageMoney(RoomShopRequests::Money(), modalInfo->priceSum(), mstRoomShopItemData->price);
}

bool RoomShopItemDataView::IsMaxItem() const {
    if (!modalInfo || !mstRoomItemData) return false;
    return RoomShopRules::IsMaxItem(owned(), modalInfo->GetFurnitureCountByRoomItemId(mstRoomItemData->room_item_id),
                                    mstRoomItemData->max_count);
}

bool RoomShopItemDataView::IsLimit(int32_t value) const {
    if (!modalInfo || !mstRoomItemData) return false;
    return RoomShopRules::IsLimit(value, mstRoomItemData->max_count, owned(),
                                  modalInfo->GetFurnitureCountByRoomItemId(mstRoomItemData->room_item_id),
                                  value >= 1 && modalInfo->IsOverStorage(), value >= 1 && IsShortageMoney());
}

void RoomShopItemDataView::ShowMarkers() {
    const bool selected = isSelected();
    SetActive(objUnBuyable, isMaxCount && !selected);
    SetActive(objIsOverStorage, isOverStorage && !isMaxCount && isBuyTogether && !selected);
    SetActive(objIsShortageMoney, isShortageMoney && !isMaxCount && !isOverStorage && !selected);
    SetActive(objIsMaxItemBuy,
              isMaxItemSelect && !isMaxCount && !isOverStorage && !isShortageMoney && isBuyTogether && !selected);
}

void RoomShopItemDataView::Init(std::shared_ptr<RoomShopModalInfo> info,
                                std::shared_ptr<const MstRoomShopItemData> shopItem,
                                std::function<void(const std::string&)> selectAction,
                                std::function<void(std::shared_ptr<const MstRoomShopItemData>)> infoAction,
                                std::function<void()> action) {
    modalInfo = std::move(info);
    buyAction = std::move(action);
    selectAction_ = std::move(selectAction);
    infoAction_ = std::move(infoAction);
    auto kind = shopItem ? KindOf(*shopItem) : nullptr;
    isBuyTogether = modalInfo && modalInfo->isMultipleSelect;
    isMaxItemSelect = modalInfo && modalInfo->isMaxItemBuy();
    mstRoomItemData = kind;
    isMaxCount = kind && owned() > 0 && owned() >= kind->max_count;
    isOverStorage = modalInfo && modalInfo->IsOverStorage();
    RoomItemDataView::Init(kind, nullptr, shopItem);
    isShortageMoney = IsShortageMoney();

    // Display data.
    SetText(txtPossessItemCount, std::to_string(owned()));
    SetText(txtPrice, Amount(shopItem ? shopItem->price : 0));
    Toggle* toggle = toggleBuy.Get();
    if (toggle) toggle->onValueChanged.RemoveAllListeners();
    const int32_t selected =
        modalInfo && shopItem ? modalInfo->GetFurnitureCountByRoomShopItemId(shopItem->room_shop_item_id) : 0;
    if (isBuyTogether && selected >= 1) {
        if (toggle) toggle->SetIsOnWithoutNotify(true);
        modalInfo->ClearFurnitureBuyCount(shopItem->room_shop_item_id);
        OnBuySelect(selected, false);
        SetActive(objBuyCount, true);
    } else {
        if (toggle) toggle->SetIsOnWithoutNotify(false);
        SetActive(objBuyCount, false);
    }
    SetActive(objBuySelect, isBuyTogether);
    ShowMarkers();
    SetActive(objNewIcon, shopItem && shopItem->isNewItem());
    if (Text* end = txtEndDate.Get()) {
        const bool limited = shopItem && shopItem->isLimitedItem();
        end->object()->SetActive(limited);
        if (limited) end->SetText(Format("{0}まで", shopItem->endDate().ToString("yyyy/MM/dd HH:mm")));
    }

    Handle<RoomShopItemDataView> self(this);
    if (toggle)
        toggle->onValueChanged.AddListener([self](bool on) {
            if (auto* r = self.Get()) r->OnToggleBuySelect(on);
        });
    auto bind = [&self](const Handle<ButtonComponent>& button, std::function<void(RoomShopItemDataView*)> f) {
        if (ButtonComponent* b = button.Get())
            b->BtnInit([self, f] {
                if (auto* r = self.Get(); r && !r->IsProcess(false, true, true)) f(r);
            });
    };
    bind(btnItemSelect, [](RoomShopItemDataView* r) { r->OnItemSelect(); });
    bind(btnItemInfo, [](RoomShopItemDataView* r) {
        if (r->infoAction_) r->infoAction_(r->mstRoomShopItemData);
    });
    bind(btnBuyAdd, [](RoomShopItemDataView* r) { r->OnBuySelect(BUY_ADD, false); });
    bind(btnBuySub, [](RoomShopItemDataView* r) { r->OnBuySelect(BUY_SUB, false); });
}

void RoomShopItemDataView::OnItemSelect() {
    if (!mstRoomShopItemData) return;
    if (modalInfo && modalInfo->isMultipleSelect) {
        if (!isSelected() && IsLimit(1)) return;
        if (Toggle* t = toggleBuy.Get()) t->SetIsOn(!t->isOn());
        return;
    }
    // Choosing one piece to place checks no limit: the purchase does.
    if (selectAction_) selectAction_(mstRoomShopItemData->room_shop_item_id);
}

void RoomShopItemDataView::OnBuySelect(int32_t value, bool skipLimitCheck) {
    if (!modalInfo || !mstRoomShopItemData) return;
    if (value > 0 && modalInfo->isMaxItemBuy()) return;
    if (!skipLimitCheck && IsLimit(value)) return;
    const std::string& id = mstRoomShopItemData->room_shop_item_id;
    modalInfo->AddBuyFurniture(id, value);
    const int32_t count = modalInfo->GetFurnitureCountByRoomShopItemId(id);
    SetText(txtBuyCount, std::to_string(count));
    if (count < 1) {
        if (Toggle* t = toggleBuy.Get(); t && t->isOn()) {
            t->SetIsOn(false);
            return;
        }
        modalInfo->ClearFurnitureBuyCount(id);
    }
    if (buyAction) buyAction();
}

void RoomShopItemDataView::OnToggleBuySelect(bool on) {
    SetActive(objBuyCount, on);
    if (on) {
        OnBuySelect(BUY_ADD, true);
    } else if (modalInfo && mstRoomShopItemData) {
        modalInfo->ClearFurnitureBuyCount(mstRoomShopItemData->room_shop_item_id);
        if (buyAction) buyAction();
    }
    ShowMarkers();
}

void RoomShopItemDataView::CheckConditions() {
    if (!modalInfo) return;
    bool changed = false;
    if (modalInfo->isMultipleSelect != isBuyTogether) {
        isBuyTogether = modalInfo->isMultipleSelect;
        SetActive(objBuySelect, isBuyTogether);
        if (isBuyTogether) isForceCheckStorage = true;
        if (!isBuyTogether) {
            if (Toggle* t = toggleBuy.Get(); t && t->isOn()) t->SetIsOn(false);
            SetActive(objIsOverStorage, false);
        }
        changed = true;
    }
    if (IsMaxItem() != isMaxCount) {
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

std::vector<std::shared_ptr<MstRoomShopItemData>> RoomShopItemModalController::ItemsOfCategory(int32_t categoryId) {
    std::vector<std::shared_ptr<MstRoomShopItemData>> items;
    for (const auto& [id, offer] : *RoomMasterTables::instance().roomShopItem()) {
        if (!offer || !offer->isDisplay()) continue;
        if (categoryId == 0 ? offer->isNewItem() : offer->category_id == categoryId) items.push_back(offer);
    }
    return items;
}

void RoomShopItemModalController::ViewActionWillAppear() {
    if (auto option = GetOption<RoomShopItemModalDisplayOption>()) {
        modalInfo = option->modalInfo;
        itemEntryAction = option->itemEntryAction;
        buyConfirmAction = option->buyConfirmAction;
    }
    Handle<RoomShopItemModalController> self(this);
    if (Toggle* t = toggleBuySelect.Get()) {
        t->onValueChanged.RemoveAllListeners();
        t->SetIsOnWithoutNotify(modalInfo && modalInfo->isMultipleSelect);
        t->onValueChanged.AddListener([self](bool on) {
            if (auto* c = self.Get()) c->OnToggleBuySelect(on);
        });
    }
    if (DataViewListComponent* list = itemListComponent.Get()) {
        list->InitSetting(RoomShopItemDataView::kPrefabPath, [self, list](BaseDataView* view, const std::any& data) {
            auto* row = dynamic_cast<RoomShopItemDataView*>(view);
            const auto* offer = std::any_cast<std::shared_ptr<MstRoomShopItemData>>(&data);
            auto* c = self.Get();
            if (!row || !offer || !c) return;
            row->Init(
                c->modalInfo, *offer,
                [self](const std::string& id) {
                    if (auto* cc = self.Get()) cc->OnItemSelect(id);
                },
                [self](std::shared_ptr<const MstRoomShopItemData> item) {
                    if (auto* cc = self.Get()) cc->OnItemInfo(std::move(item));
                },
                [self] {
                    if (auto* cc = self.Get()) cc->UpdateBuyData();
                });
            FitCell(row, list);
            row->object()->SetActive(true);
        });
    }
    categoryTabDataViewList.clear();
    RoomCategoryTabs::Fill(
        categoryListComponent.Get(), kRecommend,
        [self](RoomCategoryTabDataView* tab) {
            if (auto* c = self.Get()) c->categoryTabDataViewList.emplace_back(tab);
        },
        [self](RoomCategoryTabDataView* tab, int32_t id) {
            if (auto* c = self.Get()) c->OnClickCategoryTab(tab, id);
        },
        [self] {
            auto* c = self.Get();
            return !c || c->IsProcess(false, true, true);
        });
    SetActive(objBuyContents, modalInfo && modalInfo->isMultipleSelect);
    RoomContext* context = modalInfo ? modalInfo->roomContext() : nullptr;
    const size_t placed = context && context->furniture ? context->furniture->itemList().size() : 0;
    SetText(txtEntryCount, std::to_string(placed));
    WriteStorageCount();
    SetText(txtMoney, Amount(RoomShopRequests::Money()));
    UpdateBuyData();
    auto bind = [&self](const Handle<ButtonComponent>& button, std::function<void(RoomShopItemModalController*)> f) {
        if (ButtonComponent* b = button.Get())
            b->BtnInit([self, f] {
                if (auto* c = self.Get(); c && !c->IsProcess(false, true, true)) f(c);
            });
    };
    bind(btnCategoryUp, [](RoomShopItemModalController* c) { c->OnCategorySelect(SELECT_UP); });
    bind(btnCategoryDown, [](RoomShopItemModalController* c) { c->OnCategorySelect(SELECT_DOWN); });
    bind(btnExpandStorage, [](RoomShopItemModalController* c) { c->OnExpandStorage(); });
    bind(btnBuy, [](RoomShopItemModalController* c) { c->OnBuy(); });
    ModalController::ViewActionWillAppear();
}

void RoomShopItemModalController::WriteStorageCount() {
    RoomContext* context = modalInfo ? modalInfo->roomContext() : nullptr;
    SetText(txtStorageCount, StorageText(context ? context->storageCount : 0, RoomShopRequests::StorageMax()));
}

void RoomShopItemModalController::UpdateBuyData() {
    if (!modalInfo) return;
    SetText(txtPriceSum, Amount(modalInfo->priceSum()));
    SetText(txtBuySelectCount,
            Format("{0:#,0}/{1:#,0}", modalInfo->furnitureCount(), DEFINE_APP::ROOM::MAX_ITEM_BUY_AND_SELL));
}

void RoomShopItemModalController::OnClickCategoryTab(RoomCategoryTabDataView* tab, int32_t categoryId) {
    shownItems = ItemsOfCategory(categoryId);
    if (DataViewListComponent* list = itemListComponent.Get()) list->InitData(shownItems);
    if (RoomCategoryTabDataView* prev = prevSelectDataView.Get()) prev->OnSelect(false);
    if (tab) tab->OnSelect(true);
    prevSelectDataView = tab;
    if (ScrollRect* s = scrollRectComponent.Get()) s->SetNormalizedPosition({1, 1});
}

void RoomShopItemModalController::OnCategorySelect(int32_t step) {
    int32_t index = 0;
    RoomCategoryTabDataView* tab =
        RoomCategoryTabs::Step(categoryTabDataViewList, prevSelectDataView.Get(), step, &index);
    if (!tab) return;
    OnClickCategoryTab(tab, tab->roomItemCategoryId());
    RoomCategoryTabs::ScrollTo(categoryRectComponent.Get(), index,
                               static_cast<int32_t>(categoryTabDataViewList.size()));
}

void RoomShopItemModalController::OnItemSelect(const std::string& roomShopItemId) {
    if (!itemEntryAction || !modalInfo) return;
    auto offers = RoomMasterTables::instance().roomShopItem();
    const auto* offer = offers->Find(roomShopItemId);
    if (!offer || !*offer) return;
    modalInfo->SetBuyRoomShopItemId(roomShopItemId);
    itemEntryAction((*offer)->room_item_id);
    HideModal();
}

void RoomShopItemModalController::OnItemInfo(std::shared_ptr<const MstRoomShopItemData> shopItem) {
    if (!shopItem) return;
    ShowModal(RoomItemInfoDisplayOption::Make(KindOf(*shopItem), nullptr, shopItem));
}

void RoomShopItemModalController::OnToggleBuySelect(bool on) {
    if (!modalInfo) return;
    modalInfo->isMultipleSelect = on;
    SetActive(objBuyContents, on);
    if (on) {
        modalInfo->ClearBuyFurnitureData();
        UpdateBuyData();
    }
}

void RoomShopItemModalController::OnExpandStorage() {
    Handle<RoomShopItemModalController> self(this);
    RoomExtend::ShowStorageExtendModal(modalInfo ? modalInfo->roomContext() : nullptr, [self] {
        if (auto* c = self.Get()) c->WriteStorageCount();
    });
}

void RoomShopItemModalController::OnBuy() {
    if (modalInfo && modalInfo->isMultipleSelect && modalInfo->furnitureCount() > 0 && buyConfirmAction)
        buyConfirmAction();
}
