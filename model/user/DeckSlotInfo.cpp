/*
 * Fills a team slot in one of two ways and derives its battle figures. Constructors that take ids,
 * and the copy constructor, go through SetData, which looks each id up in the current
 * UserDataPack; constructors that take records keep those records and read the ids from them.
 * DeckSlotInfo then caches the stat sums in CalculateParameters, which has to run again after the
 * records change, while slotPower and the skill lists are worked out from the records on each
 * call.
 */
#include "model/user/DeckSlotInfo.h"

#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"

namespace {

// Yields a null record for an unknown id. The return type is spelled out because nullptr and the
// map's pointer type must meet in one type.
template <class Map>
auto FindIn(const Map& map, int32_t id) -> typename Map::mapped_type {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

// Only the numbers come from the source; its record pointers are not taken over. A card the pack
// does not hold therefore ends up null here even if the source had a record for it.
DeckSlotInfoBase::DeckSlotInfoBase(const DeckSlotInfoBase& source) {
    SetData(source.deckNo_, source.slotNo_, source.charaId_, source.mainCardId_, source.subCardId_);
}

DeckSlotInfoBase::DeckSlotInfoBase(int32_t charaId, int32_t mainCardId, int32_t subCardId) {
    SetData(0, 0, charaId, mainCardId, subCardId);
}

DeckSlotInfoBase::DeckSlotInfoBase(int32_t deckNo, int32_t slotNo, int32_t charaId, int32_t mainCardId,
                                   int32_t subCardId) {
    SetData(deckNo, slotNo, charaId, mainCardId, subCardId);
}

DeckSlotInfoBase::DeckSlotInfoBase(std::shared_ptr<UserCharaData> charaData, std::shared_ptr<UserCardData> mainCardData,
                                   std::shared_ptr<UserCardData> subCardData, bool isFollower)
    : DeckSlotInfoBase(0, 0, std::move(charaData), std::move(mainCardData), std::move(subCardData), isFollower) {}

// No lookup takes place: a null record leaves its place empty with id 0. A sub card is kept here
// even without a main card, unlike in SetData.
DeckSlotInfoBase::DeckSlotInfoBase(int32_t deckNo, int32_t slotNo, std::shared_ptr<UserCharaData> charaData,
                                   std::shared_ptr<UserCardData> mainCardData,
                                   std::shared_ptr<UserCardData> subCardData, bool isFollower)
    : deckNo_(deckNo), slotNo_(slotNo), isFollower_(isFollower) {
    if (charaData) {
        // The id must be read before the move, which leaves charaData null; the same order holds
        // for both cards below.
        charaId_ = charaData->chara_id();
        chara_ = std::move(charaData);
    }
    if (mainCardData) {
        mainCardId_ = mainCardData->card_id();
        main_ = std::move(mainCardData);
    }
    if (subCardData) {
        subCardId_ = subCardData->card_id();
        sub_ = std::move(subCardData);
    }
}

// The ids are stored even when no record is found, so mainCardId_ may be 12 while main_ is null.
// Test the record, not the id, to see whether a place is filled. isFollower_ is left as it was.
void DeckSlotInfoBase::SetData(int32_t deckNo, int32_t slotNo, int32_t charaId, int32_t mainCardId, int32_t subCardId) {
    deckNo_ = deckNo;
    slotNo_ = slotNo;
    charaId_ = charaId;
    mainCardId_ = mainCardId;
    subCardId_ = subCardId;
    UserDataPack& pack = UserDataPack::instance();
    main_ = FindIn(pack.card(), mainCardId);
    // Depends on main_ having just been assigned for this call; looked up earlier, it would be
    // judged by the previous main card.
    sub_ = main_ ? FindIn(pack.card(), subCardId) : nullptr;
    chara_ = FindIn(pack.chara(), charaId);
}

// Adds whatever is present, without requiring isSet: a main card of 300 and a character of 50 with
// no sub card give 350.
int32_t DeckSlotInfoBase::slotPower() const {
    return (main_ ? main_->cardPower() : 0) + (sub_ ? sub_->cardPower() : 0) + (chara_ ? chara_->charaPower() : 0);
}

// The sums read the records, so the lookup has to come first.
void DeckSlotInfo::SetAppData(int32_t deckNo, int32_t slotNo, int32_t charaId, int32_t mainCardId, int32_t subCardId) {
    SetData(deckNo, slotNo, charaId, mainCardId, subCardId);
    CalculateParameters();
}

// Example: a main card with 100 hp, a sub card with 40 and a character with up_hp 15 give cardHp_
// 140 and slotHp_ 155.
void DeckSlotInfo::CalculateParameters() {
    // Cleared before the early return, so a slot that lost its character shows zeros, card sums
    // included, rather than its former stats.
    cardHp_ = cardAtk_ = cardDef_ = cardSpd_ = 0;
    slotHp_ = slotAtk_ = slotDef_ = slotSpd_ = 0;
    const auto& c = chara();
    if (!c) return;
    for (const auto* card : {main().get(), sub().get()}) {
        if (!card) continue;
        cardHp_ += card->hp();
        cardAtk_ += card->atk();
        cardDef_ += card->def();
        cardSpd_ += card->spd();
    }
    slotHp_ = cardHp_ + c->up_hp();
    slotAtk_ = cardAtk_ + c->up_atk();
    slotDef_ = cardDef_ + c->up_def();
    slotSpd_ = cardSpd_ + c->up_spd();
}

std::string DeckSlotInfo::contentName() const {
    if (!isSet()) return "";
    auto m = chara()->mstChara();
    return m ? m->charaFullName() : "";
}

// RED is also the fallback for a slot without a main card or without a master row, so it does not
// prove that a card is there.
DEFINE_APP::COMMON::ATTRIBUTE DeckSlotInfo::attribute() const {
    if (main()) {
        if (auto m = main()->mstCard()) return m->attr;
    }
    return DEFINE_APP::COMMON::ATTRIBUTE::RED;
}

// Only the main card contributes, so the list holds one entry at most; the sub card's passive
// skill is not consulted.
std::vector<BattleSkillInfo> DeckSlotInfo::passiveSkillInfos() const {
    std::vector<BattleSkillInfo> list;
    if (!main()) return list;
    auto skill = main()->passiveSkill();
    if (!skill) return list;
    auto m = main()->mstCard();
    list.emplace_back(m ? m->passive_skill_name : "", skill, chara() ? chara()->up_passive_skill_rate() : 0,
                      main()->lv(), m ? m->attr : DEFINE_APP::COMMON::ATTRIBUTE::RED);
    return list;
}

// Both cards contribute, main first, so the list holds up to two entries. A card without an active
// skill is skipped, and without a character the rate passed on is 0.
std::vector<BattleSkillInfo> DeckSlotInfo::activeSkillInfos() const {
    std::vector<BattleSkillInfo> list;
    for (const auto* card : {main().get(), sub().get()}) {
        if (!card) continue;
        auto skill = card->activeSkill();
        if (!skill) continue;
        auto m = card->mstCard();
        list.emplace_back(m ? m->active_skill_name : "", skill, chara() ? chara()->up_active_skill_rate() : 0,
                          card->lv(), m ? m->attr : DEFINE_APP::COMMON::ATTRIBUTE::RED);
    }
    return list;
}
