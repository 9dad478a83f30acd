// The badge feed: merge rules of the server's block, the local read marks,
// the story and exchange badges, removals and the chrome refresh.

#include <string>
#include <vector>

#include "data/define/DefineAppServerType.h"
#include "engine/platform/AppFile.h"
#include "frame/clock/AppDateTime.h"
#include "net/badge/BadgeManager.h"
#include "tests/data/kvs/KvsTestSupport.h"

namespace {

AppDataPtr Json(const std::string& text) { return MiniJsonData::Deserialize(text); }

// Fixture on top of the store test base. It adds a fixed view of the resource switches, a clock a
// test can set, and helpers that write master tables and take comparable snapshots of a manager.
class BadgeManagerTest : public kvs_test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // WriteTable stores tables as plain JSON text, so the switches have to say that resources
        // are not encrypted; otherwise the tables written here could not be read back.
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = false;
            return s;
        });
        // The device time source is shared by the whole process. It is reset before and after each
        // test, so a time set through SetNow in one test does not reach the next.
        AppDateTime::ResetForTest();
    }
    void TearDown() override {
        AppDateTime::ResetForTest();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource(nullptr);
        StoreTest::TearDown();
    }
    struct Snapshot {
        std::vector<int32_t> counts;
        std::vector<std::vector<int32_t>> lists;
        // Compares every count and every list element by element, so the order of ids inside a
        // list matters as well.
        bool operator==(const Snapshot&) const = default;
    };
    // The positions here are what the expected values below rely on. The counts go present box,
    // friend approval, friend request, mission, info version; the lists go cards, characters,
    // shop, gacha. So {3, 1, 2, 4, 7} means one friend approval and two friend requests.
    static Snapshot Of(const BadgeManager& b) {
        return {{b.presentBoxCount(), b.friendApproval(), b.friendRequest(), b.missionCount(), b.infoVersion()},
                {b.cardIds(), b.charaIds(), b.shopBadgeIds(), b.gachaBadgeIds()}};
    }
    static void SetNow(const std::string& text) {
        const DateTime now = DateTime::Parse(text);
        // The parsed time is captured by value, so the clock stands still at that instant until
        // the next SetNow or reset.
        AppDateTime::SetDeviceTimeSource([now] { return now; });
    }
    static void WriteTable(const std::string& table, const std::string& json) {
        const std::string path = DataPack::TablePath(table);
        // Writing the file needs its folder, and the scratch store may not have it yet.
        AppFile::CreateDirectories(std::filesystem::path(path).parent_path().string());
        AppFile::WriteAllText(path, json);
    }
    BadgeManager badge;
};

// All five counts differ from each other, so a value merged into the wrong field shows up in the
// snapshot.
constexpr const char* kFull = R"({"present_box_count": [3], "friend_approval_count": [1],
    "friend_request_count": [2], "mission_count": [4], "info_version": [7],
    "card_ids": [10, 11], "chara_ids": [1001], "shop_badge_ids": [5], "gacha_badge_ids": [6, 8]})";

TEST_F(BadgeManagerTest, TheServerBlockMergesByItsRules) {
    struct Case {
        const char* name;
        const char* block;
        Snapshot expected;
    };
    const Snapshot full{{3, 1, 2, 4, 7}, {{10, 11}, {1001}, {5}, {6, 8}}};
    // Counts and lists treat absence differently: a non-empty block without a count sets it to 0,
    // while a missing list keeps its old ids. In the last case 3 is not a list and [] has no first
    // element, so the counts 3 and 7 stay; the absent counts still drop to 0, and [1, "x", 2]
    // loses only its unreadable element.
    const Case cases[] = {
        {"an empty object changes nothing", "{}", full},
        {"null changes nothing", "null", full},
        {"a list is not a block", "[1]", full},
        {"absent counts are 0, absent lists kept", R"({"card_ids": []})", {{0, 0, 0, 0, 0}, {{}, {1001}, {5}, {6, 8}}}},
        {"the first element is the count",
         R"({"mission_count": [9, 1], "chara_ids": [1, 2]})",
         {{0, 0, 0, 9, 0}, {{10, 11}, {1, 2}, {5}, {6, 8}}}},
        {"texts of numbers are read",
         R"({"present_box_count": ["5"], "gacha_badge_ids": ["3"]})",
         {{5, 0, 0, 0, 0}, {{10, 11}, {1001}, {5}, {3}}}},
        // Bad values lose nothing: the count and the list are kept.
        {"malformed values are kept",
         R"({"present_box_count": 3, "info_version": [], "card_ids": {"a": 1},
            "chara_ids": [1, "x", 2]})",
         {{3, 0, 0, 0, 7}, {{10, 11}, {1, 2}, {5}, {6, 8}}}},
    };
    for (const Case& c : cases) {
        // Each case gets a new manager filled from kFull first. Without that earlier state, a kept
        // value and one reset to 0 could not be told apart.
        BadgeManager b;
        b.SetServerBadge(Json(kFull));
        ASSERT_EQ(Of(b), full);
        b.SetServerBadge(Json(c.block));
        EXPECT_EQ(Of(b), c.expected) << c.name;
    }
    BadgeManager b;
    // A null pointer on a manager that has never had a block leaves all counts at 0 and all lists
    // empty.
    b.SetServerBadge(nullptr);
    EXPECT_EQ(Of(b), (Snapshot{{0, 0, 0, 0, 0}, {{}, {}, {}, {}}}));
}

