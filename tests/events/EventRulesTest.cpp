// The type-01 event rules apart from their views: command and bundle names,
// the top and ranking replies, the buttons by period, the next rewards, the
// ranking bands with their texts, newly reached rewards and the winners'
// address.

#include <gtest/gtest.h>

#include "data/tree/AppJson.h"
#include "events/event/EventRules.h"
#include "model/master/event/MstEventData.h"
#include "tests/model/master/MasterTestSupport.h"

namespace {

using EventRules::ButtonMode;

// Parses a literal into the shared tree that the reply readers take, so a test can write a server
// reply inline.
AppDataPtr Tree(const char* json) { return std::make_shared<TreeData>(AppJson::Parse(json)); }

// Gives each test the same small set of master tables and a record initialised for event 1. The
// rows are chosen so that ties, foreign rows and missing texts occur.
class EventRulesTest : public mst_test::MstTableTest {
protected:
    void SetUp() override {
        MstTableTest::SetUp();
        WriteTable("m_event", R"({"list":[{"event_id":1,"event_type":1,"open_date":"2026-06-01 00:00:00",
            "finish_date":"2026-06-20 12:00:00","close_date":"2026-06-30 23:59:59"}]})");
        // Two rows share 100 points to test ties, row 4 has a story but no item, and row 5 belongs
        // to event 2 and must not appear in results for event 1.
        WriteTable("m_event_accumulation_reward", R"({"list":[
            {"event_accumulation_reward_id":1,"event_id":1,"target_pt":90,"item_group_id":11},
            {"event_accumulation_reward_id":2,"event_id":1,"target_pt":100,"item_group_id":12},
            {"event_accumulation_reward_id":3,"event_id":1,"target_pt":100,"item_group_id":13,"event_story_id":7},
            {"event_accumulation_reward_id":4,"event_id":1,"target_pt":110,"item_group_id":0,"event_story_id":8},
            {"event_accumulation_reward_id":5,"event_id":2,"target_pt":95,"item_group_id":14}]})");
        // The rows are deliberately out of rank order, so a result in order proves sorting. An
        // upper rank of 0 marks a band with no lower end.
        WriteTable("m_event_ranking_reward", R"({"list":[
            {"event_ranking_reward_id":1,"event_id":1,"target_rank_from":11,"target_rank_to":100},
            {"event_ranking_reward_id":2,"event_id":1,"target_rank_from":1,"target_rank_to":1},
            {"event_ranking_reward_id":3,"event_id":1,"target_rank_from":2,"target_rank_to":10},
            {"event_ranking_reward_id":4,"event_id":1,"target_rank_from":101,"target_rank_to":0}]})");
        // Only item group 12 has a title here, and below only story 7 has a name.
        WriteTable("m_item_group_info", R"({"list":[{"item_group_id":12,"title":"花束"}]})");
        WriteTable("m_story_event",
                   R"({"list":[{"event_story_id":7,"event_id":1,"story_type":2,"story_name":"第1話"}]})");
        // Must follow the writes above, because the record is filled from the event row looked up
        // here.
        record.Init(EventMasterTables::instance().event()->at(1));
    }
    EventType01Data record;
};

TEST_F(EventRulesTest, NamesOfCommandsBundlesAndFiles) {
    // Event numbers in commands are padded to three digits, those in package names to eight. An id
    // that does not fit the command gives no name at all.
    EXPECT_EQ(EventRules::TopCommand(1), "event/001/top");
    EXPECT_EQ(EventRules::TopCommand(999), "event/999/top");
    EXPECT_EQ(EventRules::TopCommand(-1), std::nullopt);
    EXPECT_EQ(EventRules::TopCommand(1000), std::nullopt);  // would name a four-digit command
    EXPECT_EQ(EventRules::PackageName(7), "ev00000007");
    EXPECT_EQ(EventRules::PackageBundle(123), "event/package/ev00000123.bundle");
    EXPECT_EQ(EventRules::TilesetBundle("ev01"), "event/tileset/ev01.bundle");
    // A tileset name has to be a single path part, so a slash or an empty name gives an empty
    // result. RelativeName below does accept folders, but not a climb with "..".
    for (const char* hostile : {"../ev01", "/etc/ev01", "a/b", ""})
        EXPECT_EQ(EventRules::TilesetBundle(hostile), "") << hostile;
    EXPECT_EQ(EventRules::RelativeName("event/coin.png"), "event/coin.png");
    EXPECT_EQ(EventRules::RelativeName("../../secret"), "");
}

