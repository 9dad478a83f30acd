/*
 * Drives the storage flow: it opens the list, then passes a chosen piece to the room's furniture
 * manager or confirms a sale and sends it to the server. One RoomStorageModalInfo, made on first
 * use, carries the selection through the list and both sale dialogs. The state records the last
 * step and decides whether Reopen() may show the list again. Dialog and request callbacks hold the
 * sequencer weakly, so it must already be owned by a shared_ptr when Initialize() runs, or they
 * would do nothing.
 */
#include "room/life/RoomStorageSequencer.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "model/master/room/MstRoomData.h"
#include "model/master/room/RoomMasterTables.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "room/life/RoomSaleModals.h"
#include "room/life/RoomStorageItemModal.h"
#include "room/space/RoomApiAccess.h"
#include "room/space/RoomDefine.h"
#include "room/space/RoomFurnitureManager.h"

namespace {

int32_t StoredPieces(const std::string& roomItemId) {
    const auto& index = UserDataPack::instance().room().storageItem();
    auto it = index.find(roomItemId);
    return it != index.end() ? static_cast<int32_t>(it->second.size()) : 0;
}

}  // namespace

// ---- the sale selection ----

int32_t RoomStorageModalInfo::GetFurnitureSaleCount(const std::string& roomItemId) const {
    for (const auto& [k, v] : saleFurnitureData_)
        if (k == roomItemId) return v;
    return 0;
}

void RoomStorageModalInfo::RecomputeMax() {
    // The flag goes up when the sum reaches the limit: if the limit were 10, 9 pieces would leave
    // it down and 10 raise it. A change of the sum has to end here, because isMaxItemSell()
    // returns the stored flag.
    isMaxItemSell_ = furnitureCount() > DEFINE_APP::ROOM::MAX_ITEM_BUY_AND_SELL - 1;
}

// The limit on the whole sale is not tested here; the row tests it before calling.
void RoomStorageModalInfo::AddSaleFurniture(const std::string& roomItemId, int32_t value) {
    auto it = std::find_if(saleFurnitureData_.begin(), saleFurnitureData_.end(),
                           [&](const auto& e) { return e.first == roomItemId; });
    if (it == saleFurnitureData_.end()) {
        saleFurnitureData_.emplace_back(roomItemId, 0);
        it = std::prev(saleFurnitureData_.end());
    }
    const int32_t next = it->second + value;
    // A step past the stored pieces is refused whole, not cut down: with 3 stored and 2 selected,
    // adding 2 leaves 2. An entry just added at 0 is taken out again, and as the sum has not
    // changed the flag needs no update.
    if (next > StoredPieces(roomItemId)) {
        if (it->second < 1) saleFurnitureData_.erase(it);
        return;
    }
    if (next < 1) {
        // This erases the entry that `it` points to, so `it` must not be used afterwards.
        FurnitureSaleCountClear(roomItemId);
        return;
    }
    it->second = next;
    RecomputeMax();
}

void RoomStorageModalInfo::FurnitureSaleCountClear(const std::string& roomItemId) {
    std::erase_if(saleFurnitureData_, [&](const auto& e) { return e.first == roomItemId; });
    RecomputeMax();
}

void RoomStorageModalInfo::SaleFurnitureClear() {
    saleFurnitureData_.clear();
    RecomputeMax();
}

int32_t RoomStorageModalInfo::furnitureCount() const {
    int32_t sum = 0;
    for (const auto& e : saleFurnitureData_) sum += e.second;
    return sum;
}

int64_t RoomStorageModalInfo::priceSum() const {
    auto kinds = RoomMasterTables::instance().roomItem();
    int64_t sum = 0;
    // The count is widened to 64 bits first, so the product is not computed in 32 bits.
    for (const auto& [id, count] : saleFurnitureData_)
        if (const auto* kind = kinds->Find(id); kind && *kind) sum += int64_t{count} * (*kind)->sale_price;
    return sum;
}

// ---- the sequencer ----

const std::shared_ptr<RoomStorageModalInfo>& RoomStorageSequencer::modalInfo() {
    if (!modalInfo_) modalInfo_ = std::make_shared<RoomStorageModalInfo>();
    return modalInfo_;
}

void RoomStorageSequencer::ShowModal(std::shared_ptr<ModalDisplayOption> option) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(std::move(option));
}

void RoomStorageSequencer::Initialize(RoomContext* context) {
    context_ = context;
    state = State::NONE;
    OpenStorageItemModal();
}

