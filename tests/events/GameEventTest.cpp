// The events listed at a moment, on a fixed clock, and the records that
// carry an event from panel to panel.

#include <gtest/gtest.h>

#include "data/tree/AppJson.h"
#include "events/event/EventOptions.h"
#include "events/event/GameEvent.h"
#include "frame/core/AppMgrs.h"
#include "tests/model/master/MasterTestSupport.h"

namespace {

class GameEventTest : public mst_test::MstTableTest {
protected:
    // Event 1 opens at 10:00, finishes at 12:00 and closes at 14:00.
    void SetUp() override {
        MstTableTest::SetUp();
        WriteTable("m_event", R"({"list":[
            {"event_id":1,"event_type":1,"open_date":"2026-06-15 10:00:00","finish_date":"2026-06-15 12:00:00",
             "close_date":"2026-06-15 14:00:00","sub_tutorial_id":40,"bgm_cue_name":"bgm_event_01"},
            {"event_id":2,"event_type":1,"open_date":"2026-06-15 11:00:00","finish_date":"2026-06-15 13:00:00",
             "close_date":"2026-06-15 15:00:00"}]})");
    }
    static std::vector<std::pair<int32_t, bool>> Listed() {
        std::vector<std::pair<int32_t, bool>> out;
        for (const ValidEventData& e : GameEventManager::instance().listed()) {
            EXPECT_EQ(e.inSession, e.isEffectiveEnable);
            out.emplace_back(e.eventId, e.inSession);
        }
        return out;
    }
};

using Listing = std::vector<std::pair<int32_t, bool>>;

TEST_F(GameEventTest, ListedFromOpenToCloseInclusiveAndRunningBeforeFinish) {
    struct Case {
        const char* now;
        Listing listed;  // (event id, running)
    } cases[] = {
        {"2026/06/15 09:59:59", {}},
        {"2026/06/15 10:00:00", {{1, true}}},  // the open time itself
        {"2026/06/15 11:59:59", {{1, true}, {2, true}}},
        {"2026/06/15 12:00:00", {{1, false}, {2, true}}},   // finished: listed, not running
        {"2026/06/15 14:00:00", {{1, false}, {2, false}}},  // the close time itself
        {"2026/06/15 14:00:01", {{2, false}}},
        {"2026/06/15 15:00:01", {}},
    };
    for (const Case& c : cases) {
        SetNow(c.now);
        EXPECT_EQ(Listed(), c.listed) << c.now;
    }
}

TEST_F(GameEventTest, EveryAccessRebuildsAndTheRegistryAndCardSlotAgree) {
    SetNow("2026/06/15 09:59:59");
    EXPECT_TRUE(GameEventManager::instance().listed().empty());
    SetNow("2026/06/15 10:00:00");  // a second later, across the open time
    EXPECT_EQ(AppMgrs::eventCommon().listed().size(), 1u);
    IOpenEventSource& cards = GameEventManager::instance();
    SetNow("2026/06/15 11:00:00");
    EXPECT_EQ(cards.openEventDict().size(), 2u);
    ASSERT_NE(GameEventManager::instance().Find(2), nullptr);
    EXPECT_EQ(GameEventManager::instance().Find(3), nullptr);
}

// The list kept within a clock second must be what a rebuild from a fresh
// table read says at every instant: across second boundaries, back in time,
// within a second that holds a close time (the answer changes one tick
// after it), at a time with a fraction, and after the table changes.
TEST_F(GameEventTest, KeptAnswersMatchAFreshRebuildAtEveryInstant) {
    WriteTable("m_event", R"({"list":[
        {"event_id":1,"open_date":"2026-06-15 10:00:00","finish_date":"2026-06-15 12:00:00","close_date":"2026-06-15 14:00:00"},
        {"event_id":2,"open_date":"2026-06-15 10:00:00.5","finish_date":"2026-06-15 13:00:00.25","close_date":"2026-06-15 15:00:00"}]})");
    MasterDataPack::Reset();
    const int64_t tick = 1, second = TimeSpan::TicksPerSecond;
    auto at = [](const char* text, int64_t ticks) { return DateTime(DateTime::Parse(text).Ticks() + ticks); };
    const DateTime instants[] = {
        at("2026-06-15 09:59:59", 0),
        at("2026-06-15 10:00:00", 0),
        at("2026-06-15 10:00:00", second / 2 - tick),
        at("2026-06-15 10:00:00", second / 2),
        at("2026-06-15 10:00:00", second - tick),
        at("2026-06-15 11:59:59", second - tick),
        at("2026-06-15 12:00:00", 0),
        at("2026-06-15 13:00:00", second / 4),
        at("2026-06-15 14:00:00", 0),
        at("2026-06-15 14:00:00", tick),
        at("2026-06-15 14:00:00", second / 2),
        at("2026-06-15 14:00:00", 0),  // back to the close time
        at("2026-06-15 13:59:59", 0),
        at("2026-06-15 15:00:01", 0),
    };
    for (const DateTime& now : instants) {
        AppDateTime::SetDeviceTimeSource([now] { return now; });
        const Listing kept = Listed();
        MasterDataPack::Reset();  // a new table object: nothing kept can apply
        EXPECT_EQ(Listed(), kept) << now.Ticks();
    }
    AppDateTime::SetDeviceTimeSource([&] { return at("2026-06-15 14:00:00", 0); });
    EXPECT_EQ(Listed(), (Listing{{1, false}, {2, false}}));
    AppDateTime::SetDeviceTimeSource([&] { return at("2026-06-15 14:00:00", tick); });
    EXPECT_EQ(Listed(), (Listing{{2, false}}));  // closed within the same second

    // The table changes within one second: the next access answers from it.
    AppDateTime::SetDeviceTimeSource([&] { return at("2026-06-15 11:00:00", 0); });
    EXPECT_EQ(Listed(), (Listing{{1, true}, {2, true}}));
    WriteTable("m_event", R"({"list":[
        {"event_id":3,"open_date":"2026-06-15 10:00:00","finish_date":"2026-06-15 12:00:00","close_date":"2026-06-15 14:00:00"}]})");
    MasterDataPack::Reset();
    EXPECT_EQ(Listed(), (Listing{{3, true}}));
}

