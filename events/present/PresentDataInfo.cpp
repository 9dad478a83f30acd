/*
 * Turns the present maps of a reply into plain values and applies the list rules to them. The
 * functions share no state: a caller reads the list, sorts it in place, filters a copy for the tab
 * and cuts one page out of that copy. The page count has to be taken from the filtered list as
 * well, or it will not match the pages.
 */
#include "events/present/PresentDataInfo.h"

#include <algorithm>

#include "events/EventsApi.h"

// Anything but a map gives a default present: id 0, no deadline, not received.
PresentDataInfo PresentDataInfo::FromData(const AppDataPtr& map) {
    PresentDataInfo p;
    if (!map || !map->isMap()) return p;
    // An absent key reads as 0 or an empty text.
    auto item = [&](const char* key) { return EventsApi::Member(map, key); };
    auto number = [&](const char* key) {
        AppDataPtr v = item(key);
        return v ? AppData::ToInt(v) : 0;
    };
    auto text = [&](const char* key) { return AppData::ToString(item(key)).value_or(""); };
    p.present_id = number("id");
    p.item_type = number("item_type");
    p.item_id = number("item_id");
    p.item_qty = number("item_qty");
    p.message = text("message");
    p.expired_at = text("expired_at");
    p.is_received = number("is_received");
    p.received_at = text("received_at");
    return p;
}

std::vector<PresentDataInfo> PresentDataInfo::ListFrom(const AppDataPtr& presents) {
    std::vector<PresentDataInfo> out;
    if (!presents) return out;
    for (const AppDataItem& entry : presents) {
        // Checked here because FromData would turn such an entry into a present with id 0 instead
        // of leaving it out.
        if (entry.value && entry.value->isMap()) out.push_back(FromData(entry.value));
    }
    return out;
}

namespace PresentList {

std::array<bool, 3> Badges(const std::vector<PresentDataInfo>& presents) {
    std::array<bool, 3> shown{!presents.empty(), false, false};
    for (const PresentDataInfo& p : presents) (p.hasDeadline() ? shown[1] : shown[2]) = true;
    return shown;
}

// Presents with equal ids keep the order they had.
void SortById(std::vector<PresentDataInfo>& presents) {
    std::stable_sort(presents.begin(), presents.end(),
                     [](const PresentDataInfo& a, const PresentDataInfo& b) { return a.present_id > b.present_id; });
}

std::vector<PresentDataInfo> Filter(const std::vector<PresentDataInfo>& presents, PRESENT_TAB tab) {
    std::vector<PresentDataInfo> out;
    for (const PresentDataInfo& p : presents) {
        // ALL matches neither test, so it keeps everything.
        if (tab == PRESENT_TAB::LIMIT && !p.hasDeadline()) continue;
        if (tab == PRESENT_TAB::UNLIMITED && p.hasDeadline()) continue;
        out.push_back(p);
    }
    return out;
}

int32_t MaxPage(size_t count, int32_t perPage) {
    if (count == 0 || perPage < 1) return 0;
    // 21 presents at 10 per page give (21 + 9) / 10 = 3.
    return static_cast<int32_t>((count + static_cast<size_t>(perPage) - 1) / static_cast<size_t>(perPage));
}

std::vector<PresentDataInfo> Page(const std::vector<PresentDataInfo>& filtered, int32_t page, int32_t perPage) {
    if (perPage < 1 || page < FIRST_PAGE_NUM) return {};
    // Page 3 at 10 per page skips 20; of 21 presents that leaves one to take. A page past the end
    // comes back empty.
    const size_t skip = static_cast<size_t>(perPage) * static_cast<size_t>(page - 1);
    if (skip >= filtered.size()) return {};
    const size_t take = std::min(filtered.size() - skip, static_cast<size_t>(perPage));
    return {filtered.begin() + static_cast<ptrdiff_t>(skip), filtered.begin() + static_cast<ptrdiff_t>(skip + take)};
}

// The division drops the remainder: 86399 seconds are 0 days, 172800 are 2.
int32_t Days(int64_t seconds) { return static_cast<int32_t>(seconds / 86400); }

}  // namespace PresentList
