#pragma once
// The furniture shop's selection, shared by the list, its rows and the
// buy-together dialogs, and the rules the shop applies to an offer: whether
// it is on sale, whether a second piece may be bought at once, the limits
// of a row, and the forms of the purchase request.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/tree/AppValue.h"

class MstRoomShopItemData;
class RoomContext;

class RoomShopModalInfo {
public:
    explicit RoomShopModalInfo(RoomContext* context) : roomContext_(context) {}

    RoomContext* roomContext() const { return roomContext_; }

    // Changes the selected count of an offer by `value` (+1 or -1). An entry
    // stays once made (at 0), so the selection keeps the order of first
    // selection.
    void AddBuyFurniture(const std::string& roomShopItemId, int32_t value);
    void ClearFurnitureBuyCount(const std::string& roomShopItemId);
    void ClearBuyFurnitureData();
    int32_t GetFurnitureCountByRoomShopItemId(const std::string& roomShopItemId) const;
    // Summed over every offer that sells the kind.
    int32_t GetFurnitureCountByRoomItemId(const std::string& roomItemId) const;
    // Stored pieces (saleable and not) plus the selection reach the capacity.
    bool IsOverStorage() const;

    void SetBuyRoomShopItemId(std::string id) { buyRoomShopItemId_ = std::move(id); }
    const std::string& buyRoomShopItemId() const { return buyRoomShopItemId_; }
    int32_t furnitureCount() const;
    // Count times price; offers missing from the master add nothing.
    int64_t priceSum() const;
    bool isMaxItemBuy() const { return isMaxItemBuy_; }
    const std::vector<std::pair<std::string, int32_t>>& buyFurnitureData() const { return buyFurnitureData_; }

    bool isMultipleSelect = false;

private:
    int32_t* Entry(std::vector<std::pair<std::string, int32_t>>& list, const std::string& key);
    void RecomputeMax();

    RoomContext* roomContext_ = nullptr;
    std::vector<std::pair<std::string, int32_t>> buyFurnitureData_;
    std::vector<std::pair<std::string, int32_t>> buyFurnitureDataByRoomItemId_;
    std::string buyRoomShopItemId_;
    bool isMaxItemBuy_ = false;
};

namespace RoomShopRules {

// Its start reached (none: from the beginning) and its end not yet (none:
// never ends), by the server-synchronised clock.
bool IsOnSale(const MstRoomShopItemData& item);
// A second piece may be bought right after the first: only into the room,
// with money for two, and room under the kind's maximum for two more.
bool CanContinueBuy(bool isBuyInRoom, int64_t money, int32_t price, int32_t maxCount, int32_t owned);

// The purchase forms of "room/shop/buy".
AppValue BuyInRoomParams(const MstRoomShopItemData& item, int32_t x, int32_t y, int32_t z, int32_t direction);
AppValue BuyInStorageParams(const std::string& roomShopItemId);
// Each selected offer repeated by its count, in the order of first selection.
AppValue BuyTogetherParams(const RoomShopModalInfo& info);

// The limits of a shop row. `owned` is the player's count of the kind,
// `selectedOfKind` the selection's count of it over every offer.
bool IsShortageMoney(int64_t money, int64_t priceSum, int32_t price);
bool IsMaxItem(int32_t owned, int32_t selectedOfKind, int32_t maxCount);
bool IsLimit(int32_t value, int32_t maxCount, int32_t owned, int32_t selectedOfKind, bool isOverStorage,
             bool isShortageMoney);

}  // namespace RoomShopRules
