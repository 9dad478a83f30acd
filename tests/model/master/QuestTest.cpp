// Quest records, the date rules they share, the weekday limit of special
// quests and the quest enemy as a battle unit.

#include <gtest/gtest.h>

#include "data/tree/AppJson.h"
#include "tests/model/master/MasterTestSupport.h"

using DEFINE_APP::QUEST::MASS_TYPE;
using mst_test::MstTableTest;

namespace {
// Checks quest records and the date rules under them, from static helpers to whole tables. The
// date tests pass the current time in where they can, and otherwise set the application clock
// through the fixture. The zone tests write wave texts and follow them through loading into lists
// of mass types. The enemy tests read a record through the battle unit interface, whose skills are
// looked up in m_card_skill, and the last test pins the rate arithmetic those skills use.
AppDataPtr Row(const std::string& json) { return MiniJsonData::Deserialize(json); }
DateTime D(const char* text) { return DateTime::Parse(text); }
}  // namespace

TEST(MstDateRuleTest, EmptyTextsAndWindowEdges) {
    // An empty text stands for no bound, so it becomes the extreme date that cannot restrict a
    // window.
    EXPECT_EQ(MstBaseData::OpenOrEarliest(""), DateTime::MinValue);
    EXPECT_EQ(MstBaseData::CloseOrLatest(""), DateTime::MaxValue);
    EXPECT_EQ(MstBaseData::OpenOrEarliest("2026-01-02 03:04:05"), D("2026/01/02 03:04:05"));
    EXPECT_THROW(MstBaseData::StrictDate(""), std::invalid_argument);
    // StrictDate refuses empty and unreadable texts alike. The lenient readers forgive just the
    // empty one: CloseOrLatest still throws on "soon".
    EXPECT_THROW(MstBaseData::StrictDate("soon"), std::invalid_argument);
    EXPECT_THROW(MstBaseData::CloseOrLatest("soon"), std::invalid_argument);

    const DateTime end = D("2026/03/01 00:00:00");
    struct Case {
        const char* open;
        const char* close;
        DateTime now;
        bool open_;
    };
    // One tick is the smallest step a DateTime can take, so testing an edge and its neighbour
    // fixes the edge exactly. These windows include both ends, whereas IsWithIn below leaves its
    // end out; swapping one for the other shifts the closing instant.
    const Case windows[] = {
        {"", "", DateTime::MinValue, true},
        {"", "", DateTime::MaxValue, true},
        {"", "2026-03-01 00:00:00", end, true},  // the close instant is still open
        {"", "2026-03-01 00:00:00", end.AddTicks(1), false},
        {"2026-03-01 00:00:00", "", end, true},  // so is the open instant
        {"2026-03-01 00:00:00", "", end.AddTicks(-1), false},
    };
    for (const Case& w : windows)
        EXPECT_EQ(MstBaseData::IsOpenWindow(w.open, w.close, w.now), w.open_) << w.open << "|" << w.close;
    // A within window is closed at its end instant and open at its start.
    const DateTime start = D("2026/02/01 00:00:00");
    EXPECT_TRUE(MstBaseData::IsWithIn(start, end, start));
    EXPECT_TRUE(MstBaseData::IsWithIn(start, end, end.AddTicks(-1)));
    EXPECT_FALSE(MstBaseData::IsWithIn(start, end, end));
    // The comparison is strict: a date equal to now is no longer in the future.
    EXPECT_FALSE(MstBaseData::IsFuture(end, end));
    EXPECT_TRUE(MstBaseData::IsFuture(end, end.AddTicks(-1)));
}

TEST(MstDateRuleTest, MinAndMaxDatesOfValueTreeRecords) {
    // These readers of BaseData never throw on the cell. Empty, unreadable and missing all become
    // the extreme date, whereas the MstBaseData readers above reject unreadable text.
    AppDataPtr data = Row(R"({"at": "2026-05-05 10:00:00", "empty": "", "bad": "x"})");
    EXPECT_EQ(BaseData::GetMinDate(data, "at"), D("2026/05/05 10:00:00"));
    EXPECT_EQ(BaseData::GetMaxDate(data, "at"), D("2026/05/05 10:00:00"));
    // A missing row is treated like a missing cell.
    EXPECT_EQ(BaseData::GetMinDate(nullptr, "at"), DateTime::MinValue);
    for (const char* key : {"empty", "bad", "missing"}) {
        EXPECT_EQ(BaseData::GetMaxDate(data, key), DateTime::MaxValue) << key;
        EXPECT_EQ(BaseData::GetMinDate(data, key), DateTime::MinValue) << key;
    }
}

