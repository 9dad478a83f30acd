#pragma once
// The storage list (a RoomItemListModalController): one row per stored kind
// with its count, by category ("NEW" first), placing a piece of a kind, its
// information, and sale mode in which rows select counts to sell.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/modal/ModalDisplayOption.h"
#include "model/master/room/MstRoomData.h"
#include "room/life/RoomItemListModal.h"
#include "room/life/RoomStorageSequencer.h"

class ButtonComponent;
class SceneObject;
class Text;
class Toggle;

class RoomStorageItemModalDisplayOption : public RoomItemListModalDisplayOptionOf<RoomStorageModalInfo> {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomStorageItemModal";
    static std::shared_ptr<RoomStorageItemModalDisplayOption> Make(
        RoomContext* context, std::shared_ptr<RoomStorageModalInfo> modalInfo,
        std::function<void(const std::string& userRoomItemId)> itemEntryAction,
        std::function<void()> saleConfirmAction);
    RoomContext* roomContext = nullptr;

private:
    RoomStorageItemModalDisplayOption() : RoomItemListModalDisplayOptionOf(kPrefabPath) {}
};

class RoomStorageItemDataView : public RoomItemListRow {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Room/RoomStorageItemDataView";

    Handle<SceneObject> objUnSaleable;
    Handle<SceneObject> objIsMaxItemSell;
    Handle<Text> txtItemCount;

    std::shared_ptr<RoomStorageModalInfo> modalInfo;
    bool isSaleMode = false;
    bool isMaxItem = false;

    // The row of a stored kind, shown by one of its pieces; choosing it
    // outside sale mode names the kind's first stored piece.
    void Init(std::shared_ptr<RoomStorageModalInfo> info, std::shared_ptr<const UserRoomItemData> piece);
    using RoomItemDataView::Init;

    void OnSaleSelect(int32_t value);
    void OnChangeCheckBox(bool on);
    void OnEntrySelect();
    void CheckConditions();
    // The stored pieces of the row's kind.
    int32_t storedCount() const;

protected:
    void OnUpdate() override;
    void OnToggleSelect(bool on) override { OnChangeCheckBox(on); }
    void OnSelectButton() override { OnEntrySelect(); }
    void OnInfoButton() override;
    void OnCountButton(int32_t step) override { OnSaleSelect(step); }

private:
    std::string kindId() const;
    bool isSaleable() const;
    std::shared_ptr<const UserRoomItemData> FirstPiece() const;
};

class RoomStorageItemModalController
    : public RoomItemListModalOf<RoomStorageModalInfo, RoomStorageItemDataView, UserRoomItemData> {
public:
    // Leaves sale mode and closes the list.
    Handle<ButtonComponent> btnBack;

    RoomContext* roomContext = nullptr;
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

    // Places the stored piece.
    void OnItemSelect(const std::string& userRoomItemId) override;
    // The footer's count and sum, and the sale button only with a selection.
    void UpdateSelectData() override;

protected:
    void ViewActionWillAppear() override;
    const char* firstTabName() const override;
    RoomContext* listContext() const override { return roomContext; }
    size_t ShowCategory(int32_t categoryId) override;
    void ClearSelection() override;
    // Closes the list and asks to confirm the sale.
    void OnAction() override;
};
