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

constexpr const char* kNewTab = "NEW";

const std::vector<std::shared_ptr<UserRoomItemData>>* StoredOf(const std::string& kind) {
    const auto& index = UserDataPack::instance().room().storageItem();
    auto it = index.find(kind);
    return it != index.end() ? &it->second : nullptr;
}

}  // namespace

std::shared_ptr<RoomStorageItemModalDisplayOption> RoomStorageItemModalDisplayOption::Make(
    RoomContext* context, std::shared_ptr<RoomStorageModalInfo> modalInfo,
    std::function<void(const std::string&)> itemEntryAction, std::function<void()> saleConfirmAction) {
    std::shared_ptr<RoomStorageItemModalDisplayOption> o(new RoomStorageItemModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->roomContext = context;
    o->modalInfo = std::move(modalInfo);
    o->itemEntryAction = std::move(itemEntryAction);
    o->saleConfirmAction = std::move(saleConfirmAction);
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

std::shared_ptr<const UserRoomItemData> RoomStorageItemDataView::FirstPiece() const {
    const auto* list = StoredOf(kindId());
    return list && !list->empty() ? list->front() : nullptr;
}

void RoomStorageItemDataView::Init(std::shared_ptr<RoomStorageModalInfo> info,
                                   std::shared_ptr<const UserRoomItemData> piece,
                                   std::function<void(const std::string&)> selectAction,
                                   std::function<void(std::shared_ptr<const UserRoomItemData>)> infoAction,
                                   std::function<void()> action) {
    modalInfo = std::move(info);
    entryAction = std::move(selectAction);
    infoAction_ = std::move(infoAction);
    saleAction = std::move(action);
    isSaleMode = modalInfo && modalInfo->isMultipleSelect;
    isMaxItem = modalInfo && modalInfo->isMaxItemSell();
    RoomItemDataView::Init(std::move(piece));

    SetText(txtItemCount, std::to_string(storedCount()));
    Toggle* box = checkBox.Get();
    if (box) box->onValueChanged.RemoveAllListeners();
    const int32_t selected = modalInfo ? modalInfo->GetFurnitureSaleCount(kindId()) : 0;
    if (isSaleMode && selected >= 1) {
        if (box) box->SetIsOnWithoutNotify(true);
        modalInfo->FurnitureSaleCountClear(kindId());
        OnSaleSelect(selected);
        SetActive(objSellCount, true);
    } else {
        if (box) box->SetIsOnWithoutNotify(false);
        SetActive(objSellCount, false);
    }
    SetActive(objSaleSelect, isSaleMode);
    SetActive(objUnSaleable, !isSaleable() && isSaleMode);
    SetActive(objIsMaxItemSell, isMaxItem && !(box && box->isOn()) && isSaleable());

    Handle<RoomStorageItemDataView> self(this);
    if (box)
        box->onValueChanged.AddListener([self](bool on) {
            if (auto* r = self.Get()) r->OnChangeCheckBox(on);
        });
    auto bind = [&self](const Handle<ButtonComponent>& button, std::function<void(RoomStorageItemDataView*)> f) {
        if (ButtonComponent* b = button.Get())
            b->BtnInit([self, f] {
                if (auto* r = self.Get(); r && !r->IsProcess(false, true, true)) f(r);
            });
    };
    bind(btnItemSelect, [](RoomStorageItemDataView* r) { r->OnEntrySelect(); });
    bind(btnItemInfo, [](RoomStorageItemDataView* r) {
        if (r->infoAction_) r->infoAction_(r->FirstPiece());
    });
    bind(btnSellPlus, [](RoomStorageItemDataView* r) { r->OnSaleSelect(SELL_PLUS); });
    bind(btnSellMinus, [](RoomStorageItemDataView* r) { r->OnSaleSelect(SELL_MINUS); });
}

void RoomStorageItemDataView::OnSaleSelect(int32_t value) {
    if (!modalInfo) return;
    if (value > 0 && modalInfo->isMaxItemSell()) return;
    modalInfo->AddSaleFurniture(kindId(), value);
    const int32_t count = modalInfo->GetFurnitureSaleCount(kindId());
    SetText(txtSellCount, std::to_string(count));
    if (ButtonComponent* plus = btnSellPlus.Get()) EnableButton(plus, count < storedCount());
    if (count < 1)
        if (Toggle* box = checkBox.Get(); box && box->isOn()) box->SetIsOnWithoutNotify(false);
    if (saleAction) saleAction();
}

void RoomStorageItemDataView::OnChangeCheckBox(bool on) {
    SetActive(objSellCount, on);
    if (on) {
        OnSaleSelect(SELL_PLUS);
    } else {
        if (modalInfo) modalInfo->FurnitureSaleCountClear(kindId());
        if (saleAction) saleAction();
    }
    SetActive(objIsMaxItemSell, isMaxItem && !on && isSaleable());
}

void RoomStorageItemDataView::OnEntrySelect() {
    if (modalInfo && modalInfo->isMultipleSelect) {
        Toggle* box = checkBox.Get();
        if (!box) return;
        if (isMaxItem && !box->isOn()) return;
        box->SetIsOn(!box->isOn());
        return;
    }
    if (auto first = FirstPiece(); first && first->id() && entryAction) entryAction(*first->id());
}

void RoomStorageItemDataView::CheckConditions() {
    if (!modalInfo) return;
    if (modalInfo->isMultipleSelect != isSaleMode) {
        isSaleMode = modalInfo->isMultipleSelect;
        SetActive(objSaleSelect, isSaleMode);
        SetActive(objUnSaleable, !isSaleable() && isSaleMode);
        if (!isSaleMode)
            if (Toggle* box = checkBox.Get(); box && box->isOn()) box->SetIsOn(false);
    }
    if (modalInfo->isMaxItemSell() != isMaxItem) {
        isMaxItem = modalInfo->isMaxItemSell();
        const bool on = checkBox.Get() && checkBox.Get()->isOn();
        SetActive(objIsMaxItemSell, !on && isSaleable() && isMaxItem);
    }
}

void RoomStorageItemDataView::OnUpdate() { CheckConditions(); }

// ---- the list ----

std::vector<std::pair<std::string, std::shared_ptr<UserRoomItemData>>>
RoomStorageItemModalController::Representatives() {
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
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const auto& a, const auto& b) { return a->created_at() > b->created_at(); });
    if (limit >= 0 && static_cast<int32_t>(pieces.size()) > limit) pieces.resize(static_cast<size_t>(limit));
    return pieces;
}

