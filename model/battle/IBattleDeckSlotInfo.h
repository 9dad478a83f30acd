#pragma once
// One fighting unit as the battle sees its source (a team slot of the player
// or an enemy row of the master data), and one skill as it fights. The
// model, the teams and the battle all build on this header.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "model/master/MstCardData.h"

class BattleSkillInfo {
public:
    BattleSkillInfo() = default;
    BattleSkillInfo(std::string skillName, std::shared_ptr<const MstCardSkillData> mstSkill, int32_t upSkillRate,
                    int32_t lv, DEFINE_APP::COMMON::ATTRIBUTE attribute)
        : skillName(std::move(skillName)),
          lv(lv),
          mstSkill(std::move(mstSkill)),
          upSkillRate(upSkillRate),
          attribute(attribute) {}

    // The row's rate plus the bonus, clamped to 0..10000 (hundredths of a
    // percent); 0 without a row.
    int32_t executeRate() const;

    std::string skillName;
    // The level the heal formula uses.
    int32_t lv = 0;
    std::shared_ptr<const MstCardSkillData> mstSkill;
    // Added to the row's rate, in hundredths of a percent.
    int32_t upSkillRate = 0;
    // The colour the skill's advantage rules refer to.
    DEFINE_APP::COMMON::ATTRIBUTE attribute = DEFINE_APP::COMMON::ATTRIBUTE::RED;
};

class IBattleDeckSlotInfo {
public:
    virtual ~IBattleDeckSlotInfo() = default;

    virtual bool isEmpty() const = 0;
    virtual std::string contentName() const = 0;
    virtual int32_t baseHp() const = 0;
    virtual int32_t baseAtk() const = 0;
    virtual int32_t baseDef() const = 0;
    virtual int32_t baseSpd() const = 0;
    virtual DEFINE_APP::COMMON::ATTRIBUTE attribute() const = 0;
    // Both lists are built anew on every call.
    virtual std::vector<BattleSkillInfo> passiveSkillInfos() const = 0;
    virtual std::vector<BattleSkillInfo> activeSkillInfos() const = 0;
};
