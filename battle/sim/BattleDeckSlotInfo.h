#pragma once
// One unit during a battle: its base stats from its source, the current hp,
// the bonus percents that skills add, the status bits the icons show and its
// skill lists. The simulation works on copies; the replay and the quest run
// change the deck's own units.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "model/battle/IBattleDeckSlotInfo.h"

class DeckSlotInfo;
class DeckSlotInfoBase;
class MstQuestEnemyData;

class BattleDeckSlotInfo {
public:
    using ATTRIBUTE = DEFINE_APP::COMMON::ATTRIBUTE;

    // A player's team slot: deck and slot id from the record.
    explicit BattleDeckSlotInfo(std::shared_ptr<DeckSlotInfo> slotInfo);
    // An enemy row of the master data.
    explicit BattleDeckSlotInfo(std::shared_ptr<MstQuestEnemyData> mstQuestEnemy);
    // Any other source.
    explicit BattleDeckSlotInfo(std::shared_ptr<const IBattleDeckSlotInfo> adapter);

    // Re-reads everything from the adapter: current hp = base hp, the hp,
    // attack, defence and speed bonuses and the status bits cleared. The
    // recovery and skill-rate bonuses are left as they are.
    void Initialize(std::shared_ptr<const IBattleDeckSlotInfo> adapter);

    // A new unit from the same source (fresh skill lists) carrying this one's
    // records, ids, current hp and the four stat bonuses; its status bits and
    // recovery and skill-rate bonuses are 0.
    std::shared_ptr<BattleDeckSlotInfo> Copy() const;

    // Clamped to 0..hp.
    void SetCurrentHp(int32_t value);
    void AddCurrentHp(int32_t delta);
    // Raises current hp by the growth of the maximum; a lower maximum only clamps.
    void UpHp(int32_t x);
    // A positive x sets the stat's UP bit, a negative one its DOWN bit.
    void UpAtk(int32_t x);
    void UpDef(int32_t x);
    void UpSpd(int32_t x);
    void UpRecoveryRate(int32_t x) { upRecoveryRate_ += x; }
    void UpActiveSkillRate(int32_t x) { upActiveSkillRate_ += x; }
    // Clears the hp, attack, defence and speed bonuses and the status bits and
    // clamps current hp to the new maximum.
    void ResetStatus();
    void SetDeckId(int32_t deckId) { deckId_ = deckId; }
    void SetSlotId(int32_t slotId) { slotId_ = slotId; }

    const std::shared_ptr<const IBattleDeckSlotInfo>& adapter() const { return adapter_; }
    // The player's slot record; null for enemies.
    const std::shared_ptr<DeckSlotInfoBase>& slotInfo() const { return slotInfo_; }
    // The enemy row; null for player units.
    const std::shared_ptr<MstQuestEnemyData>& mstQuestEnemy() const { return mstQuestEnemy_; }
    bool isEmpty() const { return isEmpty_; }
    int32_t deckId() const { return deckId_; }
    int32_t slotId() const { return slotId_; }
    int32_t baseHp() const { return baseHp_; }
    int32_t baseAtk() const { return baseAtk_; }
    int32_t baseDef() const { return baseDef_; }
    int32_t baseSpd() const { return baseSpd_; }
    int32_t currentHp() const { return currentHp_; }
    const std::string& contentName() const { return contentName_; }
    ATTRIBUTE attribute() const { return attribute_; }
    const std::vector<BattleSkillInfo>& passiveSkillInfos() const { return passiveSkillInfos_; }
    const std::vector<BattleSkillInfo>& activeSkillInfos() const { return activeSkillInfos_; }
    uint32_t statusEffectFlag() const { return statusEffectFlag_; }
    int32_t upHp() const { return upHp_; }
    int32_t upAtk() const { return upAtk_; }
    int32_t upDef() const { return upDef_; }
    int32_t upSpd() const { return upSpd_; }
    int32_t upRecoveryRate() const { return upRecoveryRate_; }
    int32_t upActiveSkillRate() const { return upActiveSkillRate_; }

    // Derived stats, in single precision and truncated toward zero:
    // base × (bonus / 100 + 1).
    int32_t hp() const { return Scaled(baseHp_, upHp_); }
    int32_t atk() const { return Scaled(baseAtk_, upAtk_); }
    int32_t def() const { return Scaled(baseDef_, upDef_); }
    int32_t spd() const { return Scaled(baseSpd_, upSpd_); }
    float recoveryRate() const { return static_cast<float>(upRecoveryRate_) / 100.0f + 1.0f; }
    int32_t activeSkillRate() const { return upActiveSkillRate_; }
    bool isAlive() const { return currentHp_ > 0; }
    bool isCurrentHpMax() const { return currentHp_ >= hp(); }

    // A float truncated toward zero, saturated at the int range (NaN gives 0).
    static int32_t TruncToInt(float value);

private:
    BattleDeckSlotInfo() = default;
    static int32_t Scaled(int32_t base, int32_t upPercent) {
        return TruncToInt(static_cast<float>(base) * (static_cast<float>(upPercent) / 100.0f + 1.0f));
    }
    void FlagBonus(int32_t x, uint32_t upBit, uint32_t downBit, int32_t& bonus);

    std::shared_ptr<const IBattleDeckSlotInfo> adapter_;
    std::shared_ptr<DeckSlotInfoBase> slotInfo_;
    std::shared_ptr<MstQuestEnemyData> mstQuestEnemy_;
    bool isEmpty_ = true;
    int32_t deckId_ = 0;
    int32_t slotId_ = 0;
    int32_t baseHp_ = 0;
    int32_t baseAtk_ = 0;
    int32_t baseDef_ = 0;
    int32_t baseSpd_ = 0;
    int32_t currentHp_ = 0;
    std::string contentName_;
    ATTRIBUTE attribute_ = ATTRIBUTE::RED;
    std::vector<BattleSkillInfo> passiveSkillInfos_;
    std::vector<BattleSkillInfo> activeSkillInfos_;
    uint32_t statusEffectFlag_ = 0;
    int32_t upHp_ = 0;
    int32_t upAtk_ = 0;
    int32_t upDef_ = 0;
    int32_t upSpd_ = 0;
    int32_t upRecoveryRate_ = 0;
    int32_t upActiveSkillRate_ = 0;
};

// A side's units by slot id, in slot order; the deck and the quest run share
// the units themselves.
using BattleSlotInfoDic = std::map<int32_t, std::shared_ptr<BattleDeckSlotInfo>>;