TEST_F(MstTableTest, DateGettersUseTheApplicationClock) {
    // An open window with both dates empty is open whatever the time.
    MstQuestCampaignData campaign(Row(R"({"open_date": "", "close_date": ""})"));
    EXPECT_EQ(campaign.openData(), DateTime::MinValue);
    EXPECT_EQ(campaign.closeData(), DateTime::MaxValue);
    // Replaces the noon time that the fixture set. The calls below pass no time, so they read this
    // clock.
    SetNow("2026/02/01 00:00:00");
    EXPECT_TRUE(MstBaseData::IsWithIn(campaign.openData(), campaign.closeData()));
    EXPECT_TRUE(MstBaseData::IsOpenWindow("", "2026-02-01 00:00:00"));
    // One second past the close instant flips the answer, which also shows that the clock is read
    // anew at each call.
    SetNow("2026/02/01 00:00:01");
    EXPECT_FALSE(MstBaseData::IsOpenWindow("", "2026-02-01 00:00:00"));

    MstCardEnhanceData enhance(Row(R"({"open_date": "2026-01-01 00:00:00", "close_date": ""})"));
    EXPECT_EQ(enhance.openData(), D("2026/01/01 00:00:00"));
    // This record reads its close date strictly, while the campaign above reads an empty one as
    // the latest date. The rule belongs to the record, so an empty cell cannot be judged without
    // knowing which record holds it.
    EXPECT_THROW(enhance.closeData(), std::invalid_argument);
}

TEST(MstQuestTest, MissionRewardBundles) {
    MstQuestData quest(Row(R"({"mission_clear_item_group_id": 10, "mission_alive_item_group_id": 11,
                               "mission_reward_item_group_id": 12})"));
    using M = DEFINE_APP::QUEST::QUEST_MISSION_TYPE;
    // MAX and numbers outside the enum answer 0 instead of throwing.
    const std::pair<M, int32_t> cases[] = {{M::CLEAR, 10}, {M::ALIVE, 11},          {M::REWARD, 12},
                                           {M::MAX, 0},    {static_cast<M>(-1), 0}, {static_cast<M>(7), 0}};
    for (const auto& [type, id] : cases) EXPECT_EQ(quest.GetMissionItemGroupId(type), id) << static_cast<int>(type);
}

TEST_F(MstTableTest, WavesBecomeMassTypesAndUnknownNumbersBecomeNone) {
    // The rows stand in the order 3, 1, 2 on purpose of the check below: the lists must come out
    // by wave number, not by table order.
    WriteTable("m_quest_zone", R"({"list":[
        {"id": 1, "zone_id": 5, "wave": 3, "wave_data": "30"},
        {"id": 2, "zone_id": 5, "wave": 1, "wave_data": "1,2,99"},
        {"id": 3, "zone_id": 5, "wave": 2, "wave_data": ""},
        {"id": 4, "zone_id": 6, "wave": 1, "wave_data": " 13 , 91"}]})");
    ClearLines();
    // Wave texts are turned into mass types while the table loads, so the warning about 99 is
    // logged by this call and has to be counted right after it.
    auto zones = mst().quest().questZone();
    EXPECT_EQ(TakeLines("(MASS_TYPE)に(99)の定義がありませんでした。"), 1);

    MstQuestMapData map(Row(R"({"zone_id": 5})"));
    // "1,2,99" gives two known types and NONE for 99, which keeps its place. The empty text of
    // wave 2 gives an empty list rather than no list, so index 2 is still wave 3.
    const std::vector<MstQuestMapData::WaveMassList> expected = {
        {MASS_TYPE::NO_INVASION, MASS_TYPE::BOSS_KEY, MASS_TYPE::NONE},
        {},
        {MASS_TYPE::ENEMY_ENCOUNT},
    };
    EXPECT_EQ(map.GetZoneWaveData(), expected);
    // Blanks around the numbers do not matter: " 13 , 91" reads as 13 and 91.
    EXPECT_EQ(MstQuestMapData(Row(R"({"zone_id": 6})")).GetZoneWaveData(),
              (std::vector<MstQuestMapData::WaveMassList>{{MASS_TYPE::TREASURE_BOX_GOLD, MASS_TYPE::RANDOM}}));
    // A zone without rows gives no waves and does not throw.
    EXPECT_TRUE(MstQuestMapData(Row(R"({"zone_id": 7})")).GetZoneWaveData().empty());
}

