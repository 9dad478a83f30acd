#pragma once
// The storage list: one row per stored kind with its count, by category
// ("NEW" first), placing a piece of a kind, its information, and sale mode
// in which rows select counts to sell.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "model/master/room/MstRoomData.h"
#include "room/life/RoomItemDataView.h"
#include "room/life/RoomStorageSequencer.h"

class ButtonComponent;
class DataViewListComponent;
class RoomCategoryTabDataView;
class ScrollRect;
class SceneObject;
class Text;
class Toggle;

class RoomStorageItemModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomStorageItemModal";
    static std::shared_ptr<RoomStorageItemModalDisplayOption> Make(
        RoomContext* context, std::shared_ptr<RoomStorageModalInfo> modalInfo,
        std::function<void(const std::string& userRoomItemId)> itemEntryAction,
        std::function<void()> saleConfirmAction);
    RoomContext* roomContext = nullptr;
    std::shared_ptr<RoomStorageModalInfo> modalInfo;
    std::function<void(const std::string&)> itemEntryAction;
    std::function<void()> saleConfirmAction;

private:
    RoomStorageItemModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class RoomStorageItemDataView : public RoomItemDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Room/RoomStorageItemDataView";
    static constexpr int32_t SELL_PLUS = 1;
    static constexpr int32_t SELL_MINUS = -1;

    Handle<SceneObject> objSaleSelect;
    Handle<SceneObject> objSellCount;
    Handle<SceneObject> objUnSaleable;
    Handle<SceneObject> objIsMaxItemSell;
    Handle<Toggle> checkBox;
    Handle<Text> txtItemCount;
    Handle<Text> txtSellCount;
    Handle<ButtonComponent> btnItemInfo;
    Handle<ButtonComponent> btnItemSelect;
    Handle<ButtonComponent> btnSellPlus;
    Handle<ButtonComponent> btnSellMinus;

    std::shared_ptr<RoomStorageModalInfo> modalInfo;
    std::function<void(const std::string&)> entryAction;
    std::function<void()> saleAction;
    bool isSaleMode = false;
    bool isMaxItem = false;

    void Init(std::shared_ptr<RoomStorageModalInfo> info, std::shared_ptr<const UserRoomItemData> piece,
              std::function<void(const std::string& userRoomItemId)> selectAction,
              std::function<void(std::shared_ptr<const UserRoomItemData>)> infoAction, std::function<void()> action);
    using RoomItemDataView::Init;

    void OnSaleSelect(int32_t value);
    void OnChangeCheckBox(bool on);
    void OnEntrySelect();
    void CheckConditions();
    // The stored pieces of the row's kind.
    int32_t storedCount() const;

protected:
    void OnUpdate() override;

private:
    std::string kindId() const;
    bool isSaleable() const;
    std::shared_ptr<const UserRoomItemData> FirstPiece() const;
    std::function<void(std::shared_ptr<const UserRoomItemData>)> infoAction_;
};

class RoomStorageItemModalController : public ModalController {
public:
    static constexpr int32_t SELECT_UP = -1;
    static constexpr int32_t SELECT_DOWN = 1;

    Handle<Text> txtEntryCount;
    Handle<Text> txtStorageCount;
    Handle<Text> txtPossessMoney;
    Handle<ButtonComponent> btnStorageExpand;
    Handle<ScrollRect> scrollRectComponent;
    Handle<DataViewListComponent> itemListComponent;
    Handle<SceneObject> objSaleContents;
    Handle<SceneObject> objAlert;
    Handle<Text> txtSaleSelectCount;
    Handle<Text> txtPriceSum;
    Handle<ButtonComponent> btnSell;
    Handle<DataViewListComponent> categoryListComponent;
    Handle<ScrollRect> categoryRectComponent;
    Handle<Toggle> checkBox;
    Handle<ButtonComponent> btnCategoryUp;
    Handle<ButtonComponent> btnCategoryDown;
    Handle<ButtonComponent> btnBack;

    RoomContext* roomContext = nullptr;
    std::shared_ptr<RoomStorageModalInfo> modalInfo;
    std::function<void(const std::string&)> itemEntryAction;
    std::function<void()> saleConfirmAction;
    Handle<RoomCategoryTabDataView> prevSelectDataView;
    std::vector<Handle<RoomCategoryTabDataView>> categoryTabDataViewList;
    // Kind -> its newest stored piece, in the order of the player's table.
    std::vector<std::pair<std::string, std::shared_ptr<UserRoomItemData>>> storageItemData;
    std::vector<std::shared_ptr<UserRoomItemData>> shownPieces;

    // The representatives: the first stored piece of a kind, replaced by a
    // later one only when it was made strictly later.
    static std::vector<std::pair<std::string, std::shared_ptr<UserRoomItemData>>> Representatives();
    // The "NEW" tab: the newest `limit` kinds, newest first.
    static std::vector<std::shared_ptr<UserRoomItemData>> NewestKinds(
        const std::vector<std::pair<std::string, std::shared_ptr<UserRoomItemData>>>& reps, int32_t limit);
    static std::vector<MstRoomItemCategoryData> CreateCategoryTabData();

    void OnClickCategoryTab(RoomCategoryTabDataView* tab, int32_t categoryId);
    void OnCategorySelect(int32_t step);
    void OnItemSelect(const std::string& userRoomItemId);
    void OnChangeCheckBox(bool on);
    void UpdateSaleData();
    void WriteStorageCount();

protected:
    void ViewActionWillAppear() override;
};
