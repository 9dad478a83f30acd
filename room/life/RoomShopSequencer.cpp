/*
 * Runs the shop from the list to the finished purchase. The sequencer opens the list, hands a
 * chosen kind to the furniture manager, and opens the confirm dialog for the room or the storage;
 * the buy-together path goes from the list straight to its own confirm dialog. The dialogs check
 * the sale period, send the request and report back through callbacks. The sequencer's state and
 * modalInfo tie the steps together: modalInfo names the offer being bought and holds the selected
 * counts, and a reopened list starts with a new one.
 */
#include "room/life/RoomShopSequencer.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "model/master/room/MstRoomData.h"
#include "model/master/room/RoomMasterTables.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "room/life/RoomItemDataView.h"
#include "room/life/RoomShopConfirmItemDataView.h"
#include "room/life/RoomShopItemModal.h"
#include "room/life/RoomShopViewKit.h"
#include "room/space/RoomApiAccess.h"
#include "room/space/RoomFurnitureManager.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

namespace {

constexpr const char* kBuySe = "se_main_0221";
constexpr const char* kErrorTitle = "確認";
constexpr const char* kErrorOverEndDate = "販売期間外です。";

void Call(const std::function<void()>& f) {
    if (f) f();
}

// Gives null both for an id the master lacks and for an empty entry, so callers need a single
// check.
std::shared_ptr<MstRoomShopItemData> ShopItem(const std::string& id) {
    auto offers = RoomMasterTables::instance().roomShopItem();
    const auto* found = offers->Find(id);
    return found ? *found : nullptr;
}

// The curtain of a dialog acts like one of its buttons: no caption, the
// cancel sound, the dialog hides first.
void BindCurtain(const std::shared_ptr<ModalDisplayOption>& option, std::function<void()> action) {
    auto curtain = std::make_shared<ModalBtnOption>(
        "", DEFINE_APP::SE_ID::CANCEL,
        [action = std::move(action)](const std::shared_ptr<ModalDisplayOption>&) { Call(action); }, true);
    curtain->SetModalDisplayOption(option);
    (*option->action)[BTN_TYPE::CURTAIN] = curtain;
}

void PlaySe(const char* cue) {
    if (IAppAudio* audio = FrameServices::Get().audio) audio->PlaySeName(cue);
}

}  // namespace

// ---- requests and player data ----

namespace RoomShopRequests {

// The success callback also runs when the answer has no "action" map entry; it then gets null, and
// LastBoughtId turns that into an empty id. Without a request queue nothing is sent and the
// callback does not run, so the dialog that asked stays open.
void SendBuy(RoomContext* context, AppValue params, std::function<void(const AppDataPtr& action)> onSuccess) {
    auto access = RoomApiAccess::Create(
        context, "room/shop/buy", std::move(params),
        [onSuccess = std::move(onSuccess)](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
            AppDataPtr action =
                answer && answer->isMap() && answer->ContainsKey("action") ? answer->Item("action") : nullptr;
            if (onSuccess) onSuccess(action);
        });
    access->SetUserTableData("user_room_item");
    if (AccessMonoManager* queue = AppMgrs::access())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogWarning("room/shop/buy: no request queue; the purchase is not sent", AppDebug::LogType::Develop);
}

// Each step checks the shape of the answer, and a missing key, a non-array or an empty array gives
// an empty id. For two ids the one at index 1 is returned.
std::string LastBoughtId(const AppDataPtr& action) {
    if (!action || !action->isMap() || !action->ContainsKey("buy_room_item_ids")) return "";
    AppDataPtr ids = action->Item("buy_room_item_ids");
    if (!ids || !ids->isArray()) return "";
    const int32_t n = ids->Count().value_or(0);
    if (n < 1) return "";
    return AppData::ToString(ids->Item(n - 1)).value_or("");
}

int64_t Money() { return UserDataPack::instance().param().money(); }

// The count map may have no entry for a kind, which counts as owning none.
int32_t OwnedCount(const std::string& roomItemId) {
    const auto& counts = UserDataPack::instance().room().itemCount();
    auto it = counts.find(roomItemId);
    return it != counts.end() ? it->second : 0;
}

// Without a status row the maximum is 0, so EntryStorage takes the full-storage path for any kind
// that is not unsaleable.
int32_t StorageMax() {
    const auto& status = UserDataPack::instance().room().userRoomStatusData();
    return status ? status->GetStorageMax() : 0;
}

void CloseTopModal() {
    ModalMonoManager* modals = AppMgrs::modal();
    if (!modals) return;
    if (ModalController* top = modals->topModal()) modals->HideModal(top, {});
}

}  // namespace RoomShopRequests

