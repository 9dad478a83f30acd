/*
 * Converts battle statistics to and from keyed data through one table, kFields, so the
 * constructor, AppendTo and ToMap share the same keys and order. Damage arrives by another path:
 * the slot overloads reduce a unit to its deck id, and the id picks the sum to add to.
 */
#include "battle/replay/BattleLog.h"

#include "battle/sim/BattleDeckSlotInfo.h"

const BattleLog::Field BattleLog::kFields[7] = {
    {"turn_count", &BattleLog::turnCount_, true},
    {"my_damage_sum", &BattleLog::myDamageSum_, true},
    {"enemy_damage_sum", &BattleLog::enemyDamageSum_, true},
    {"my_hp_sum", &BattleLog::myHpSum_, true},
    {"enemy_hp_sum", &BattleLog::enemyHpSum_, true},
    {"support_val", &BattleLog::supportVal_, false},
    {"battle_clear", &BattleLog::battleClear_, true},
};

BattleLog::BattleLog(const AppDataPtr& log) {
    // A null log keeps the zeros of the member initializers; the -1 default applies only when a
    // log exists but lacks a field.
    if (!log) return;
    for (const Field& f : kFields) this->*f.member = log->GetInt(f.key, -1);
}

void BattleLog::AppendTo(AppValue& map) const {
    for (const Field& f : kFields) map.map()->set(f.key, AppValue(this->*f.member));
}

AppValue BattleLog::ToMap(bool requestOnly, TreeArena* arena) const {
    AppValue map = AppValue::NewMap(arena);
    // The sizes mirror kFields: seven entries, one of them with inRequest false. Adding a
    // statistic or changing a flag means adjusting them too.
    map.map()->reserve(requestOnly ? 6 : 7);
    for (const Field& f : kFields)
        if (f.inRequest || !requestOnly) map.map()->set(f.key, AppValue(this->*f.member));
    return map;
}

AppValue BattleLog::GetTreeData(TreeArena* arena) const { return ToMap(false, arena); }

AppValue BattleLog::GetRequestParameters() const { return ToMap(true, nullptr); }

void BattleLog::SetDamageSum(int32_t actionDeckId, int32_t value) {
    // Zero and negative values are dropped, so this method cannot lower a sum.
    if (value < 1) return;
    if (actionDeckId == 1) myDamageSum_ += value;
    else enemyDamageSum_ += value;
}

void BattleLog::SetDamageSum(const BattleDeckSlotInfo& actionSlot, int32_t value) {
    SetDamageSum(actionSlot.deckId(), value);
}

void BattleLog::SetActionSum(const BattleDeckSlotInfo& actionSlot, int32_t totalDamage) {
    if (totalDamage >= 1) SetDamageSum(actionSlot, totalDamage);
}
