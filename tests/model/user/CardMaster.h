#pragma once
// A small card world: card 1 of character 10 (hp 100 / 500 / 900 over
// levels 1 / 50 / 70, passive skill 11 at over-limit 0, active skill 12 at
// over-limit 1), card 2 of character 10 without skills, and the experience
// and trust ladders.

#include "tests/model/user/UserTestSupport.h"

namespace user_test {

inline void WriteCardMaster(UserTest& t, void (UserTest::*write)(const std::string&, const std::string&)) {
    (t.*write)("m_card", R"({"list":[
        {"card_id":1,"name":"a","chara_id":10,"attr":2,"default_max_lv":50,"max_lv":70,"exp_id":1,
         "min_hp":100,"mid_hp":500,"max_hp":900,"min_atk":10,"mid_atk":50,"max_atk":90,
         "min_def":10,"mid_def":50,"max_def":90,"min_spd":1,"mid_spd":5,"max_spd":9,
         "passive_skill_name":"p","passive_skill_id0":11,"active_skill_name":"q","active_skill_id1":12},
        {"card_id":2,"name":"b","chara_id":10,"attr":3,"default_max_lv":1,"max_lv":1,"exp_id":1,
         "min_hp":7,"mid_hp":7,"max_hp":7}]})");
    (t.*write)("m_card_skill", R"({"list":[{"skill_id":11,"skill_rarity":3,"rate":5000},
        {"skill_id":12,"skill_rarity":1,"rate":2000}]})");
    (t.*write)("m_card_exp",
               R"({"list":[{"exp_id":1,"card_lv":2,"card_exp":100},{"exp_id":1,"card_lv":3,"card_exp":300},
        {"exp_id":1,"card_lv":4,"card_exp":600}]})");
    (t.*write)("m_chara", R"({"list":[{"chara_id":10,"chara_sei":"山田","chara_mei":"花子"}]})");
    (t.*write)("m_chara_trust_rank", R"({"list":[{"id":1,"chara_id":10,"trust_rank":1,"trust_exp":0},
        {"id":2,"chara_id":10,"trust_rank":2,"trust_exp":50},{"id":3,"chara_id":10,"trust_rank":3,"trust_exp":150}]})");
}

}  // namespace user_test
