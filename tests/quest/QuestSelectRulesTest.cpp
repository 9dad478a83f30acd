// The quest selection's rules over small master tables: the area a request
// opens, the listing and pins, the map's drag limits and swipes, the focus
// pin, the list scroll, spot status, campaign costs and texts, the stamina
// recovery figures and picture names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/core/FrameServices.h"
#include "model/user/UserDataPack.h"
#include "quest/select/QuestSelectViews.h"
#include "model/master/event/MstEventData.h"
#include "quest/select/QuestSelectRules.h"
#include "tests/model/master/MasterTestSupport.h"
#include "tests/model/user/UserTestSupport.h"

namespace {

namespace R = QuestSelectRules;
using DEFINE_APP::QUEST::QUEST_SPOT_CLEAR_STATUS;

// Holds one small world of areas, spots, quests and an event, chosen so that each listing rule has
// a row that passes and one that fails. The user data starts empty, and a test adds quest records
// through Records. A test that needs other master rows writes the table again and then resets
// MasterDataPack, so that the lookups read the new rows.
class QuestSelectRulesTest : public mst_test::MstTableTest {
protected:
    void SetUp() override {
        MstTableTest::SetUp();
        UserDataPack::Reset();
        // The tests below rest on two of these figures: the initial area 1 is the fallback in
        // AreaRule, and the amount 50 is what MissingCrystal counts from.
        WriteTable("m_config", R"({"list":[
            {"config_key":"INITIAL_AREA_ID","config_value":"1"},{"config_key":"EXTRA_QUEST_AREA_ID","config_value":"2"},
            {"config_key":"PAID_COIN_AMOUNT_RECOVERY_STAMINA","config_value":"50"}]})");
        // Only areas 1 and 2 have a row. Spot 401 below points to area 99, which has none, and
        // still counts as the tutorial's place.
        WriteTable("m_quest_area", R"({"list":[{"area_id":1,"name":"a"},{"area_id":2,"name":"x"}]})");
        // Spots meet in quest order 102, 101, 301 (event), 201 (other area).
        WriteTable("m_quest_spot", R"({"list":[
            {"spot_id":101,"area_id":1,"spot_type":1,"plot_x":100,"plot_y":50},
            {"spot_id":102,"area_id":1,"spot_type":1},
            {"spot_id":201,"area_id":2,"spot_type":2},
            {"spot_id":301,"area_id":1,"spot_type":3},
            {"spot_id":401,"area_id":99,"spot_type":4}]})");
        WriteTable("m_quest", R"({"list":[
            {"quest_id":1021,"spot_id":102,"stage_id":1,"condition_quest_id":0},
            {"quest_id":1011,"spot_id":101,"stage_id":1,"condition_quest_id":0},
            {"quest_id":1012,"spot_id":101,"stage_id":2,"condition_quest_id":1011},
            {"quest_id":1013,"spot_id":101,"stage_id":3,"condition_quest_id":1012},
            {"quest_id":3011,"spot_id":301,"stage_id":1,"condition_quest_id":0},
            {"quest_id":3012,"spot_id":301,"stage_id":2,"condition_quest_id":0},
            {"quest_id":2011,"spot_id":201,"stage_id":1,"condition_quest_id":0},
            {"quest_id":4011,"spot_id":401,"stage_id":1,"condition_quest_id":0}]})");
        WriteTable("m_quest_map", R"({"list":[]})");
        WriteTable("m_event", R"({"list":[{"event_id":7,"event_type":1,"spot_id":301,
            "open_date":"2026/01/01 00:00:00","finish_date":"2026/12/01 00:00:00","close_date":"2026/12/31 00:00:00"}]})");
        // Marks 3012 as an extra quest. It has no condition quest, so this flag alone keeps it off
        // the list until the server's "extra" names it.
        WriteTable("m_event_quest", R"({"list":[{"quest_id":3012,"event_id":7,"is_extra":true}]})");
    }
    void TearDown() override {
        UserDataPack::Reset();
        MstTableTest::TearDown();
    }
    // Takes the user_quest rows as the text of a JSON array, brackets included; the text added
    // after it closes the two objects opened before it.
    void Records(const std::string& userQuest) {
        std::vector<std::string> need;
        UserDataPack::instance().ApplyCommon(user_test::Json(R"({"user_table_data":{"user_quest":)" + userQuest + "}}"),
                                             {}, need);
    }
    // Keeps the order of the pins, so comparing the result checks their order as well as their
    // number.
    static std::vector<int32_t> Ids(const std::vector<std::shared_ptr<MstQuestSpotData>>& pins) {
        std::vector<int32_t> ids;
        for (const auto& p : pins) ids.push_back(p->spot_id);
        return ids;
    }
};

