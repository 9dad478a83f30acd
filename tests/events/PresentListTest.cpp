/*
 * Checks the present box's list helpers and the parsing of its rows. The first test sorts one
 * hand-made box in place and reuses it for filtering, badges and paging, so its later expectations
 * depend on that sort. The second turns a JSON reply into rows and reads the date line built for
 * each.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/tree/AppData.h"
#include "events/present/PresentBox.h"
#include "events/present/PresentDataInfo.h"

namespace {

// The expiry text alone decides the tab here: an empty one makes the present unlimited, a date
// makes it limited.
PresentDataInfo P(int32_t id, const char* expiredAt) {
    PresentDataInfo p;
    p.present_id = id;
    p.expired_at = expiredAt;
    return p;
}

std::vector<int32_t> Ids(const std::vector<PresentDataInfo>& list) {
    std::vector<int32_t> ids;
    for (const auto& p : list) ids.push_back(p.present_id);
    return ids;
}

TEST(PresentList, TabsBadgesSortAndPages) {
    std::vector<PresentDataInfo> box = {P(3, ""), P(9, "2027/01/01"), P(5, ""), P(7, "2027/02/01"), P(1, "")};
    // The order is by descending id, whatever the deadline: 3, 9, 5, 7, 1 becomes 9, 7, 5, 3, 1.
    PresentList::SortById(box);
    EXPECT_EQ(Ids(box), (std::vector<int32_t>{9, 7, 5, 3, 1}));
    EXPECT_EQ(Ids(PresentList::Filter(box, PRESENT_TAB::LIMIT)), (std::vector<int32_t>{9, 7}));
    EXPECT_EQ(Ids(PresentList::Filter(box, PRESENT_TAB::UNLIMITED)), (std::vector<int32_t>{5, 3, 1}));
    EXPECT_EQ(PresentList::Badges(box), (std::array<bool, 3>{true, true, true}));
    // Badges read the whole box: a box without deadlines shows no LIMIT badge,
    // an empty box none.
    EXPECT_EQ(PresentList::Badges(PresentList::Filter(box, PRESENT_TAB::UNLIMITED)),
              (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(PresentList::Badges({}), (std::array<bool, 3>{false, false, false}));

    struct Case {
        size_t count;
        int32_t perPage, maxPage;
    };
    for (const Case& c : {Case{0, 10, 0}, Case{1, 10, 1}, Case{10, 10, 1}, Case{11, 10, 2}, Case{24, 10, 3}})
        EXPECT_EQ(PresentList::MaxPage(c.count, c.perPage), c.maxPage) << c.count;
    // Pages count from 1. With two per page, page 2 skips 9 and 7 and gives 5 and 3.
    EXPECT_EQ(Ids(PresentList::Page(box, 2, 2)), (std::vector<int32_t>{5, 3}));
    EXPECT_EQ(Ids(PresentList::Page(box, 3, 2)), (std::vector<int32_t>{1}));
    // Five presents fill three pages, so page 4 is past the end and gives an empty list.
    EXPECT_TRUE(PresentList::Page(box, 4, 2).empty());
    // 129600 / 86400 is 1.5, and the fraction is cut off.
    EXPECT_EQ(PresentList::Days(129600), 1);  // a day and a half
}

TEST(PresentList, RecordsFromAReplyAndTheirDateLine) {
    AppDataPtr reply = MiniJsonData::Deserialize(std::string_view(
        R"({"12":{"id":12,"item_type":6,"item_id":2,"item_qty":"3","message":"m","expired_at":"2027/01/10 23:59"},)"
        R"("13":{"id":13,"item_type":4,"item_id":-1,"item_qty":500,"expired_at":null},)"
        R"("14":"not a present",)"
        R"("15":{"id":15,"is_received":1,"received_at":"2026/03/01 12:00"}})"));
    const std::vector<PresentDataInfo> list = PresentDataInfo::ListFrom(reply);
    ASSERT_EQ(Ids(list), (std::vector<int32_t>{12, 13, 15}));  // reply order; a non-map skipped
    EXPECT_EQ(list[0].item_qty, 3);                            // integer conversion of a text
    EXPECT_EQ(PresentDataView::DateText(list[0]), "受け取り期限：2027/01/10 23:59");
    EXPECT_EQ(PresentDataView::DateText(list[1]), "受け取り期限\u3000なし");
    EXPECT_TRUE(list[2].isReceived());
    // A received present shows when it was received in place of a deadline.
    EXPECT_EQ(PresentDataView::DateText(list[2]), "獲得日時：2026/03/01 12:00");
}

}  // namespace
