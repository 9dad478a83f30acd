#pragma once
// The furniture shop's flow, from the list to the success message: one
// piece placed in the room (or sent to storage) and bought, or several
// bought together into storage. The sequencer is the room's item-entry
// handler while a piece from the shop is being placed; it is made anew each
// time the shop opens and held by whoever opened it (the dialogs it opens
// keep only weak references).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "room/life/RoomShopModalInfo.h"
#include "room/space/RoomContext.h"

class ButtonComponent;
class DataViewListComponent;
class MstRoomShopItemData;
class RoomItemDataView;
class SceneObject;
class Text;

class RoomShopSequencer : public IRoomItemEntryHandler, public std::enable_shared_from_this<RoomShopSequencer> {
public:
    enum class State : int32_t {
        NONE = 0,
        SHOP_ITEM_SELECT = 1,
        ENTRY_ITEM = 2,
        CONFIRM_BUY = 3,
        CONTINUE_BUY = 4,
        CONFIRM_BUY_TOGETHER = 5
    };

    State state = State::NONE;
    std::shared_ptr<RoomShopModalInfo> modalInfo;

    ENTRY_TYPE entryType() const override { return ENTRY_TYPE::SHOP; }
    // Starts the flow: recounts the storage and opens the list.
    void Initialize(RoomContext* context);
    // After an abandoned placement: the list again, but only while a piece
    // from it was being placed.
    void Reopen() override;
    void EntryConfirm(std::function<void(const std::string& userItemId)> onSuccess, std::function<void()> onCancel,
                      std::function<void()> onFailed, const UserRoomItemData& userItem) override;
    void EntryStorage(std::function<void()> onSuccess, std::function<void()> onCancel, std::function<void()> onFailed,
                      const UserRoomItemData& userItem) override;

    // The list chose one kind to place.
    void EntryRoomItem(const std::string& roomItemId);
    // The list's buy button in buy-together mode.
    void OpenBuyFurnitureConfirmModal();
    void OpenSuccessBuyModal(bool isContinueBuy);
    void OpenSuccessBuyTogetherModal();
    // Closes the top dialog and opens the list with a fresh selection.
    virtual void ReopenShopModal();
    // An offer was no longer on sale: the flow ends, every dialog closes,
    // then `resetAction` (a placement's discard) runs.
    void ErrorOverEndDate(std::function<void()> resetAction);

    RoomContext* roomContext() const { return context_; }
    // The offer of the one-item purchase (none when the master lacks it).
    std::shared_ptr<MstRoomShopItemData> buyShopItem() const;

protected:
    virtual void ShowModal(std::shared_ptr<ModalDisplayOption> option);
    void OpenList();

private:
    std::weak_ptr<RoomShopSequencer> self() { return weak_from_this(); }
    RoomContext* context_ = nullptr;
};

// ---- the one-item confirm ----

class RoomShopConfirmBuyModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomShopConfirmBuyModal";
    using BuyIdAction = std::function<void(const std::string& userRoomItemId, bool isContinueBuy)>;
    // Into the room, at the placed piece's cell and direction.
    static std::shared_ptr<RoomShopConfirmBuyModalDisplayOption> MakeInRoom(
        RoomContext* context, std::shared_ptr<const MstRoomShopItemData> shopItem, const UserRoomItemData& userItem,
        BuyIdAction buyUserRoomItemIdAction, std::function<void()> cancelAction, std::function<void()> errorAction);
    // Into storage.
    static std::shared_ptr<RoomShopConfirmBuyModalDisplayOption> MakeInStorage(
        RoomContext* context, std::shared_ptr<const MstRoomShopItemData> shopItem, std::function<void()> successAction,
        std::function<void()> cancelAction, std::function<void()> errorAction);

    RoomContext* roomContext = nullptr;
    std::shared_ptr<const MstRoomShopItemData> mstRoomShopItemData;
    std::function<void()> cancelAction;
    BuyIdAction buyUserRoomItemIdAction;
    std::function<void()> successAction;
    std::function<void()> errorAction;
    int32_t x = 0, y = 0, z = 0, direction = 0;
    bool isBuyInRoom = false;

    // The request's action parameters for this purchase.
    AppValue BuyParams() const;

private:
    RoomShopConfirmBuyModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
    static std::shared_ptr<RoomShopConfirmBuyModalDisplayOption> Made(
        RoomContext* context, std::shared_ptr<const MstRoomShopItemData> shopItem, std::function<void()> cancelAction,
        std::function<void()> errorAction);
};

