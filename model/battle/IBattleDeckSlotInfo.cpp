/*
 * Works out a skill's effective rate, summing in 64 bits so nothing overflows before clamping.
 */
#include "model/battle/IBattleDeckSlotInfo.h"

#include <algorithm>

int32_t BattleSkillInfo::executeRate() const {
    if (!mstSkill) return 0;
    const int64_t rate = static_cast<int64_t>(mstSkill->rate) + upSkillRate;
    return static_cast<int32_t>(std::clamp<int64_t>(rate, 0, 10000));
}