TEST_F(MstTableTest, AWavePartThatIsNoIntegerFailsTheZoneTable) {
    // The middle part of "1,,2" is empty and so no integer. A wholly empty text is allowed, as the
    // test above shows; an empty part between commas is not.
    WriteTable("m_quest_zone", R"({"list":[{"id": 1, "zone_id": 5, "wave": 1, "wave_data": "1,,2"}]})");
    EXPECT_THROW(mst().quest().questZone(), std::invalid_argument);
    // The failure is reported once. Later calls answer the empty table.
    EXPECT_TRUE(mst().quest().questZone()->empty());
}

TEST(MstQuestTest, SpecialQuestWeekdayLimitOverAllDays) {
    // 2026-06-14 is a Sunday; walk a week of todays against every dow.
    const DateTime sunday = D("2026/06/14 00:00:00");
    ASSERT_EQ(sunday.GetDayOfWeek(), DayOfWeek::Sunday);
    for (int day = 0; day < 7; ++day) {
        // 13:30 lies after 05:00, so a limit wrongly placed on the morning of the same day would
        // already be past.
        const DateTime now = sunday.AddDays(day).AddHours(13.5);
        for (int dow = 1; dow <= 7; ++dow) {
            MstQuestSpecialData special;
            special.dow = dow;
            // spotOpenLimit answers the time left, not a date; adding now gives the closing
            // instant. From Sunday the 14th with dow 3 that is Thursday the 18th, 05:00, since the
            // named day is Wednesday the 17th.
            const DateTime limit = now + special.spotOpenLimit(now);
            // 05:00 on the day after a date of the named weekday, within the
            // coming week (today itself when it matches).
            const DateTime target = limit.Date().AddDays(-1);
            // The column counts Monday as 1 up to Sunday as 7, while DayOfWeek starts with Sunday
            // as 0. The remainder turns 7 into 0 and leaves the others alone.
            EXPECT_EQ(static_cast<int>(target.GetDayOfWeek()), dow % 7) << "today " << day << " dow " << dow;
            EXPECT_EQ(limit.TimeOfDay(), TimeSpan(5, 0, 0));
            const int ahead = static_cast<int>((target - now.Date()).TotalDays());
            EXPECT_GE(ahead, 0);
            EXPECT_LE(ahead, 6);
            // When today is the named weekday, today itself counts, not the same day next week.
            EXPECT_EQ(ahead == 0, day == dow % 7) << "today " << day << " dow " << dow;
        }
    }
    // Monday 13:30 with dow 1: open until Tuesday 05:00.
    MstQuestSpecialData monday;
    monday.dow = 1;
    const DateTime now = D("2026/06/15 13:30:00");
    EXPECT_EQ(now + monday.spotOpenLimit(now), D("2026/06/16 05:00:00"));
}

TEST(MstQuestTest, SpecialQuestDatedLimit) {
    // A dow of 0 names no weekday, so the close date decides.
    MstQuestSpecialData special(Row(R"({"dow": 0, "open_date": "", "close_date": "2026-06-20 00:00:00"})"));
    EXPECT_EQ(special.openDate(), DateTime::MinValue);
    // close_date names the last day: the spot closes when the next begins.
    EXPECT_EQ(special.closeDate(), D("2026/06/21 00:00:00"));
    const DateTime now = D("2026/06/20 23:00:00");
    EXPECT_EQ(special.spotOpenLimit(now), TimeSpan(1, 0, 0));
    // Past the limit the span is zero, never negative.
    EXPECT_EQ(special.spotOpenLimit(D("2026/07/01 00:00:00")), TimeSpan());
    // Numbers outside 1 to 7 are not wrapped round to a weekday; they fall back to the close date
    // like 0.
    for (int dow : {-1, 8, 100}) {
        special.dow = dow;
        EXPECT_EQ(special.spotOpenLimit(now), TimeSpan(1, 0, 0)) << dow;
    }
    // An empty close date is the earliest date: closed.
    MstQuestSpecialData undated(Row(R"({"dow": 0})"));
    // Unlike a campaign's empty close date, which never closes, this one is the earliest date. The
    // extra day for the last open day is not added to it either.
    EXPECT_EQ(undated.closeDate(), DateTime::MinValue);
    EXPECT_EQ(undated.spotOpenLimit(now), TimeSpan());
    // The latest date does not overflow.
    MstQuestSpecialData last(Row(R"({"close_date": "9999-12-31 00:00:00"})"));
    // A day added to 9999-12-31 would pass the end of the calendar, so the result stops at the
    // latest date.
    EXPECT_EQ(last.closeDate(), DateTime::MaxValue);
}

