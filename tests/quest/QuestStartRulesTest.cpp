// The rules of quest start and skip: the special-spot check, where a skip
// is sent, what the ticket modal spends and asks, the supporter order and
// the last-login texts.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "quest/select/QuestStartRules.h"

namespace {

namespace R = QuestStartRules;

TEST(QuestStartRulesTest, SpecialSpotCheck) {
    struct Case {
        int32_t spotType, tickets, free;
        bool blocked;
    } cases[] = {
        {2, 0, 0, true},   // nothing to play with
        {2, 0, 1, false},  // one free play
        {2, 1, 0, false},  // one special ticket
        {1, 0, 0, false},  // a normal spot needs neither
        {3, 0, 0, false},  // an event spot neither
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::SpecialSpotBlocked(c.spotType, c.tickets, c.free), c.blocked)
            << c.spotType << " " << c.tickets << " " << c.free;
    const std::string text = R::MissingTicketMessage("特別探索チケット");
    EXPECT_EQ(text.find("特別探索チケットを所持していません。"), 0u);
    EXPECT_NE(text.find("\n特別探索チケットが必要です。\n特別探索チケットはショップなどで"), std::string::npos);
}

TEST(QuestStartRulesTest, SkipPaths) {
    const std::vector<R::OpenEventOnSpot> open{{7, 301, 12}, {8, 301, 1}, {9, 302, 1}};
    auto onSpot = R::SkipRequestFor(301, open);
    ASSERT_TRUE(onSpot);
    EXPECT_EQ(onSpot->path, "event/012/quest/skip");  // the first open event of the spot
    EXPECT_EQ(onSpot->eventId, 7);
    auto plain = R::SkipRequestFor(101, open);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->path, "quest/skip");
    EXPECT_EQ(plain->eventId, -1);
    EXPECT_EQ(R::SkipRequestFor(101, {})->path, "quest/skip");
    EXPECT_EQ(R::SkipRequestFor(302, {{9, 302, 1}})->path, "event/001/quest/skip");
    EXPECT_EQ(R::SkipRequestFor(302, {{9, 302, 999}})->path, "event/999/quest/skip");
    // A type that cannot be written in three digits forms no path at all.
    EXPECT_FALSE(R::SkipRequestFor(302, {{9, 302, 1000}}));
    EXPECT_FALSE(R::SkipRequestFor(302, {{9, 302, -1}}));
}

class TicketPlanTest : public ::testing::Test {
protected:
    // Master order: a skip ticket 22, a special ticket 23, a second skip
    // ticket 24 and a second special ticket 25.
    std::vector<R::TicketRow> rows{
        {1, 3, "花束"}, {22, 12, "スキップ券"}, {23, 6, "特別券"}, {24, 12, "スキップ券B"}, {25, 6, "特別券B"}};
    std::map<int32_t, int32_t> held;
    R::TicketPlan Plan(bool extra, int32_t free, bool skip) {
        return R::PlanTickets(
            rows,
            [this](int32_t id) -> std::optional<ItemInfo> {
                auto it = held.find(id);
                if (it == held.end()) return std::nullopt;
                ItemInfo item;
                item.item_type = DEFINE_APP::ITEM_TYPE::ITEM;
                item.item_id = id;
                item.item_qty = it->second;
                return item;
            },
            extra, free, skip);
    }
};

TEST_F(TicketPlanTest, SpecialSpotWithFreePlays) {
    const R::TicketPlan p = Plan(true, 2, false);
    EXPECT_EQ(p.afterFreeCount, 1);
    EXPECT_TRUE(p.useItems.empty());
    EXPECT_EQ(p.question, "この探索に挑戦しますか？");
    EXPECT_EQ(p.confirmLabel, "挑戦");
    EXPECT_TRUE(p.showFreeGroup);
    EXPECT_FALSE(p.showExtraGroup);
    EXPECT_FALSE(p.showSkipGroup);
}

TEST_F(TicketPlanTest, SpecialSpotWithTickets) {
    held = {{23, 3}};
    const R::TicketPlan p = Plan(true, 0, false);
    EXPECT_EQ(p.extraTicket.item_qty, 3);
    EXPECT_EQ(p.afterExtraTicket, 2);
    ASSERT_EQ(p.useItems.size(), 1u);
    EXPECT_EQ(p.useItems[0].item_id, 23);
    EXPECT_EQ(p.question,
              "<color=white>特別券</color>と<color=white>スタミナ</color>を消費して\n特別探索に挑戦しますか？");
    EXPECT_EQ(p.confirmLabel, "挑戦");
    EXPECT_TRUE(p.showExtraGroup);
    EXPECT_FALSE(p.showFreeGroup);
}