// An id of -1 means none given. Area 2 has a master row and is taken as it is; quest 2011 leads to
// spot 201 and so to area 2. Area 77 and quest 555 have no rows, so both fall through to the
// configured area 1.
TEST_F(QuestSelectRulesTest, AreaRule) {
    struct Case {
        int32_t questId, areaId;
        bool tutorial;
        int32_t want;
    } cases[] = {
        {-1, 2, false, 2},     // a master area stands
        {2011, -1, false, 2},  // the quest's spot's area
        {-1, -1, true, 99},    // the tutorial area
        {-1, 77, false, 1},    // the configured initial area
        {555, -1, false, 1},   // an unknown quest counts as none
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::SettleAreaId(c.questId, c.areaId, c.tutorial), c.want) << c.questId << "/" << c.areaId;
}

TEST_F(QuestSelectRulesTest, ListingPinsAndEventSpots) {
    // 1012 is listed through 1011's record (never cleared); 1013 needs 1012's.
    Records(R"([{"quest_id":1011}])");
    // The spot with free plays, the open events and the extra quests come in one reply. Event 99
    // stands before event 7 on purpose: it has no master row, so the search for an event not yet
    // entered has to go past it.
    R::QuestListData reply = R::ReadQuestList(user_test::Json(R"({"result":{"free":[{"spot_id":201,"free_count":2}],
        "event":{"open":[{"event_id":99,"is_entry":0},{"event_id":7,"is_entry":0}],
                 "extra":[{"quest_id":3012,"time":"2026/06/15 13:30:00"}]}}})"));
    EXPECT_EQ(reply.extraSpotFreeCount.at(201), 2);
    ASSERT_TRUE(reply.noEntryEvent);  // the unknown event 99 is skipped
    EXPECT_EQ(reply.noEntryEvent->event_id, 7);
    // Keyed by spot, not by event: event 7 is found under 301, the spot_id of its master row.
    ASSERT_TRUE(reply.openEvent.count(301));

    R::PlayableQuests listed = R::ListPlayableQuests(reply.extraQuestClose);
    std::vector<int32_t> spots;
    for (const auto& [spot, quests] : listed) spots.push_back(spot);
    // The order is that of first appearance in m_quest. A map sorted by key would put 101 before
    // 102.
    EXPECT_EQ(spots, (std::vector<int32_t>{102, 101, 301, 201, 401}));
    EXPECT_TRUE(listed.at(101).ContainsKey(1012));
    EXPECT_FALSE(listed.at(101).ContainsKey(1013));
    EXPECT_TRUE(listed.at(301).ContainsKey(3012));
    // Area 1 drops spot 201, which is in area 2, and spot 401, which is in area 99. Spot 301 stays
    // because its event is open.
    EXPECT_EQ(Ids(R::PinSpots(listed, 1, reply.openEvent)), (std::vector<int32_t>{102, 101, 301}));

    // Without the event in "open" its spot has no pin; without "extra" the
    // extra quest is not listed.
    EXPECT_EQ(Ids(R::PinSpots(listed, 1, {})), (std::vector<int32_t>{102, 101}));
    EXPECT_FALSE(R::ListPlayableQuests({}).at(301).ContainsKey(3012));

    // A result with neither "free" nor "event" is refused with an exception instead of being read
    // as an empty list.
    EXPECT_THROW(R::ReadQuestList(user_test::Json(R"({"result":{}})")), std::runtime_error);
}

// The tutorial's list has just spot 401 with its quest 4011, though other quests in the table have
// no condition either.
TEST_F(QuestSelectRulesTest, TutorialListsItsOneQuest) {
    R::PlayableQuests listed = R::ListTutorialQuest();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed.at(401).ContainsKey(4011));
    // Spot 401 loses its row while quest 4011 keeps its own, so the quest no longer leads to a
    // tutorial spot.
    WriteTable("m_quest_spot", R"({"list":[{"spot_id":101,"area_id":1,"spot_type":1}]})");
    MasterDataPack::Reset();
    // Drops the lines logged so far, so that the count below belongs to the next call alone.
    ClearLines();
    EXPECT_TRUE(R::ListTutorialQuest().empty());
    EXPECT_EQ(TakeLines("チュートリアルクエストがみつかりません。"), 1);
}