// ---- the sequencer ----

std::shared_ptr<MstRoomShopItemData> RoomShopSequencer::buyShopItem() const {
    return modalInfo ? ShopItem(modalInfo->buyRoomShopItemId()) : nullptr;
}

void RoomShopSequencer::ShowModal(std::shared_ptr<ModalDisplayOption> option) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(std::move(option));
}

void RoomShopSequencer::Initialize(RoomContext* context) {
    context_ = context;
    state = State::NONE;
    modalInfo = std::make_shared<RoomShopModalInfo>(context);
    OpenList();
}

void RoomShopSequencer::OpenList() {
    state = State::SHOP_ITEM_SELECT;
    if (context_) context_->UpdateUserRoomItemInfo();
    // The callbacks hold the sequencer weakly: a dialog does not keep it alive, and a button
    // pressed after it is gone does nothing.
    auto weak = self();
    ShowModal(RoomShopItemModalDisplayOption::Make(
        modalInfo,
        [weak](const std::string& roomItemId) {
            if (auto s = weak.lock()) s->EntryRoomItem(roomItemId);
        },
        [weak] {
            if (auto s = weak.lock()) s->OpenBuyFurnitureConfirmModal();
        }));
}

// Acts only while a piece is being placed. During a confirm dialog or after a purchase the call is
// ignored, so it cannot close the dialog that is on top then.
void RoomShopSequencer::Reopen() {
    if (state == State::ENTRY_ITEM || state == State::CONTINUE_BUY) ReopenShopModal();
}

// The top dialog must close before OpenList, or the new list would be the one closed. The new
// RoomShopModalInfo drops the old counts and the chosen offer; a dialog that still holds the old
// object keeps its own reference to it.
void RoomShopSequencer::ReopenShopModal() {
    RoomShopRequests::CloseTopModal();
    modalInfo = std::make_shared<RoomShopModalInfo>(context_);
    OpenList();
}

// Leaves modalInfo untouched, so when OpenSuccessBuyModal comes back here to continue buying, the
// next confirm dialog still finds the same offer through buyShopItem.
void RoomShopSequencer::EntryRoomItem(const std::string& roomItemId) {
    state = State::ENTRY_ITEM;
    if (context_ && context_->furniture) context_->furniture->Entry(roomItemId, this);
}

void RoomShopSequencer::EntryConfirm(std::function<void(const std::string&)> onSuccess, std::function<void()> onCancel,
                                     std::function<void()> onFailed, const UserRoomItemData& userItem) {
    state = State::CONFIRM_BUY;
    auto weak = self();
    // Shared by the cancel button, through the option, and by the curtain. The state returns to
    // ENTRY_ITEM before the caller's onCancel runs, so Reopen works again from that point. The
    // caller's callback runs even if the sequencer is gone.
    auto cancel = [weak, onCancel] {
        if (auto s = weak.lock()) s->state = State::ENTRY_ITEM;
        Call(onCancel);
    };
    auto option = RoomShopConfirmBuyModalDisplayOption::MakeInRoom(
        context_, buyShopItem(), userItem,
        [weak, onSuccess](const std::string& id, bool isContinue) {
            // The caller receives the id of the bought piece before the success dialog opens, and
            // gets it whether or not the sequencer still exists.
            if (onSuccess) onSuccess(id);
            if (auto s = weak.lock()) s->OpenSuccessBuyModal(isContinue);
        },
        cancel,
        [weak, onFailed] {
            if (auto s = weak.lock()) s->ErrorOverEndDate(onFailed);
        });
    BindCurtain(option, cancel);
    ShowModal(option);
}

