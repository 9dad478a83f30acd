#pragma once
// The battle's shared enums and constant tables, which the simulator, the
// replay and the unit views all read, and the replay's reading of one hit.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "data/define/DefineEnum.h"
#include "data/tree/AppData.h"
#include "ui/color/ColorDefine.h"

class BattleSkillInfo;

struct BattleUtility {
#define BATTLE_UTILITY_ACTION_TYPE(X) \
    X(ATTACK, 0) \
    X(PASSIVE_SKILL, 1) \
    X(ACTIVE_SKILL, 2)
    DEFINE_ENUM(ACTION_TYPE, BATTLE_UTILITY_ACTION_TYPE)

#define BATTLE_UTILITY_SOURCE_TYPE(X) \
    X(QUEST_GIMMICK, 0) \
    X(BATTLE, 1)
    DEFINE_ENUM(SOURCE_TYPE, BATTLE_UTILITY_SOURCE_TYPE)

#define BATTLE_UTILITY_BREAK_STEP(X) \
    X(NONE, 0) \
    X(PREPARE, 1) \
    X(START, 2) \
    X(WIN, 3) \
    X(LOSE, 4) \
    X(RESULT, 5) \
    X(CONTINUE, 6) \
    X(GIVE_UP, 7)
    DEFINE_ENUM(BREAK_STEP, BATTLE_UTILITY_BREAK_STEP)

    // Bits of a unit's statusEffectFlag.
    struct StatusEffectFlag {
        static constexpr uint32_t ATK_UP = 1;
        static constexpr uint32_t ATK_DOWN = 2;
        static constexpr uint32_t DEF_UP = 4;
        static constexpr uint32_t DEF_DOWN = 8;
        static constexpr uint32_t SPD_UP = 16;
        static constexpr uint32_t SPD_DOWN = 32;
    };

    // Seconds between two actions of the replay at play speed 1.
    static constexpr float BASE_ACTION_INTERVAL = 0.7f;

    // Damage number scales, examined in this order: the first whose key is at
    // most the damage gives the scale.
    static const std::vector<std::pair<int32_t, float>>& DAMAGE_SCALE();
    static const std::map<DEFINE_APP::COMMON::ATTRIBUTE, Performances::HueColors>& ATTRIBUTE_TO_HUE_COLOR();
    static const std::map<DEFINE_APP::CARD_SKILL_TYPE, std::string>& PASSIVE_EFFECT_SPRITE_NAME_DIC();

    // 1.5 from 1000 up, 1.2 from 100 up, else 1.
    static float GetDamageScale(int32_t damage);

    // Skill types 100, 102, 104, 106, 108 / 101, 103, 105, 107, 109 / 201.
    static bool IsPassiveSkillBuff(const BattleSkillInfo& skill);
    static bool IsPassiveSkillDebuff(const BattleSkillInfo& skill);
    static bool IsActiveSkillRecovery(const BattleSkillInfo& skill);

    // One hit of an action as the log carries it.
    struct ActionExecuteInfo {
        ActionExecuteInfo() = default;
        ActionExecuteInfo(int32_t targetDeckId, int32_t targetSlotId, int32_t value)
            : targetDeckId(targetDeckId), targetSlotId(targetSlotId), value(value) {}

        int32_t targetDeckId = -1;
        int32_t targetSlotId = -1;
        // Damage dealt, hp healed or the size of a stat change.
        int32_t value = -1;

        friend bool operator==(const ActionExecuteInfo&, const ActionExecuteInfo&) = default;
    };
};

DEFINE_ENUM_NAMES(BattleUtility, ACTION_TYPE, BATTLE_UTILITY_ACTION_TYPE)
DEFINE_ENUM_NAMES(BattleUtility, SOURCE_TYPE, BATTLE_UTILITY_SOURCE_TYPE)
DEFINE_ENUM_NAMES(BattleUtility, BREAK_STEP, BATTLE_UTILITY_BREAK_STEP)
