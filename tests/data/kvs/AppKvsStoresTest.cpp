/*
 * Runs the option, local, user, debug, break and badge stores against their databases and checks
 * both what the getters return and which rows are left behind. Option, local and debug data go to
 * LocalSqlite; user, break and badge data go to UserSqlite. To see what was really saved, a test
 * drops the singleton with ResetInstance or builds a second store, since the values in memory
 * would hide a missing save. The row counts rely on each test starting with empty databases.
 */
#include <gtest/gtest.h>

#include "data/kvs/AppKvsBreak.h"
#include "data/kvs/AppKvsDebug.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/kvs/AppKvsOption.h"
#include "data/kvs/DataClock.h"
#include "engine/platform/AppFile.h"
#include "tests/data/kvs/KvsTestSupport.h"

using kvs_test::StoreTest;
using sqlite_test::LogCapture;

namespace {
AppSqlite& local() { return LocalSqlite::instance(); }
AppSqlite& user() { return UserSqlite::instance(); }
}  // namespace

TEST_F(StoreTest, OptionDefaultsWithoutARow) {
    AppKvsOption& o = AppKvsOption::instance();
    EXPECT_FLOAT_EQ(o.bgmVolume(), 0.5f);
    EXPECT_FALSE(o.isBgmMute());
    EXPECT_EQ(o.textSpeed(), 3);
    EXPECT_EQ(o.skillCut(), 1);
    EXPECT_FLOAT_EQ(o.questSpeed(), 1.0f);
    EXPECT_TRUE(o.isNoticeStamina());
    EXPECT_TRUE(o.isChecksumResource());
    EXPECT_EQ(o.mainBgmCueName(), "bgm_general_0003");
    EXPECT_EQ(o.roomBgmCueName(), "bgm_general_0009");
    // The comparison is exact, so the constant has to be the very float that the getter computes.
    EXPECT_EQ(o.TextSpeedValue(), 0.055555552f);
    EXPECT_FALSE(o.isLowSpecMode());  // no configuration table: power saving is off
    // Reading the defaults must not create a row.
    EXPECT_EQ(RowOf(local(), "option"), std::nullopt);
}

TEST_F(StoreTest, OptionVolumesClampAndEqualWritesWriteNothing) {
    AppKvsOption& o = AppKvsOption::instance();
    // These three values equal the ones in effect without a row, so nothing is written.
    o.setSeVolume(0.5f);
    o.setIsBgmMute(false);
    o.setIsNoticeStamina(true);
    EXPECT_EQ(Rows(local()), 0);
    struct Case {
        float in, stored;
        const char* text;
    };
    // The value is clamped to 0..1 before it is saved, as the stored text shows: 1.7 becomes "1"
    // and -0.2 becomes "0". Each result differs from the one before, so each pass really writes.
    for (Case c : {Case{1.7f, 1.0f, "1"}, Case{-0.2f, 0.0f, "0"}, Case{0.8f, 0.8f, "0.8"}}) {
        o.setSeVolume(c.in);
        EXPECT_EQ(o.seVolume(), c.stored);
        EXPECT_EQ(Member(RowOf(local(), "option"), "MAIN_SE_VOLUME"), c.text);
    }
    o.setIsBgmMute(true);
    EXPECT_EQ(Member(RowOf(local(), "option"), "MAIN_BGM_MUTE"), "1");
    o.setQuestSpeed(3.0f);  // speeds are not clamped
    EXPECT_EQ(o.questSpeed(), 3.0f);
}

TEST_F(StoreTest, OptionSurvivesResetAndReload) {
    AppKvsOption::instance().setSkillCut(2);
    AppKvsOption::ResetInstance();
    EXPECT_EQ(AppKvsOption::instance().skillCut(), 2);
    EXPECT_EQ(Member(RowOf(local(), "option"), "GAME_EFFECT_SKILL"), "2");
}

TEST_F(StoreTest, OptionOutOfRangeIndexesReadTheirDefaults) {
    // All three indexes lie outside their tables, and the getters answer with the same values as
    // without a row.
    local().SetKVS("option", AppJson::Parse(R"({"MAIN_BGM":"9","ROOM_BGM":"-1","TEXT_SPEED":"0"})"), "");
    AppKvsOption& o = AppKvsOption::instance();
    EXPECT_EQ(o.mainBgmCueName(), "bgm_general_0003");
    EXPECT_EQ(o.roomBgmCueName(), "bgm_general_0009");
    EXPECT_EQ(o.TextSpeedValue(), 0.055555552f);
}