void RoomShopSequencer::EntryStorage(std::function<void()> onSuccess, std::function<void()> onCancel,
                                     std::function<void()> onFailed, const UserRoomItemData& userItem) {
    auto kind = userItem.mstItem();
    const bool unsaleable = kind && kind->is_unsaleable;
    const int32_t stored = context_ ? context_->storageCount : 0;
    // A kind marked unsaleable passes even when the storage is full. With a maximum of 100, a
    // stored count of 99 passes and 100 opens the full-storage dialog. That branch returns before
    // the state changes, so the placement stays in its current state.
    if (!(stored < RoomShopRequests::StorageMax() || unsaleable)) {
        // Its extend and tidy buttons discard the piece; its cancel keeps it.
        if (context_) context_->PopFullStorageModal(onFailed, onCancel);
        return;
    }
    state = State::CONFIRM_BUY;
    auto weak = self();
    auto cancel = [weak, onCancel] {
        if (auto s = weak.lock()) s->state = State::ENTRY_ITEM;
        Call(onCancel);
    };
    auto option = RoomShopConfirmBuyModalDisplayOption::MakeInStorage(
        context_, buyShopItem(),
        [weak, onSuccess] {
            Call(onSuccess);
            if (auto s = weak.lock()) s->OpenSuccessBuyModal(false);
        },
        cancel,
        [weak, onFailed] {
            if (auto s = weak.lock()) s->ErrorOverEndDate(onFailed);
        });
    BindCurtain(option, cancel);
    ShowModal(option);
}

// The state becomes NONE, so Reopen is ignored while the success dialog is up. The list comes back
// only through the dialog's reopen action.
void RoomShopSequencer::OpenSuccessBuyModal(bool isContinueBuy) {
    state = State::NONE;
    PlaySe(kBuySe);
    auto shopItem = buyShopItem();
    auto weak = self();
    // The kind's id is copied into the close action, so continuing does not depend on modalInfo
    // still being there when the dialog closes.
    std::string roomItemId = shopItem ? shopItem->room_item_id : std::string();
    // Serves the close buttons and the curtain. After a single purchase it does nothing; after a
    // continued one it starts placing another piece of the same kind.
    std::function<void()> close = [weak, isContinueBuy, roomItemId] {
        if (!isContinueBuy) return;
        if (auto s = weak.lock()) s->EntryRoomItem(roomItemId);
    };
    auto option = RoomShopSuccessBuyModalDisplayOption::Make(shopItem, isContinueBuy, close, [weak] {
        if (auto s = weak.lock()) s->ReopenShopModal();
    });
    BindCurtain(option, close);
    ShowModal(option);
}

// The dialog shares the selection object with the list, so it shows and buys the counts as they
// stand in that object.
void RoomShopSequencer::OpenBuyFurnitureConfirmModal() {
    state = State::CONFIRM_BUY_TOGETHER;
    auto weak = self();
    ShowModal(RoomShopConfirmBuyTogetherModalDisplayOption::Make(
        modalInfo,
        [weak] {
            if (auto s = weak.lock()) s->OpenSuccessBuyTogetherModal();
        },
        [weak] {
            if (auto s = weak.lock()) s->ErrorOverEndDate({});
        }));
}

// Runs once the confirm dialog has hidden itself, which leaves the list on top for CloseTopModal.
// If it ran earlier, the confirm dialog would be closed instead and the list would stay. The
// success dialog takes the same modalInfo, because its rows and total come from the counts just
// bought.
void RoomShopSequencer::OpenSuccessBuyTogetherModal() {
    RoomShopRequests::CloseTopModal();  // the list
    PlaySe(kBuySe);
    ShowModal(RoomShopSuccessBuyTogetherModalDisplayOption::Make(modalInfo));
}

// Ends the purchase when an offer is no longer on sale. The reset action waits until the player
// has confirmed the message and all dialogs are hidden; without a modal manager it runs at once.
// Dropping modalInfo here does not empty the buy-together dialog, whose option has its own
// reference.
void RoomShopSequencer::ErrorOverEndDate(std::function<void()> resetAction) {
    state = State::NONE;
    modalInfo.reset();
    ModalMonoManager* modals = AppMgrs::modal();
    if (!modals) {
        Call(resetAction);
        return;
    }
    modals->ShowOneBtnModal(kErrorTitle, kErrorOverEndDate, [resetAction] {
        if (ModalMonoManager* m = AppMgrs::modal()) m->HideModalAll([resetAction] { Call(resetAction); });
        else Call(resetAction);
    });
}

