/*
 * Builds the test world in two layers: master tables written through the fixture's WriteTable,
 * then the player's rows passed to the user data pack by ApplyCommon. CardWorldTest does both in
 * SetUp, on a preset database copied in after the user stores are reset, and resets the stores
 * again in TearDown. WriteWorld takes the fixture as a template argument, so it can also write the
 * master layer alone. The layers are tied by ids and thresholds, so a changed card, chara or
 * ladder value has to be followed through both.
 */
#pragma once
// A small world for the card and team tests: master cards of every
// attribute and rarity (with equal levels and dates among the player's
// copies), two displayed charas and one hidden, the experience and trust
// ladders of the worked examples, and the player's tables applied as an
// answer would apply them. The user store sits on fresh preset databases.

#include <string>

#include "BuildPaths.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/sqlite/MyAppSqlite.h"
#include "model/user/UserDataPack.h"
#include "tests/data/sqlite/SqliteTestSupport.h"
#include "tests/model/user/UserTestSupport.h"

namespace card_world {

// Cards: id, chara, rarity, attr.
//  101 chara 1 ★1 紅   102 chara 1 ★3 蒼   103 chara 1 ★4 翠
//  201 chara 2 ★2 黄   202 chara 2 ★6 紫   203 chara 2 ★5 紅
//  301 chara 3 (hidden chara) ★3 attr 9 (no such attribute)
inline const char* kMstCard = R"({"list":[
 {"card_id":101,"name":"春","chara_id":1,"rarity":1,"attr":1,"exp_id":1,"max_lv":4,"min_hp":100,"mid_hp":100,"max_hp":100,
  "passive_skill_name":"守り","passive_skill_id0":11,"active_skill_name":"一閃","active_skill_id0":12},
 {"card_id":102,"name":"夏","chara_id":1,"rarity":3,"attr":2,"exp_id":1,"max_lv":4,"active_skill_name":"波","active_skill_id0":13},
 {"card_id":103,"name":"秋","chara_id":1,"rarity":4,"attr":3,"exp_id":1,"max_lv":4},
 {"card_id":201,"name":"冬","chara_id":2,"rarity":2,"attr":4,"exp_id":1,"max_lv":4,"card_series_id":2},
 {"card_id":202,"name":"朝","chara_id":2,"rarity":6,"attr":5,"exp_id":1,"max_lv":4},
 {"card_id":203,"name":"夜","chara_id":2,"rarity":5,"attr":1,"exp_id":1,"max_lv":4},
 {"card_id":301,"name":"影","chara_id":3,"rarity":3,"attr":9,"exp_id":1,"max_lv":4}]})";

// Cards 102, 103 and 202 share level 3 and the same date, so sorting by either leaves a tie that a
// further key must settle. Card 102 stands exactly on the 250 experience of level 3, 103 is 10
// past it, and 203 is at the top level. The player's hp is independent of the master's: card 101
// has 1000 here and 100 there. Chara 3 has a card but no "user_chara" row, and decks 2 and 3 carry
// only a number and a name.
inline const char* kUserTables = R"({"user_table_data":{
 "user_chara":[{"chara_id":1,"trust_rank":1,"trust_exp":30,"up_hp":10,"up_atk":1,"up_def":1,"up_spd":1,
                "up_passive_skill_rate":100,"up_active_skill_rate":300},
               {"chara_id":2,"trust_rank":1,"trust_exp":0}],
 "user_card":[
  {"card_id":101,"chara_id":1,"lv":2,"exp":180,"max_lv":4,"hp":1000,"atk":100,"def":100,"spd":10,"created_at":"2026-11-01 10:00:00"},
  {"card_id":102,"chara_id":1,"lv":3,"exp":250,"max_lv":4,"hp":500,"atk":50,"def":40,"spd":5,"created_at":"2026-11-02 10:00:00"},
  {"card_id":103,"chara_id":1,"lv":3,"exp":260,"max_lv":4,"hp":10,"atk":1,"def":1,"spd":1,"created_at":"2026-11-02 10:00:00"},
  {"card_id":201,"chara_id":2,"lv":1,"exp":0,"max_lv":4,"hp":200,"created_at":"2026-11-03 10:00:00"},
  {"card_id":202,"chara_id":2,"lv":3,"exp":300,"max_lv":4,"hp":300,"created_at":"2026-11-02 10:00:00"},
  {"card_id":203,"chara_id":2,"lv":4,"exp":450,"max_lv":4,"hp":400,"created_at":"2026-10-30 10:00:00","serial_code":"A0001"},
  {"card_id":301,"chara_id":3,"lv":1,"exp":0,"max_lv":4,"hp":1,"created_at":"2026-10-01 10:00:00"}],
 "user_deck":[
  {"deck_no":1,"name":"第一","slot1_chara_id":1,"slot1_main_card_id":101,"slot1_sub_card_id":102,
   "slot2_chara_id":2,"slot2_main_card_id":202,"slot2_sub_card_id":0},
  {"deck_no":2,"name":"第二"},{"deck_no":3,"name":"第三"}]}})";