TEST_F(EventRulesTest, TopReplyDefaultsAndLastBadgeWins) {
    // An empty reply with no badge tree still sets usable values: numbers are 0, flags are off and
    // the period counts as ended.
    EventRules::ReadTopReply(record, Tree("{}"), nullptr);
    EXPECT_EQ(record.point, 0);
    EXPECT_EQ(record.rank, 0);
    EXPECT_EQ(record.openStatusType(), EventOpenType::CLOSE_END);
    EXPECT_FALSE(record.isFirst || record.isReward || record.isExtra);
    EXPECT_EQ(record.url, "");

    EventRules::ReadTopReply(record, Tree(R"({"event_pt":6000000000,"my_rank":"150","next_reward_pt":"12",
        "is_extra":true,"event_period":2,"is_first_entry":true,"is_reward":false,"url":"https://w.test/p",
        "unique_code":"C1","event_coin":42})"),
                             Tree(R"({"event_mission_count":[3,0],"is_event_story":[false,true]})"));
    // The value is above 4294967296, the range of 32 bits, so points have to be held in 64 bits.
    EXPECT_EQ(record.point, 6000000000LL);
    EXPECT_EQ(record.rank, 150);
    EXPECT_EQ(record.nextRewardPoint, 0);  // a text is not an integer
    EXPECT_TRUE(record.isExtra && record.isFirst);
    EXPECT_EQ(record.openStatusType(), EventOpenType::CLOSE_AGGREGATE);
    EXPECT_EQ(record.coin, 42);
    EXPECT_TRUE(record.isWinningReward());
    EXPECT_FALSE(record.isMissionBadge);  // the last count is 0
    EXPECT_TRUE(record.isStoryBadge);

    // The rank arrives as text and must be a number as a whole: "12x" gives 0, not 12. A value of
    // -1 is kept, as it stands for having no place.
    for (auto [text, rank] : {std::pair{"-1", -1}, std::pair{"abc", 0}, std::pair{"12x", 0}, std::pair{"7", 7}}) {
        EventRules::ReadTopReply(record, Tree((std::string(R"({"my_rank":")") + text + "\"}").c_str()), nullptr);
        EXPECT_EQ(record.rank, rank) << text;
    }
}

TEST_F(EventRulesTest, ButtonsByPeriod) {
    using P = EventOpenType;
    // The flags grey and hide say what a button does once the event is over. The rows show that
    // grey decides during CLOSE_AGGREGATE and hide during CLOSE_RESULT. An ended event or an
    // unknown period leaves the button as it is.
    struct Case {
        P period;
        bool grey, hide;
        ButtonMode mode;
    } cases[] = {
        {P::OPEN, true, true, ButtonMode::Bind},
        {P::CLOSE_AGGREGATE, true, false, ButtonMode::GreyIdle},  // ranking, rewards
        {P::CLOSE_AGGREGATE, false, true, ButtonMode::Bind},      // missions, exchange
        {P::CLOSE_RESULT, true, true, ButtonMode::Hide},          // quest, gacha
        {P::CLOSE_RESULT, true, false, ButtonMode::Bind},         // ranking, rewards
        {P::CLOSE_END, true, true, ButtonMode::Unchanged},
        {static_cast<P>(9), false, false, ButtonMode::Unchanged},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventRules::ModeFor(c.period, c.grey, c.hide), c.mode)
            << static_cast<int>(c.period) << c.grey << c.hide;
}