TEST_F(QuestSelectRulesTest, DragClampsAndSwipe) {
    // Plot values run from the map's top left corner with y downwards, while the result runs from
    // its centre with y upwards: 100 - 1800 / 2 = -800 and 1125 / 2 - 50 = 512.5.
    EXPECT_EQ(R::PinPosition(100, 50, {1800, 1125}), (Vector2{-800, 512.5f}));
    // Half of what the map has beyond the view: (1800 - 1200) / 2 = 300 and (600 - 750) / 2 = -75.
    // A negative margin means the map is smaller than the view on that axis.
    const Vector2 margin = R::MapMargin({1800, 600}, {1200, 750});  // 300, -75
    struct Case {
        Vector2 in, want;
    } cases[] = {{{500, 40}, {300, 0}}, {{-500, -40}, {-300, 0}}, {{120, 0}, {120, 0}}};
    // On x the position is held between -300 and 300. On y the margin is negative, so there is no
    // room to drag and both 40 and -40 become 0.
    for (const Case& c : cases) EXPECT_EQ(R::CastSafeMapPosition(c.in, margin), c.want);

    R::SwipeTracker swipe;
    swipe.Begin({100, 100});
    swipe.Move({106, 108});  // exactly 10 px: still a tap
    EXPECT_FALSE(swipe.isSwipe());
    // 11 px from where the touch began, but only about 9.4 px from the last move: the distance is
    // taken from Begin, not from step to step.
    swipe.Move({111, 100});
    EXPECT_TRUE(swipe.isSwipe());
    // The answer follows the latest position and does not stick once the limit was passed.
    swipe.Move({103, 100});  // back within 10 px
    EXPECT_FALSE(swipe.isSwipe());
}

// The cases go down the order of choice: the wanted spot, the event waiting for entry, then the
// default, which differs for the extra area. The wanted values are positions in pins, not spot
// ids. Spot 301 has the highest id but is an event spot, so the default falls on 103 at index 3.
TEST_F(QuestSelectRulesTest, FocusPin) {
    auto spot = [](int32_t id, int32_t type) {
        auto s = std::make_shared<MstQuestSpotData>();
        s->spot_id = id;
        s->spot_type = type;
        return s;
    };
    const std::vector<std::shared_ptr<MstQuestSpotData>> pins = {spot(102, 1), spot(101, 1), spot(301, 3),
                                                                 spot(103, 2)};
    struct Case {
        int32_t spotId, noEntrySpot;
        bool extra;
        int32_t want;
    } cases[] = {
        {101, 0, false, 1},  // the spot's own pin
        {0, 301, false, 2},  // the event waiting for entry
        {0, 0, false, 3},    // the highest non-event spot
        {0, 0, true, 0},     // the extra area: the first pin
        {0, 555, false, 3},  // an entry spot without a pin is passed over
    };
    for (const Case& c : cases) EXPECT_EQ(R::FocusPinIndex(pins, c.spotId, c.noEntrySpot, c.extra), c.want);
    // Without pins there is no index to give, and callers must expect -1.
    EXPECT_EQ(R::FocusPinIndex({}, 0, 0, false), -1);
}

TEST_F(QuestSelectRulesTest, ScrollingFiveStages) {
    std::vector<std::shared_ptr<MstQuestData>> sorted;
    // The newest stage comes first, as in the list on screen: row 0 is quest 105 and row 4 is
    // quest 101.
    for (int32_t stage = 5; stage >= 1; --stage) {
        auto q = std::make_shared<MstQuestData>();
        q->quest_id = 100 + stage;
        q->stage_id = stage;
        sorted.push_back(q);
    }
    // A step counts stages, not rows, so it runs against the row number: from quest 103 in row 2,
    // step 1 leads to stage 4 in row 1 and step -1 to stage 2 in row 3. Past either end, or from a
    // quest not in the list, the row is -1.
    struct Case {
        int32_t fromQuest, step, wantRow;
    } cases[] = {{103, 1, 1}, {103, -1, 3}, {105, 1, -1}, {101, -1, -1}, {999, 1, -1}};
    for (const Case& c : cases) EXPECT_EQ(R::ScrollTargetRow(sorted, c.fromQuest, c.step), c.wantRow) << c.fromQuest;
    EXPECT_EQ(R::RowIndexOf(sorted, 102), 3);
}