// ---- the one-item confirm ----

std::shared_ptr<RoomShopConfirmBuyModalDisplayOption> RoomShopConfirmBuyModalDisplayOption::Made(
    RoomContext* context, std::shared_ptr<const MstRoomShopItemData> shopItem, std::function<void()> cancelAction,
    std::function<void()> errorAction) {
    std::shared_ptr<RoomShopConfirmBuyModalDisplayOption> o(new RoomShopConfirmBuyModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->roomContext = context;
    o->mstRoomShopItemData = std::move(shopItem);
    o->cancelAction = cancelAction;
    o->errorAction = std::move(errorAction);
    // The cancel button and the back key.
    auto cancel = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL,
        [cancelAction](const std::shared_ptr<ModalDisplayOption>&) { Call(cancelAction); }, true);
    cancel->SetModalDisplayOption(o);
    (*o->action)[BTN_TYPE::CANCEL] = cancel;
    std::shared_ptr<MstRoomItemData> kind;
    if (o->mstRoomShopItemData) {
        // An offer whose kind is missing from the master throws here. It is caught so that the
        // dialog still opens, with an empty name in its message.
        try {
            kind = o->mstRoomShopItemData->GetMstRoomItemData();
        } catch (const std::out_of_range&) {
            AppDebug::LogWarning(
                "room shop: offer " + o->mstRoomShopItemData->room_shop_item_id + " sells an unknown room item",
                AppDebug::LogType::Develop);
        }
    }
    o->SetValue(ModalController::kMessageKey,
                Format("{0}\nこの家具を購入します。よろしいですか？", kind ? kind->name : std::string()));
    return o;
}

// Copies the position and direction out of the placed piece, so the request uses the values from
// when the dialog was made. Only this factory sets isBuyInRoom, which selects the request form and
// allows a continued purchase.
std::shared_ptr<RoomShopConfirmBuyModalDisplayOption> RoomShopConfirmBuyModalDisplayOption::MakeInRoom(
    RoomContext* context, std::shared_ptr<const MstRoomShopItemData> shopItem, const UserRoomItemData& userItem,
    BuyIdAction buyUserRoomItemIdAction, std::function<void()> cancelAction, std::function<void()> errorAction) {
    auto o = Made(context, std::move(shopItem), std::move(cancelAction), std::move(errorAction));
    o->x = userItem.x();
    o->y = userItem.y();
    o->z = userItem.z();
    o->direction = userItem.item_direction();
    o->isBuyInRoom = true;
    o->buyUserRoomItemIdAction = std::move(buyUserRoomItemIdAction);
    return o;
}

// Leaves isBuyInRoom alone and sets successAction instead of the id action: a piece bought into
// storage needs no id passed back for placing.
std::shared_ptr<RoomShopConfirmBuyModalDisplayOption> RoomShopConfirmBuyModalDisplayOption::MakeInStorage(
    RoomContext* context, std::shared_ptr<const MstRoomShopItemData> shopItem, std::function<void()> successAction,
    std::function<void()> cancelAction, std::function<void()> errorAction) {
    auto o = Made(context, std::move(shopItem), std::move(cancelAction), std::move(errorAction));
    o->successAction = std::move(successAction);
    return o;
}

// Without an offer this gives an empty value; Purchase returns before that case can reach the
// request.
AppValue RoomShopConfirmBuyModalDisplayOption::BuyParams() const {
    if (!mstRoomShopItemData) return AppValue();
    if (isBuyInRoom) return RoomShopRules::BuyInRoomParams(*mstRoomShopItemData, x, y, z, direction);
    return RoomShopRules::BuyInStorageParams(mstRoomShopItemData->room_shop_item_id);
}

