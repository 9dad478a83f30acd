#pragma once
// The sort and filter state of one list of the player's cards: a sort key,
// an order and three filter sets (rarity, attribute, chara). Each list keeps
// its state under a save place of the user store, so a screen reopens with
// the player's last choice. Changing the state stores nothing; only the
// Cache... operations (and the isCache runs) write it.

#include <cstdint>
#include <memory>
#include <vector>

#include "cards/CardSortFilterConfig.h"
#include "data/define/DefineAppGame.h"
#include "data/master/MasterDict.h"

class UserCardData;

class CardSortFilterLogic {
public:
    using SAVE_PLACE = DEFINE_APP::SORT_FILTER_SAVE_PLACE;
    using SORT_ORDER = DEFINE_APP::COMMON::SORT_ORDER;
    using CardList = std::vector<std::shared_ptr<UserCardData>>;
    // Value → chosen, in the set's order (enumeration order, or the master
    // table's order for charas). No value chosen means no filtering.
    using FilterSet = MasterDict<int32_t, bool>;

    // Loads the stored choice of the place: without a stored sort key the
    // list sorts by chara ascending with every filter off (and the stored
    // filters are not read); stored ids outside the sets are dropped.
    explicit CardSortFilterLogic(SAVE_PLACE panel);

    // Filters by attribute, then rarity, then chara, and sorts what is left
    // (no sort of an empty result). With isCache the state is stored first.
    CardList SortFilterExec(const CardList& cards, bool isCache) const;
    // A stable sort by the current key; the order ASCEND ascends, any other
    // value descends; an unknown sort type keeps the incoming order.
    CardList SortExec(const CardList& cards, bool isCache) const;

    void SetSortType(CARD_SORT_TYPE sortType, SORT_ORDER sortOrder);
    // Sets the flag of the id in the named set (adding the id when missing).
    void SetFilter(CARD_FILTER_TYPE filterType, int32_t filterId, bool isOn);

    void CacheSaveSort() const;
    void CacheSaveFilter() const;

    CARD_SORT_TYPE sortType() const { return sortType_; }
    SORT_ORDER sortOder() const { return sortOder_; }
    SAVE_PLACE panel() const { return panel_; }
    const FilterSet& rarityFilterDic() const { return rarityFilterDic_; }
    const FilterSet& attributeFilterDic() const { return attributeFilterDic_; }
    const FilterSet& charaFilterDic() const { return charaFilterDic_; }
    void setRarityFilterDic(FilterSet s) { rarityFilterDic_ = std::move(s); }
    void setAttributeFilterDic(FilterSet s) { attributeFilterDic_ = std::move(s); }
    void setCharaFilterDic(FilterSet s) { charaFilterDic_ = std::move(s); }

    // ASCEND becomes DESCEND, any other value ASCEND.
    static SORT_ORDER FlipOrder(SORT_ORDER order);

private:
    CardList Sorted(const CardList& cards, bool isCache) const;

    CARD_SORT_TYPE sortType_ = CARD_SORT_TYPE::CHARA_ID;
    SORT_ORDER sortOder_ = SORT_ORDER::ASCEND;
    FilterSet rarityFilterDic_;
    FilterSet attributeFilterDic_;
    FilterSet charaFilterDic_;
    SAVE_PLACE panel_;
};
