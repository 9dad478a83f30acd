#pragma once
// The battle's arithmetic: attack damage with the attribute advantage and the
// random spread, healing, and the hp amounts of the board's gimmicks. All of
// it is single precision, evaluated in the written order and truncated toward
// zero, so that a seed gives the same numbers on every build.

#include <cstdint>

#include "data/define/DefineAppGame.h"

struct BattleFormula {
    using ATTRIBUTE = DEFINE_APP::COMMON::ATTRIBUTE;

    // 500 / (def + 500) × atk × (power / 100) × advantage × a draw in
    // [0.9, 1.1]; at least 1. A normal attack has power 100.
    static int32_t GetAttackDamage(int32_t atk, int32_t enemyDef, ATTRIBUTE attr, ATTRIBUTE enemyAttr,
                                   int32_t skillEffectValue);
    // 1.25 for an advantage, 0.75 for a disadvantage, 1 otherwise (also for
    // any attribute outside red to purple).
    static float GetAttributeRatio(ATTRIBUTE from, ATTRIBUTE to);
    // lv × (power / 100) × recoveryRate; at least 1.
    static int32_t GetRecovery(int32_t lv, int32_t skillEffectValue, float recoveryRate);
    // maxHp × (ratio / 100).
    static int32_t GetGimmickDamage(int32_t maxHp, float damageRatio);
    static int32_t GetGimmickRecovery(int32_t maxHp, float recoveryRatio);
};