void RoomShopConfirmBuyModalController::ViewActionWillAppear() {
    auto option = GetOption<RoomShopConfirmBuyModalDisplayOption>();
    const int64_t money = RoomShopRequests::Money();
    std::shared_ptr<MstRoomItemData> kind;
    if (option && option->mstRoomShopItemData) {
        // An unknown kind is tolerated: the item row is not filled and the continue button is
        // disabled, while the price still comes from the offer.
        try {
            kind = option->mstRoomShopItemData->GetMstRoomItemData();
        } catch (const std::out_of_range&) {}
    }
    const int32_t price = option && option->mstRoomShopItemData ? option->mstRoomShopItemData->price : 0;
    if (RoomItemDataView* row = itemDataView.Get(); row && kind) row->Init(kind);
    RoomShopViewKit::SetText(txtCurrentMoney, RoomShopViewKit::Amount(money));
    RoomShopViewKit::SetText(txtAfterMoney, RoomShopViewKit::Amount(money - price));
    // The button callbacks hold a handle, not the raw controller, and look it up at each press. A
    // press is also dropped while IsProcess reports true, which keeps a second press from starting
    // another purchase during that time.
    Handle<RoomShopConfirmBuyModalController> self(this);
    if (ButtonComponent* b = btnBuy.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get(); c && !c->IsProcess(false, true, true)) {
                c->isContinueBuy = false;
                c->Purchase(false);
            }
        });
    // The null checks come first because the rule reads the kind's maximum. Money and owned count
    // are those from before this purchase, which is why the rule asks for room and money for two
    // pieces.
    continueEnabled_ = option && kind &&
                       RoomShopRules::CanContinueBuy(option->isBuyInRoom, money, price, kind->max_count,
                                                     RoomShopRequests::OwnedCount(kind->room_item_id));
    if (ButtonComponent* b = btnContinueBuy.Get()) {
        RoomShopViewKit::EnableButton(b, continueEnabled_);
        if (continueEnabled_)
            b->BtnInit([self] {
                if (auto* c = self.Get(); c && !c->IsProcess(false, true, true)) {
                    c->isContinueBuy = true;
                    c->Purchase(true);
                }
            });
        else b->BtnInit([] {});
    }
    ModalController::ViewActionWillAppear();
}

void RoomShopConfirmBuyModalController::Purchase(bool isContinue) {
    auto option = GetOption<RoomShopConfirmBuyModalDisplayOption>();
    if (!option || !option->mstRoomShopItemData) return;
    // The sale period is checked again at the press, since the offer can end while the dialog is
    // open. The error action runs before this dialog hides, and nothing is sent.
    if (!RoomShopRules::IsOnSale(*option->mstRoomShopItemData)) {
        Call(option->errorAction);
        HideModal();
        return;
    }
    Handle<RoomShopConfirmBuyModalController> self(this);
    // The request does not keep the dialog's option alive. If the option is gone when the answer
    // arrives, neither callback runs.
    std::weak_ptr<RoomShopConfirmBuyModalDisplayOption> weak = option;
    RoomShopRequests::SendBuy(option->roomContext, option->BuyParams(), [self, weak, isContinue](const AppDataPtr& a) {
        auto o = weak.lock();
        if (!o) return;
        // Only one of these two callbacks is set: the id action by MakeInRoom, the plain one by
        // MakeInStorage. Both lead to the success dialog, and this dialog hides itself through its
        // own handle afterwards, so it does not matter that another dialog may be on top by then.
        if (o->buyUserRoomItemIdAction) o->buyUserRoomItemIdAction(RoomShopRequests::LastBoughtId(a), isContinue);
        Call(o->successAction);
        if (auto* c = self.Get()) c->HideModal();
    });
}

// ---- buying together ----

