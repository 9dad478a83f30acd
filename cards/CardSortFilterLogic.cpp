/*
 * Filters and sorts card lists by a state that is kept per panel in the user's key-value store.
 * The constructor restores the state, SetSortType and SetFilter change it in memory only, and a
 * run with isCache true writes it back. SortFilterExec drops the cards that fail a filter and then
 * sorts through Sorted, which SortExec calls directly. The input list is left unchanged; the
 * result is a new list of the same card pointers.
 */
#include "cards/CardSortFilterLogic.h"

#include <algorithm>
#include <array>

#include "data/kvs/AppKvsLocal.h"
#include "model/master/MasterTables.h"
#include "model/user/UserCardData.h"

namespace {

// The smallest int32_t, read as the stored sort type, means that the panel has no saved state.
constexpr int32_t kAbsent = -2147483648;

// Only the ids switched on are listed; on restore, an id missing from the list counts as off.
std::vector<int32_t> Chosen(const CardSortFilterLogic::FilterSet& set) {
    std::vector<int32_t> ids;
    for (const auto& [id, on] : set)
        if (on) ids.push_back(id);
    return ids;
}

// A set with all flags off counts as no filter, so choosing nothing shows every card instead of
// none.
bool AnyChosen(const CardSortFilterLogic::FilterSet& set) {
    for (const auto& [id, on] : set)
        if (on) return true;
    return false;
}

// What a card is filtered and sorted by, read once per card: the master
// lookup is the expensive part of a run.
struct CardFacts {
    int32_t rarity = 0;
    int32_t attr = 0;
    bool hasMaster = false;
};

template <class Table>
CardFacts FactsOf(const Table& cards, const UserCardData& card) {
    CardFacts f;
    if (const auto* row = cards.Find(card.card_id()); row && *row) {
        f.rarity = (*row)->rarity;
        f.attr = static_cast<int32_t>((*row)->attr);
        f.hasMaster = true;
    }
    return f;
}

// A card passes a set that chooses nothing, or whose flag for the card's
// value is on, or that has no entry for the value at all.
bool Passes(const CardSortFilterLogic::FilterSet& set, bool active, int32_t value) {
    if (!active) return true;
    const bool* on = set.Find(value);
    return on == nullptr || *on;
}

// The key is compared element by element from the left, in 64 bits because it can hold date ticks.
// The index leads back to the card in the input list.
struct SortRow {
    std::array<int64_t, 3> key;
    uint32_t index;
};

}  // namespace