TEST_F(BadgeManagerTest, QuestionsFollowTheCounts) {
    EXPECT_FALSE(badge.IsBadgePresentBox() || badge.IsBadgeFriend() || badge.IsBadgeMission() || badge.IsBadgeCard() ||
                 badge.IsBadgeChara() || badge.IsBadgeShop() || badge.IsBadgeGacha());
    // One waiting request is enough for the common friend badge; the approval question stays false
    // because that count is absent and so 0.
    badge.SetServerBadge(Json(R"({"friend_request_count": [1], "card_ids": [3]})"));
    EXPECT_TRUE(badge.IsBadgeFriend());
    EXPECT_TRUE(badge.IsBadgeFriendRequest());
    EXPECT_FALSE(badge.IsBadgeFriendApproval());
    EXPECT_TRUE(badge.IsBadgeCard());
    EXPECT_FALSE(badge.IsBadgeChara());
    // The request count is missing from this block and falls back to 0, so from here the friend
    // badge is lit by the approvals alone.
    badge.SetServerBadge(Json(R"({"friend_approval_count": [2]})"));
    EXPECT_TRUE(badge.IsBadgeFriend());
    EXPECT_TRUE(badge.IsBadgeFriendApproval());
    EXPECT_TRUE(badge.IsBadgeCard());  // the list was not in the block
}

TEST_F(BadgeManagerTest, TheNewsBadgeComparesWithTheStoredVersionFromAFreshInstall) {
    EXPECT_EQ(AppKvsLocal::instance().infoVersion(), -1);
    // A fresh store answers -1, so even version 0 differs from it and counts as unread news.
    badge.SetServerBadge(Json(R"({"info_version": [0]})"));
    EXPECT_TRUE(badge.IsBadgeInfo());
    int chrome = 0;
    // The first hook adds 1 and the second 100, so the total shows both which hook ran and how
    // often. The third is left empty.
    badge.SetChromeHooks({[&] { ++chrome; }, [&](PanelController*) { chrome += 100; }, {}});
    badge.RemoveBadgeInfo();
    EXPECT_FALSE(badge.IsBadgeInfo());
    EXPECT_EQ(chrome, 1);  // the sidebar; no home panel is on show
    // The mark is stored: a fresh store object reads it back.
    AppKvsLocal::ResetInstance();
    EXPECT_EQ(AppKvsLocal::instance().infoVersion(), 0);
    // The stored mark is 0 by now, and 1 differs from it, so the badge comes back.
    badge.SetServerBadge(Json(R"({"info_version": [1]})"));
    EXPECT_TRUE(badge.IsBadgeInfo());

    badge.SetServerBadge(Json(R"({"present_box_count": [2]})"));
    badge.RemoveBadgePresentBox();
    EXPECT_FALSE(badge.IsBadgePresentBox());
    // The removal above brought the total to 1; clearing the present box refreshes the sidebar
    // once more, again without the second hook.
    EXPECT_EQ(chrome, 2);
}

TEST_F(BadgeManagerTest, ExchangeShopsAreMarkedReadInTheLocalStore) {
    // A shop with no entry in the local store counts as unread.
    EXPECT_TRUE(badge.IsBadgeExchangeShop(4));
    EXPECT_TRUE(badge.ReadBadgeExchangeShop(4));  // the store's answer: saved
    EXPECT_FALSE(badge.IsBadgeExchangeShop(4));
    EXPECT_TRUE(badge.ReadBadgeExchangeShop(4));  // already read: nothing stored, true
    EXPECT_TRUE(badge.IsBadgeExchangeShop(5));
    AppKvsLocal::ResetInstance();
    EXPECT_EQ(AppKvsLocal::instance().readExchangeShopIds(), (std::vector<int32_t>{4}));  // once
}