void RoomStorageSequencer::OpenStorageItemModal() {
    state = State::STORAGE_ITEM_SELECT;
    // Comes before the list is made, because its rows and AddSaleFurniture() count from the
    // storage index.
    UserDataPack::instance().room().UpdateStorageItemData();
    if (context_) context_->UpdateUserRoomItemInfo();
    std::weak_ptr<RoomStorageSequencer> weak = weak_from_this();
    ShowModal(RoomStorageItemModalDisplayOption::Make(
        context_, modalInfo(),
        [weak](const std::string& id) {
            if (auto s = weak.lock()) s->EntryStorageItem(id);
        },
        [weak] {
            if (auto s = weak.lock()) s->OpenSaleFurnitureConfirmModal();
        }));
}

void RoomStorageSequencer::Reopen() {
    // Opening the list sets another state, so a second call in a row does not open a second list.
    if (state == State::ENTRY_ITEM || state == State::SALE_CONFIRM) OpenStorageItemModal();
}

void RoomStorageSequencer::EntryConfirm(std::function<void(const std::string&)> onSuccess, std::function<void()>,
                                        std::function<void()>, const UserRoomItemData&) {
    // Success is reported before this returns, so the caller must be ready for the callback during
    // its own call.
    if (onSuccess) onSuccess({});
}

void RoomStorageSequencer::EntryStorage(std::function<void()> onSuccess, std::function<void()>, std::function<void()>,
                                        const UserRoomItemData&) {
    if (onSuccess) onSuccess();
}

void RoomStorageSequencer::EntryStorageItem(const std::string& userRoomItemId) {
    state = State::ENTRY_ITEM;
    // The state is set first, so a Reopen() from within Entry() would already be accepted. The
    // manager gets a bare pointer, which does not keep the sequencer alive.
    if (context_ && context_->furniture) context_->furniture->Entry(userRoomItemId, this);
}

void RoomStorageSequencer::OpenSaleFurnitureConfirmModal() {
    state = State::SALE_CONFIRM;
    std::weak_ptr<RoomStorageSequencer> weak = weak_from_this();
    ShowModal(RoomStorageSaleFurnitureConfirmModalDisplayOption::Make(
        modalInfo(),
        [weak] {
            if (auto s = weak.lock()) s->OnRoomShopSellApiAccess();
        },
        [weak] {
            if (auto s = weak.lock()) s->Reopen();
        }));
}

std::vector<std::string> RoomStorageSequencer::SaleIds(const RoomStorageModalInfo& info) {
    std::vector<std::string> ids;
    const auto& index = UserDataPack::instance().room().storageItem();
    for (const auto& [kind, count] : info.saleFurnitureData()) {
        auto it = index.find(kind);
        if (it == index.end()) continue;
        // With 2 selected of the pieces a, b, c this takes a and b. The second bound covers an
        // index that has shrunk since the selection. A piece without an id is skipped and not
        // replaced, so fewer ids than the count may go out.
        for (int32_t i = 0; i < count && i < static_cast<int32_t>(it->second.size()); ++i)
            if (const auto& piece = it->second[static_cast<size_t>(i)]; piece && piece->id())
                ids.push_back(*piece->id());
    }
    return ids;
}

AppValue RoomStorageSequencer::SellParams(const std::vector<std::string>& ids) {
    AppValue params = AppValue::NewMap();
    params.map()->set("room_id", AppValue(-1));
    AppValue list = AppValue::NewList();
    for (const auto& id : ids) list.list()->emplace_back(id);
    params.map()->set("ids", std::move(list));
    return params;
}

void RoomStorageSequencer::OnRoomShopSellApiAccess() {
    // The ids are fixed now and captured by value, so the pieces removed on success are the ones
    // sent, even if the selection changes meanwhile.
    const std::vector<std::string> ids = SaleIds(*modalInfo());
    std::weak_ptr<RoomStorageSequencer> weak = weak_from_this();
    auto access =
        RoomApiAccess::Create(context_, "room/shop/sell", SellParams(ids),
                              [weak, ids](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                                  // Runs before the lock, so the player's data follows the sale
                                  // even when the sequencer is gone; the room refresh and the
                                  // success dialog do need it.
                                  UserDataPack::instance().room().SellItem(ids);
                                  auto s = weak.lock();
                                  if (!s) return;
                                  if (s->context_) s->context_->UpdateUserRoomItemInfo();
                                  s->ShowModal(RoomStorageSaleFurnitureSuccessModalDisplayOption::Make(s->modalInfo()));
                              });
    access->SetUserTableData("user_room_item");
    if (AccessMonoManager* queue = AppMgrs::access())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogWarning("room/shop/sell: no request queue; nothing is sold", AppDebug::LogType::Develop);
}
