/*
 * Reads entries of the server's shop list, joins them to their m_shop rows, and computes the
 * order, texts and input checks the shop screens use. An entry keeps the shop_id rather than the
 * row, so each mstShopData() call is a fresh lookup, and Sort fetches the rows once before it
 * compares. The text, name and birthday functions keep no state: the time left or the current time
 * comes in as an argument.
 */
#include "gacha/shop/ShopListInfo.h"

#include <algorithm>
#include <charconv>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "model/master/shop/MstShopData.h"

std::optional<ShopListInfo> ShopListInfo::FromAnswer(const AppDataPtr& item) {
    if (!item || !item->isMap() || !item->Item("shop_id")) return std::nullopt;
    ShopListInfo info;
    info.shop_id = item->GetInt("shop_id", 0);
    info.purchase_count = item->GetInt("purchase_count", 0);
    info.expire_date = item->GetString("expire_date", "").value_or("");
    return info;
}

std::shared_ptr<MstShopData> ShopListInfo::mstShopData() const {
    auto table = ShopMasterTables::instance().shop();
    const std::shared_ptr<MstShopData>* row = table ? table->Find(shop_id) : nullptr;
    if (row && *row) return *row;
    AppDebug::Log("[ShopListInfo] m_shopに存在しないキー shop_id -> " + std::to_string(shop_id),
                  AppDebug::LogType::Develop);
    return nullptr;
}

namespace ShopTexts {

std::string Price(int32_t price) { return "¥" + Format("{0:#,0} ", price); }

// Units are tried from the largest down and cut, not rounded: 47 hours left gives "あと1日" and 90
// minutes "あと1時間". A time already past falls through to the empty text.
std::string Remaining(TimeSpan left) {
    if (left.Days() >= 1) return Format("あと{0}日", left.Days());
    if (left >= TimeSpan(1, 0, 0)) return Format("あと{0}時間", left.Hours());
    if (left >= TimeSpan(0, 1, 0)) return "もうすぐ終了";
    return "";
}

std::string Passport(TimeSpan left) {
    if (left.Days() >= 1) return Format("あと{0}日", left.Days());
    return "翌5:00から購入可能";
}

std::string RemainingCount(int32_t left) { return left > 0 ? Format("残り{0}回", left) : std::string(); }

void Sort(std::vector<ShopListInfo>& entries) {
    struct Keyed {
        ShopListInfo info;
        std::shared_ptr<MstShopData> row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (auto& e : entries) keyed.push_back({e, e.mstShopData()});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
        // Two entries without a row compare as equal, so the stable sort keeps them in the order
        // they came.
        if (!x.row || !y.row) return x.row && !y.row;
        const MstShopData& a = *x.row;
        const MstShopData& b = *y.row;
        if (a.priority != b.priority) return a.priority > b.priority;
        if (a.start_date == b.start_date) return a.shop_id > b.shop_id;
        return a.startData() > b.startData();
    });
    for (size_t i = 0; i < keyed.size(); ++i) entries[i] = std::move(keyed[i].info);
}

bool IsStoredRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find("://") != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound includes name.size() so that a name ending in '/' still ends on an empty last
    // part. Only a whole part ".." is refused: "a/../b" fails, "a..b" passes.
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        const std::string_view part = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<DateTime> DateOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return DateTime::TryParse(text);
}

}  // namespace ShopTexts

namespace ShopBirthday {

namespace {
std::optional<int32_t> Int32(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (*begin == '+') ++begin;  // an integer text may carry its sign
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars stops at the first character that is no digit, so the ptr check is what refuses
    // "12a".
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}
}  // namespace

bool IsValid(const std::string& yearText, const std::string& monthText, DateTime now) {
    const auto year = Int32(yearText);
    const auto month = Int32(monthText);
    if (!year || !month) return false;
    if (*month < 1 || *month > 12) return false;
    // The subtraction is done in 64 bits because a large negative year would overflow 32. In 2024
    // the years 1825 to 2023 pass.
    if (now.Year() - static_cast<int64_t>(*year) > 199 || *year >= now.Year()) return false;
    if (*year < 1) return false;  // no date of that year exists
    // Month 6 of 2023 passes only after 2024-06-01 00:00.
    return now > DateTime(*year, *month, 1).AddYears(1);
}

std::string Digits(int32_t year, int32_t month) { return Format("{0:D4}{1:D2}", year, month); }

}  // namespace ShopBirthday
