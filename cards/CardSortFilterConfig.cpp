/*
 * Holds the display labels of the card sort keys and of the team builder's ranking stats, in
 * tables built on the first call and returned by reference.
 */
#include "cards/CardSortFilterConfig.h"

const std::map<CARD_SORT_TYPE, std::string>& CardSortFilterConfig::CARD_SORT_TYPE_NAME() {
    static const std::map<CARD_SORT_TYPE, std::string> names = {
        {CARD_SORT_TYPE::RARITY, "レアリティ"},     {CARD_SORT_TYPE::LV, "フォトメモLV"},
        {CARD_SORT_TYPE::ATTRIBUTE, "属性"},        {CARD_SORT_TYPE::CREATE_DATE, "入手"},
        {CARD_SORT_TYPE::CHARA_ID, "キャラクター"},
    };
    return names;
}

// A new enum value needs its label added here by hand.
const std::map<DECK_AUTO_SORT_TYPE, std::string>& DeckAutoConfig::DECK_AUTO_SORT_TYPE_NAME() {
    static const std::map<DECK_AUTO_SORT_TYPE, std::string> names = {
        {DECK_AUTO_SORT_TYPE::POWER, "戦力"}, {DECK_AUTO_SORT_TYPE::HP, "体力"},  {DECK_AUTO_SORT_TYPE::ATK, "攻撃力"},
        {DECK_AUTO_SORT_TYPE::DEF, "防御力"}, {DECK_AUTO_SORT_TYPE::SPD, "速さ"},
    };
    return names;
}
