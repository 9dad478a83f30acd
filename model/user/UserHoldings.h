#pragma once
// What the player holds, for the item catalogue, the gacha price check and
// the room shop's holding limit.

#include <cstdint>
#include <string>

#include "data/define/DefineAppGame.h"

namespace UserHoldings {

// Currencies from the parameters, ITEM from the player's item table; every
// other type (cards, furniture, GROW_PT...) counts 0.
int32_t GetUserItemCount(DEFINE_APP::ITEM_TYPE type, int32_t itemId);

// A draw's price held: the whole paid currency for consume type 2, else the
// item count of (type, id).
int32_t GetGachaPriceCount(int32_t consumeItemType, int32_t consumeItemId);

// The player owns the kind up to its m_room_item max_count; false when none
// is owned. std::out_of_range when the kind is owned but unknown to the
// master data.
bool IsRoomItemMaxCount(const std::string& roomItemId);

}  // namespace UserHoldings
