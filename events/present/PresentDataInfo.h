#pragma once
// One present of the box as the server sends it, and the box's list rules:
// the three tabs, the badges over the whole box, the sort and the pages.
// Dates are the server's display texts; they are shown, never parsed.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/tree/AppData.h"

class PresentDataInfo {
public:
    int32_t present_id = 0;
    int32_t item_type = 0;
    int32_t item_id = 0;
    int32_t item_qty = 0;
    std::string message;
    std::string expired_at;  // empty: no receiving deadline
    int32_t is_received = 0;
    std::string received_at;

    bool isReceived() const { return is_received == 1; }
    bool hasDeadline() const { return !expired_at.empty(); }

    // From one present map of a reply (keys "id", "item_type", ...).
    static PresentDataInfo FromData(const AppDataPtr& map);
    // Every entry of a map of id to present map, in the reply's order;
    // entries that are not maps are skipped.
    static std::vector<PresentDataInfo> ListFrom(const AppDataPtr& presents);
};

enum class PRESENT_TAB : int32_t { ALL = 0, LIMIT = 1, UNLIMITED = 2, MAX = 3 };

namespace PresentList {

constexpr int32_t FIRST_PAGE_NUM = 1;

// Badge i shown: ALL when the box holds anything, LIMIT when any present has
// a deadline, UNLIMITED when any has none. Over the whole box, not the tab.
std::array<bool, 3> Badges(const std::vector<PresentDataInfo>& presents);
// Highest id first.
void SortById(std::vector<PresentDataInfo>& presents);
std::vector<PresentDataInfo> Filter(const std::vector<PresentDataInfo>& presents, PRESENT_TAB tab);
// The count over the page size, rounded up; 0 for none.
int32_t MaxPage(size_t count, int32_t perPage);
// The presents of one page (counted from 1) of an already filtered list.
std::vector<PresentDataInfo> Page(const std::vector<PresentDataInfo>& filtered, int32_t page, int32_t perPage);
// Whole days of a number of seconds.
int32_t Days(int64_t seconds);

}  // namespace PresentList
