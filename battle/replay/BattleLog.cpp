#include "battle/replay/BattleLog.h"

#include "battle/sim/BattleDeckSlotInfo.h"

BattleLog::BattleLog(const AppDataPtr& log) {
    if (!log) return;
    turnCount_ = log->GetInt("turn_count", -1);
    myDamageSum_ = log->GetInt("my_damage_sum", -1);
    enemyDamageSum_ = log->GetInt("enemy_damage_sum", -1);
    myHpSum_ = log->GetInt("my_hp_sum", -1);
    enemyHpSum_ = log->GetInt("enemy_hp_sum", -1);
    supportVal_ = log->GetInt("support_val", -1);
    battleClear_ = log->GetInt("battle_clear", -1);
}

AppValue BattleLog::GetTreeData() const {
    AppValue map = AppValue::NewMap();
    map.map()->reserve(7);
    map.map()->set("turn_count", AppValue(turnCount_));
    map.map()->set("my_damage_sum", AppValue(myDamageSum_));
    map.map()->set("enemy_damage_sum", AppValue(enemyDamageSum_));
    map.map()->set("my_hp_sum", AppValue(myHpSum_));
    map.map()->set("enemy_hp_sum", AppValue(enemyHpSum_));
    map.map()->set("support_val", AppValue(supportVal_));
    map.map()->set("battle_clear", AppValue(battleClear_));
    return map;
}

AppValue BattleLog::GetRequestParameters() const {
    AppValue map = AppValue::NewMap();
    map.map()->reserve(6);
    map.map()->set("turn_count", AppValue(turnCount_));
    map.map()->set("my_damage_sum", AppValue(myDamageSum_));
    map.map()->set("enemy_damage_sum", AppValue(enemyDamageSum_));
    map.map()->set("my_hp_sum", AppValue(myHpSum_));
    map.map()->set("enemy_hp_sum", AppValue(enemyHpSum_));
    map.map()->set("battle_clear", AppValue(battleClear_));
    return map;
}

void BattleLog::SetDamageSum(int32_t actionDeckId, int32_t value) {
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