TEST_F(BadgeManagerTest, TheExchangeBadgeNeedsAnOpenUnreadShop) {
    // An empty close date sets no end and an empty open date no start, so shops 2 and 3 are each
    // limited on one side only.
    WriteTable("m_exchange_shop", R"({"list": [
        {"exchange_shop_id": 1, "open_date": "2026-01-01 00:00:00", "close_date": "2026-03-31 23:59:59"},
        {"exchange_shop_id": 2, "open_date": "2026-05-01 00:00:00", "close_date": ""},
        {"exchange_shop_id": 3, "open_date": "", "close_date": "2026-04-10 12:00:00"}]})");
    SetNow("2026-04-10 12:00:00");
    // Shop 1 closed, shop 2 not open yet, shop 3 open up to its close instant.
    EXPECT_TRUE(badge.IsBadgeExchange());
    badge.ReadBadgeExchangeShop(3);
    EXPECT_FALSE(badge.IsBadgeExchange());
    // This is the exact instant shop 2 opens, so the start of the range counts as open too. Shop 3
    // has closed by now, which leaves shop 2 as the one open and unread shop.
    SetNow("2026-05-01 00:00:00");
    EXPECT_TRUE(badge.IsBadgeExchange());
    badge.ReadBadgeExchangeShop(2);
    EXPECT_FALSE(badge.IsBadgeExchange());

    // Without the table there is no exchange badge, and no failure.
    MasterDataPack::Reset();
    std::filesystem::remove(DataPack::TablePath("m_exchange_shop"));
    EXPECT_FALSE(badge.IsBadgeExchange());
}

TEST_F(BadgeManagerTest, TheStoryBadgeAsksTheTablesInOrderAndStopsAtTheFirst) {
    struct Sources : IBadgeSources {
        std::vector<BadgeStoryTable> unread;
        std::vector<BadgeStoryTable> asked;
        bool HasUnreadStory(BadgeStoryTable t) override {
            // Recorded before the answer is worked out, so the table that ends the search is in
            // the list as well.
            asked.push_back(t);
            return std::find(unread.begin(), unread.end(), t) != unread.end();
        }
        std::vector<int32_t> OpenExchangeShopIds() override { return {}; }
    };
    auto sources = std::make_shared<Sources>();
    badge.SetSources(sources);
    EXPECT_FALSE(badge.IsBadgeStory());  // no records at all
    EXPECT_EQ(sources->asked,
              (std::vector<BadgeStoryTable>{BadgeStoryTable::Main, BadgeStoryTable::Chara, BadgeStoryTable::Event}));
    sources->asked.clear();
    // Event has unread stories too, but Chara comes earlier and already settles the answer, so
    // Event must not be asked.
    sources->unread = {BadgeStoryTable::Chara, BadgeStoryTable::Event};
    EXPECT_TRUE(badge.IsBadgeStory());
    EXPECT_EQ(sources->asked, (std::vector<BadgeStoryTable>{BadgeStoryTable::Main, BadgeStoryTable::Chara}));
    // The questions for a single table look at that table alone: Event is true and Main false with
    // the same source.
    EXPECT_TRUE(badge.IsBadgeStoryEvent());
    EXPECT_FALSE(badge.IsBadgeStoryMain());
    // The default stand-in holds no story records.
    badge.SetSources(nullptr);
    EXPECT_FALSE(badge.IsBadgeStory());
}

TEST_F(BadgeManagerTest, RemovingAnIdWithoutABadgeDoesNothing) {
    badge.SetServerBadge(Json(R"({"card_ids": [1, 2], "chara_ids": [7]})"));
    // Neither 3 nor 8 is in the lists, so both calls must leave the existing ids as they are.
    badge.RemoveBadgeCard(3);
    badge.RemoveBadgeChara(8);
    EXPECT_EQ(badge.cardIds(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(badge.charaIds(), (std::vector<int32_t>{7}));
    // Without a request queue the id still leaves at once.
    badge.RemoveBadgeCard(2);
    EXPECT_EQ(badge.cardIds(), (std::vector<int32_t>{1}));
}

}  // namespace