CardSortFilterLogic::CardSortFilterLogic(SAVE_PLACE panel) : panel_(panel) {
    AppKvsUser& kvs = AppKvsUser::instance();
    const int32_t sort = kvs.GetCardSortType(panel);
    const bool stored = sort != kAbsent;
    std::vector<int32_t> rarities, attributes, charas;
    // The sort type alone decides whether the rest is read. Without it the sort members keep their
    // defaults and all filter flags start off.
    if (stored) {
        sortType_ = static_cast<CARD_SORT_TYPE>(sort);
        sortOder_ = static_cast<SORT_ORDER>(kvs.GetCardSortOrder(panel));
        rarities = kvs.GetCardFilter(panel, CARD_FILTER_TYPE::RARITY);
        attributes = kvs.GetCardFilter(panel, CARD_FILTER_TYPE::ATTRIBUTE);
        charas = kvs.GetCardFilter(panel, CARD_FILTER_TYPE::CHARA_ID);
    }
    auto holds = [](const std::vector<int32_t>& ids, int32_t id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    for (const auto& e : EnumNames<DEFINE_APP::COMMON::CARD_RARITY>::entries) {
        const int32_t v = static_cast<int32_t>(e.value);
        rarityFilterDic_.Add(v, holds(rarities, v));
    }
    for (const auto& e : EnumNames<DEFINE_APP::COMMON::ATTRIBUTE>::entries) {
        const int32_t v = static_cast<int32_t>(e.value);
        attributeFilterDic_.Add(v, holds(attributes, v));
    }
    auto table = MasterTables::instance().chara();
    for (const auto& [id, chara] : *table) {
        // Characters that are not displayed get no entry. Passes lets a value without an entry
        // through, so their cards stay in the list even while a character filter is active.
        if (chara && chara->is_display && !charaFilterDic_.ContainsKey(id)) charaFilterDic_.Add(id, holds(charas, id));
    }
}

// Flags within one set are alternatives, while the sets must all agree. With rarities 3 and 4 and
// attribute 1 on, a card of rarity 4 and attribute 1 stays, and one of rarity 4 and attribute 2
// goes.
CardSortFilterLogic::CardList CardSortFilterLogic::SortFilterExec(const CardList& cards, bool isCache) const {
    // Saving comes first, so the choice is stored even when no card passes and the sort is
    // skipped.
    if (isCache) {
        CacheSaveSort();
        CacheSaveFilter();
    }
    const bool byAttr = AnyChosen(attributeFilterDic_);
    const bool byRarity = AnyChosen(rarityFilterDic_);
    const bool byChara = AnyChosen(charaFilterDic_);
    if (!byAttr && !byRarity && !byChara) return cards.empty() ? CardList{} : Sorted(cards, isCache);
    auto master = MasterTables::instance().card();
    CardList kept;
    kept.reserve(cards.size());
    for (const auto& card : cards) {
        if (!card) continue;
        // The character id is on the card itself, so a character filter alone needs no master
        // lookup.
        if (byAttr || byRarity) {
            const CardFacts f = FactsOf(*master, *card);
            // A card without its master row has no attribute or rarity the
            // sets know, so those two filters never remove it.
            if (f.hasMaster &&
                (!Passes(attributeFilterDic_, byAttr, f.attr) || !Passes(rarityFilterDic_, byRarity, f.rarity)))
                continue;
        }
        if (!Passes(charaFilterDic_, byChara, card->chara_id())) continue;
        kept.push_back(card);
    }
    if (kept.empty()) return kept;
    return Sorted(kept, isCache);
}

CardSortFilterLogic::CardList CardSortFilterLogic::SortExec(const CardList& cards, bool isCache) const {
    return Sorted(cards, isCache);
}

CardSortFilterLogic::CardList CardSortFilterLogic::Sorted(const CardList& cards, bool isCache) const {
    CardList out;
    switch (sortType_) {
        case CARD_SORT_TYPE::RARITY:
        case CARD_SORT_TYPE::LV:
        case CARD_SORT_TYPE::ATTRIBUTE:
        case CARD_SORT_TYPE::CREATE_DATE:
        case CARD_SORT_TYPE::CHARA_ID: break;
        // The sort type may come from the store as a plain number. One outside the known keys
        // returns the cards in their input order.
        default:
            out = cards;
            if (isCache) CacheSaveSort();
            return out;
    }
    auto master = MasterTables::instance().card();
    std::vector<SortRow> rows(cards.size());
    for (uint32_t i = 0; i < cards.size(); ++i) {
        const UserCardData* c = cards[i].get();
        SortRow& r = rows[i];
        r.index = i;
        r.key = {0, 0, 0};
        // A null entry keeps the key {0, 0, 0} and its index, so the result has as many entries as
        // the input.
        if (c == nullptr) continue;
        // Ties are settled by character and then card id: rarity 4, character 12, card 1203 gives
        // {4, 12, 1203}. Cards with equal creation dates keep their input order, thanks to the
        // stable sort.
        switch (sortType_) {
            case CARD_SORT_TYPE::RARITY: r.key = {FactsOf(*master, *c).rarity, c->chara_id(), c->card_id()}; break;
            case CARD_SORT_TYPE::LV: r.key = {c->lv(), c->chara_id(), c->card_id()}; break;
            case CARD_SORT_TYPE::ATTRIBUTE: r.key = {FactsOf(*master, *c).attr, c->chara_id(), c->card_id()}; break;
            case CARD_SORT_TYPE::CREATE_DATE: r.key = {c->created_at().Ticks(), 0, 0}; break;
            default: r.key = {c->chara_id(), c->card_id(), 0}; break;
        }
    }
    if (sortOder_ == SORT_ORDER::ASCEND) {
        std::stable_sort(rows.begin(), rows.end(), [](const SortRow& a, const SortRow& b) { return a.key < b.key; });
    } else {
        // Swapping the operands reverses the whole key, tie-breakers included, and still treats
        // equal keys as equal. Negating the ascending test would not, and would break the ordering
        // the sort requires.
        std::stable_sort(rows.begin(), rows.end(), [](const SortRow& a, const SortRow& b) { return b.key < a.key; });
    }
    out.reserve(rows.size());
    for (const SortRow& r : rows) out.push_back(cards[r.index]);
    if (isCache) CacheSaveSort();
    return out;
}

void CardSortFilterLogic::SetSortType(CARD_SORT_TYPE sortType, SORT_ORDER sortOrder) {
    sortType_ = sortType;
    sortOder_ = sortOrder;
}

// An id without an entry gains one here, and from then on its flag decides whether such cards
// pass.
void CardSortFilterLogic::SetFilter(CARD_FILTER_TYPE filterType, int32_t filterId, bool isOn) {
    switch (filterType) {
        case CARD_FILTER_TYPE::RARITY: rarityFilterDic_.GetOrAdd(filterId) = isOn; break;
        case CARD_FILTER_TYPE::ATTRIBUTE: attributeFilterDic_.GetOrAdd(filterId) = isOn; break;
        case CARD_FILTER_TYPE::CHARA_ID: charaFilterDic_.GetOrAdd(filterId) = isOn; break;
    }
}

void CardSortFilterLogic::CacheSaveSort() const {
    AppKvsUser& kvs = AppKvsUser::instance();
    kvs.SaveCardSortType(panel_, static_cast<int32_t>(sortType_));
    kvs.SaveCardSortOrder(panel_, static_cast<int32_t>(sortOder_));
}

void CardSortFilterLogic::CacheSaveFilter() const {
    AppKvsUser& kvs = AppKvsUser::instance();
    kvs.SaveCardFilter(panel_, CARD_FILTER_TYPE::RARITY, Chosen(rarityFilterDic_));
    kvs.SaveCardFilter(panel_, CARD_FILTER_TYPE::ATTRIBUTE, Chosen(attributeFilterDic_));
    kvs.SaveCardFilter(panel_, CARD_FILTER_TYPE::CHARA_ID, Chosen(charaFilterDic_));
}

// Any value other than ASCEND turns into ASCEND, matching Sorted, which treats every other value
// as descending.
CardSortFilterLogic::SORT_ORDER CardSortFilterLogic::FlipOrder(SORT_ORDER order) {
    return order == SORT_ORDER::ASCEND ? SORT_ORDER::DESCEND : SORT_ORDER::ASCEND;
}
