// What a quest battle sends and is fought with: the battle report with its
// token, the quest report without one, the enemies, state, rounds and music
// of each kind of battle, and what the answers grant.

#include <gtest/gtest.h>

#include "data/tree/AppJson.h"
#include "model/master/event/MstEventData.h"
#include "quest/battle/QuestBattleCalls.h"
#include "tests/quest/QuestRunTestSupport.h"

namespace quest_test {
namespace {

using BGM = QuestSound::BGM_PLAY_TYPE;

// Comparing serialized text checks key order and number forms as well as values.
std::string Json(const AppValue& v) { return AppJson::Serialize(v); }

AppDataPtr Tree(const std::string& json) { return AppDataPtr(TreeData::New(AppJson::Parse(json))); }

class QuestBattleCallsTest : public QuestRunTest {
protected:
    void SetUp() override {
        QuestRunTest::SetUp();
        // Boss 2 has companions 3 and 4. The two round limits differ, 15 and 10, so the tests can
        // tell which column a boss battle reads.
        WriteTable("m_quest", R"({"list":[{"quest_id":100,"name":"q","boss_enemy_id":2,"boss_with_enemy_id1":3,
            "boss_with_enemy_id2":4,"boss_battle_turn_state1":15,"boss_battle_turn_state2":10}]})");
        // zone_index counts from 1 here, while nowZoneIndex counts from 0, so nowZoneIndex 1 reads
        // the second row and its 8 rounds.
        WriteTable("m_quest_map", R"({"list":[
            {"id":1,"quest_id":100,"zone_index":1,"zone_type":1,"zone_id":10,"battle_turn":6},
            {"id":2,"quest_id":100,"zone_index":2,"zone_type":2,"zone_id":20,"battle_turn":8}]})");
        // Enemy 3 stands only at state 1, enemy 4 nowhere.
        WriteTable("m_quest_enemy", R"({"list":[
            {"enemy_id":1,"state":1,"name":"a","hp":10},{"enemy_id":2,"state":1,"name":"b","hp":10},
            {"enemy_id":2,"state":2,"name":"b2","hp":10},{"enemy_id":3,"state":1,"name":"c","hp":10}]})");
    }
    // Tests that only look at the setup pass no party. The report test needs one, because the
    // alive flag reads the units' HP.
    std::shared_ptr<QuestContext> NewRun(BattleDeck* party = nullptr) {
        auto c = std::make_shared<QuestContext>(100, 1, nullptr, -1);
        c->questSound.audio = &audio;
        c->InitializeContext(party, nullptr, nullptr, nullptr);
        return c;
    }
    // The sums all differ, so a value written under the wrong key shows up in the expected JSON.
    static BattleLog Log() {
        BattleLog log;
        log.SetTurnCount(3);
        log.SetMyDamageSum(40);
        log.SetEnemyDamageSum(12);
        log.SetMyHpSum(200);
        log.SetEnemyHpSum(90);
        log.SetSupportVal(0);
        log.SetBattleClear(true);
        return log;
    }
};

TEST_F(QuestBattleCallsTest, TheBattleReportCarriesThePlaceAndTheTokenAndTheQuestReportTheRouteWithout) {
    GivePlayerDeck();
    auto c = NewRun(MakeParty());
    // Zone and wave are kept from 0 and reported from 1: zone 0 and wave 2 go out as zone_index 1
    // and wave 3. The position 4 goes out unchanged as mass.
    c->nowZoneIndex = 0;
    c->nowWave = 2;
    c->selectPos = 4;
    // The outer and inner keys reach the route as they stand, without the shift by one that
    // nowZoneIndex and nowWave get.
    c->selectPosLogs[1][1] = 2;
    c->selectPosLogs[1][2] = 3;

    auto battle = QuestBattleCalls::BattleRequest(*c, Log(), "tok", false);
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->path, "quest/battle");
    EXPECT_EQ(Json(battle->params), R"({"quest_id":100,"zone_index":1,"wave":3,"mass":4,"turn_count":3,)"
                                    R"("my_damage_sum":40,"enemy_damage_sum":12,"my_hp_sum":200,"enemy_hp_sum":90,)"
                                    R"("support_val":0,"battle_clear":1,"quest_token":"tok"})");
    auto result = QuestBattleCalls::ResultRequest(*c, Log(), false);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->path, "quest/result");
    EXPECT_EQ(Json(result->params), R"({"quest_id":100,"route":{"1":{"1":2,"2":3}},"alive":1,"turn_count":3,)"
                                    R"("my_damage_sum":40,"enemy_damage_sum":12,"my_hp_sum":200,"enemy_hp_sum":90,)"
                                    R"("support_val":0,"battle_clear":1})");

    // A continue costs the alive mission even with the whole party standing.
    c->continueCount = 1;
    EXPECT_NE(Json(QuestBattleCalls::ResultRequest(*c, Log(), false)->params).find(R"("alive":0)"), std::string::npos);
    // The count goes back to 0 so that the next check depends on HP alone: one unit at 0 is enough
    // to lose the alive mission.
    c->continueCount = 0;
    c->battleDeck.Get()->GetSlotInfo(1)->SetCurrentHp(0);
    EXPECT_EQ(QuestBattleCalls::Alive(*c), 0);

    EXPECT_EQ(QuestBattleCalls::BattleRequest(*c, Log(), "tok", true)->path, "tutorial/quest/battle");
    EXPECT_EQ(QuestBattleCalls::ResultRequest(*c, Log(), true)->path, "tutorial/step/update");

    auto event = std::make_shared<MstEvent>();
    // The type is padded to three digits in the path, so 7 becomes event/007.
    event->event_type = static_cast<DEFINE_APP::Event::EVENT_TYPE>(7);
    c->eventId = 9;
    c->mstEvent = event;
    battle = QuestBattleCalls::BattleRequest(*c, Log(), "tok", false);
    EXPECT_EQ(battle->path, "event/007/quest/battle");
    // The closing brace in the searched text pins event_id as the last key, right after the token.
    EXPECT_NE(Json(battle->params).find(R"("quest_token":"tok","event_id":9})"), std::string::npos);
    EXPECT_EQ(QuestBattleCalls::ResultRequest(*c, Log(), false)->path, "event/007/quest/result");
    // The context shares this object, so the new type reaches it without another assignment. 1000
    // does not fit in three digits, and no request is built.
    event->event_type = static_cast<DEFINE_APP::Event::EVENT_TYPE>(1000);
    EXPECT_FALSE(QuestBattleCalls::BattleRequest(*c, Log(), "tok", false));
}

