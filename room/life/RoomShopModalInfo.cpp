/*
 * Keeps the shop's selection as two parallel counts, one per offer and one per furniture kind, and
 * turns it into totals, limits and purchase forms. The adding and clearing methods write both
 * lists, because more than one offer can sell the same kind. The price, the storage test and the
 * buy-together request read the offer list. The functions in RoomShopRules hold no state: callers
 * pass in the money, the owned counts and the selected counts.
 */
#include "room/life/RoomShopModalInfo.h"

#include <algorithm>

#include "model/master/room/MstRoomData.h"
#include "model/master/room/RoomMasterTables.h"
#include "model/user/UserDataPack.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomDefine.h"

// Finds the entry or appends one at 0. The pointer goes into the vector, so it holds only until
// the next insertion into the same list; AddBuyFurniture can hold two at once because they point
// into different lists.
int32_t* RoomShopModalInfo::Entry(std::vector<std::pair<std::string, int32_t>>& list, const std::string& key) {
    for (auto& [k, v] : list)
        if (k == key) return &v;
    list.emplace_back(key, 0);
    return &list.back().second;
}

namespace {

std::string RoomItemIdOf(const std::string& roomShopItemId) {
    auto offers = RoomMasterTables::instance().roomShopItem();
    const auto* found = offers->Find(roomShopItemId);
    return found && *found ? (*found)->room_item_id : std::string();
}

}  // namespace

// For integers this means the total has reached MAX_ITEM_BUY_AND_SELL, not gone past it.
void RoomShopModalInfo::RecomputeMax() {
    isMaxItemBuy_ = furnitureCount() > DEFINE_APP::ROOM::MAX_ITEM_BUY_AND_SELL - 1;
}

void RoomShopModalInfo::AddBuyFurniture(const std::string& roomShopItemId, int32_t value) {
    int32_t* count = Entry(buyFurnitureData_, roomShopItemId);
    int32_t* kindCount = Entry(buyFurnitureDataByRoomItemId_, RoomItemIdOf(roomShopItemId));
    if (*count + value < 1) {
        *kindCount += value;
        *count = 0;
        return;
    }
    *count += value;
    *kindCount += value;
    RecomputeMax();
}

// The entry stays at 0 and keeps its place, and the same amount leaves the kind's count. With 2 of
// one offer and 1 of another offer of that kind, clearing the first takes the kind from 3 to 1. An
// offer without an entry returns early, so none is made for it.
void RoomShopModalInfo::ClearFurnitureBuyCount(const std::string& roomShopItemId) {
    auto it = std::find_if(buyFurnitureData_.begin(), buyFurnitureData_.end(),
                           [&](const auto& e) { return e.first == roomShopItemId; });
    if (it == buyFurnitureData_.end()) return;
    const int32_t old = it->second;
    it->second = 0;
    *Entry(buyFurnitureDataByRoomItemId_, RoomItemIdOf(roomShopItemId)) -= old;
    RecomputeMax();
}

void RoomShopModalInfo::ClearBuyFurnitureData() {
    buyFurnitureData_.clear();
    buyFurnitureDataByRoomItemId_.clear();
    RecomputeMax();
}

int32_t RoomShopModalInfo::GetFurnitureCountByRoomShopItemId(const std::string& id) const {
    for (const auto& [k, v] : buyFurnitureData_)
        if (k == id) return v;
    return 0;
}

int32_t RoomShopModalInfo::GetFurnitureCountByRoomItemId(const std::string& id) const {
    for (const auto& [k, v] : buyFurnitureDataByRoomItemId_)
        if (k == id) return v;
    return 0;
}

int32_t RoomShopModalInfo::furnitureCount() const {
    int32_t sum = 0;
    for (const auto& e : buyFurnitureData_) sum += e.second;
    return sum;
}

// The count is widened to 64 bits before the multiplication, so the product is not formed in
// int32_t.
int64_t RoomShopModalInfo::priceSum() const {
    auto offers = RoomMasterTables::instance().roomShopItem();
    int64_t sum = 0;
    for (const auto& [id, count] : buyFurnitureData_)
        if (const auto* offer = offers->Find(id); offer && *offer) sum += int64_t{count} * (*offer)->price;
    return sum;
}