TEST_F(EventRulesTest, NextRewardsAheadOfThePointsAndTheirTexts) {
    record.openStatus = 1;
    record.point = 90;  // the reward at 90 is reached, so no longer ahead
    // The server sends the distance still to go, not the target: 90 points plus 10 leads to the
    // rewards at 100.
    record.nextRewardPoint = 10;
    record.nextStoryPoint = 10;
    EventRules::NextReward item = EventRules::NextItemReward(record);
    ASSERT_TRUE(item.row);
    EXPECT_EQ(item.row->event_accumulation_reward_id, 2);  // the earlier of the two at 100
    EXPECT_EQ(item.needText, "10<size=20> PT</size>");
    EXPECT_EQ(item.name, "花束");
    EventRules::NextReward story = EventRules::NextStoryReward(record);
    ASSERT_TRUE(story.row);
    // Row 2 is also at 100 points but has no story, so the search for a story passes over it and
    // lands on row 3.
    EXPECT_EQ(story.row->event_accumulation_reward_id, 3);
    EXPECT_EQ(story.name, "第1話");

    record.nextRewardPoint = 0;  // the server sent none: no count, the reward still shows
    EXPECT_EQ(EventRules::NextItemReward(record).needText, "--<size=25> PT</size>");
    record.openStatus = 2;  // not running: no count and no names
    record.nextRewardPoint = 10;
    item = EventRules::NextItemReward(record);
    EXPECT_EQ(item.needText, "--<size=25> PT</size>");
    EXPECT_EQ(item.name, "");
    record.point = 110;
    // 110 is the highest target of event 1, and reaching it exactly counts as reached, so no row
    // is left. The text then falls back to the placeholder instead of being empty.
    EXPECT_FALSE(EventRules::NextItemReward(record).row);
    EXPECT_EQ(EventRules::NextStoryReward(record).needText, "--<size=25> PT</size>");
}

TEST_F(EventRulesTest, PlaceLinePeriodLineAndExplanations) {
    record.rank = -1;
    record.openStatus = 2;
    // Having no place is tested before the period: with status 2 and rank -1 the line shows
    // dashes, not the text about the ranking being counted.
    EXPECT_EQ(EventRules::TopRankText(record), "--<size=25> 位</size>");
    record.rank = 3;
    EXPECT_EQ(EventRules::TopRankText(record), "<size=44>ランキング集計中</size>");
    record.openStatus = 1;
    EXPECT_EQ(EventRules::TopRankText(record), "3<size=25> 位</size>");
    // Month and day lose their leading zeros while hours and minutes keep theirs: 06/01 09:05
    // becomes 6/1 09:05.
    EXPECT_EQ(EventRules::PeriodLine(DateTime::Parse("2026/06/01 09:05:00"), DateTime::Parse("2026/06/20 12:00:00")),
              "開催期間:2026/6/1 09:05 〜 2026/6/20 12:00");
    EXPECT_TRUE(EventRules::IsExplainReleased(R"({"event_id":1})", 1));
    EXPECT_FALSE(EventRules::IsExplainReleased(R"({"event_id":2})", 1));
    // Text that is empty, broken, not an object or holds the id as a string counts as not
    // released, and none of it may throw.
    for (const char* bad : {"", "{", "[1]", R"({"event_id":"1"})"})
        EXPECT_FALSE(EventRules::IsExplainReleased(bad, 1)) << bad;
}

TEST_F(EventRulesTest, RankingBandsTheirLabelsAndTheDistanceToTheNextBand) {
    // Only "from" decides the band a rank falls in.
    EXPECT_EQ(EventRules::RankingRewardBand(1, 5)->target_rank_from, 2);
    EXPECT_EQ(EventRules::RankingRewardBand(1, 1)->target_rank_from, 1);
    // The lower bounds are 1, 2, 11 and 101. The band taken is the one with the highest bound not
    // above the rank, so 500 falls into 101.
    EXPECT_EQ(EventRules::RankingRewardBand(1, 500)->target_rank_from, 101);
    // Drops earlier log lines so that the count below covers only the lookup of rank 0, which lies
    // under the lowest band, returns null and logs one line.
    ClearLines();
    EXPECT_EQ(EventRules::RankingRewardBand(1, 0), nullptr);
    EXPECT_EQ(TakeLines("EventRankingReward is null"), 1);

    const auto bands = EventRules::BandsLowestFirst(1);
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_EQ(bands[0]->target_rank_from, 1);
    EXPECT_EQ(bands[3]->target_rank_from, 101);
    // The distance runs to the last place of the next better band. Rank 150 is in the band from
    // 101, the better one ends at 100, so 50 places are missing; rank 5 needs 4 to reach place 1.
    // The top band and a missing rank give dashes.
    struct {
        int32_t rank;
        const char* distance;
    } cases[] = {{150, "50<size=25> 位</size>"},
                 {5, "4<size=25> 位</size>"},
                 {1, "--<size=25> 位</size>"},
                 {-1, "--<size=25> 位</size>"}};
    for (const auto& c : cases) EXPECT_EQ(EventRules::NextBandDistance(c.rank, bands), c.distance) << c.rank;
    // An upper rank of 0 gives an open label, equal bounds give a single place, and other bounds
    // give a range.
    EXPECT_EQ(EventRules::BandLabel(101, 0), "101位〜");
    EXPECT_EQ(EventRules::BandLabel(3, 3), "3位");
    EXPECT_EQ(EventRules::BandLabel(4, 10), "4位〜10位");
}

