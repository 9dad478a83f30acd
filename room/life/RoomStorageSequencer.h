#pragma once
// The furniture storage's flow: the list of stored kinds, placing a stored
// piece in the room (no request of its own: the placement joins the room's
// layout edits), and selling a selection of stored pieces for coin.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/tree/AppValue.h"
#include "frame/modal/ModalDisplayOption.h"
#include "room/space/RoomContext.h"

// The sale selection, shared by the list, its rows and the sale dialogs.
class RoomStorageModalInfo {
public:
    int32_t GetFurnitureSaleCount(const std::string& roomItemId) const;
    // Changes a kind's count by `value`, never above its stored pieces; an
    // entry whose count falls below 1 is removed.
    void AddSaleFurniture(const std::string& roomItemId, int32_t value);
    void FurnitureSaleCountClear(const std::string& roomItemId);
    void SaleFurnitureClear();
    const std::vector<std::pair<std::string, int32_t>>& saleFurnitureData() const { return saleFurnitureData_; }
    int32_t furnitureCount() const;
    // Count times sale price; kinds missing from the master add nothing.
    int64_t priceSum() const;
    bool isMaxItemSell() const { return isMaxItemSell_; }

    bool isMultipleSelect = false;

private:
    void RecomputeMax();
    std::vector<std::pair<std::string, int32_t>> saleFurnitureData_;
    bool isMaxItemSell_ = false;
};

class RoomStorageSequencer : public IRoomItemEntryHandler, public std::enable_shared_from_this<RoomStorageSequencer> {
public:
    enum class State : int32_t {
        NONE = 0,
        STORAGE_ITEM_SELECT = 1,
        ENTRY_ITEM = 2,
        SALE_ITEM_SELECT = 3,
        SALE_CONFIRM = 4
    };

    State state = State::NONE;

    ENTRY_TYPE entryType() const override { return ENTRY_TYPE::STORAGE; }
    void Initialize(RoomContext* context);
    // The list again, only after an abandoned placement or a cancelled sale.
    void Reopen() override;
    // A stored piece keeps its own id and needs no request.
    void EntryConfirm(std::function<void(const std::string& userItemId)> onSuccess, std::function<void()> onCancel,
                      std::function<void()> onFailed, const UserRoomItemData& userItem) override;
    void EntryStorage(std::function<void()> onSuccess, std::function<void()> onCancel, std::function<void()> onFailed,
                      const UserRoomItemData& userItem) override;

    void EntryStorageItem(const std::string& userRoomItemId);
    void OpenSaleFurnitureConfirmModal();
    void OnRoomShopSellApiAccess();

    // Kept for the sequencer's life: sale mode and its selection survive a
    // reopening of the list.
    const std::shared_ptr<RoomStorageModalInfo>& modalInfo();
    RoomContext* roomContext() const { return context_; }

    // The pieces a sale sends: for each selected kind in selection order,
    // the first `count` pieces of that kind in the storage index.
    static std::vector<std::string> SaleIds(const RoomStorageModalInfo& info);
    // "room/shop/sell": "room_id" the number -1 and the ids as texts.
    static AppValue SellParams(const std::vector<std::string>& ids);

protected:
    virtual void OpenStorageItemModal();
    virtual void ShowModal(std::shared_ptr<ModalDisplayOption> option);

private:
    RoomContext* context_ = nullptr;
    std::shared_ptr<RoomStorageModalInfo> modalInfo_;
};
