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
    auto map = std::make_shared<AppMap>();
    map->reserve(7);
    map->set("turn_count", AppValue(turnCount_));
    map->set("my_damage_sum", AppValue(myDamageSum_));
    map->set("enemy_damage_sum", AppValue(enemyDamageSum_));
    map->set("my_hp_sum", AppValue(myHpSum_));
    map->set("enemy_hp_sum", AppValue(enemyHpSum_));
    map->set("support_val", AppValue(supportVal_));
    map->set("battle_clear", AppValue(battleClear_));
    return AppValue(std::move(map));
}

AppValue BattleLog::GetRequestParameters() const {
    auto map = std::make_shared<AppMap>();
    map->reserve(6);
    map->set("turn_count", AppValue(turnCount_));
    map->set("my_damage_sum", AppValue(myDamageSum_));
    map->set("enemy_damage_sum", AppValue(enemyDamageSum_));
    map->set("my_hp_sum", AppValue(myHpSum_));
    map->set("enemy_hp_sum", AppValue(enemyHpSum_));
    map->set("battle_clear", AppValue(battleClear_));
    return AppValue(std::move(map));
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
