/*
 * Reads card and character ids from parameter trees; a missing tree or key falls back to the
 * default.
 */
#include "frame/options/CardOptions.h"

#include "frame/options/OptionTree.h"

CharaProfilePanelDisplayOption::CharaProfilePanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {
    // Left unset when the key is absent, so "no chara named" stays distinct from id 0.
    if (OptionTree::Has(param, "chara_id")) charaId = OptionTree::Int(param, "chara_id", 0);
}

CharaGrowBoardPanelDisplayOption::CharaGrowBoardPanelDisplayOption(const AppDataPtr& param)
    : PanelDisplayOption(param) {
    charaId = OptionTree::Int(param, "chara_id", 0);
}

CardDetailPanelDisplayOption::CardDetailPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {
    cardId = OptionTree::Int(param, "card_id", 0);
    isShowButtons = false;
}
