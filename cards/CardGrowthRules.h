#pragma once
// The rules behind the card list's views and the enhancement panel, apart
// from any view so they can be checked on their own: which cards can still
// be enhanced or awakened, whether the next awakening step is paid for, the
// enhancement's coin cost, the max button's count and the automatic choice.

#include <cstdint>
#include <memory>
#include <vector>

class UserCardData;

namespace CardGrowthRules {

using CardList = std::vector<std::shared_ptr<UserCardData>>;

// The owned cards whose lv is below their max_lv, in the table's order.
CardList GetEnhanceCardList();
// The owned cards that can still evolve or over-limit.
CardList GetEvolveCardList();
// The card can be awakened now: it has an awakening row, its level is at
// least the master default_max_lv, and the items of the next evolution (tried
// first) or of the next over-limit are held.
bool CheckAwakening(const UserCardData& card);
// True when every item of the spend group is held in its quantity (also for
// a group without items); false as soon as one is short.
bool CheckItemShortage(int32_t spendGroupId);
// Some enhancement campaign is open now.
bool IsEnhanceCampaign();

// itemNum x lv x the base coin, in 64 bits: a full selection at a high
// level passes what 32 bits hold.
int64_t GetNeedCost(int64_t itemNum, int32_t lv, int32_t baseCoin);

// One item row as the two choices see it.
struct EnhanceRow {
    int32_t addExp = 0;
    int32_t maxCount = 0;
};
// The max button's count for a row: maxCount when all rows together stay
// below need, else the smallest count that reaches it (0 when the others
// already do). A row adding nothing keeps `current` (no division by 0).
int32_t MaxButtonCount(const EnhanceRow& row, int32_t current, int64_t others, int64_t need);
// The automatic choice over rows in their list order (highest addExp first):
// counts per row that reach need without paying for more items than the
// coins allow. Rows adding nothing get 0.
std::vector<int32_t> AutoChoice(const std::vector<EnhanceRow>& rows, int64_t need, int64_t coins, int32_t lv,
                                int32_t baseCoin);

}  // namespace CardGrowthRules