bool RoomShopModalInfo::IsOverStorage() const {
    const auto& status = UserDataPack::instance().room().userRoomStatusData();
    // Without a status row the capacity counts as 0, so an empty storage with nothing selected
    // already reads as full. With capacity 100 and 95 stored, 4 selected gives false and 5 gives
    // true.
    const int32_t capacity = status ? status->GetStorageMax() : 0;
    const int32_t stored = roomContext_ ? roomContext_->storageCount + roomContext_->storageUnSalesItemCount : 0;
    return stored + furnitureCount() >= capacity;
}

namespace RoomShopRules {

bool IsOnSale(const MstRoomShopItemData& item) { return item.isDisplay(); }

// With money 1000 and price 500 the money test just passes. With a maximum of 5, owning 3 passes
// and owning 4 does not.
bool CanContinueBuy(bool isBuyInRoom, int64_t money, int32_t price, int32_t maxCount, int32_t owned) {
    return isBuyInRoom && money - 2 * int64_t{price} >= 0 && maxCount >= owned + 2;
}

AppValue BuyInRoomParams(const MstRoomShopItemData& item, int32_t x, int32_t y, int32_t z, int32_t direction) {
    AppValue params = AppValue::NewMap();
    params.map()->set("room_id", AppValue("1"));
    AppValue ids = AppValue::NewList();
    ids.list()->emplace_back(item.room_shop_item_id);
    params.map()->set("room_shop_item_ids", std::move(ids));
    AppValue place = AppValue::NewMap();
    place.map()->set("room_item_id", AppValue(item.room_item_id));
    place.map()->set("x", AppValue(x));
    place.map()->set("y", AppValue(y));
    place.map()->set("z", AppValue(z));
    place.map()->set("item_direction", AppValue(direction));
    AppValue establish = AppValue::NewList();
    establish.list()->push_back(std::move(place));
    params.map()->set("establish_data", std::move(establish));
    return params;
}

AppValue BuyInStorageParams(const std::string& roomShopItemId) {
    AppValue params = AppValue::NewMap();
    params.map()->set("room_id", AppValue("-1"));
    AppValue ids = AppValue::NewList();
    ids.list()->emplace_back(roomShopItemId);
    params.map()->set("room_shop_item_ids", std::move(ids));
    params.map()->set("establish_data", AppValue());
    return params;
}

AppValue BuyTogetherParams(const RoomShopModalInfo& info) {
    AppValue params = AppValue::NewMap();
    params.map()->set("room_id", AppValue("-1"));
    AppValue ids = AppValue::NewList();
    // Two of offer A and one of offer B become the list A, A, B; entries left at 0 add nothing.
    for (const auto& [id, count] : info.buyFurnitureData())
        for (int32_t i = 0; i < count; ++i) ids.list()->emplace_back(id);
    params.map()->set("room_shop_item_ids", std::move(ids));
    params.map()->set("establish_data", AppValue());
    return params;
}

// Asks whether one more piece can be paid for on top of the selection: with money 1000 and 800
// selected, a price of 200 is still enough.
bool IsShortageMoney(int64_t money, int64_t priceSum, int32_t price) { return money < priceSum + price; }

bool IsMaxItem(int32_t owned, int32_t selectedOfKind, int32_t maxCount) { return owned + selectedOfKind >= maxCount; }

// A step down is never blocked, so a row at its limit can still be reduced. With a maximum of 5, 3
// owned and 1 selected, a step of 1 fits exactly; with 2 selected it is refused. The storage and
// money results arrive already computed and count only for a step up.
bool IsLimit(int32_t value, int32_t maxCount, int32_t owned, int32_t selectedOfKind, bool isOverStorage,
             bool isShortageMoney) {
    if (value < 1) return false;
    if (maxCount < value + owned + selectedOfKind) return true;
    if (isOverStorage) return true;
    return isShortageMoney;
}

}  // namespace RoomShopRules