TEST_F(QuestBattleCallsTest, EachKindOfBattleHasItsEnemiesStateRoundsAndMusic) {
    auto c = NewRun();
    // A normal battle keeps the dealt order and leaves out what the master lacks.
    c->nowZoneIndex = 1;
    // Enemy 9 has no row and drops out. A normal battle stays at enemy state 1 even in this zone
    // of type 2, and its limit of 8 is the zone's battle_turn.
    auto normal = QuestBattleCalls::SetupFor(*c, {3, 9, 1}, false);
    EXPECT_EQ(normal.enemyIds, (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(normal.enemyState, 1);
    EXPECT_EQ(normal.maxRound, 8);
    EXPECT_EQ(normal.bgm, BGM::BATTLE);
    EXPECT_EQ(normal.winVoice, "win_normal");

    // An ordinary boss: state 1, with the companion the table holds.
    c->nowZoneIndex = 0;
    // A wave equal to the wave count, one past the last index, puts the run at the zone's end. The
    // dealt list is empty because the boss and its companions come from the quest row.
    c->nowWave = static_cast<int32_t>(c->GetWaveLength(0));
    auto boss = QuestBattleCalls::SetupFor(*c, {}, true);
    EXPECT_EQ(boss.enemyIds, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(boss.enemyState, 1);
    // The ordinary boss, at enemy state 1, takes its 10 rounds from boss_battle_turn_state2. The
    // danger boss below, at enemy state 2, takes 15 from boss_battle_turn_state1.
    EXPECT_EQ(boss.maxRound, 10);
    EXPECT_EQ(boss.bgm, BGM::NORMAL_BOSS_BATTLE);
    EXPECT_EQ(boss.startVoice, "start_boss");

    // At the danger zone's end: state 2, where enemy 3 has no row, so the
    // boss fights alone.
    c->nowZoneIndex = 1;
    c->nowWave = static_cast<int32_t>(c->GetWaveLength(1));
    // Without this check, a change in how the zone's end is told would surface only as wrong
    // enemies or rounds below.
    ASSERT_TRUE(c->isDangerBossEncount());
    auto danger = QuestBattleCalls::SetupFor(*c, {}, true);
    EXPECT_EQ(danger.enemyIds, (std::vector<int32_t>{2}));
    EXPECT_EQ(danger.enemyState, 2);
    EXPECT_EQ(danger.maxRound, 15);
    EXPECT_EQ(danger.bgm, BGM::DANGER_BOSS_BATTLE);
}

TEST_F(QuestBattleCallsTest, OnlyAWholeNumberAboveZeroIsATreasureAndTrustKeysMustBeIds) {
    struct Case {
        const char* answer;
        std::optional<int32_t> treasure;
    };
    // A numeric string is not converted and a fraction is not cut down to 5 or 1. The last row has
    // no action level, so the result is also read from the top of the answer.
    const Case cases[] = {
        {R"({"action":{"result":{}}})", std::nullopt},
        {R"({"action":{"result":{"treasure":"5"}}})", std::nullopt},
        {R"({"action":{"result":{"treasure":1.5}}})", std::nullopt},
        {R"({"action":{"result":{"treasure":0}}})", std::nullopt},
        {R"({"action":{"result":{"treasure":-3}}})", std::nullopt},
        {R"({"action":{"result":{"treasure":5}}})", 5},
        {R"({"result":{"treasure":7}})", 7},
    };
    for (const Case& k : cases) EXPECT_EQ(QuestBattleCalls::TreasureOf(Tree(k.answer)), k.treasure) << k.answer;

    // The entry under "x" is dropped without spoiling its neighbour, and the flag 1 is read as
    // true.
    auto trust = QuestBattleCalls::TrustOf(Tree(R"({"action":{"result":{"chara_trust":{
        "10":{"before_trust_exp":5,"before_trust_rank":1,"after_trust_exp":120,"after_trust_rank":2,"rankup_flg":1},
        "x":{"after_trust_exp":1}}}}})"));
    ASSERT_EQ(trust.size(), 1u);
    EXPECT_EQ(trust[0].charaId, 10);
    EXPECT_EQ(trust[0].afterTrustExp, 120);
    EXPECT_TRUE(trust[0].rankupFlg);
}

}  // namespace
}  // namespace quest_test