TEST_F(EventRulesTest, PointRewardsOrdersAndTheRewardsAQuestNewlyReached) {
    std::vector<int32_t> ids;
    for (const auto& r : EventRules::PointRewardsHighestFirst(1)) ids.push_back(r->event_accumulation_reward_id);
    EXPECT_EQ(ids, (std::vector<int32_t>{4, 2, 3, 1}));  // ties keep the table order
    ids.clear();
    // The arguments are the new total and the points just gained: 110 - 20 = 90 was the old total.
    // Rewards above 90 and up to 110 are new, listed from the lowest. A gain of 0 makes that range
    // empty.
    for (const auto& r : EventRules::NewlyReached(1, 110, 20)) ids.push_back(r->event_accumulation_reward_id);
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 3, 4}));  // 100 and 110; 90 was reached before
    EXPECT_TRUE(EventRules::NewlyReached(1, 110, 0).empty());
}

TEST_F(EventRulesTest, RankingPagesAsTabsInReplyOrder) {
    const auto pages = EventRules::ReadRankingPages(Tree(R"({
        "my":{"149":{"pt":"x","nickname":"あおい","user_id":5},"150":{"pt":1200,"rank":12,"leader_chara_image_card_id":77}},
        "border":{},
        "100":{"top":{"pt":9}}})"));
    // An empty page is kept too, so it still gets its tab. Pages follow the order of the reply,
    // not the order of their keys.
    ASSERT_EQ(pages.size(), 3u);
    std::vector<std::string> tabs;
    for (const auto& [key, rows] : pages) tabs.push_back(EventRules::TabLabel(key));
    EXPECT_EQ(tabs, (std::vector<std::string>{"自分の周囲", "報酬ボーダー", "〜100位"}));
    ASSERT_EQ(pages[0].second.size(), 2u);
    // The place comes from the key of the row, as this row has no rank field. Its points are a
    // text and therefore read as 0.
    EXPECT_EQ(pages[0].second[0].userEventRank, 149);
    EXPECT_EQ(pages[0].second[0].totalEventPoint, 0);
    EXPECT_EQ(pages[0].second[0].userName, "あおい");
    EXPECT_EQ(pages[0].second[1].cardId, 77);
    EXPECT_TRUE(pages[1].second.empty());
    EXPECT_EQ(pages[2].second[0].userEventRank, 0);  // a place that is no number
    // The first character is coloured as a whole even though it takes three bytes in UTF-8;
    // cutting after one byte would break the text. With a one-character name the second tag stays
    // but is empty.
    EXPECT_EQ(EventRules::CharaName("星野 ひかり"), "<color=red>星</color><size=20>野 ひかり</size>");
    EXPECT_EQ(EventRules::CharaName("月"), "<color=red>月</color><size=20></size>");
}

TEST_F(EventRulesTest, WinnersAddressIsHttpsWithEncodedValuesOrNothing) {
    // A space is written as %20 here, and "&" and "=" inside a value are escaped so that they
    // cannot start another parameter.
    EXPECT_EQ(EventRules::WinnerAddress("https://www.example.com/winners", "12 34", "a&b=c"),
              "https://www.example.com/winners?game_id=12%2034&unique_key=a%26b%3Dc");
    // Plain http is accepted for the loopback address, while the list below shows it refused for
    // another host.
    EXPECT_EQ(EventRules::WinnerAddress("http://127.0.0.1:8080/w", "1", "k"),
              "http://127.0.0.1:8080/w?game_id=1&unique_key=k");
    ClearLines();
    // An address that already has a query or a fragment is refused because the parameters are
    // appended with "?" at its end. Each refusal also logs one line, which makes the six counted
    // below.
    for (const char* refused : {"http://www.example.com/w", "javascript:alert(1)", "https://x.test/w?x=1",
                                "https://x.test/w#top", "", "https://x test/w"})
        EXPECT_EQ(EventRules::WinnerAddress(refused, "1", "k"), std::nullopt) << refused;
    EXPECT_EQ(TakeLines("winners' page is not opened"), 6);
}

}  // namespace