TEST_F(StoreTest, LocalTableVersionsReachTheDatabaseOnlyWhenSaved) {
    AppKvsLocal& l = AppKvsLocal::instance();
    EXPECT_EQ(l.GetTableVersion("m_card"), -1);
    // The version goes only into the map in memory; SaveTableVersion writes it. Until then another
    // store still gets -1, the answer for an unknown table.
    l.SetTableVersion("m_card", 7);
    EXPECT_EQ(l.GetTableVersion("m_card"), 7);
    EXPECT_EQ(Rows(local()), 0);
    {
        AppKvsLocal fresh;
        EXPECT_EQ(fresh.GetTableVersion("m_card"), -1);
    }
    EXPECT_TRUE(l.SaveTableVersion());
    AppKvsLocal fresh;
    EXPECT_EQ(fresh.GetTableVersion("m_card"), 7);
    // The map is saved as JSON text inside the document, as two lists matched by position: keys[0]
    // belongs to values[0].
    EXPECT_EQ(Member(RowOf(local(), "local"), "TABLE_VERSION"), R"({"keys":["m_card"],"values":[7]})");
}

TEST_F(StoreTest, LocalMd5MapSavePoints) {
    AppKvsLocal& l = AppKvsLocal::instance();
    // An empty hash for an unknown file is no change, so the flag stays down and the save returns
    // true without writing a row.
    l.SetMd5("image/a.png", "");
    EXPECT_FALSE(l.isChangeMd5Value);
    EXPECT_TRUE(l.SaveMd5Value());
    EXPECT_EQ(Rows(local()), 0);
    l.SetMd5("image/a.png", "0123");
    // The quotes in this path pass through JSON text inside a JSON document and then through SQL,
    // and must come back unchanged.
    l.SetMd5("it's/\"b\".json", "4567");
    EXPECT_TRUE(l.isChangeMd5Value);
    l.SaveMd5Value();
    // Saving clears the flag; otherwise each later save would write the map again.
    EXPECT_FALSE(l.isChangeMd5Value);
    AppKvsLocal::ResetInstance();
    EXPECT_EQ(AppKvsLocal::instance().GetMd5Value("it's/\"b\".json"), "4567");
    AppKvsLocal::instance().RemoveMd5("image/a.png");
    AppKvsLocal::ResetInstance();  // unsaved removal is lost
    EXPECT_EQ(AppKvsLocal::instance().GetMd5Value("image/a.png"), "0123");
}

TEST_F(StoreTest, LocalDamagedMapsReadEmpty) {
    // The outer documents are valid JSON and only the inner text is damaged: no JSON, a repeated
    // key, or no lists. Each gives an empty map instead of an exception, so the store can still be
    // used.
    const char* docs[] = {
        R"({"MD5_VALUE":"not json"})",
        R"({"MD5_VALUE":"{\"keys\":[\"a\",\"a\"],\"values\":[\"1\",\"2\"]}"})",  // repeated key
        R"({"MD5_VALUE":"{}"})",
    };
    for (const char* d : docs) {
        local().SetKVS("local", AppJson::Parse(d), "");
        AppKvsLocal fresh;
        EXPECT_TRUE(fresh.md5Value().empty()) << d;
    }
    // Pairs are formed up to the shorter list: a and b get values, c has none and is dropped.
    local().SetKVS("local",
                   AppJson::Parse(R"({"MD5_VALUE":"{\"keys\":[\"a\",\"b\",\"c\"],\"values\":[\"1\",\"2\"]}"})"), "");
    AppKvsLocal fresh;
    EXPECT_EQ(fresh.md5Value().size(), 2u);  // surplus keys are ignored
}

TEST_F(StoreTest, LocalIdListsAndInfoVersion) {
    AppKvsLocal& l = AppKvsLocal::instance();
    EXPECT_TRUE(l.readExchangeShopIds().empty());
    EXPECT_EQ(l.infoVersion(), -1);
    l.ReadExchangeShop(3);
    l.ReadExchangeShop(5);
    uint64_t before = local().statementCount();
    // An id that is already listed counts as success but issues no statement. New ids are appended
    // in the order of reading, which gives "3,5".
    EXPECT_TRUE(l.ReadExchangeShop(3));
    EXPECT_EQ(local().statementCount(), before);
    EXPECT_EQ(Member(RowOf(local(), "local"), "EXCHANGE_SHOP"), "3,5");
    // A part that is no number is skipped, and the ids around it are kept.
    local().SetKVS("local", AppJson::Parse(R"({"EXPLAIN_PANEL":"12,x,40"})"), "");
    AppKvsLocal fresh;
    EXPECT_EQ(fresh.readExplainPanelIds(), (std::vector<int64_t>{12, 40}));
    // Unlike the table versions, this setter saves at once, so a store built right afterwards sees
    // the 4.
    fresh.setInfoVersion(4);
    EXPECT_EQ(AppKvsLocal().infoVersion(), 4);
}