// A spot is only as far as its least advanced quest. One quest without a record gives NON even if
// the other is complete, and one that is merely clear holds the spot at CLEAR.
TEST_F(QuestSelectRulesTest, SpotClearStatus) {
    // Spot 101: quest 1 has a danger zone, quest 2 not. Spot 102: two plain quests.
    WriteTable("m_quest", R"({"list":[
        {"quest_id":1,"spot_id":101,"mission_clear_item_group_id":1},
        {"quest_id":2,"spot_id":101,"mission_clear_item_group_id":1},
        {"quest_id":3,"spot_id":102,"mission_clear_item_group_id":1},
        {"quest_id":4,"spot_id":102,"mission_clear_item_group_id":1}]})");
    WriteTable("m_quest_map", R"({"list":[{"id":1,"quest_id":1,"zone_type":2},{"id":2,"quest_id":2,"zone_type":1},
        {"id":3,"quest_id":3,"zone_type":1},{"id":4,"quest_id":4,"zone_type":1}]})");
    MasterDataPack::Reset();
    struct Case {
        const char* records;
        int32_t spot;
        QUEST_SPOT_CLEAR_STATUS want;
    } cases[] = {
        {R"([{"quest_id":2,"mission_clear":1}])", 101, QUEST_SPOT_CLEAR_STATUS::NON},  // quest 1 has no record
        // quest 1 danger-clear (2) and quest 2 complete (3): clear, not complete
        {R"([{"quest_id":1,"is_danger_clear":1,"mission_clear":1},{"quest_id":2,"mission_clear":1}])", 101,
         QUEST_SPOT_CLEAR_STATUS::CLEAR},
        {R"([{"quest_id":3,"mission_clear":0},{"quest_id":4,"mission_clear":1}])", 102, QUEST_SPOT_CLEAR_STATUS::CLEAR},
        {R"([{"quest_id":3,"mission_clear":1},{"quest_id":4,"mission_clear":1}])", 102,
         QUEST_SPOT_CLEAR_STATUS::COMPLETE},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that no case sees the records of the one before it.
        UserDataPack::Reset();
        Records(c.records);
        EXPECT_EQ(R::SpotClearStatus(c.spot), c.want) << c.records;
    }
}

TEST_F(QuestSelectRulesTest, CampaignCosts) {
    // Type 1 halves the cost, type 2 fixes it, and type 3 leaves it alone. An empty date means no
    // limit on that side.
    auto camp = [](int32_t type, float value, const char* open = "", const char* close = "") {
        auto c = std::make_shared<MstQuestCampaignData>();
        c->type = static_cast<DEFINE_APP::QUEST::QUEST_CAMPAIGN_TYPE>(type);
        c->effect_value = value;
        c->open_date = open;
        c->close_date = close;
        return c;
    };
    // The fixed cost wins though the halving stands before it in the list. Halving rounds down,
    // 7.5 to 7, but never takes a base of 1 to 0. A fixed cost of 0 is a real price and must not
    // be taken for "no campaign".
    struct Case {
        const char* name;
        int32_t base;
        std::vector<std::shared_ptr<MstQuestCampaignData>> open;
        int32_t want;
    } cases[] = {
        {"fixed beats halving", 20, {camp(1, 0.5f), camp(2, 5)}, 5},
        {"first fixed wins", 20, {camp(2, 3), camp(2, 8)}, 3},
        {"base 1 stays 1", 1, {camp(1, 0.5f)}, 1},
        {"15 halved", 15, {camp(1, 0.5f)}, 7},
        {"fixed 0", 15, {camp(2, 0)}, 0},
        {"no cost campaign", 15, {camp(3, 2)}, 15},
        {"none", 15, {}, 15},
    };
    for (const Case& c : cases) EXPECT_EQ(R::QuestCost(c.base, c.open), c.want) << c.name;

    const DateTime now = DateTime::Parse("2026/06/15 12:00:00");
    EXPECT_FALSE(R::IsCampaignOpen(*camp(1, 0.5f, "", "2026/06/15 12:00:00"), now));  // closing = now has ended
    EXPECT_TRUE(R::IsCampaignOpen(*camp(1, 0.5f, "2026/06/15 12:00:00", ""), now));   // opening = now runs
    EXPECT_TRUE(R::IsCampaignOpen(*camp(1, 0.5f), now));                              // open-ended
}

