/*
 * Ties the columns of the enemy master table to the record's fields and turns an enemy's two skill
 * ids into skills the battle can use. The skill rows are looked up in the master tables on each
 * call, so those must be loaded first.
 */
#include "model/battle/MstQuestEnemyData.h"

#include "model/master/MasterTables.h"

const FieldTable& MstQuestEnemyData::Fields() {
    using R = MstQuestEnemyData;
    // Built once, on the first call, and shared by all later ones, so the returned reference stays
    // valid.
    static const auto table = FieldTableOf<R>("MstQuestEnemyData")
                                  .Add("enemy_id", &R::enemy_id)
                                  .Add("state", &R::state)
                                  .Add("name", &R::name)
                                  .Add("speak", &R::speak)
                                  .Add("attr", &R::attr)
                                  .Add("image_path", &R::image_path)
                                  .Add("hp", &R::hp)
                                  .Add("atk", &R::atk)
                                  .Add("def", &R::def)
                                  .Add("spd", &R::spd)
                                  .Add("skill_name1", &R::skill_name1)
                                  .Add("active_skill_id1", &R::active_skill_id1)
                                  .Add("skill_name2", &R::skill_name2)
                                  .Add("active_skill_id2", &R::active_skill_id2)
                                  .Add("clear_chara_trust_exp", &R::clear_chara_trust_exp)
                                  .Add("weapon_effect", &R::weapon_effect);
    return table;
}

std::vector<BattleSkillInfo> MstQuestEnemyData::activeSkillInfos() const {
    std::vector<BattleSkillInfo> skills;
    auto table = MasterTables::instance().cardSkill();
    // An id without a row yields null and is skipped without leaving a gap: if only the second id
    // is found, that skill stands at index 0.
    if (const auto* skill = table->Find(active_skill_id1)) skills.emplace_back(skill_name1, *skill, 0, 1, attr);
    if (const auto* skill = table->Find(active_skill_id2)) skills.emplace_back(skill_name2, *skill, 0, 1, attr);
    return skills;
}
