/*
 * Turns the player's cards into one ranked list and holds the stat and filters that rank it.
 * AutoDeckExec reads cards into Ranked rows, drops the rows that fail the filters, sorts the rest
 * by the chosen stat, then appends the cards left out, sorted by power. Rows point at elements of
 * the card lists instead of copying them, so those lists must not change during a run. The filter
 * maps and the chara list are shared pointers that a setting and a logic can hold in common.
 */
#include "teams/deck/DeckAutoLogic.h"

#include <algorithm>
#include <unordered_set>

#include "data/define/DefineAppGame.h"
#include "model/master/MasterTables.h"
#include "model/user/UserCardData.h"

namespace {

using FilterSet = DeckAutoSetting::FilterSet;

// One card with its ranking keys, read once per run (the stat, the power
// and the master row are not free to read).
struct Ranked {
    // The card power, or the chosen stat once StatOf has run; until then it is 0 when the sort is
    // not by power.
    int32_t key = 0;
    int32_t rarity = 0;
    int32_t attr = 0;
    int32_t cardId = 0;
    const std::shared_ptr<UserCardData>* card = nullptr;
};

// Everything ranks from high to low. At equal keys rarity 4 comes before 3, then the larger
// attribute number wins, then the larger card id, so input order matters only between rows with
// the same id.
bool Before(const Ranked& a, const Ranked& b) {
    if (a.key != b.key) return a.key > b.key;
    if (a.rarity != b.rarity) return a.rarity > b.rarity;
    if (a.attr != b.attr) return a.attr > b.attr;
    return a.cardId > b.cardId;
}

// The master tables a run reads, looked up once.
struct Tables {
    Tables() : cards(MasterTables::instance().card()), skills(MasterTables::instance().cardSkill()) {}
    MasterTables::Slot<MasterTables::KV<int32_t, MstCardData>> cards;
    MasterTables::Slot<MasterTables::KV<int32_t, MstCardSkillData>> skills;
};

Ranked Read(const std::shared_ptr<UserCardData>& card, const Tables& t, bool withPower) {
    Ranked r;
    r.card = &card;
    r.cardId = card->card_id();
    const auto* mst = t.cards ? t.cards->Find(r.cardId) : nullptr;
    const MstCardData* row = mst ? mst->get() : nullptr;
    // A card without a master row keeps rarity and attribute 0, and cardPower is then handed a
    // null row.
    if (row != nullptr) {
        r.rarity = row->rarity;
        r.attr = static_cast<int32_t>(row->attr);
    }
    if (withPower) r.key = card->cardPower(row, t.skills.get());
    return r;
}

int32_t StatOf(const Ranked& r, DECK_AUTO_SORT_TYPE sortType) {
    const UserCardData& card = **r.card;
    switch (sortType) {
        // Already in the key: AutoDeckExec has Read fetch the power when this type is chosen.
        case DECK_AUTO_SORT_TYPE::POWER: return r.key;
        case DECK_AUTO_SORT_TYPE::HP: return card.hp();
        case DECK_AUTO_SORT_TYPE::ATK: return card.atk();
        case DECK_AUTO_SORT_TYPE::DEF: return card.def();
        case DECK_AUTO_SORT_TYPE::SPD: return card.spd();
    }
    return 0;
}

// A map filters only when some flag is on; a value without an entry passes.
bool Filters(const FilterSet& set) {
    return std::any_of(set.begin(), set.end(), [](const auto& e) { return e.second; });
}
// With 3 off and 4 on, a 3 is dropped while a 4 and an unlisted 5 pass. With both off, Filters is
// false and the map is not consulted, so nothing is dropped.
bool Passes(const FilterSet& set, int32_t value) {
    const bool* flag = set.Find(value);
    return flag == nullptr || *flag;
}

template <class E>
void FillAllOn(FilterSet& set) {
    for (const auto& entry : EnumNames<E>::entries) set.GetOrAdd(static_cast<int32_t>(entry.value)) = true;
}

}  // namespace

DeckAutoSetting::DeckAutoSetting()
    : rarityFilterDic(std::make_shared<FilterSet>()),
      attributeFilterDic(std::make_shared<FilterSet>()),
      charaFilterList(std::make_shared<std::vector<int32_t>>()) {}