TEST_F(StoreTest, UserStoreDefaultsAndCardFilters) {
    AppKvsUser& u = AppKvsUser::instance();
    EXPECT_EQ(u.friendSortType(), 1);
    EXPECT_TRUE(u.isOwnOnly());
    EXPECT_EQ(u.mainDeckId(), AppKvsBase::ABSENT_INT);
    using P = DEFINE_APP::SORT_FILTER_SAVE_PLACE;
    EXPECT_TRUE(u.GetCardFilter(P::DECK_EDIT, "RARITY").empty());
    // The key is put together from the place and the filter name, so each place keeps its own
    // filters.
    u.SaveCardFilter(P::DECK_EDIT, "RARITY", {3, 4});
    EXPECT_EQ(Member(RowOf(user(), "user"), "CARD_FILTER_DECK_EDIT_RARITY"), "3,4");
    // An empty list is stored as null, not removed, and reads back as an empty list.
    u.SaveCardFilter(P::DECK_EDIT, "RARITY", {});
    EXPECT_EQ(Member(RowOf(user(), "user"), "CARD_FILTER_DECK_EDIT_RARITY"), "<null>");
    AppKvsUser::ResetInstance();
    EXPECT_TRUE(AppKvsUser::instance().GetCardFilter(P::DECK_EDIT, "RARITY").empty());
    AppKvsUser::instance().SaveCardSortType(P::CARD_LIST, 2);
    EXPECT_EQ(Member(RowOf(user(), "user"), "CARD_SORT_CARD_LIST"), "2");
    // The default is true, so this false is a real change and has to reach the row.
    AppKvsUser::instance().setIsOwnOnly(false);
    EXPECT_FALSE(AppKvsUser().isOwnOnly());
}

TEST_F(StoreTest, DebugStoreWritesMarkThenValue) {
    AppKvsDebug& d = AppKvsDebug::instance();
    EXPECT_EQ(static_cast<int32_t>(d.serverType()), AppKvsBase::ABSENT_INT);
    EXPECT_FALSE(d.isLogAll());
    EXPECT_FALSE(d.isLogAllIsSet());
    // False equals the value of an absent key, so LOG_ALL_FLG itself is not written. The separate
    // mark is what tells a chosen false from a flag that was never set.
    d.setIsLogAll(false);
    auto doc = RowOf(local(), "debug");
    EXPECT_EQ(Member(doc, "LOG_ALL_FLG_IS_SET"), "1");
    EXPECT_EQ(Member(doc, "LOG_ALL_FLG"), std::nullopt);
    EXPECT_TRUE(d.isLogAllIsSet());
    d.setServerType(DEFINE_APP::ACCESS::SERVER_TYPE::STG);
    // The row is fetched again because the document read earlier does not show the later write.
    doc = RowOf(local(), "debug");
    EXPECT_EQ(Member(doc, "SERVER_TYPE"), "10");
    EXPECT_EQ(Member(doc, "SERVER_TYPE_IS_SET"), "1");
}

TEST_F(StoreTest, StoresShareLocalDbWithoutClobbering) {
    AppKvsOption::instance().setIsSeMute(true);
    AppKvsLocal::instance().setInfoVersion(9);
    AppKvsDebug::instance().setIsUseThread(true);
    // Dropping the stores forces the checks below to read from the database. Each store keeps its
    // own row, so three rows must be left.
    kvs_test::ResetStores();
    EXPECT_TRUE(AppKvsOption::instance().isSeMute());
    EXPECT_EQ(AppKvsLocal::instance().infoVersion(), 9);
    EXPECT_TRUE(AppKvsDebug::instance().isUseThread());
    EXPECT_EQ(Rows(local()), 3);
}

// Gives the break store a clock under the test's control. The lambda reads now_ at each call, so a
// test moves time by assigning to now_. TearDown has to take the lambda out again, because it
// holds a pointer to this fixture, which is destroyed after the test.
class BreakStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        DataClock::Set([this] { return now_; });
    }
    void TearDown() override {
        DataClock::Set(nullptr);
        StoreTest::TearDown();
    }
    DateTime now_ = DateTime::Parse("2026/03/04 05:06:07");
    using T = AppKvsBreak::GAME_BREAK_TYPE;
};

TEST_F(BreakStoreTest, NoRecord) {
    // Without a record the queries answer with false, NONE or nullptr instead of throwing.
    AppKvsBreak& b = AppKvsBreak::instance();
    EXPECT_FALSE(b.IsGameTemporaryBreakData());
    EXPECT_FALSE(b.IsGameTemporaryBreakData(T::QUEST));
    EXPECT_EQ(b.GetGameTemporaryBreakDataTag(), T::NONE);
    EXPECT_EQ(b.GetGameTemporaryBreakData(T::QUEST, "quest_main"), nullptr);
}

