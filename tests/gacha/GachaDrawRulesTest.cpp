// The gacha screens' rules on small tables: joining the list answer, the
// holdings header, row buttons, the confirm route, stepping, the rates
// answer, package names and the draw answer.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "data/tree/AppData.h"
#include "data/tree/AppJson.h"
#include "gacha/draw/GachaDrawRules.h"

namespace {

using namespace GachaDraw;
using T = DEFINE_APP::ITEM_TYPE;

// Lets each test write a server answer inline as JSON text and hand it over in the tree form the
// rules read.
AppDataPtr Json(const std::string& text) { return AppDataPtr(TreeData::New(AppJson::Parse(text))); }

// A small master: shop rows by id, gachas by id, all open unless closed.
struct Tables {
    std::map<int32_t, std::shared_ptr<MstGachaShopData>> shops;
    std::map<int32_t, std::shared_ptr<MstGachaData>> gachas;
    std::map<int32_t, int32_t> held;  // item id -> quantity
    std::set<int32_t> closed;

    void Gacha(int32_t id, int32_t index, int32_t type = 2) {
        auto g = std::make_shared<MstGachaData>();
        g->gacha_id = id;
        g->index = index;
        g->gacha_type = type;
        gachas[id] = g;
    }
    // Rows that share both gacha and sort are twins, which the join may merge. Using an id again
    // replaces its row.
    void Shop(int32_t id, int32_t gacha, int32_t sort, T type, int32_t itemId = 0, int32_t qty = 1, int32_t exec = 1) {
        auto s = std::make_shared<MstGachaShopData>();
        s->gacha_shop_id = id;
        s->gacha_id = gacha;
        s->sort_index = sort;
        s->consume_item_type = type;
        s->consume_item_id = itemId;
        s->consume_item_qty = qty;
        s->exec_count = exec;
        shops[id] = s;
    }
    // The lookups hold a pointer to this object, so the sources must not outlive it.
    ListSources Sources() {
        ListSources s;
        // The count check answers null for an unknown id; indexing the map directly would insert
        // an empty row instead.
        s.shopRow = [this](int32_t id) { return shops.count(id) ? shops[id] : nullptr; };
        s.gachaRow = [this](int32_t id) { return gachas.count(id) ? gachas[id] : nullptr; };
        s.isOpen = [this](const MstGachaData& g) { return closed.count(g.gacha_id) == 0; };
        // Only items have a quantity here. Coins report 0, and the tests still expect coin rows to
        // be listed, so the join must not drop those for being short.
        s.held = [this](T type, int32_t id) { return type == T::ITEM && held.count(id) ? held[id] : 0; };
        return s;
    }
    // Each character is one shop id, in the order the server would send them: "21" becomes rows 2
    // and 1. Ids above 9 cannot be written this way.
    GachaList Join(const std::string& ids) {
        std::string rows = "[";
        for (char c : ids) {
            if (rows.size() > 1) rows += ",";
            rows += std::string("{\"gacha_shop_id\": ") + c + "}";
        }
        return JoinShopList(Json(rows + "]"), Sources());
    }
};

std::vector<int32_t> Ids(const std::vector<GachaShopDataPtr>& entries) {
    std::vector<int32_t> ids;
    for (const auto& e : entries) ids.push_back(e->gachaShopMaster->gacha_shop_id);
    return ids;
}

TEST(GachaDrawRulesTest, JoinDropsClosedAndShortItemsAndResolvesTwins) {
    Tables t;
    t.Gacha(1, 1);
    t.Gacha(2, 2);
    t.Shop(1, 1, 1, T::PAID_COIN);
    t.Shop(2, 1, 1, T::ITEM, 40, 2);  // the ticket twin of 1
    t.Shop(3, 1, 2, T::FREE_PAID_COIN);
    t.Shop(4, 1, 2, T::FREE_PAID_COIN);  // a crystal twin: both stay
    t.Shop(5, 2, 1, T::ITEM, 41, 3);
    t.Shop(6, 2, 1, T::ITEM, 40, 2);  // a second item twin: the first stays
    t.held = {{40, 2}, {41, 3}};
    {
        const GachaList list = t.Join("123456");
        // Traced: ticket row 2 needs 2 and 2 are held, so it takes the place of crystal row 1.
        // Rows 3 and 4 are both crystals and both stay. Rows 5 and 6 are both items, so the first
        // one wins.
        EXPECT_EQ(Ids(list.entries), (std::vector<int32_t>{2, 3, 4, 5}));
        // The replaced crystal row is not lost: it hangs on the ticket entry that took its place.
        EXPECT_EQ(list.entries[0]->sortIndexEqualData->gachaShopMaster->gacha_shop_id, 1);
        // Row 6 was dropped outright, so row 5 carries no link to it.
        EXPECT_EQ(list.entries[3]->sortIndexEqualData, nullptr);
        ASSERT_EQ(list.openGachaList.size(), 2u);
    }
    // The ticket first, the crystal after: still only the ticket.
    EXPECT_EQ(Ids(t.Join("21").entries), (std::vector<int32_t>{2}));
    // One ticket short: not listed, so the crystal row stays.
    t.held[40] = 1;
    // One ticket is held where row 2 asks for two.
    EXPECT_EQ(Ids(t.Join("12").entries), (std::vector<int32_t>{1}));
    // A closed gacha gives no entry and no icon; an unknown row is left out.
    t.closed.insert(1);
    // Rows 1 and 3 belong to the closed gacha and row 9 does not exist, which leaves row 5 with
    // exactly the 3 items it needs.
    const GachaList closed = t.Join("1359");
    EXPECT_EQ(Ids(closed.entries), (std::vector<int32_t>{5}));
    EXPECT_EQ(closed.openGachaList.size(), 1u);
}

TEST(GachaDrawRulesTest, OrderFirstSelectionAndStepping) {
    Tables t;
    // The gacha with the lower id gets the higher index, so ordering by id would fail.
    t.Gacha(1, 5);
    t.Gacha(2, 1);
    t.Shop(1, 1, 3, T::PAID_COIN);
    t.Shop(2, 1, 1, T::PAID_COIN);
    t.Shop(3, 1, 2, T::PAID_COIN);
    t.Shop(4, 2, 1, T::PAID_COIN);
    const GachaList list = t.Join("1234");
    EXPECT_EQ(list.openGachaList[0]->gacha_id, 2);  // by index, whatever the answer order
    // The gacha's index decides first, then the row's sort index: row 4 of gacha 2, then rows 2, 3
    // and 1 with sort 1, 2 and 3.
    EXPECT_EQ(Ids(list.entries), (std::vector<int32_t>{4, 2, 3, 1}));
    EXPECT_EQ(Ids(EntriesOf(list, 1)), (std::vector<int32_t>{2, 3, 1}));
    EXPECT_EQ(FirstSelection(list, 0), 0u);
    // The answer is a position among the open gachas, not an id: gacha 1 comes second, at position
    // 1.
    EXPECT_EQ(FirstSelection(list, 1), 1u);
    EXPECT_EQ(FirstSelection(list, 77), 0u);  // not open: the first icon

    // Stepping wraps at both ends: on from the last of three is 0, back from the first is 2.
    EXPECT_EQ(StepIndex(2, 1, 3), 0);
    EXPECT_EQ(StepIndex(0, -1, 3), 2);
    EXPECT_EQ(StepIndex(0, 1, 3), 1);
    // Position 1 of three icons is 1 / (3 - 1) = 0.5. With a single icon that divisor would be 0,
    // hence the empty answer below.
    EXPECT_FLOAT_EQ(*StepScroll(1, 3), 0.5f);
    EXPECT_FALSE(StepScroll(0, 1).has_value());  // one icon keeps the scroll
    // Within 0.005 of an end counts as being at that end, so a scroll that stops slightly short
    // still shows one arrow only.
    EXPECT_EQ(ArrowsFor(true, 0.005f), std::make_pair(true, false));
    EXPECT_EQ(ArrowsFor(true, 0.995f), std::make_pair(false, true));
    EXPECT_EQ(ArrowsFor(false, 0.5f), std::make_pair(false, false));
}

TEST(GachaDrawRulesTest, HoldingsHeaderPlans) {
    Tables t;
    t.Gacha(1, 1);
    t.Shop(1, 1, 1, T::PAID_COIN);
    t.Shop(2, 1, 1, T::ITEM, 40);
    t.Shop(3, 1, 2, T::FREE_PAID_COIN);
    t.held = {{40, 5}};
    // A crystal row replaced by its ticket: paid crystals in view 0, the
    // ticket in view 2 on the second background, view 1 hidden.
    HoldingsPlan twin = PlanHoldings(DistinctCosts(t.Join("12").entries), 4, false);
    // Only the ticket entry is left after the join, yet both costs show up, because the crystal
    // row is still reached through the entry's twin link.
    EXPECT_EQ(twin.views[0], std::make_pair(T::PAID_COIN, 0));
    EXPECT_EQ(twin.views[1].first, T::NONE);
    EXPECT_EQ(twin.views[2], std::make_pair(T::ITEM, 40));
    EXPECT_TRUE(twin.secondBackground);
    // Free-paid crystals: both kinds, free first.
    HoldingsPlan free = PlanHoldings(DistinctCosts(t.Join("3").entries), 4, true);
    // One kind of cost fills two views here, since free and paid crystals are shown separately.
    EXPECT_EQ(free.views[0].first, T::FREE_PAID_COIN);
    EXPECT_EQ(free.views[1].first, T::PAID_COIN);
    EXPECT_FALSE(free.secondBackground);
    // No crystals: the costs in order; the friend-point message without a closing date.
    t.Shop(4, 1, 3, T::FRIEND_PT);
    HoldingsPlan friendPt = PlanHoldings(DistinctCosts(t.Join("4").entries), 4, true);
    EXPECT_EQ(friendPt.views[0].first, T::FRIEND_PT);
    // The message needs both the friend-point cost and the flag in the last argument; the same
    // costs without the flag give none.
    EXPECT_TRUE(friendPt.friendPointMessage);
    EXPECT_FALSE(PlanHoldings(DistinctCosts(t.Join("4").entries), 4, false).friendPointMessage);
    EXPECT_EQ(CoinTypeText(T::FREE_PAID_COIN), "無償");
    EXPECT_EQ(CoinTypeText(T::PAID_COIN), "有償");
    EXPECT_EQ(CoinTypeText(T::ITEM), "");
}

TEST(GachaDrawRulesTest, RowButtons) {
    Tables t;
    t.Gacha(1, 1);
    // Costs 5 of item 40 with an exec_count of 0, which leaves the number of draws to be worked
    // out from what is held.
    t.Shop(1, 1, 1, T::ITEM, 40, 5, 0);
    auto entry = std::make_shared<GachaShopData>();
    entry->gachaShopMaster = t.shops[1];
    entry->gachaMaster = t.gachas[1];
    struct Draws {
        std::optional<int32_t> held;
        int32_t exec, cost;
    };
    // At 5 a draw, 25 held gives 5 draws and 200 would give 40 but is capped at 10 for a cost of
    // 50. With 3 held the row still offers one draw at full price. An unknown holding gives 0
    // draws but still shows the price of one.
    for (const Draws& d : {Draws{25, 5, 25}, Draws{200, 10, 50}, Draws{3, 1, 5}, Draws{std::nullopt, 0, 5}}) {
        const RowPlan plan = PlanRow(*entry, d.held, std::nullopt);
        EXPECT_EQ(plan.execCount, d.exec) << d.held.value_or(-1);
        EXPECT_EQ(plan.consumeItemNum, d.cost) << d.held.value_or(-1);
        EXPECT_EQ(plan.cost, RowPlan::Cost::Item);
    }
    // Button colours follow the master's exec_count and day_roll_max.
    struct Sprite {
        int32_t exec, dayMax;
        const char* name;
    };
    // Ten draws are yellow even with a daily limit of 1; a single draw is purple with that limit
    // and blue without it.
    for (const Sprite& s : {Sprite{10, 1, "gacha_button_yellow"}, Sprite{1, 1, "gacha_button_purple"},
                            Sprite{1, 0, "gacha_button_blue"}}) {
        entry->gachaShopMaster->exec_count = s.exec;
        entry->gachaShopMaster->day_roll_max = s.dayMax;
        EXPECT_EQ(PlanRow(*entry, 100, std::nullopt).buttonSprite, s.name);
    }
    // Grey only for a day count of 0 that the answer gave.
    EXPECT_FALSE(PlanRow(*entry, 1, std::nullopt).grayOut);
    entry->containDayRollCount = true;
    // One draw left today still keeps the button coloured.
    entry->dayRollCount = 1;
    EXPECT_FALSE(PlanRow(*entry, 1, std::nullopt).grayOut);
    entry->dayRollCount = 0;
    EXPECT_TRUE(PlanRow(*entry, 1, std::nullopt).grayOut);
    // Balloons: the step, else the draws left, else the sales text.
    entry->gachaMaster->gacha_step_count = 2;
    entry->containTotalRollCount = true;
    entry->totalRollCount = 3;
    entry->gachaShopMaster->sales_balloon_text = "おすすめ";
    // The 2 comes from the gacha's step count and the 5 from the last argument. Without that
    // argument the step text is skipped, although the step count is still set.
    EXPECT_EQ(PlanRow(*entry, 1, 5).balloon, "STEP 2/5");
    EXPECT_EQ(PlanRow(*entry, 1, std::nullopt).balloon, "あと3回");
    entry->containTotalRollCount = false;
    EXPECT_EQ(PlanRow(*entry, 1, std::nullopt).balloon, "おすすめ");
    EXPECT_FLOAT_EQ(BalloonWidth(20, "abc"), 144);
    EXPECT_FLOAT_EQ(BalloonWidth(20, "あと10回まで引ける"), 222);
    EXPECT_EQ(GroupedNumber(3000), "3,000");
}

TEST(GachaDrawRulesTest, ConfirmRoutes) {
    MstGachaShopData crystal;
    crystal.consume_item_type = T::FREE_PAID_COIN;
    crystal.consume_item_qty = 300;
    crystal.exec_count = 10;
    // Spending everything is allowed: 300 - 300 leaves 0 and still leads to the draw.
    const ConfirmPlan exact = PlanConfirm(crystal, 300, "星環石");
    EXPECT_EQ(exact.after, 0);
    EXPECT_EQ(exact.button, "ガチャを引く");
    EXPECT_EQ(exact.message, "星環石を使用してガチャを引きますか？");
    EXPECT_EQ(exact.route, ConfirmPlan::Route::Draw);
    // One crystal short gives 299 - 300 = -1. The negative remainder turns the button into a
    // purchase and the route into the shop.
    const ConfirmPlan shortCrystal = PlanConfirm(crystal, 299, "星環石");
    EXPECT_EQ(shortCrystal.after, -1);
    EXPECT_TRUE(shortCrystal.caution);
    EXPECT_EQ(shortCrystal.button, "購入する");
    EXPECT_EQ(shortCrystal.route, ConfirmPlan::Route::Shop);
    MstGachaShopData ticket;
    ticket.consume_item_type = T::ITEM;
    ticket.consume_item_qty = 5;
    ticket.exec_count = 0;  // draws several: the after amount still takes the quantity once
    // Also one short, but an item cannot be bought here, so the player is sent to the quests
    // instead.
    const ConfirmPlan shortTicket = PlanConfirm(ticket, 4, "ガチャチケット");
    EXPECT_EQ(shortTicket.message, "ガチャチケットが不足しています。");
    EXPECT_EQ(shortTicket.button, "クエストへ");
    EXPECT_EQ(shortTicket.route, ConfirmPlan::Route::Quest);
    EXPECT_EQ(PlanConfirm(ticket, 25, "x").after, 20);
}

TEST(GachaDrawRulesTest, RatesAnswer) {
    const RatesData rates = ReadRates(Json(R"({"rarities": {"3": 2.5, "4": 0.5, "12": 1},
        "items": {"5": {"3": {"100": {"weight": 2.5, "is_pickup": 1}}, "4": {"10011002": {"weight": 0.5, "is_pickup": 0}}},
                  "6": {"1": {"1": {"weight": 1}}}}})"));
    // Rarity 12 comes last. Its key is text in the answer, and text order would put it before 3.
    EXPECT_EQ(RatesSummary(rates), "★3：2.50％ \n★4：0.50％ \n★12：1.00％ \n");
    // Each rarity is followed by its cards. Rarity 12 has no cards and is absent, as is everything
    // listed under item type 6.
    EXPECT_EQ(rates.sequence, (std::vector<int32_t>{3, 100, 4, 10011002}));
    EXPECT_EQ(rates.pickups, (std::vector<int32_t>{100}));
    EXPECT_TRUE(rates.cards.at(100).second);
    EXPECT_EQ(RateHeader(3, "2.50"), "★3フォトメモ（提供割合：2.50％）");
    EXPECT_EQ(CardWeightText(0.5f), "0.50％");
    // An answer with empty rarities and no items throws; it is not read as a set of empty rates.
    EXPECT_THROW(ReadRates(Json(R"({"rarities": {}})")), std::runtime_error);
}

TEST(GachaDrawRulesTest, PackageNamesAndDrawAnswers) {
    // The id is padded with zeros to eight digits.
    EXPECT_EQ(PackageBundleName(7), "gacha/ga00000007.unity3d");
    EXPECT_EQ(PackageTemplateName(7), "ga00000007.prefab");
    EXPECT_EQ(PackageBundleName(123), "gacha/ga00000123.unity3d");
    const auto cards = ReadDrawnCards(Json(R"({"result": {"cards": [
        {"item_type": 5, "item_id": 10011001},
        {"item_type": 5},
        {"item_type": 5, "item_id": 10011002, "convert_coin": 5, "new_costume_id": 3}]}})"));
    // The second card has no item_id and is skipped, so cards[1] is the third one in the answer.
    ASSERT_EQ(cards.size(), 2u);
    // A missing convert_coin reads as 0, and a card without new_costume_id is no costume.
    EXPECT_EQ(cards[0].convertCoin, 0);
    EXPECT_FALSE(cards[0].isCostume);
    EXPECT_EQ(cards[1].convertCoin, 5);
    EXPECT_TRUE(cards[1].isCostume);
    const auto items = ReadDrawnItems(Json(R"({"result": {"items": [{"item_type": 6, "item_id": 2}]}})"));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].itemId, 2);
    // A result without a card list is an empty draw, not an error.
    EXPECT_TRUE(ReadDrawnCards(Json(R"({"result": {}})")).empty());
    // Rarities are clamped to the range 1 to 5.
    EXPECT_EQ(ShowRarity(6), 5);
    EXPECT_EQ(ShowRarity(0), 1);
    EXPECT_EQ(ShowAttribute(1), Performances::TypeOfAttribute::Red);
    EXPECT_EQ(ShowAttribute(5), Performances::TypeOfAttribute::Purple);
    // Refused are steps to a parent folder, absolute paths, backslashes and URLs, while a plain
    // relative path with a folder passes.
    for (const char* bad : {"../x.png", "/abs.png", "a\\b.png", "http://x/y.png", ""})
        EXPECT_FALSE(IsSafeName(bad)) << bad;
    EXPECT_TRUE(IsSafeName("gacha/notes_001.png"));
}

}  // namespace
