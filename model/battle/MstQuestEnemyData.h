#pragma once
// m_quest_enemy, keyed by enemy_id then state: an enemy of a quest, which
// the battle fights as a unit like a team slot.

#include <cstdint>
#include <string>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "model/battle/IBattleDeckSlotInfo.h"
#include "model/master/MstBaseData.h"

class MstQuestEnemyData : public MstBaseData, public IBattleDeckSlotInfo {
public:
    MstQuestEnemyData() = default;
    explicit MstQuestEnemyData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(enemy_id), AppValue(state)}; }

    // ---- as a battle unit ----
    bool isEmpty() const override { return false; }
    std::string contentName() const override { return name; }
    int32_t baseHp() const override { return hp; }
    int32_t baseAtk() const override { return atk; }
    int32_t baseDef() const override { return def; }
    int32_t baseSpd() const override { return spd; }
    DEFINE_APP::COMMON::ATTRIBUTE attribute() const override { return attr; }
    // Enemies have no passive skills.
    std::vector<BattleSkillInfo> passiveSkillInfos() const override { return {}; }
    // The first, then the second active skill, each when m_card_skill holds
    // its id; level 1, no rate bonus, the enemy's attribute.
    std::vector<BattleSkillInfo> activeSkillInfos() const override;

    int32_t enemy_id = 0;
    int32_t state = 0;
    std::string name;
    std::string speak;
    DEFINE_APP::COMMON::ATTRIBUTE attr{};
    std::string image_path;
    int32_t hp = 0;
    int32_t atk = 0;
    int32_t def = 0;
    int32_t spd = 0;
    std::string skill_name1;
    int32_t active_skill_id1 = 0;
    std::string skill_name2;
    int32_t active_skill_id2 = 0;
    int32_t clear_chara_trust_exp = 0;
    DEFINE_APP::ENEMY_WEAPON_EFFECT weapon_effect{};
};