TEST_F(TicketPlanTest, SkipOnSpecialSpotListsBothTicketsInOrder) {
    held = {{22, 2}, {23, 1}};
    const R::TicketPlan p = Plan(true, 0, true);
    ASSERT_EQ(p.useItems.size(), 2u);
    EXPECT_EQ(p.useItems[0].item_id, 23);  // the special ticket first
    EXPECT_EQ(p.useItems[1].item_id, 22);
    EXPECT_EQ(p.afterSkipTicket, 1);
    EXPECT_EQ(p.afterExtraTicket, 0);
    EXPECT_EQ(p.question,
              "<color=white>特別券</color>と<color=white>スキップ券</color>と<color=white>スタミナ</color>"
              "を消費して\n簡易探索を実行しますか？");
    EXPECT_EQ(p.confirmLabel, "実行");
    EXPECT_TRUE(p.showSkipGroup);
    EXPECT_TRUE(p.showExtraGroup);
}

TEST_F(TicketPlanTest, WalkAndPlaceholders) {
    // Only the later skip ticket is held: it is the one used. No special
    // ticket is held: the first special row stands in at 0.
    held = {{24, 5}};
    R::TicketPlan p = Plan(false, 0, true);
    EXPECT_EQ(p.skipTicket.item_id, 24);
    EXPECT_EQ(p.afterSkipTicket, 4);
    EXPECT_EQ(p.extraTicket.item_id, 23);
    EXPECT_EQ(p.extraTicket.item_qty, 0);
    EXPECT_EQ(p.confirmLabel, "実行");
    // Both earlier rows held: a later held row of a kind replaces the
    // earlier one until both kinds are found, so 24 never gets its turn.
    held = {{22, 1}, {23, 1}, {24, 9}};
    p = Plan(false, 0, true);
    EXPECT_EQ(p.skipTicket.item_id, 22);
    // A kind without any master row is absent, not a ticket of id 0.
    rows = {{22, 12, "スキップ券"}};
    held = {{22, 1}};
    p = Plan(true, 0, true);
    EXPECT_FALSE(p.hasExtraKind);
    EXPECT_FALSE(p.showExtraGroup);
    ASSERT_EQ(p.useItems.size(), 1u);
    EXPECT_EQ(p.useItems[0].item_id, 22);
}

TEST(QuestStartRulesTest, SupporterOrder) {
    struct Candidate {
        std::string id;
        bool isFriend;
        int32_t power;
    };
    std::vector<Candidate> list{{"f1000", true, 1000},
                                {"s5000", false, 5000},
                                {"f3000", true, 3000},
                                {"s5000b", false, 5000},
                                {"s200", false, 200}};
    R::OrderSupporters(
        list, [](const Candidate& c) { return c.isFriend; }, [](const Candidate& c) { return c.power; });
    std::vector<std::string> ids;
    for (const Candidate& c : list) ids.push_back(c.id);
    // Equal strangers keep the server's order.
    EXPECT_EQ(ids, (std::vector<std::string>{"f3000", "f1000", "s5000", "s5000b", "s200"}));
}

TEST(QuestStartRulesTest, LastLoginTexts) {
    const DateTime now = DateTime::Parse("2026-03-01 12:00:00");
    struct Case {
        std::string at;
        std::string text;
    } cases[] = {
        {"2026-01-20 12:00:00", "１ヶ月以上前"},  // 40 days
        {"2026-01-29 12:00:00", "31日前"},        // 31 days, ASCII digits
        {"2026-03-01 10:00:00", "２時間前"},
        {"2026-03-01 11:59:30", "１分以内"},
        {"2026-03-01 11:45:00", "１５分前"},
        {"2026-03-01 14:00:00", "２時間前"},  // a clock ahead counts the same
        {"", "00:00:00"},
        {"not a date", "１ヶ月以上前"},  // the earliest date
    };
    for (const Case& c : cases) EXPECT_EQ(R::LastLoginText(c.at, now), c.text) << c.at;
}

}  // namespace
