/*
 * Reads how much the player holds from the shared UserDataPack and changes nothing there. The
 * gacha price count goes through the item count except for one consume type, and the room check
 * sets the owned count against the master row's limit.
 */
#include "model/user/UserHoldings.h"

#include <stdexcept>

#include "model/user/UserDataPack.h"

namespace UserHoldings {

int32_t GetUserItemCount(DEFINE_APP::ITEM_TYPE type, int32_t itemId) {
    using T = DEFINE_APP::ITEM_TYPE;
    UserDataPack& pack = UserDataPack::instance();
    UserParamData& p = pack.param();
    switch (type) {
        case T::PAID_COIN: return p.paidCrystal();
        case T::FREE_PAID_COIN: return p.freePaidCrystal();
        case T::BONUS_PAID_COIN: return p.bonusPaidCrystal();
        case T::GAME_COIN: return p.money();
        case T::FRIEND_PT: return p.friendPt();
        case T::CRYSTAL: return p.crystal();
        case T::ITEM: {
            auto it = pack.userItemDic().find(itemId);
            return it == pack.userItemDic().end() ? 0 : it->second->item_qty;
        }
        default: return 0;
    }
}

// Type 2 is caught before the cast, so it is never read as an ITEM_TYPE: 100 paid, 50 free and 5
// bonus give 155.
int32_t GetGachaPriceCount(int32_t consumeItemType, int32_t consumeItemId) {
    if (consumeItemType == 2) return UserDataPack::instance().param().crystal();
    return GetUserItemCount(static_cast<DEFINE_APP::ITEM_TYPE>(consumeItemType), consumeItemId);
}

bool IsRoomItemMaxCount(const std::string& roomItemId) {
    const auto& counts = UserDataPack::instance().room().itemCount();
    auto it = counts.find(roomItemId);
    // Ownership is tested first, so an unknown kind that is not owned gives false instead of
    // throwing.
    if (it == counts.end()) return false;
    auto row = UserMasterLookup::RoomItem(roomItemId);
    if (!row) throw std::out_of_range("m_room_item has no room_item_id " + roomItemId);
    // Reaching the limit is enough: 3 held with a max_count of 3 is true.
    return it->second >= row->max_count;
}

}  // namespace UserHoldings
