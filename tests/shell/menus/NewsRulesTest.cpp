// The news list's rules over hand-made answers: the period, the two tabs
// and the banner strip, both orders and their ties, broken entries, the
// jump id and the category tag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "shell/news/InfoModal.h"
#include "tests/model/master/MasterTestSupport.h"

namespace {

// Feeds JSON answers to InfoRules::Build and compares the ids, in order, of the three lists it
// returns. Entry writes one complete news item, List joins items into an answer, and Ids reduces a
// result to its ids. Period checks use kNow as the current time, so the dates in the entries are
// chosen around it. The jump id, date line and category tag are checked separately, without Build.
class NewsRulesTest : public mst_test::MstTableTest {};

// One complete entry as the server sends it; `extra` replaces or adds keys.
std::string Entry(int id, int tab, int priority, const std::string& open, const std::string& extra = "") {
    // The extra text must start with its own comma. A key it replaces then stands twice in the
    // object, and the tests rely on the later one winning, as with close_date.
    return "{\"info_id\": " + std::to_string(id) + ", \"info_tab\": " + std::to_string(tab) + ", \"title\": \"t" +
           std::to_string(id) +
           "\", \"info_category\": 1, \"image1\": \"\", \"image2\": \"\", \"image3\": \"\", \"image4\": \"\","
           " \"description1\": \"\", \"description2\": \"\", \"description3\": \"\", \"description4\": \"\","
           " \"os_type\": 1, \"priority\": " +
           std::to_string(priority) + ", \"banner_url\": \"b.png\", \"is_show_banner\": 1, \"open_date\": \"" + open +
           "\", \"close_date\": \"2030-01-01 00:00:00\"" + extra + "}";
}

// Entries are joined as raw text, so a broken one such as a bare 42 can be put in as well. An
// empty vector gives "[]".
AppDataPtr List(const std::vector<std::string>& entries) {
    std::string text = "[";
    for (size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
    return MiniJsonData::Deserialize(text + "]");
}

std::vector<int32_t> Ids(const std::vector<InfoModalDataPtr>& list) {
    std::vector<int32_t> ids;
    for (const auto& e : list) ids.push_back(e->info_id);
    return ids;
}

const DateTime kNow(2026, 3, 1, 3, 0, 0);

TEST_F(NewsRulesTest, PeriodTabsAndBannersSplitTheAnswer) {
    const InfoLists lists =
        InfoRules::Build(List({Entry(1, 1, 0, "2026-01-01 00:00:00"),
                               // Opens exactly now: shown. Closes exactly now: gone.
                               Entry(2, 1, 0, "2026-03-01 03:00:00"),
                               Entry(3, 1, 0, "2026-01-01 00:00:00", ", \"close_date\": \"2026-03-01 03:00:00\""),
                               Entry(4, 1, 0, "2026-03-01 03:00:01"),
                               // Any tab but 1 is a defect and never a banner.
                               Entry(5, 2, 0, "2026-01-01 00:00:00"), Entry(6, 0, 0, "2026-01-01 00:00:00"),
                               // A banner needs both the flag and a picture.
                               Entry(7, 1, 0, "2026-01-01 00:00:00", ", \"banner_url\": \"\""),
                               Entry(8, 1, 0, "2026-01-01 00:00:00", ", \"is_show_banner\": 0")}),
                         kNow);
    // Entry 2 opened last and so leads; 8, 7 and 1 share one date text and fall back to the larger
    // id first. Entry 3 has closed and entry 4 opens a second too late.
    EXPECT_EQ(Ids(lists.info), (std::vector<int32_t>{2, 8, 7, 1}));
    EXPECT_EQ(Ids(lists.defect), (std::vector<int32_t>{6, 5}));
    // Entries 7 and 8 stay in the info list but drop out here, one for its empty picture, the
    // other for its flag.
    EXPECT_EQ(Ids(lists.banner), (std::vector<int32_t>{2, 1}));

    const InfoLists empty = InfoRules::Build(List({}), kNow);
    EXPECT_TRUE(empty.info.empty() && empty.defect.empty() && empty.banner.empty());
}

TEST_F(NewsRulesTest, PriorityThenEqualDateTextThenLaterDate) {
    struct Case {
        const char* what;
        std::vector<std::string> entries;
        std::vector<int32_t> order;
    };
    // Ids are picked so that a wrong rule gives a different order. In the date case the later
    // entry has the smaller id, and in the last case the id rule would give 9, 1 instead of the
    // answer's own 1, 9.
    const Case cases[] = {
        {"priority wins over dates",
         {Entry(1, 1, 3, "2026-02-01 00:00:00"), Entry(2, 1, 5, "2026-01-01 00:00:00")},
         {2, 1}},
        {"equal date texts: larger id first",
         {Entry(1, 1, 5, "2026-01-01 00:00:00"), Entry(9, 1, 5, "2026-01-01 00:00:00")},
         {9, 1}},
        {"different dates: the later first",
         {Entry(9, 1, 5, "2026-01-01 00:00:00"), Entry(1, 1, 5, "2026-01-02 00:00:00")},
         {1, 9}},
        // Equal times written differently are no tie of texts: neither is
        // later, so the answer's order stays.
        {"same time, other text",
         {Entry(1, 1, 5, "2026-01-01 00:00:00"), Entry(9, 1, 5, "2026/01/01 00:00:00")},
         {1, 9}},
    };
    for (const Case& c : cases) {
        const InfoLists lists = InfoRules::Build(List(c.entries), kNow);
        EXPECT_EQ(Ids(lists.info), c.order) << c.what;
        // Entry sets a banner picture and the flag by default, so the same items land in both
        // lists and must be ordered alike.
        EXPECT_EQ(Ids(lists.banner), c.order) << c.what << " (banners)";
    }
}

TEST_F(NewsRulesTest, ABrokenEntryIsSkippedAndTheRestShown) {
    std::string noTitle = Entry(2, 1, 0, "2026-01-01 00:00:00");
    // Both quoted names are seven characters long. The key is the first match, since the title's
    // value is only "t2", so just the key is misspelt.
    noTitle.replace(noTitle.find("\"title\""), 7, "\"titel\"");
    // Between the two good entries stand a missing title, an unreadable open date, an empty close
    // date and an item that is no object. Each costs only itself.
    const InfoLists lists =
        InfoRules::Build(List({Entry(1, 1, 0, "2026-01-01 00:00:00"), noTitle, Entry(3, 1, 0, "not a date"),
                               Entry(4, 1, 0, "2026-01-01 00:00:00", ", \"close_date\": \"\""), "42",
                               Entry(5, 1, 0, "2026-01-01 00:00:00")}),
                         kNow);
    EXPECT_EQ(Ids(lists.info), (std::vector<int32_t>{5, 1}));
}

TEST_F(NewsRulesTest, JumpIdAndTag) {
    // The id may come as a number or as digits in a string. A missing key, an empty string or a
    // word gives 0 and does not make the entry invalid.
    const struct {
        const char* extra;
        int32_t jump;
    } jumps[] = {{"", 0},
                 {", \"transition_id\": 7", 7},
                 {", \"transition_id\": \"7\"", 7},
                 {", \"transition_id\": \"\"", 0},
                 {", \"transition_id\": \"seven\"", 0}};
    for (const auto& j : jumps) {
        const auto entry = InfoModalData::FromData(MiniJsonData::Deserialize(Entry(1, 1, 0, "2026-01-01", j.extra)));
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(entry.has_value()) << j.extra;
        EXPECT_EQ(entry->transition_id, j.jump) << j.extra;
        // The open date was given without a time, which reads as midnight, and the line leaves out
        // the seconds.
        EXPECT_EQ(InfoRules::DateLine(*entry), "2026-01-01 00:00");
    }

    WriteTable("m_info_category", R"({"list": [{"category_id": 2, "name": "ガチャ"}]})");
    EXPECT_EQ(InfoRules::TagName(2), "ガチャ");
    // A category without a row gives an empty name, and below it the colour white, instead of
    // failing.
    EXPECT_EQ(InfoRules::TagName(9), "");
    const Color gacha = InfoRules::TagColor(2);
    // Channels run from 0 to 1, so they are scaled to 255 and compared with a small tolerance.
    EXPECT_NEAR(gacha.r * 255, 62, 0.01);
    EXPECT_NEAR(gacha.g * 255, 101, 0.01);
    EXPECT_NEAR(gacha.b * 255, 8, 0.01);
    EXPECT_EQ(InfoRules::TagColor(9), Color::white());
}

}  // namespace
