#pragma once
// The automatic team builder's choice and its first stage: the player's
// cards as one ranked candidate list. The cards that pass the attribute and
// rarity filters come first, ranked by the chosen stat; every other card
// follows, ranked by card power (the refill), so the list always holds each
// input card once. The second stage (DeckAutoBuild) fills the slots from it.

#include <cstdint>
#include <memory>
#include <vector>

#include "cards/CardSortFilterConfig.h"
#include "cards/CardSortFilterLogic.h"

class UserCardData;

// What the player chose in the auto-build modals; the team editor keeps one
// for as long as it lives. The maps and the chara list are shared objects:
// a logic built from a setting whose maps hold entries works on them
// directly, so a filter change reaches the setting at once.
class DeckAutoSetting {
public:
    using FilterSet = CardSortFilterLogic::FilterSet;

    DeckAutoSetting();
    // POWER, both maps and the chara list emptied in place.
    void Reset();

    DECK_AUTO_SORT_TYPE sortType = DECK_AUTO_SORT_TYPE::POWER;
    std::shared_ptr<FilterSet> rarityFilterDic;
    std::shared_ptr<FilterSet> attributeFilterDic;
    // The edited team's charas in slot order (keep-charas mode).
    std::shared_ptr<std::vector<int32_t>> charaFilterList;
};

class DeckAutoLogic {
public:
    using FilterSet = DeckAutoSetting::FilterSet;
    using CardList = std::vector<std::shared_ptr<UserCardData>>;

    // Shares the setting's chara list; shares its maps and sort type when
    // both maps hold entries, else starts from POWER with every attribute
    // and rarity on (in maps of its own).
    explicit DeckAutoLogic(const DeckAutoSetting& autoSetting);

    // ATTRIBUTE and RARITY set (or add) the entry; other kinds, CHARA_ID
    // included, change nothing.
    void SetFilter(CARD_FILTER_TYPE filterType, int32_t filterId, bool isOn);
    void SetSortType(DECK_AUTO_SORT_TYPE sortType) { sortType_ = sortType; }
    DECK_AUTO_SORT_TYPE GetSort() const { return sortType_; }
    const std::shared_ptr<FilterSet>& GetRarityFilter() const { return rarityFilterDic_; }
    const std::shared_ptr<FilterSet>& GetAttributeFilter() const { return attributeFilterDic_; }
    const std::shared_ptr<std::vector<int32_t>>& GetCharaFilter() const { return charaFilterList_; }
    void SetCharaFilter(std::shared_ptr<std::vector<int32_t>> list) { charaFilterList_ = std::move(list); }
    const CardList& userCardList() const { return userCardList_; }

    // The ranked candidate list. isCharaSet (keep-charas mode) first narrows
    // the input to the chara list's charas, in that list's order. Empty when
    // no card passes; otherwise every input card once.
    CardList AutoDeckExec(const CardList& list, bool isCharaSet);

private:
    DECK_AUTO_SORT_TYPE sortType_ = DECK_AUTO_SORT_TYPE::POWER;
    std::shared_ptr<FilterSet> rarityFilterDic_;
    std::shared_ptr<FilterSet> attributeFilterDic_;
    std::shared_ptr<std::vector<int32_t>> charaFilterList_;
    CardList userCardList_;
};
