#pragma once
// The sort keys and filter kinds of the player's card lists, with their
// labels, and the ranking stats of the automatic team builder (its sort
// toggles share the card sort toggle view, so they sit here).

#include <map>
#include <string>

#include "data/define/DefineEnum.h"

class CardSortFilterConfig {
public:
#define CARDS_CARD_SORT_TYPE(X) \
    X(RARITY, 1) \
    X(LV, 2) \
    X(ATTRIBUTE, 3) \
    X(CREATE_DATE, 4) \
    X(CHARA_ID, 5)
    DEFINE_ENUM(CARD_SORT_TYPE, CARDS_CARD_SORT_TYPE)
#define CARDS_CARD_FILTER_TYPE(X) \
    X(RARITY, 1) \
    X(ATTRIBUTE, 2) \
    X(CHARA_ID, 3)
    DEFINE_ENUM(CARD_FILTER_TYPE, CARDS_CARD_FILTER_TYPE)

    // "レアリティ", "フォトメモLV", "属性", "入手", "キャラクター".
    static const std::map<CARD_SORT_TYPE, std::string>& CARD_SORT_TYPE_NAME();
};

class DeckAutoConfig : public CardSortFilterConfig {
public:
#define CARDS_DECK_AUTO_SORT_TYPE(X) \
    X(POWER, 1) \
    X(HP, 2) \
    X(ATK, 3) \
    X(DEF, 4) \
    X(SPD, 5)
    DEFINE_ENUM(DECK_AUTO_SORT_TYPE, CARDS_DECK_AUTO_SORT_TYPE)

    // "戦力", "体力", "攻撃力", "防御力", "速さ".
    static const std::map<DECK_AUTO_SORT_TYPE, std::string>& DECK_AUTO_SORT_TYPE_NAME();
};

DEFINE_ENUM_NAMES(CardSortFilterConfig, CARD_SORT_TYPE, CARDS_CARD_SORT_TYPE)
DEFINE_ENUM_NAMES(CardSortFilterConfig, CARD_FILTER_TYPE, CARDS_CARD_FILTER_TYPE)
DEFINE_ENUM_NAMES(DeckAutoConfig, DECK_AUTO_SORT_TYPE, CARDS_DECK_AUTO_SORT_TYPE)

using CARD_SORT_TYPE = CardSortFilterConfig::CARD_SORT_TYPE;
using CARD_FILTER_TYPE = CardSortFilterConfig::CARD_FILTER_TYPE;
using DECK_AUTO_SORT_TYPE = DeckAutoConfig::DECK_AUTO_SORT_TYPE;
