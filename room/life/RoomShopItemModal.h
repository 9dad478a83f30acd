#pragma once
// The furniture shop's list (a RoomItemListModalController): offers by
// category, the information of an offer, and the buy-together mode in which
// each row selects a count within its limits.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/modal/ModalDisplayOption.h"
#include "model/master/room/MstRoomData.h"
#include "room/life/RoomItemListModal.h"
#include "room/life/RoomShopModalInfo.h"

class ButtonComponent;
class SceneObject;
class Text;
class Toggle;

class RoomShopItemModalDisplayOption : public RoomItemListModalDisplayOptionOf<RoomShopModalInfo> {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomShopItemModal";
    static std::shared_ptr<RoomShopItemModalDisplayOption> Make(
        std::shared_ptr<RoomShopModalInfo> modalInfo,
        std::function<void(const std::string& roomItemId)> itemEntryAction, std::function<void()> buyConfirmAction);

private:
    RoomShopItemModalDisplayOption() : RoomItemListModalDisplayOptionOf(kPrefabPath) {}
};

// One offer of the list.
class RoomShopItemDataView : public RoomItemListRow {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Room/RoomShopItemDataView";

    Handle<SceneObject> objUnBuyable;
    Handle<SceneObject> objIsMaxItemBuy;
    Handle<SceneObject> objIsOverStorage;
    Handle<SceneObject> objIsShortageMoney;
    Handle<SceneObject> objNewIcon;
    Handle<Text> txtPossessItemCount;
    Handle<Text> txtPrice;
    Handle<Text> txtEndDate;

    std::shared_ptr<RoomShopModalInfo> modalInfo;
    bool isBuyTogether = false;
    bool isMaxItemSelect = false;
    bool isMaxCount = false;
    bool isOverStorage = false;
    bool isShortageMoney = false;
    bool isForceCheckStorage = false;

    // The row of an offer; choosing it outside buy-together mode names the
    // offer (its room_shop_item_id).
    void Init(std::shared_ptr<RoomShopModalInfo> info, std::shared_ptr<const MstRoomShopItemData> shopItem);
    using RoomItemDataView::Init;

    // The row's limits against the current selection.
    bool IsShortageMoney() const;
    bool IsMaxItem() const;
    bool IsLimit(int32_t value) const;
    // The marker rules (each also hidden while the row is selected).
    void ShowMarkers();

    void OnItemSelect();
    void OnBuySelect(int32_t value, bool skipLimitCheck);
    void OnToggleBuySelect(bool on);
    // The per-frame check of the cached conditions.
    void CheckConditions();

protected:
    void OnUpdate() override;
    void OnToggleSelect(bool on) override { OnToggleBuySelect(on); }
    void OnSelectButton() override { OnItemSelect(); }
    void OnInfoButton() override;
    void OnCountButton(int32_t step) override { OnBuySelect(step, false); }

private:
    int32_t owned() const;
};

class RoomShopItemModalController
    : public RoomItemListModalOf<RoomShopModalInfo, RoomShopItemDataView, MstRoomShopItemData> {
public:
    // The offers the list shows now.
    std::vector<std::shared_ptr<MstRoomShopItemData>> shownItems;

    // The tabs: "おすすめ" (id 0) first, then the master's by sort index.
    static std::vector<MstRoomItemCategoryData> CreateCategoryTabData();
    // The offers of a tab, in master order: id 0 lists the new offers on
    // display, any other the category's offers on display.
    static std::vector<std::shared_ptr<MstRoomShopItemData>> ItemsOfCategory(int32_t categoryId);

    // Places a piece of the offer's kind.
    void OnItemSelect(const std::string& roomShopItemId) override;

protected:
    const char* firstTabName() const override;
    RoomContext* listContext() const override;
    size_t ShowCategory(int32_t categoryId) override;
    void ClearSelection() override;
    // Buys the selection together, once there is one.
    void OnAction() override;
};