TEST_F(BreakStoreTest, PutGetClear) {
    AppKvsBreak& b = AppKvsBreak::instance();
    TreeDataPtr quest = TreeData::Map();
    quest->SetItem("quest_id", AppValue(int32_t(1001)));
    b.SetGameTemporaryBreakData(T::QUEST, quest, std::string("quest_main"));
    auto doc = RowOf(user(), "break", "1");
    ASSERT_TRUE(doc && doc->map());
    EXPECT_TRUE(doc->map()->contains("quest_main"));
    // The date is kept to the minute; the 07 seconds of now_ are dropped.
    EXPECT_EQ(b.GetGameTemporaryBreakCommonData(T::QUEST)->Item("create_date")->String(), "2026/03/04 05:06");

    now_ = now_.AddMinutes(10);
    // A second entry joins the first in the same record and renews the shared create_date: 05:06
    // plus ten minutes gives 05:16, while quest_main stays readable.
    b.SetGameTemporaryBreakData(T::QUEST, nullptr, std::string("battle"));
    AppDataPtr main = b.GetGameTemporaryBreakData(T::QUEST, "quest_main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Item("quest_id")->String(), "1001");
    AppDataPtr battle = b.GetGameTemporaryBreakData(T::QUEST, "battle");
    ASSERT_NE(battle, nullptr);  // a none entry is kept as null
    EXPECT_TRUE(battle->isNull());
    EXPECT_EQ(b.GetGameTemporaryBreakCommonData(T::QUEST)->Item("create_date")->String(), "2026/03/04 05:16");
    EXPECT_TRUE(b.IsGameTemporaryBreakData());
    EXPECT_EQ(b.GetGameTemporaryBreakDataTag(), T::QUEST);

    // A new store object loads the records again.
    AppKvsBreak::ResetInstance();
    // Writing through a new store object must first load the old record; otherwise this entry
    // would replace quest_main instead of joining it.
    AppKvsBreak::instance().SetGameTemporaryBreakData(T::QUEST, TreeData::Map(), std::string("quest_start_api"));
    EXPECT_NE(AppKvsBreak::instance().GetGameTemporaryBreakData(T::QUEST, "quest_main"), nullptr);

    AppKvsBreak::instance().ClearTemporaryBreakData(T::QUEST);
    // Clearing deletes the whole row, not just its entries.
    EXPECT_EQ(RowOf(user(), "break", "1"), std::nullopt);
    EXPECT_FALSE(AppKvsBreak::instance().IsGameTemporaryBreakData(T::QUEST));
    // The next entry starts a new record, so a stale copy in memory would show up here as extra
    // keys.
    AppKvsBreak::instance().SetGameTemporaryBreakData(T::QUEST, TreeData::Map(), std::string("battle"));
    doc = RowOf(user(), "break", "1");
    EXPECT_EQ(doc->map()->size(), 2u);  // the new entry and "common"
}

TEST_F(BreakStoreTest, EmptyKeyIsRefused) {
    // The capture must exist before the calls whose messages it counts. An empty key and a missing
    // key are both refused with a log line, without an exception and without a row.
    LogCapture log;
    AppKvsBreak::instance().SetGameTemporaryBreakData(T::QUEST, TreeData::Map(), std::string(""));
    AppKvsBreak::instance().SetGameTemporaryBreakData(T::QUEST, TreeData::Map(), std::nullopt);
    EXPECT_EQ(log.Count("SetGameTemporaryBreakData:key IsNullOrEmpty"), 2u);
    EXPECT_EQ(Rows(user()), 0);
}

TEST_F(StoreTest, BadgeStoreDates) {
    AppKvsBadge badge;
    EXPECT_FALSE(badge.isBadgeHome());  // no server dates: never a badge
    // A key without a stored date reads as MaxValue, not as an early date, so a plain test for a
    // later server date would never show a badge for it.
    EXPECT_EQ(badge.GetDate("HOME"), DateTime::MaxValue);
    DataClock::Set([] { return DateTime::Parse("2026/01/02 03:04:05"); });
    // The time stored is the clock's at this call, so the fixed clock is needed only around it.
    badge.SetBadgeOff("HOME");
    DataClock::Set(nullptr);
    EXPECT_EQ(badge.GetDate("HOME"), DateTime::Parse("2026/01/02 03:04:05"));
    TreeDataPtr server = TreeData::Map();
    // One day after the stored date, so the badge comes back although it was switched off.
    server->SetItem("HOME", AppValue("2026/01/03 00:00:00"));
    server->SetItem("NEW", AppValue("2026/01/01 00:00:00"));
    badge.serverBadgedate = server;
    EXPECT_TRUE(badge.isBadgeHome());   // the server's date is later
    EXPECT_TRUE(badge.IsBadge("NEW"));  // never seen
    // A key for which the server gives no date has no badge, even if it was never seen.
    EXPECT_FALSE(badge.IsBadge("OTHER"));
    EXPECT_TRUE(RowOf(user(), "badge").has_value());
}
