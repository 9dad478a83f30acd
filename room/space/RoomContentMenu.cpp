/*
 * Sorts menu items in a by-value copy, so a list passed as an lvalue keeps its order.
 */
#include "room/space/RoomContentMenu.h"

#include <algorithm>

std::vector<RoomContentMenuItem> SortMenuItems(std::vector<RoomContentMenuItem> items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.sortPriority < b.sortPriority; });
    return items;
}
