// The shop's texts and rules that need no screen: the remaining-time and
// passport texts, the price, the list order, the picture-name check and the
// birthday the gate accepts.

#include "gacha/shop/ShopListInfo.h"

#include <gtest/gtest.h>

#include "tests/model/master/MasterTestSupport.h"

namespace {

TEST(ShopTexts, RemainingTimePassportAndPrice) {
    const struct {
        TimeSpan left;
        const char* remaining;
        const char* passport;
    } cases[] = {
        {TimeSpan(0, 59, 30), "もうすぐ終了", "翌5:00から購入可能"},
        {TimeSpan(0, 0, 30), "", "翌5:00から購入可能"},
        {TimeSpan(1, 59, 0), "あと1時間", "翌5:00から購入可能"},
        {TimeSpan(1, 23, 0, 0), "あと1日", "あと1日"},
        {TimeSpan(0, 10, 0, 0), "あと10時間", "翌5:00から購入可能"},
        {TimeSpan(3, 0, 0, 0), "あと3日", "あと3日"},
        {TimeSpan(0, -1, 0), "", "翌5:00から購入可能"},
    };
    // Both texts are read from the same span because they part below one day: 10 hours counts
    // hours in the remaining text but names 5:00 on a passport. Units are cut, not rounded, so 1
    // day 23 hours reads as 1 day.
    for (const auto& c : cases) {
        EXPECT_EQ(ShopTexts::Remaining(c.left), c.remaining) << c.left.ToString();
        EXPECT_EQ(ShopTexts::Passport(c.left), c.passport) << c.left.ToString();
    }
    // The trailing space belongs to the expected text. The comma comes in with the thousands:
    // 12000 has one, 120 has none.
    EXPECT_EQ(ShopTexts::Price(12000), "¥12,000 ");
    EXPECT_EQ(ShopTexts::Price(120), "¥120 ");
    EXPECT_EQ(ShopTexts::RemainingCount(2), "残り2回");
    EXPECT_EQ(ShopTexts::RemainingCount(0), "") << "limit 3, bought 3: no label";
}

TEST(ShopTexts, PictureNamesMustBeStoredRelativeNames) {
    const struct {
        const char* name;
        bool ok;
    } cases[] = {
        {"image/shop/a.png", true}, {"shop_a.png", true},         {"", false},
        {"/etc/passwd", false},     {"image/../../x.png", false}, {"..", false},
        {"http://x/a.png", false},  {"file:a.png", false},        {"image\\a.png", false},
        {"image/a..b.png", true},
    };
    // Two dots are refused as a whole path part, not wherever they occur, so "image/a..b.png"
    // passes while ".." and "image/../../x.png" fail.
    for (const auto& c : cases) EXPECT_EQ(ShopTexts::IsStoredRelativeName(c.name), c.ok) << c.name;
    // The explicit length 7 keeps the zero byte inside the string. Without it the constructor
    // would stop there and the check would see just "a".
    EXPECT_FALSE(ShopTexts::IsStoredRelativeName(std::string("a\0b.png", 7)));
}

class ShopOrderTest : public mst_test::MstTableTest {};

TEST_F(ShopOrderTest, HigherPriorityThenShopIdOnEqualStartsElseTheLaterStart) {
    WriteTable("m_shop", R"({"list": [
        {"shop_id": 1, "priority": 5, "start_date": "2026-01-01 00:00:00"},
        {"shop_id": 2, "priority": 5, "start_date": "2026-01-01 00:00:00"},
        {"shop_id": 3, "priority": 5, "start_date": "2026-02-01 00:00:00"},
        {"shop_id": 4, "priority": 9, "start_date": ""},
        {"shop_id": 5, "priority": 5, "start_date": "2025-12-01 00:00:00"}]})");
    std::vector<ShopListInfo> entries;
    // The entries carry an id, a zero count and no date, so priority and start date can come only
    // from the m_shop rows. Id 77 has no row there.
    for (int id : {1, 2, 3, 4, 5, 77}) entries.push_back({id, 0, ""});
    ShopTexts::Sort(entries);
    std::vector<int> order;
    for (const auto& e : entries) order.push_back(e.shop_id);
    // Id 4 leads by priority 9 although its start date is empty. Among the rows of priority 5,
    // February comes first, the equal January starts put 2 before 1, and December 2025 follows.
    EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1, 5, 77})) << "a listed id without its row goes last";
}

TEST(ShopBirthday, ValidOnTheServerClock) {
    const DateTime now(2026, 3, 18, 12, 0, 0);
    const struct {
        const char* year;
        const char* month;
        bool ok;
    } cases[] = {
        {"2025", "3", true},    // 1 March 2026 has passed
        {"2025", "4", false},   // 1 April 2026 is still ahead
        {"2026", "1", false},   // this year
        {"2026", "12", false},  // this year, even in December
        {"1827", "1", true},    // 199 years back
        {"1826", "12", false},  // 200 years back
        {"1990", "0", false},  {"1990", "13", false}, {"19a0", "3", false},        {"", "3", false},
        {"1990", "", false},   {"1990", "03", true},  {"99999999999", "3", false},
    };
    // Year and month go in as typed text, so empty, non-numeric and overlong input must come back
    // as false. A month is accepted with or without its leading zero.
    for (const auto& c : cases)
        EXPECT_EQ(ShopBirthday::IsValid(c.year, c.month, now), c.ok) << c.year << "/" << c.month;
    // The month is padded to two digits, so the result is six digits long for a four-digit year.
    EXPECT_EQ(ShopBirthday::Digits(1990, 3), "199003");
}

}  // namespace
