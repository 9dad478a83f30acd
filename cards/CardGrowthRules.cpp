/*
 * Answers which held cards can still grow, whether an awakening step can be paid for, and how many
 * enhancement items to spend. The card checks read the player's data and the master tables afresh
 * on each call, while the cost and count functions work on their arguments alone. GetNeedCost and
 * AutoChoice share one price, level times base coin for each item, and have to change together.
 */
#include "cards/CardGrowthRules.h"

#include <algorithm>

#include "frame/clock/AppDateTime.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCardData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserHoldings.h"

namespace CardGrowthRules {

namespace {

// The spend group at position count + 1 of [0, step 1 .. step 4]; 0 past
// the list.
int32_t NextGroup(const std::vector<int32_t>& ids, int32_t count) {
    // Position 0 is a filler, so a card with 0 steps done reads position 1. With 4 done, position
    // 5 lies past a full list and gives 0.
    const int32_t at = count + 1;
    return at >= 0 && at < static_cast<int32_t>(ids.size()) ? ids[static_cast<size_t>(at)] : 0;
}

}  // namespace

CardList GetEnhanceCardList() {
    CardList out;
    for (const auto& [id, card] : UserDataPack::instance().card())
        if (card->lv() < card->max_lv()) out.push_back(card);
    return out;
}

CardList GetEvolveCardList() {
    CardList out;
    auto cards = MasterTables::instance().card();
    for (const auto& [id, card] : UserDataPack::instance().card()) {
        const auto* mst = cards->Find(card->card_id());
        if (mst == nullptr) continue;
        // Room in either of the two counts is enough; level and items are not looked at here.
        if (card->evolve_count() < (*mst)->max_evolve_count || card->overlimit_count() < (*mst)->max_overlimit_count)
            out.push_back(card);
    }
    return out;
}

bool CheckAwakening(const UserCardData& card) {
    const auto* awakening = MasterTables::instance().cardAwakening()->Find(card.card_id());
    const auto* mst = MasterTables::instance().card()->Find(card.card_id());
    if (awakening == nullptr || mst == nullptr) return false;
    // The level is measured against the card's default cap, not the record's present one.
    if (card.lv() < (*mst)->default_max_lv) return false;
    if (card.evolve_count() < (*mst)->max_evolve_count &&
        CheckItemShortage(NextGroup((*awakening)->evolveSpendIds(), card.evolve_count())))
        return true;
    return card.overlimit_count() < (*mst)->max_overlimit_count &&
           CheckItemShortage(NextGroup((*awakening)->overlimitSpendIds(), card.overlimit_count()));
}

// True means that nothing is short: each entry is covered by what the player holds. A group that
// is not in the table asks for nothing and gives true as well.
bool CheckItemShortage(int32_t spendGroupId) {
    auto groups = ItemGroupTables::instance().itemGroupSpend();
    const auto* group = groups->Find(spendGroupId);
    if (group == nullptr) return true;
    for (const auto& [id, entry] : *group)
        if (UserHoldings::GetUserItemCount(entry->item_type, entry->item_id) < entry->item_qty) return false;
    return true;
}

bool IsEnhanceCampaign() {
    for (const auto& [id, row] : *MasterTables::instance().cardEnhance())
        if (row->is_campaign == 1 && AppDateTime::IsWithIn(row->openData(), row->closeData())) return true;
    return false;
}

int64_t GetNeedCost(int64_t itemNum, int32_t lv, int32_t baseCoin) {
    return itemNum * static_cast<int64_t>(lv) * static_cast<int64_t>(baseCoin);
}

// The fewest pieces of this row that still reach the need, given what the other rows add. With 100
// each, 10 at most, 250 from others and 1000 needed, the surplus is 250, so 2 can go and 8 remain.
// If all pieces fall short, the full count is returned.
int32_t MaxButtonCount(const EnhanceRow& row, int32_t current, int64_t others, int64_t need) {
    if (row.addExp <= 0) return current;
    const int64_t over = others + static_cast<int64_t>(row.addExp) * row.maxCount - need;
    if (over < 0) return row.maxCount;
    return static_cast<int32_t>(std::max<int64_t>(0, row.maxCount - over / row.addExp));
}

std::vector<int32_t> AutoChoice(const std::vector<EnhanceRow>& rows, int64_t need, int64_t coins, int32_t lv,
                                int32_t baseCoin) {
    std::vector<int32_t> plan(rows.size(), 0);
    const int64_t unit = static_cast<int64_t>(lv) * baseCoin;
    // A unit price of 0 makes this 0, so the plan comes out all zeros.
    const int64_t affordable = unit > 0 ? coins / unit : 0;
    int64_t total = 0, taken = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const EnhanceRow& row = rows[i];
        if (need - total < 1) break;
        if (row.addExp <= 0) continue;
        // Rounded up, so the last piece may overshoot. For a need of 1000 and coins for 5 items,
        // rows of 300 (2 held) and 100 (10 held) give 2, then 4 wanted but 3 affordable: the plan
        // is 2 and 3.
        const int64_t n = std::min<int64_t>(row.maxCount, (need - total + row.addExp - 1) / row.addExp);
        if (taken + n >= affordable) {
            plan[i] = static_cast<int32_t>(std::max<int64_t>(0, affordable - taken));
            break;
        }
        plan[i] = static_cast<int32_t>(n);
        total += n * row.addExp;
        taken += n;
    }
    return plan;
}

}  // namespace CardGrowthRules