std::shared_ptr<RoomShopConfirmBuyTogetherModalDisplayOption> RoomShopConfirmBuyTogetherModalDisplayOption::Make(
    std::shared_ptr<RoomShopModalInfo> modalInfo, std::function<void()> finishBuyTogetherAction,
    std::function<void()> errorAction) {
    std::shared_ptr<RoomShopConfirmBuyTogetherModalDisplayOption> o(new RoomShopConfirmBuyTogetherModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->modalInfo = std::move(modalInfo);
    o->finishBuyTogetherAction = std::move(finishBuyTogetherAction);
    o->errorAction = std::move(errorAction);
    return o;
}

// Drops entries left at 0 and offers the master lacks. The rows are sorted by id as text, not by
// order of selection, so "10" comes before "9".
std::vector<std::pair<std::shared_ptr<MstRoomShopItemData>, int32_t>> RoomShopConfirmBuyTogetherModalController::Rows(
    const RoomShopModalInfo& info) {
    std::vector<std::pair<std::string, int32_t>> picked;
    for (const auto& e : info.buyFurnitureData())
        if (e.second > 0) picked.push_back(e);
    std::sort(picked.begin(), picked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::shared_ptr<MstRoomShopItemData>, int32_t>> rows;
    for (const auto& [id, count] : picked)
        if (auto offer = ShopItem(id)) rows.emplace_back(offer, count);
    return rows;
}

// Also fills the list of the success dialog. The cell binder is registered before the data is
// handed over. The any_cast matches only the exact pair type that Rows returns; if one of them
// changes without the other, the binder returns early and the cells stay unfilled.
void RoomShopConfirmBuyTogetherModalController::FillRows(DataViewListComponent* list, const RoomShopModalInfo& info) {
    if (!list) return;
    using Row = std::pair<std::shared_ptr<MstRoomShopItemData>, int32_t>;
    list->InitSetting(RoomShopConfirmItemDataView::kPrefabPath, [list](BaseDataView* view, const std::any& data) {
        auto* row = dynamic_cast<RoomShopConfirmItemDataView*>(view);
        const auto* entry = std::any_cast<Row>(&data);
        if (!row || !entry) return;
        row->Init(entry->first, entry->second);
        RoomShopViewKit::FitCell(row, list);
        row->object()->SetActive(true);
    });
    list->InitData(Rows(info));
}

void RoomShopConfirmBuyTogetherModalController::ViewActionWillAppear() {
    auto option = GetOption<RoomShopConfirmBuyTogetherModalDisplayOption>();
    if (option && option->modalInfo) {
        FillRows(itemListComponent.Get(), *option->modalInfo);
        const int64_t money = RoomShopRequests::Money();
        RoomShopViewKit::SetText(txtCurrentMoney, RoomShopViewKit::Amount(money));
        // With money 5000 and a selection worth 1200 this shows 3800.
        RoomShopViewKit::SetText(txtAfterMoney, RoomShopViewKit::Amount(money - option->modalInfo->priceSum()));
    }
    Handle<RoomShopConfirmBuyTogetherModalController> self(this);
    if (ButtonComponent* b = btnBuy.Get())
        b->BtnInit([self] {
            if (auto* c = self.Get(); c && !c->IsProcess(false, true, true)) c->Purchase();
        });
    ModalController::ViewActionWillAppear();
}

void RoomShopConfirmBuyTogetherModalController::Purchase() {
    auto option = GetOption<RoomShopConfirmBuyTogetherModalDisplayOption>();
    if (!option || !option->modalInfo) return;
    // All selected offers must still be on sale before anything is sent; one that has ended or
    // left the master stops the whole purchase. Entries at 0 are skipped, so an offer that was
    // selected and then removed cannot block the rest.
    for (const auto& [id, count] : option->modalInfo->buyFurnitureData()) {
        if (count < 1) continue;
        auto offer = ShopItem(id);
        if (!offer || !RoomShopRules::IsOnSale(*offer)) {
            // The dialog stays until the error closes every dialog.
            Call(option->errorAction);
            return;
        }
    }
    std::weak_ptr<RoomShopConfirmBuyTogetherModalDisplayOption> weak = option;
    RoomShopRequests::SendBuy(option->modalInfo->roomContext(), RoomShopRules::BuyTogetherParams(*option->modalInfo),
                              [weak](const AppDataPtr&) {
                                  auto o = weak.lock();
                                  if (!o) return;
                                  // The finishing action is copied out because it runs after the
                                  // dialog has hidden, when the option may be gone. Waiting for
                                  // the hide matters: the action closes whichever dialog is on
                                  // top, which should then be the list. If the dialog has no
                                  // controller any more, the action runs directly.
                                  auto finish = o->finishBuyTogetherAction;
                                  if (o->modalCtrl.Get()) o->HideModal([finish] { Call(finish); });
                                  else Call(finish);
                              });
}

// ---- success ----

std::shared_ptr<RoomShopSuccessBuyModalDisplayOption> RoomShopSuccessBuyModalDisplayOption::Make(
    std::shared_ptr<const MstRoomShopItemData> shopItem, bool isContinueBuy, std::function<void()> closeAction,
    std::function<void()> reopenAction) {
    std::shared_ptr<RoomShopSuccessBuyModalDisplayOption> o(new RoomShopSuccessBuyModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->mstRoomShopItemData = std::move(shopItem);
    o->isContinueBuy = isContinueBuy;
    o->closeAction = std::move(closeAction);
    o->reopenAction = std::move(reopenAction);
    std::shared_ptr<MstRoomItemData> kind;
    if (o->mstRoomShopItemData) {
        try {
            kind = o->mstRoomShopItemData->GetMstRoomItemData();
        } catch (const std::out_of_range&) {}
    }
    o->SetValue(ModalController::kMessageKey,
                Format("{0}\n上記の家具を購入しました。", kind ? kind->name : std::string()));
    return o;
}

void RoomShopSuccessBuyModalController::ViewActionWillAppear() {
    auto option = GetOption<RoomShopSuccessBuyModalDisplayOption>();
    const int64_t money = RoomShopRequests::Money();
    const int32_t price = option && option->mstRoomShopItemData ? option->mstRoomShopItemData->price : 0;
    if (option && option->mstRoomShopItemData) {
        try {
            if (RoomItemDataView* row = itemDataView.Get())
                row->Init(option->mstRoomShopItemData->GetMstRoomItemData());
        } catch (const std::out_of_range&) {}
    }
    RoomShopViewKit::SetText(txtCurrentMoney, RoomShopViewKit::Amount(money));
    // The earlier balance is not stored but rebuilt by adding the price to the current money,
    // which relies on the purchase already being deducted: 3800 left after a price of 1200 shows
    // 5000.
    RoomShopViewKit::SetText(txtBeforeMoney, RoomShopViewKit::Amount(money + price));
    // A continued purchase shows the one-button group, any other the two-button group. The two are
    // switched together, so exactly one of them is active.
    const bool isContinue = option && option->isContinueBuy;
    RoomShopViewKit::SetActive(objOneButton, isContinue);
    RoomShopViewKit::SetActive(objTwoButton, !isContinue);
    Handle<RoomShopSuccessBuyModalController> self(this);
    std::weak_ptr<RoomShopSuccessBuyModalDisplayOption> weak = option;
    // The groups have separate close buttons, so each entry in the array gets the same action. The
    // close action runs before the dialog hides and may already start the next placement.
    for (const auto& button : btnCloseArray)
        if (ButtonComponent* b = button.Get())
            b->BtnInit([self, weak] {
                auto* c = self.Get();
                if (!c || c->IsProcess(false, true, true)) return;
                if (auto o = weak.lock()) Call(o->closeAction);
                c->HideModal();
            });
    if (ButtonComponent* b = btnReopen.Get())
        b->BtnInit([self, weak] {
            auto* c = self.Get();
            if (!c || c->IsProcess(false, true, true)) return;
            auto o = weak.lock();
            // Reopening closes the dialog on top (this one) and opens the list.
            if (o && o->reopenAction) o->reopenAction();
            else c->HideModal();
        });
    ModalController::ViewActionWillAppear();
}

std::shared_ptr<RoomShopSuccessBuyTogetherModalDisplayOption> RoomShopSuccessBuyTogetherModalDisplayOption::Make(
    std::shared_ptr<RoomShopModalInfo> modalInfo) {
    std::shared_ptr<RoomShopSuccessBuyTogetherModalDisplayOption> o(new RoomShopSuccessBuyTogetherModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->modalInfo = std::move(modalInfo);
    return o;
}

// Reads the same selection that was bought, so the counts must not be cleared before this dialog
// appears. The balance before the purchase is again the current money plus the total, and the
// total leaves out offers the master lacks, as the rows do.
void RoomShopSuccessBuyTogetherModalController::ViewActionWillAppear() {
    auto option = GetOption<RoomShopSuccessBuyTogetherModalDisplayOption>();
    if (option && option->modalInfo) {
        RoomShopConfirmBuyTogetherModalController::FillRows(itemListComponent.Get(), *option->modalInfo);
        const int64_t money = RoomShopRequests::Money();
        RoomShopViewKit::SetText(txtCurrentMoney, RoomShopViewKit::Amount(money));
        RoomShopViewKit::SetText(txtBeforeMoney, RoomShopViewKit::Amount(money + option->modalInfo->priceSum()));
    }
    ModalController::ViewActionWillAppear();
}