void DeckAutoSetting::Reset() {
    sortType = DECK_AUTO_SORT_TYPE::POWER;
    // The map is emptied, not replaced, so a logic that shares it sees the change. The next logic
    // built from this setting finds no entries and starts with everything on.
    if (rarityFilterDic) *rarityFilterDic = FilterSet{};
    if (attributeFilterDic) *attributeFilterDic = FilterSet{};
    if (charaFilterList) charaFilterList->clear();
}

DeckAutoLogic::DeckAutoLogic(const DeckAutoSetting& autoSetting)
    : charaFilterList_(autoSetting.charaFilterList ? autoSetting.charaFilterList
                                                   : std::make_shared<std::vector<int32_t>>()) {
    // Both maps or neither: if one is empty, the other and the sort type are left aside too.
    if (autoSetting.attributeFilterDic && !autoSetting.attributeFilterDic->empty() && autoSetting.rarityFilterDic &&
        !autoSetting.rarityFilterDic->empty()) {
        attributeFilterDic_ = autoSetting.attributeFilterDic;
        rarityFilterDic_ = autoSetting.rarityFilterDic;
        sortType_ = autoSetting.sortType;
        return;
    }
    attributeFilterDic_ = std::make_shared<FilterSet>();
    rarityFilterDic_ = std::make_shared<FilterSet>();
    // The entries matter beyond filtering: the detail modal assigns its toggles from them, so
    // empty maps would leave it with none to press.
    FillAllOn<DEFINE_APP::COMMON::ATTRIBUTE>(*attributeFilterDic_);
    FillAllOn<DEFINE_APP::COMMON::CARD_RARITY>(*rarityFilterDic_);
}

void DeckAutoLogic::SetFilter(CARD_FILTER_TYPE filterType, int32_t filterId, bool isOn) {
    switch (filterType) {
        case CARD_FILTER_TYPE::ATTRIBUTE: attributeFilterDic_->GetOrAdd(filterId) = isOn; break;
        case CARD_FILTER_TYPE::RARITY: rarityFilterDic_->GetOrAdd(filterId) = isOn; break;
        default: break;
    }
}

DeckAutoLogic::CardList DeckAutoLogic::AutoDeckExec(const CardList& list, bool isCharaSet) {
    userCardList_ = list;
    const Tables tables;
    const bool byPower = sortType_ == DECK_AUTO_SORT_TYPE::POWER;
    std::vector<Ranked> rows;
    rows.reserve(list.size());
    auto add = [&](const std::shared_ptr<UserCardData>& card) {
        if (card) rows.push_back(Read(card, tables, byPower));
    };
    // An empty chara list narrows nothing; the whole input is used.
    if (isCharaSet && !charaFilterList_->empty()) {
        for (int32_t charaId : *charaFilterList_)
            for (const auto& card : list)
                if (card && card->chara_id() == charaId) add(card);
    } else {
        for (const auto& card : list) add(card);
    }
    const bool byAttr = Filters(*attributeFilterDic_), byRarity = Filters(*rarityFilterDic_);
    if (byAttr || byRarity) {
        std::erase_if(rows, [&](const Ranked& r) {
            return (byAttr && !Passes(*attributeFilterDic_, r.attr)) ||
                   (byRarity && !Passes(*rarityFilterDic_, r.rarity));
        });
    }
    // Filters that match no card give an empty list, without the refill. Both builders answer an
    // empty list with false and leave the team alone.
    if (rows.empty()) return {};

    const auto type = static_cast<int32_t>(sortType_);
    // Any other sort type leaves the rows in the order they were added.
    if (type >= 1 && type <= 5) {
        for (Ranked& r : rows) r.key = StatOf(r, sortType_);
        std::stable_sort(rows.begin(), rows.end(), Before);
    }

    std::unordered_set<int32_t> taken;
    taken.reserve(rows.size() * 2);
    for (const Ranked& r : rows) taken.insert(r.cardId);
    std::vector<Ranked> refill;
    for (const auto& card : userCardList_) {
        if (!card || taken.count(card->card_id())) continue;
        // Power is read here whatever stat was chosen. Sorting by HP with rarity 5 on and 4 off, a
        // rarity 4 card with the highest HP still comes after the rarity 5 cards.
        refill.push_back(Read(card, tables, true));
    }
    std::stable_sort(refill.begin(), refill.end(), Before);

    CardList result;
    result.reserve(rows.size() + refill.size());
    for (const Ranked& r : rows) result.push_back(*r.card);
    for (const Ranked& r : refill) result.push_back(*r.card);
    return result;
}
