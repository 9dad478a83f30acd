/*
 * Keeps the battle's constant tables and a few tests on a skill's type number. The tables are
 * built on first use and handed out by reference, so iterators into them stay valid between calls.
 * The skill tests share one helper that reads the type from the skill's master row.
 */
#include "battle/sim/BattleUtility.h"

#include "model/battle/IBattleDeckSlotInfo.h"

using DEFINE_APP::CARD_SKILL_TYPE;
using ATTRIBUTE = DEFINE_APP::COMMON::ATTRIBUTE;

// Keys must run from high to low, because GetDamageScale stops at the first match: with 100 in
// front, a damage of 1500 would get 1.2 instead of 1.5.
const std::vector<std::pair<int32_t, float>>& BattleUtility::DAMAGE_SCALE() {
    static const std::vector<std::pair<int32_t, float>> table{{1000, 1.5f}, {100, 1.2f}};
    return table;
}

const std::map<ATTRIBUTE, Performances::HueColors>& BattleUtility::ATTRIBUTE_TO_HUE_COLOR() {
    using Performances::HueColors;
    static const std::map<ATTRIBUTE, HueColors> table{{ATTRIBUTE::RED, HueColors::Red},
                                                      {ATTRIBUTE::BLUE, HueColors::Blue},
                                                      {ATTRIBUTE::GREEN, HueColors::Green},
                                                      {ATTRIBUTE::YELLOW, HueColors::Yellow},
                                                      {ATTRIBUTE::PURPLE, HueColors::Purple}};
    return table;
}

const std::map<CARD_SKILL_TYPE, std::string>& BattleUtility::PASSIVE_EFFECT_SPRITE_NAME_DIC() {
    static const std::map<CARD_SKILL_TYPE, std::string> table{
        {CARD_SKILL_TYPE::PASSIVE_ATK_UP, "passive_buff_atk"},
        {CARD_SKILL_TYPE::PASSIVE_DEF_UP, "passive_buff_def"},
        {CARD_SKILL_TYPE::PASSIVE_SPD_UP, "passive_buff_spd"},
        {CARD_SKILL_TYPE::PASSIVE_RECOVERY_UP, "passive_buff_recovery"},
        {CARD_SKILL_TYPE::PASSIVE_SKILL_RATE_UP, "passive_buff_skill_ratio"},
        {CARD_SKILL_TYPE::PASSIVE_ATK_DOWN, "passive_debuff_atk"},
        {CARD_SKILL_TYPE::PASSIVE_DEF_DOWN, "passive_debuff_def"},
        {CARD_SKILL_TYPE::PASSIVE_SPD_DOWN, "passive_debuff_spd"},
        {CARD_SKILL_TYPE::PASSIVE_RECOVERY_DOWN, "passive_debuff_recovery"},
        {CARD_SKILL_TYPE::PASSIVE_SKILL_RATE_DOWN, "passive_debuff_skill_ratio"},
    };
    return table;
}

// 999 fails the 1000 row and matches 100, giving 1.2; 99, 0 and negative values match no row and
// fall through to 1.
float BattleUtility::GetDamageScale(int32_t damage) {
    for (const auto& [from, scale] : DAMAGE_SCALE())
        if (from <= damage) return scale;
    return 1.0f;
}

namespace {
// A skill without a master row counts as type 0, outside both passive ranges, so the passive tests
// need no null check of their own.
int32_t SkillType(const BattleSkillInfo& skill) {
    return skill.mstSkill ? static_cast<int32_t>(skill.mstSkill->skill_type) : 0;
}
}  // namespace

// Parity separates the two kinds: 104 is a buff and 105 a debuff.
bool BattleUtility::IsPassiveSkillBuff(const BattleSkillInfo& skill) {
    const int32_t t = SkillType(skill);
    return t >= 100 && t <= 108 && t % 2 == 0;
}

bool BattleUtility::IsPassiveSkillDebuff(const BattleSkillInfo& skill) {
    const int32_t t = SkillType(skill);
    return t >= 101 && t <= 109 && t % 2 == 1;
}

bool BattleUtility::IsActiveSkillRecovery(const BattleSkillInfo& skill) {
    return SkillType(skill) == static_cast<int32_t>(CARD_SKILL_TYPE::ACTIVE_RECOVERY);
}
