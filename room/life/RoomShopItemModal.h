#pragma once
// The furniture shop's list: offers by category, the counts of the room,
// the storage and the coin, the information of an offer, and the
// buy-together mode in which each row selects a count within its limits.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "model/master/room/MstRoomData.h"
#include "room/life/RoomItemDataView.h"
#include "room/life/RoomShopModalInfo.h"

class ButtonComponent;
class DataViewListComponent;
class RoomCategoryTabDataView;
class ScrollRect;
class SceneObject;
class Text;
class Toggle;

class RoomShopItemModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomShopItemModal";
    static std::shared_ptr<RoomShopItemModalDisplayOption> Make(
        std::shared_ptr<RoomShopModalInfo> modalInfo,
        std::function<void(const std::string& roomItemId)> itemEntryAction, std::function<void()> buyConfirmAction);
    std::shared_ptr<RoomShopModalInfo> modalInfo;
    std::function<void(const std::string&)> itemEntryAction;
    std::function<void()> buyConfirmAction;

private:
    RoomShopItemModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

// One offer of the list.
class RoomShopItemDataView : public RoomItemDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Room/RoomShopItemDataView";
    static constexpr int32_t BUY_ADD = 1;
    static constexpr int32_t BUY_SUB = -1;

    Handle<SceneObject> objBuySelect;
    Handle<SceneObject> objBuyCount;
    Handle<SceneObject> objUnBuyable;
    Handle<SceneObject> objIsMaxItemBuy;
    Handle<SceneObject> objIsOverStorage;
    Handle<SceneObject> objIsShortageMoney;
    Handle<SceneObject> objNewIcon;
    Handle<Toggle> toggleBuy;
    Handle<Text> txtPossessItemCount;
    Handle<Text> txtPrice;
    Handle<Text> txtBuyCount;
    Handle<Text> txtEndDate;
    Handle<ButtonComponent> btnItemInfo;
    Handle<ButtonComponent> btnItemSelect;
    Handle<ButtonComponent> btnBuyAdd;
    Handle<ButtonComponent> btnBuySub;

    std::shared_ptr<RoomShopModalInfo> modalInfo;
    std::function<void()> buyAction;
    bool isBuyTogether = false;
    bool isMaxItemSelect = false;
    bool isMaxCount = false;
    bool isOverStorage = false;
    bool isShortageMoney = false;
    bool isForceCheckStorage = false;

    void Init(std::shared_ptr<RoomShopModalInfo> info, std::shared_ptr<const MstRoomShopItemData> shopItem,
              std::function<void(const std::string& roomShopItemId)> selectAction,
              std::function<void(std::shared_ptr<const MstRoomShopItemData>)> infoAction, std::function<void()> action);
    using RoomItemDataView::Init;

    // The row's limits against the current selection.
    bool IsShortageMoney() const;
    bool IsMaxItem() const;
    bool IsLimit(int32_t value) const;
    bool isSelected() const;
    // The marker rules (each also hidden while the row is selected).
    void ShowMarkers();

    void OnItemSelect();
    void OnBuySelect(int32_t value, bool skipLimitCheck);
    void OnToggleBuySelect(bool on);
    // The per-frame check of the cached conditions.
    void CheckConditions();

protected:
    void OnUpdate() override;

private:
    int32_t owned() const;
    std::function<void(const std::string&)> selectAction_;
    std::function<void(std::shared_ptr<const MstRoomShopItemData>)> infoAction_;
};

class RoomShopItemModalController : public ModalController {
public:
    static constexpr int32_t SELECT_UP = -1;
    static constexpr int32_t SELECT_DOWN = 1;

    Handle<Text> txtEntryCount;
    Handle<Text> txtStorageCount;
    Handle<Text> txtMoney;
    Handle<ButtonComponent> btnExpandStorage;
    Handle<ScrollRect> scrollRectComponent;
    Handle<DataViewListComponent> itemListComponent;
    Handle<SceneObject> objBuyContents;
    Handle<Text> txtBuySelectCount;
    Handle<Text> txtPriceSum;
    Handle<ButtonComponent> btnBuy;
    Handle<DataViewListComponent> categoryListComponent;
    Handle<ScrollRect> categoryRectComponent;
    Handle<Toggle> toggleBuySelect;
    Handle<ButtonComponent> btnCategoryUp;
    Handle<ButtonComponent> btnCategoryDown;

    std::shared_ptr<RoomShopModalInfo> modalInfo;
    std::function<void(const std::string&)> itemEntryAction;
    std::function<void()> buyConfirmAction;
    Handle<RoomCategoryTabDataView> prevSelectDataView;
    std::vector<Handle<RoomCategoryTabDataView>> categoryTabDataViewList;
    // The offers the list shows now.
    std::vector<std::shared_ptr<MstRoomShopItemData>> shownItems;

    // The tabs: "おすすめ" (id 0) first, then the master's by sort index.
    static std::vector<MstRoomItemCategoryData> CreateCategoryTabData();
    // The offers of a tab, in master order: id 0 lists the new offers on
    // display, any other the category's offers on display.
    static std::vector<std::shared_ptr<MstRoomShopItemData>> ItemsOfCategory(int32_t categoryId);

    void OnClickCategoryTab(RoomCategoryTabDataView* tab, int32_t categoryId);
    void OnCategorySelect(int32_t step);
    void OnItemSelect(const std::string& roomShopItemId);
    void OnItemInfo(std::shared_ptr<const MstRoomShopItemData> shopItem);
    void OnToggleBuySelect(bool on);
    void OnBuy();
    void OnExpandStorage();
    void UpdateBuyData();
    void WriteStorageCount();

protected:
    void ViewActionWillAppear() override;
};