std::vector<MstRoomItemCategoryData> RoomStorageItemModalController::CreateCategoryTabData() {
    return RoomCategoryTabs::TabData(kNewTab);
}

void RoomStorageItemModalController::ViewActionWillAppear() {
    if (auto option = GetOption<RoomStorageItemModalDisplayOption>()) {
        roomContext = option->roomContext;
        modalInfo = option->modalInfo;
        itemEntryAction = option->itemEntryAction;
        saleConfirmAction = option->saleConfirmAction;
    }
    Handle<RoomStorageItemModalController> self(this);
    if (Toggle* t = checkBox.Get()) {
        t->onValueChanged.RemoveAllListeners();
        t->SetIsOnWithoutNotify(modalInfo && modalInfo->isMultipleSelect);
        t->onValueChanged.AddListener([self](bool on) {
            if (auto* c = self.Get()) c->OnChangeCheckBox(on);
        });
    }
    storageItemData = Representatives();
    if (DataViewListComponent* list = itemListComponent.Get()) {
        list->InitSetting(RoomStorageItemDataView::kPrefabPath, [self, list](BaseDataView* view, const std::any& data) {
            auto* row = dynamic_cast<RoomStorageItemDataView*>(view);
            const auto* piece = std::any_cast<std::shared_ptr<UserRoomItemData>>(&data);
            auto* c = self.Get();
            if (!row || !piece || !c) return;
            row->Init(
                c->modalInfo, *piece,
                [self](const std::string& id) {
                    if (auto* cc = self.Get()) cc->OnItemSelect(id);
                },
                [](std::shared_ptr<const UserRoomItemData> first) {
                    if (!first) return;
                    if (SceneMonoManager* scene = AppMgrs::scene())
                        scene->ShowModal(RoomItemInfoDisplayOption::Make(std::move(first)));
                },
                [self] {
                    if (auto* cc = self.Get()) cc->UpdateSaleData();
                });
            FitCell(row, list);
            row->object()->SetActive(true);
        });
    }
    categoryTabDataViewList.clear();
    RoomCategoryTabs::Fill(
        categoryListComponent.Get(), kNewTab,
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
    SetActive(objSaleContents, modalInfo && modalInfo->isMultipleSelect);
    const size_t placed = roomContext && roomContext->furniture ? roomContext->furniture->itemList().size() : 0;
    SetText(txtEntryCount, std::to_string(placed));
    WriteStorageCount();
    SetText(txtPossessMoney, Amount(RoomShopRequests::Money()));
    UpdateSaleData();
    auto bind = [&self](const Handle<ButtonComponent>& button, std::function<void(RoomStorageItemModalController*)> f) {
        if (ButtonComponent* b = button.Get())
            b->BtnInit([self, f] {
                if (auto* c = self.Get(); c && !c->IsProcess(false, true, true)) f(c);
            });
    };
    bind(btnCategoryUp, [](RoomStorageItemModalController* c) { c->OnCategorySelect(SELECT_UP); });
    bind(btnCategoryDown, [](RoomStorageItemModalController* c) { c->OnCategorySelect(SELECT_DOWN); });
    bind(btnStorageExpand, [](RoomStorageItemModalController* c) {
        Handle<RoomStorageItemModalController> h(c);
        RoomExtend::ShowStorageExtendModal(c->roomContext, [h] {
            if (auto* cc = h.Get()) cc->WriteStorageCount();
        });
    });
    bind(btnSell, [](RoomStorageItemModalController* c) {
        if (!c->saleConfirmAction) return;
        auto action = c->saleConfirmAction;
        c->HideModal();
        action();
    });
    bind(btnBack, [](RoomStorageItemModalController* c) {
        if (c->modalInfo) c->modalInfo->isMultipleSelect = false;
        c->HideModal();
    });
    ModalController::ViewActionWillAppear();
}

void RoomStorageItemModalController::WriteStorageCount() {
    SetText(txtStorageCount, StorageText(roomContext ? roomContext->storageCount : 0, RoomShopRequests::StorageMax()));
}

void RoomStorageItemModalController::UpdateSaleData() {
    if (!modalInfo) return;
    SetText(txtPriceSum, Amount(modalInfo->priceSum()));
    SetText(txtSaleSelectCount,
            Format("{0:#,0}/{1:#,0}", modalInfo->furnitureCount(), DEFINE_APP::ROOM::MAX_ITEM_BUY_AND_SELL));
    if (ButtonComponent* b = btnSell.Get()) EnableButton(b, modalInfo->furnitureCount() > 0);
}

void RoomStorageItemModalController::OnClickCategoryTab(RoomCategoryTabDataView* tab, int32_t categoryId) {
    shownPieces.clear();
    if (categoryId == 0) {
        shownPieces = NewestKinds(storageItemData, MST_CONFIG::ROOM_STORAGE_NEW_ITEM_COUNT());
    } else {
        for (const auto& [kind, piece] : storageItemData)
            if (auto k = piece->mstItem(); k && k->category_id == categoryId) shownPieces.push_back(piece);
    }
    if (DataViewListComponent* list = itemListComponent.Get()) list->InitData(shownPieces);
    SetActive(objAlert, shownPieces.empty());
    if (RoomCategoryTabDataView* prev = prevSelectDataView.Get()) prev->OnSelect(false);
    if (tab) tab->OnSelect(true);
    prevSelectDataView = tab;
    if (ScrollRect* s = scrollRectComponent.Get()) s->SetNormalizedPosition({1, 1});
}

void RoomStorageItemModalController::OnCategorySelect(int32_t step) {
    int32_t index = 0;
    RoomCategoryTabDataView* tab =
        RoomCategoryTabs::Step(categoryTabDataViewList, prevSelectDataView.Get(), step, &index);
    if (!tab) return;
    OnClickCategoryTab(tab, tab->roomItemCategoryId());
    RoomCategoryTabs::ScrollTo(categoryRectComponent.Get(), index,
                               static_cast<int32_t>(categoryTabDataViewList.size()));
}

void RoomStorageItemModalController::OnItemSelect(const std::string& userRoomItemId) {
    if (!itemEntryAction) return;
    auto action = itemEntryAction;
    action(userRoomItemId);
    HideModal();
}

void RoomStorageItemModalController::OnChangeCheckBox(bool on) {
    if (!modalInfo) return;
    modalInfo->isMultipleSelect = on;
    SetActive(objSaleContents, on);
    if (on) {
        modalInfo->SaleFurnitureClear();
        UpdateSaleData();
    }
}