// Works with a fixture whose WriteTable accepts a table name and JSON text and can be called from
// outside the class.
template <class T>
void WriteWorld(T& t) {
    t.WriteTable("m_card", kMstCard);
    // These are the skills the cards name: 11 and 12 on card 101, 13 on card 102.
    t.WriteTable("m_card_skill", R"({"list":[{"skill_id":11,"skill_rarity":3,"rate":5000},
        {"skill_id":12,"skill_rarity":1,"rate":2000},{"skill_id":13,"skill_rarity":2,"rate":1000}]})");
    t.WriteTable("m_card_series", R"({"list":[{"card_series_id":2,"name":"夜想","is_nocta":1}]})");
    // "card_exp" is the total needed to reach a level, not the step from the one before. Card 101
    // with 180 lies between 100 and 250, so it is level 2 and lacks 70 for level 3. Ladder 2
    // starts at 40 instead of 0, and no card above uses it.
    t.WriteTable("m_card_exp",
                 R"({"list":[{"exp_id":1,"card_lv":1,"card_exp":0},{"exp_id":1,"card_lv":2,"card_exp":100},
        {"exp_id":1,"card_lv":3,"card_exp":250},{"exp_id":1,"card_lv":4,"card_exp":450},
        {"exp_id":2,"card_lv":1,"card_exp":40},{"exp_id":2,"card_lv":2,"card_exp":100}]})");
    t.WriteTable("m_chara", R"({"list":[
        {"chara_id":1,"chara_sei":"春野","chara_mei":"ひな","is_display":1},
        {"chara_id":2,"chara_sei":"冬木","chara_mei":"れい","is_display":1},
        {"chara_id":3,"chara_sei":"影山","chara_mei":"なし","is_display":0}]})");
    // Trust totals are counted the same way, per chara: chara 1 with 30 lacks 70 for rank 2. Chara
    // 2 has only two ranks and chara 3 has none.
    t.WriteTable("m_chara_trust_rank", R"({"list":[
        {"id":1,"chara_id":1,"trust_rank":1,"trust_exp":0},{"id":2,"chara_id":1,"trust_rank":2,"trust_exp":100},
        {"id":3,"chara_id":1,"trust_rank":3,"trust_exp":300},{"id":4,"chara_id":1,"trust_rank":4,"trust_exp":600},
        {"id":5,"chara_id":1,"trust_rank":5,"trust_exp":1000},
        {"id":6,"chara_id":2,"trust_rank":1,"trust_exp":0},{"id":7,"chara_id":2,"trust_rank":2,"trust_exp":50}]})");
}

class CardWorldTest : public user_test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // Comes before the copy, so that no store left from an earlier test goes on using the
        // former database.
        ResetStores();
        const std::string root = DEFINE_APP::FILE::TEMP_PATH();
        sqlite_test::CopyPreset("user.db", std::filesystem::path(root) / "db/user.db");
        WriteWorld(*this);
        // Applied last, so the master rows these cards and charas refer to are already written.
        Apply(kUserTables);
    }
    void TearDown() override {
        // The stores are reset before the base fixture is taken down, the reverse of the order in
        // SetUp.
        ResetStores();
        UserTest::TearDown();
    }
    // Both stores are reached through static access and outlive a single test, so rows of one test
    // would otherwise be seen by the next.
    static void ResetStores() {
        AppKvsUser::ResetInstance();
        UserSqlite::instance().ResetDB();
    }
    static UserDataPack& pack() { return UserDataPack::instance(); }
    // A test can call this again to apply further tables, in the same "user_table_data" form. The
    // list "need" is dropped on return, so a test that wants to check it has to call ApplyCommon
    // itself.
    static void Apply(const std::string& common) {
        std::vector<std::string> need;
        pack().ApplyCommon(user_test::Json(common), {}, need);
    }
    // Looks the card up on each call, in the same pack that Apply fills.
    static std::shared_ptr<UserCardData> Card(int32_t id) { return pack().card().at(id); }
};

}  // namespace card_world