class RoomShopConfirmBuyModalController : public ModalController {
public:
    Handle<Text> txtCurrentMoney;
    Handle<Text> txtAfterMoney;
    Handle<RoomItemDataView> itemDataView;
    Handle<ButtonComponent> btnBuy;
    Handle<ButtonComponent> btnContinueBuy;
    bool isContinueBuy = false;

    // Whether the continue-buy button was bound when the dialog opened.
    bool isContinueBuyEnabled() const { return continueEnabled_; }

protected:
    void ViewActionWillAppear() override;

private:
    void Purchase(bool isContinue);
    bool continueEnabled_ = false;
};

// ---- buying together ----

class RoomShopConfirmBuyTogetherModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomShopConfirmBuyTogetherModal";
    static std::shared_ptr<RoomShopConfirmBuyTogetherModalDisplayOption> Make(
        std::shared_ptr<RoomShopModalInfo> modalInfo, std::function<void()> finishBuyTogetherAction,
        std::function<void()> errorAction);
    std::shared_ptr<RoomShopModalInfo> modalInfo;
    std::function<void()> finishBuyTogetherAction;
    std::function<void()> errorAction;

private:
    RoomShopConfirmBuyTogetherModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

// A row of the two buy-together dialogs.
class RoomShopConfirmItemDataView;

class RoomShopConfirmBuyTogetherModalController : public ModalController {
public:
    Handle<Text> txtCurrentMoney;
    Handle<Text> txtAfterMoney;
    Handle<DataViewListComponent> itemListComponent;
    Handle<ButtonComponent> btnBuy;

    // The offers with a count above 0, ordered by id as text.
    static std::vector<std::pair<std::shared_ptr<MstRoomShopItemData>, int32_t>> Rows(const RoomShopModalInfo& info);
    // Fills a list with those rows.
    static void FillRows(DataViewListComponent* list, const RoomShopModalInfo& info);

protected:
    void ViewActionWillAppear() override;

private:
    void Purchase();
};

// ---- success ----

class RoomShopSuccessBuyModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomShopSuccessBuyModal";
    static std::shared_ptr<RoomShopSuccessBuyModalDisplayOption> Make(
        std::shared_ptr<const MstRoomShopItemData> shopItem, bool isContinueBuy, std::function<void()> closeAction,
        std::function<void()> reopenAction);
    std::shared_ptr<const MstRoomShopItemData> mstRoomShopItemData;
    bool isContinueBuy = false;
    std::function<void()> closeAction;
    std::function<void()> reopenAction;

private:
    RoomShopSuccessBuyModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class RoomShopSuccessBuyModalController : public ModalController {
public:
    Handle<Text> txtBeforeMoney;
    Handle<Text> txtCurrentMoney;
    Handle<RoomItemDataView> itemDataView;
    std::vector<Handle<ButtonComponent>> btnCloseArray;
    Handle<ButtonComponent> btnReopen;
    Handle<SceneObject> objOneButton;
    Handle<SceneObject> objTwoButton;

protected:
    void ViewActionWillAppear() override;
};

class RoomShopSuccessBuyTogetherModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomShopSuccessBuyTogetherModal";
    static std::shared_ptr<RoomShopSuccessBuyTogetherModalDisplayOption> Make(
        std::shared_ptr<RoomShopModalInfo> modalInfo);
    std::shared_ptr<RoomShopModalInfo> modalInfo;

private:
    RoomShopSuccessBuyTogetherModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class RoomShopSuccessBuyTogetherModalController : public ModalController {
public:
    Handle<Text> txtBeforeMoney;
    Handle<Text> txtCurrentMoney;
    Handle<DataViewListComponent> itemListComponent;

protected:
    void ViewActionWillAppear() override;
};

namespace RoomShopRequests {
// "room/shop/buy" through the room's request (with its pending layout
// edits), asking for the player's furniture table; `onSuccess` gets the
// answer's action block.
void SendBuy(RoomContext* context, AppValue params, std::function<void(const AppDataPtr& action)> onSuccess);
// The last id of the answer's "buy_room_item_ids" ("" when none).
std::string LastBoughtId(const AppDataPtr& action);
// The player's coin.
int64_t Money();
// The player's count of a kind (0 when none is owned).
int32_t OwnedCount(const std::string& roomItemId);
// The player's storage capacity.
int32_t StorageMax();
// Closes the dialog on top, as the back key would.
void CloseTopModal();
}  // namespace RoomShopRequests
