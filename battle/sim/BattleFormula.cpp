/*
 * Computes damage, healing and gimmick hp amounts as pure functions, save for the random draw in
 * GetAttackDamage. Each works in float and hands its product to TruncToInt.
 */
#include "battle/sim/BattleFormula.h"

#include <algorithm>

#include "base/util/AppRandom.h"
#include "battle/sim/BattleDeckSlotInfo.h"

int32_t BattleFormula::GetAttackDamage(int32_t atk, int32_t enemyDef, ATTRIBUTE attr, ATTRIBUTE enemyAttr,
                                       int32_t skillEffectValue) {
    // Widened before the addition, so a defence near the int32 limit can't overflow. Defence 0
    // gives factor 1, 500 gives 0.5.
    const float f = 500.0f / static_cast<float>(static_cast<int64_t>(enemyDef) + 500);
    const float p = static_cast<float>(atk) * (static_cast<float>(skillEffectValue) / 100.0f);
    float d = f * p;
    // With atk 200, power 150 and defence 500, d is 150 here; an advantage makes it 187.5, and the
    // draw then spreads it over 168 to 206.
    d = d * GetAttributeRatio(attr, enemyAttr);
    d = d * AppRandom::Range(0.9f, 1.1f);
    return std::max(1, BattleDeckSlotInfo::TruncToInt(d));
}

float BattleFormula::GetAttributeRatio(ATTRIBUTE from, ATTRIBUTE to) {
    // Rows: attacker red..purple; columns: defender red..purple.
    static constexpr float table[5][5] = {
        {1.0f, 0.75f, 1.25f, 1.0f, 1.0f}, {1.25f, 1.0f, 0.75f, 1.0f, 1.0f}, {0.75f, 1.25f, 1.0f, 1.0f, 1.0f},
        {1.0f, 1.0f, 1.0f, 1.0f, 1.25f},  {1.0f, 1.0f, 1.0f, 1.25f, 1.0f},
    };
    const int32_t a = static_cast<int32_t>(from);
    const int32_t b = static_cast<int32_t>(to);
    // Attributes count from 1, so this check keeps the shifted indexes inside the table.
    if (a < 1 || a > 5 || b < 1 || b > 5) return 1.0f;
    return table[a - 1][b - 1];
}

int32_t BattleFormula::GetRecovery(int32_t lv, int32_t skillEffectValue, float recoveryRate) {
    const float v = static_cast<float>(lv) * (static_cast<float>(skillEffectValue) / 100.0f) * recoveryRate;
    return std::max(1, BattleDeckSlotInfo::TruncToInt(v));
}

int32_t BattleFormula::GetGimmickDamage(int32_t maxHp, float damageRatio) {
    // No minimum of 1 here: maxHp 50 at ratio 1 gives 0.5, hence 0.
    return BattleDeckSlotInfo::TruncToInt(static_cast<float>(maxHp) * (damageRatio / 100.0f));
}

int32_t BattleFormula::GetGimmickRecovery(int32_t maxHp, float recoveryRatio) {
    return BattleDeckSlotInfo::TruncToInt(static_cast<float>(maxHp) * (recoveryRatio / 100.0f));
}
