/*
 * Holds one unit's battle state on top of a read-only source: Initialize reads the base stats and
 * skills from the adapter, and skills then change only bonuses, status bits and current hp. The
 * maximum is worked out anew from base and bonus by hp(), so code that changes upHp_ must then
 * pass current hp through SetCurrentHp to keep it within 0 to the maximum.
 */
#include "battle/sim/BattleDeckSlotInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "battle/sim/BattleUtility.h"
#include "model/battle/MstQuestEnemyData.h"
#include "model/user/DeckSlotInfo.h"

BattleDeckSlotInfo::BattleDeckSlotInfo(std::shared_ptr<DeckSlotInfo> slotInfo) {
    if (!slotInfo) throw std::invalid_argument("BattleDeckSlotInfo: no slot record");
    deckId_ = slotInfo->deckNo();
    slotId_ = slotInfo->slotNo();
    // The record is kept here for slotInfo() and handed on as the adapter; the move comes last
    // because it empties the parameter.
    slotInfo_ = slotInfo;
    Initialize(std::move(slotInfo));
}

BattleDeckSlotInfo::BattleDeckSlotInfo(std::shared_ptr<MstQuestEnemyData> mstQuestEnemy) {
    if (!mstQuestEnemy) throw std::invalid_argument("BattleDeckSlotInfo: no enemy row");
    mstQuestEnemy_ = mstQuestEnemy;
    Initialize(std::move(mstQuestEnemy));
}

BattleDeckSlotInfo::BattleDeckSlotInfo(std::shared_ptr<const IBattleDeckSlotInfo> adapter) {
    if (!adapter) throw std::invalid_argument("BattleDeckSlotInfo: no source");
    Initialize(std::move(adapter));
}

void BattleDeckSlotInfo::Initialize(std::shared_ptr<const IBattleDeckSlotInfo> adapter) {
    adapter_ = std::move(adapter);
    isEmpty_ = adapter_->isEmpty();
    baseHp_ = adapter_->baseHp();
    baseAtk_ = adapter_->baseAtk();
    baseDef_ = adapter_->baseDef();
    baseSpd_ = adapter_->baseSpd();
    currentHp_ = baseHp_;
    upHp_ = upAtk_ = upDef_ = upSpd_ = 0;
    statusEffectFlag_ = 0;
    // Needs upHp_ already at 0, since the clamp uses hp(). It also turns a negative base into 0
    // hp.
    SetCurrentHp(baseHp_);
    attribute_ = adapter_->attribute();
    contentName_ = adapter_->contentName();
    passiveSkillInfos_ = adapter_->passiveSkillInfos();
    activeSkillInfos_ = adapter_->activeSkillInfos();
}

std::shared_ptr<BattleDeckSlotInfo> BattleDeckSlotInfo::Copy() const {
    std::shared_ptr<BattleDeckSlotInfo> copy(new BattleDeckSlotInfo());
    copy->Initialize(adapter_);
    copy->slotInfo_ = slotInfo_;
    copy->mstQuestEnemy_ = mstQuestEnemy_;
    copy->deckId_ = deckId_;
    copy->slotId_ = slotId_;
    // Written directly, because upHp_ is still 0 here and SetCurrentHp would clamp to the base:
    // 1400 hp on base 1000 with a bonus of 50 would be cut to 1000.
    copy->currentHp_ = currentHp_;
    copy->upHp_ = upHp_;
    copy->upAtk_ = upAtk_;
    copy->upDef_ = upDef_;
    copy->upSpd_ = upSpd_;
    return copy;
}

int32_t BattleDeckSlotInfo::TruncToInt(float value) {
    if (std::isnan(value)) return 0;
    // Casting a float outside the int range is undefined, so both ends are caught first. The limit
    // is 2 to the power 31, which a float holds exactly, unlike the largest int.
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// A bonus below -100 makes hp() negative; the inner max keeps the upper bound at 0, as std::clamp
// needs low not above high.
void BattleDeckSlotInfo::SetCurrentHp(int32_t value) { currentHp_ = std::clamp(value, 0, std::max(0, hp())); }

void BattleDeckSlotInfo::AddCurrentHp(int32_t delta) {
    // Summed in 64 bits so that a large delta cannot overflow before the clamp.
    const int64_t sum = static_cast<int64_t>(currentHp_) + delta;
    SetCurrentHp(static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
}

void BattleDeckSlotInfo::UpHp(int32_t x) {
    const int32_t before = hp();
    upHp_ += x;
    // With base 1000 and 400 hp left, x = 50 moves the maximum to 1500 and current hp to 900. With
    // x = -50 the growth is 0, yet the call below still runs and clamps 800 hp to 500.
    const int64_t growth = std::max<int64_t>(0, static_cast<int64_t>(hp()) - before);
    AddCurrentHp(static_cast<int32_t>(std::min<int64_t>(growth, std::numeric_limits<int32_t>::max())));
}

void BattleDeckSlotInfo::FlagBonus(int32_t x, uint32_t upBit, uint32_t downBit, int32_t& bonus) {
    // The bit follows the sign of this change, not of the total: 20 and then -20 leave a bonus of
    // 0 with both bits set. The bits stay until ResetStatus or Initialize clears them.
    if (x > 0) statusEffectFlag_ |= upBit;
    else if (x < 0) statusEffectFlag_ |= downBit;
    bonus += x;
}

void BattleDeckSlotInfo::UpAtk(int32_t x) {
    FlagBonus(x, BattleUtility::StatusEffectFlag::ATK_UP, BattleUtility::StatusEffectFlag::ATK_DOWN, upAtk_);
}
void BattleDeckSlotInfo::UpDef(int32_t x) {
    FlagBonus(x, BattleUtility::StatusEffectFlag::DEF_UP, BattleUtility::StatusEffectFlag::DEF_DOWN, upDef_);
}
void BattleDeckSlotInfo::UpSpd(int32_t x) {
    FlagBonus(x, BattleUtility::StatusEffectFlag::SPD_UP, BattleUtility::StatusEffectFlag::SPD_DOWN, upSpd_);
}

void BattleDeckSlotInfo::ResetStatus() {
    upHp_ = upAtk_ = upDef_ = upSpd_ = 0;
    statusEffectFlag_ = 0;
    // Clamps against the maximum without bonuses, so it can lower current hp but does not refill
    // it.
    SetCurrentHp(currentHp_);
}
