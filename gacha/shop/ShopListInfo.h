#pragma once
// One entry of the server's shop list, and the texts and rules of the shop
// screens that can be computed without a screen: the order of the entries,
// the price, remaining-time and passport texts, and the check of a stored
// picture name.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/DateTime.h"
#include "data/tree/AppData.h"

class MstShopData;
class MstShopBonusData;

struct ShopListInfo {
    int32_t shop_id = 0;
    int32_t purchase_count = 0;
    std::string expire_date;  // empty: none

    // One object of "product_list"; nullopt without a readable "shop_id".
    static std::optional<ShopListInfo> FromAnswer(const AppDataPtr& item);
    // The m_shop row of shop_id; null (and a development log line) when m_shop has none.
    std::shared_ptr<MstShopData> mstShopData() const;
};

namespace ShopTexts {

// "¥12,000 ": grouped by thousands with one trailing space.
std::string Price(int32_t price);
// The remaining time until a sale or bonus ends: days, else hours, else
// "もうすぐ終了" within the last hour, else nothing in the last minute.
std::string Remaining(TimeSpan left);
// The buy button of a passport still running: days left, or the next
// morning's opening within the last day.
std::string Passport(TimeSpan left);
// "残り{0}回"; empty when nothing is left.
std::string RemainingCount(int32_t left);

// The list's order: higher priority first; equal priority and equal start
// texts, the higher shop_id first; else the later start first. Entries
// without an m_shop row go last, in their order.
void Sort(std::vector<ShopListInfo>& entries);

// A picture name as stored by the content server: a relative name without
// a scheme, "..", a backslash or a NUL.
bool IsStoredRelativeName(std::string_view name);

// The parsed date of a list or bonus date text; nullopt for an empty or
// unreadable text.
std::optional<DateTime> DateOf(const std::string& text);

}  // namespace ShopTexts

// The birthday the shop asks for before the first purchase.
namespace ShopBirthday {
// Both inputs integers, month 1-12, the year before this year and at most
// 199 years back, and a year past the first of that month, all on `now`.
bool IsValid(const std::string& yearText, const std::string& monthText, DateTime now);
// "{0:D4}{1:D2}" of year and month.
std::string Digits(int32_t year, int32_t month);
}  // namespace ShopBirthday