TEST_F(QuestSelectRulesTest, CampaignTexts) {
    // Only the largest unit is shown and the rest is cut off: 1 day 5 hours reads as 01 day, and 3
    // hours 20 minutes as 03 hours. Below one minute a text of its own takes over, so a 0 is not
    // shown.
    struct Case {
        TimeSpan left;
        const char* want;
    } times[] = {{TimeSpan(1, 5, 0, 0), "あと01日"},
                 {TimeSpan(0, 50, 0), "あと50分"},
                 {TimeSpan(0, 0, 30), "あと1分以内"},
                 {TimeSpan(3, 20, 0), "あと03時間"}};
    for (const Case& c : times) EXPECT_EQ(R::LimitTimeText(c.left), c.want);

    MstQuestCampaignData c;
    // The texts for types 1 and 2 leave the value out. The other two print it without needless
    // decimals: 2 stays "2" and 1.5 stays "1.5".
    struct Msg {
        int32_t type;
        float value;
        const char* want;
    } msgs[] = {{1, 0.5f, "スタミナ半減"},
                {2, 5, "スタミナ固定"},
                {3, 2, "獲得EXP×<color=white>2</color>"},
                {6, 1.5f, "フォトメモEXP×<color=white>1.5</color>"}};
    for (const Msg& m : msgs) {
        c.type = static_cast<DEFINE_APP::QUEST::QUEST_CAMPAIGN_TYPE>(m.type);
        c.effect_value = m.value;
        EXPECT_EQ(R::CampaignMessage(c), m.want);
    }
}

// The two functions take the item's strength differently: AllNeededCount as a percentage (50),
// StaminaAfterRecovery as a fraction (0.5). The current stamina is the second argument of the
// first and the last argument of the other.
TEST_F(QuestSelectRulesTest, RecoveryFigures) {
    // max 100, stamina 30, 50 % items: two fill it, and two give 130.
    EXPECT_EQ(R::AllNeededCount(100, 30, 50, 5), 2);
    EXPECT_EQ(R::AllNeededCount(100, 30, 50, 1), 1);   // clamped to what is held
    EXPECT_EQ(R::AllNeededCount(100, 100, 50, 5), 1);  // full: at least one
    EXPECT_EQ(R::AllNeededCount(100, 30, 0, 5), 1);    // an item of 0 % divides by nothing
    // With a maximum of 0 an item is worth 0 points as well, and the answer is still 1.
    EXPECT_EQ(R::AllNeededCount(0, 0, 50, 5), 1);
    EXPECT_EQ(R::StaminaAfterRecovery(0.5f, 100, 2, 30), 130);
    EXPECT_EQ(R::StaminaAfterRecovery(1.0f, 100, 1, 95), 195);  // shown unclamped
    EXPECT_EQ(R::StaminaAfterRecovery(0.3f, 55, 1, 0), 17);     // 16.5 rounds up
    // The configured amount of 50 less the 20 held.
    EXPECT_EQ(R::MissingCrystal(20), 30);
    // The appear-item grid holds every id: five in two columns need three rows.
    EXPECT_EQ(QuestAppearItemListModalController::GridRows(5, 2), 3);
    // A full last row adds no empty one, and an empty list has no rows at all.
    EXPECT_EQ(QuestAppearItemListModalController::GridRows(4, 2), 2);
    EXPECT_EQ(QuestAppearItemListModalController::GridRows(0, 2), 0);
}

// Only a plain relative path with forward slashes is accepted. Refused are an empty path, a
// leading slash, an empty, "." or ".." part, a backslash and a drive letter.
TEST_F(QuestSelectRulesTest, PictureNames) {
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {{"quest/area_001.png", true}, {"", false},
                 {"/etc/passwd", false},       {"quest/../../x.png", false},
                 {"quest//a.png", false},      {"quest\\a.png", false},
                 {"c:/a.png", false},          {"./a.png", false}};
    for (const Case& c : cases) EXPECT_EQ(R::IsSafePicturePath(c.path), c.safe) << c.path;
}

}  // namespace