TEST_F(GameEventTest, NoTableOrUnreadableDatesListNothingWithoutFailing) {
    MasterDataPack::Reset();
    std::filesystem::remove(DataPack::TablePath("m_event"));
    EXPECT_NO_THROW(EXPECT_TRUE(GameEventManager::instance().listed().empty()));
    WriteTable("m_event", R"({"list":[
        {"event_id":5,"open_date":"someday","finish_date":"","close_date":""},
        {"event_id":6,"open_date":"2026-06-01 00:00:00","finish_date":"2026-07-01 00:00:00","close_date":"2026-07-02 00:00:00"}]})");
    MasterDataPack::Reset();
    EXPECT_EQ(Listed(), (Listing{{6, true}}));
}

TEST_F(GameEventTest, RecordsTakeTheRowAndShowGroupedNumbers) {
    auto row = EventMasterTables::instance().event()->at(1);
    EventType01Data record(row);  // the constructor leaves everything at its default
    EXPECT_EQ(record.eventId, 0);
    EXPECT_EQ(record.mstEvent, nullptr);
    record.Init(row);
    EXPECT_EQ(record.eventId, 1);
    EXPECT_EQ(record.subTutorialId, 40);
    EXPECT_EQ(record.mstEvent, row);
    record.point = 1234567;
    record.nextRewardPoint = 5000000000LL;  // beyond 32 bits
    record.coin = 0;
    EXPECT_EQ(record.dispPoint(), "1,234,567");
    EXPECT_EQ(record.dispNextRewardPoint(), "5,000,000,000");
    EXPECT_EQ(record.dispCoin(), "0");
    record.openStatus = 2;
    EXPECT_EQ(record.openStatusType(), EventOpenType::CLOSE_AGGREGATE);
    struct {
        const char *url, *code;
        bool winning;
    } winners[] = {{"https://x.test/w", "c1", true}, {"", "c1", false}, {"https://x.test/w", "", false}};
    for (const auto& w : winners) {
        record.url = w.url;
        record.unique_code = w.code;
        EXPECT_EQ(record.isWinningReward(), w.winning) << w.url << "|" << w.code;
    }
    EXPECT_EQ(record.eventTransfer(), nullptr);
}

TEST_F(GameEventTest, ThePageOptionMakesTheRecordAndTheTopForAKnownEventOnly) {
    auto known = std::make_shared<EventPageDisplayOption<EventType01Data>>(
        std::static_pointer_cast<AppData>(std::make_shared<TreeData>(AppJson::Parse(R"({"event_id":1})"))));
    ASSERT_NE(known->eventData, nullptr);
    EXPECT_EQ(known->eventData->eventId, 1);
    auto top = std::dynamic_pointer_cast<EventPanelDisplayOption<EventType01Data>>(known->firstPnlDispOpt());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->panelId(), DEFINE_APP::PANEL_ID::EVENT_01_TOP);
    EXPECT_EQ(top->eventData, known->eventData);
    EXPECT_EQ(top->bgmName(), "bgm_event_01");
    EXPECT_FALSE(top->isAutoSubTutorial());
    EXPECT_TRUE(top->isHighFrameRate());

    ClearLines();
    auto unknown = std::make_shared<EventPageDisplayOption<EventType01Data>>(
        std::static_pointer_cast<AppData>(std::make_shared<TreeData>(AppJson::Parse(R"({"event_id":9})"))));
    EXPECT_EQ(unknown->eventData, nullptr);
    EXPECT_EQ(unknown->firstPnlDispOpt(), nullptr);
    EXPECT_EQ(TakeLines("eventIDがありません"), 1);
}

}  // namespace