TEST_F(MstTableTest, TheQuestEnemyIsABattleUnit) {
    UseFixtures({"m_card_skill"});
    MstQuestEnemyData enemy(Row(R"({"enemy_id": 2, "state": 1, "name": "ノイズキング", "attr": 5,
        "hp": 0, "atk": 300, "def": 100, "spd": 110,
        "skill_name1": "ノイズウェーブ", "active_skill_id1": 2001, "skill_name2": "x", "active_skill_id2": 0})"));
    // A reference to the same object, so changes made to enemy further down are seen through unit.
    const IBattleDeckSlotInfo& unit = enemy;
    EXPECT_FALSE(unit.isEmpty());  // also with no hit points
    EXPECT_EQ(unit.contentName(), "ノイズキング");
    EXPECT_EQ(unit.baseHp(), 0);
    EXPECT_EQ(unit.baseAtk(), 300);
    EXPECT_EQ(unit.baseDef(), 100);
    EXPECT_EQ(unit.baseSpd(), 110);
    EXPECT_EQ(unit.attribute(), DEFINE_APP::COMMON::ATTRIBUTE::PURPLE);
    EXPECT_TRUE(unit.passiveSkillInfos().empty());

    ClearLines();
    std::vector<BattleSkillInfo> skills = unit.activeSkillInfos();
    ASSERT_EQ(skills.size(), 1u);  // skill 0 is not in m_card_skill
    // The name comes from the enemy's own skill_name1 column, and the id beside it finds the skill
    // row.
    EXPECT_EQ(skills[0].skillName, "ノイズウェーブ");
    ASSERT_NE(skills[0].mstSkill, nullptr);
    EXPECT_EQ(skills[0].mstSkill->skill_id, 2001);
    EXPECT_EQ(skills[0].lv, 1);
    EXPECT_EQ(skills[0].upSkillRate, 0);
    EXPECT_EQ(skills[0].attribute, DEFINE_APP::COMMON::ATTRIBUTE::PURPLE);
    // The skill's own rate plus a bonus of 0.
    EXPECT_EQ(skills[0].executeRate(), 3000);
    EXPECT_EQ(LineCount(), 0u);  // a missing skill is simply left out
    // Every call builds a new list.
    skills[0].upSkillRate = 500;
    EXPECT_EQ(unit.activeSkillInfos()[0].upSkillRate, 0);

    // Both skills, first first; or none.
    enemy.active_skill_id1 = 1001;
    enemy.active_skill_id2 = 2001;
    skills = unit.activeSkillInfos();
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0].mstSkill->skill_id, 1001);
    EXPECT_EQ(skills[1].skillName, "x");
    enemy.active_skill_id1 = 7;
    enemy.active_skill_id2 = -1;
    // Neither 7 nor -1 has a row; both are left out, and the list is empty rather than holding
    // skills without a row.
    EXPECT_TRUE(unit.activeSkillInfos().empty());
}

TEST_F(MstTableTest, FixtureEnemiesByIdAndState) {
    UseFixtures({"m_quest_enemy", "m_card_skill"});
    auto enemies = mst().questEnemy();
    // The first key is the enemy, the second its state, so one enemy can have different hit points
    // in each state.
    EXPECT_EQ(enemies->at(2).at(2)->hp, 8000);
    EXPECT_EQ(enemies->at(2).at(1)->hp, 5000);
    EXPECT_EQ(enemies->at(1).at(1)->weapon_effect, DEFINE_APP::ENEMY_WEAPON_EFFECT::SCRATCH);
    EXPECT_EQ(enemies->at(1).at(1)->activeSkillInfos().size(), 1u);
    // A missing state throws, so code that is not sure of the state has to check for it first.
    EXPECT_THROW(enemies->at(2).at(3), std::out_of_range);
}

TEST(MstBattleSkillInfoTest, ExecuteRateIsClamped) {
    struct Case {
        int32_t rate, bonus, expected;
    };
    // The sum is held between 0 and 10000: 9800 + 500 gives 10000 and 100 - 500 gives 0. The
    // extreme cases need a sum wider than 32 bits; wrapped round, twice INT32_MAX would be -2 and
    // end as 0 instead of 10000.
    const Case cases[] = {
        {3000, 0, 3000},   {3000, 500, 3500}, {9800, 500, 10000}, {100, -500, 0}, {INT32_MAX, INT32_MAX, 10000},
        {INT32_MIN, -1, 0}};
    for (const Case& c : cases) {
        auto skill = std::make_shared<MstCardSkillData>();
        skill->rate = c.rate;
        BattleSkillInfo info("s", skill, c.bonus, 1, DEFINE_APP::COMMON::ATTRIBUTE::RED);
        EXPECT_EQ(info.executeRate(), c.expected) << c.rate << "+" << c.bonus;
    }
    // An info without a skill answers 0, so the getter must not reach for the skill unchecked.
    EXPECT_EQ(BattleSkillInfo().executeRate(), 0);
}
