// The friend lists' rules: last-login texts, the sort keys and their cycle,
// which buttons a row offers, the count lines and the action texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "model/user/SupportUserParamData.h"
#include "shell/friend/FriendPanels.h"
#include "tests/model/master/MasterTestSupport.h"

namespace {

using DEFINE_APP::FRIEND_SORT;
using DEFINE_APP::COMMON::SORT_ORDER;

// Checks the friend list rules by calling FriendRules directly with fixed inputs and comparing the
// exact texts, flags and orders it returns; no panel is opened. The sort test builds its players
// from JSON and compares them by id alone, and it runs on a fixture that writes the rank table
// first. The other tests set up no table. Last-login texts are measured from kNow, noon on 1 March
// 2026, so moving this constant shifts the distances behind the expected texts.
const DateTime kNow(2026, 3, 1, 12, 0, 0);

// The arguments are pasted into JSON text unescaped, so a quote in the id or date would break the
// player. An empty lastLogin becomes an empty string value, not a missing key.
FriendPlayer Player(const std::string& id, int rank, const std::string& lastLogin) {
    return std::make_shared<SupportUserParamData>(MiniJsonData::Deserialize(
        R"({"user_id": ")" + id + R"(", "nickname": "n)" + id + R"(", "comment": "", "rank": )" + std::to_string(rank) +
        R"(, "last_logined_at": ")" + lastLogin + R"("})"));
}

// Players read their rank's experience from the rank table.
class FriendSortTest : public mst_test::MstTableTest {
protected:
    // The base SetUp has to run before WriteTable. Only rank 1 gets a row, while the players below
    // hold ranks 20, 5 and 12, so the order expected by RANK follows their own rank numbers.
    void SetUp() override {
        MstTableTest::SetUp();
        WriteTable("m_user_rank", R"({"list": [{"rank": 1, "exp": 0, "friend_max": 20}]})");
    }
};

std::vector<std::string> Ids(const std::vector<FriendPlayer>& players) {
    std::vector<std::string> out;
    for (const auto& p : players) out.push_back(p->userId());
    return out;
}

// Distances are cut down to whole units, not rounded: 28 January 13:00 is 31 days 23 hours back
// and still reads as 31 days, and one hour more gives the month text. Digits are ASCII for days
// but full-width for hours and minutes, and the comparison is exact.
TEST(FriendRulesTest, LastLoginTexts) {
    const struct {
        const char* at;
        const char* text;
    } cases[] = {
        {"2026-01-28 13:00:00", "31日前"},        // 31 days 23 hours: ordinary digits
        {"2026-01-28 12:00:00", "１ヶ月以上前"},  // 32 days
        {"2026-03-01 07:00:00", "５時間前"},      // full-width digits
        {"2026-03-01 11:48:00", "１２分前"},
        {"2026-03-01 11:59:01", "１分以内"},  // 59 seconds
        {"2026-03-02 12:00:00", "1日前"},     // a future time counts by its distance
        {"", "00:00:00"},
        {"yesterday", "１ヶ月以上前"},  // unreadable: from the earliest time
    };
    for (const auto& c : cases) EXPECT_EQ(FriendRules::LastLoginText(c.at, kNow), c.text) << c.at;
}

// The one vector is sorted in place throughout, so each call starts from the order the call before
// it left.
TEST_F(FriendSortTest, SortKeysOrdersAndTheCycle) {
    std::vector<FriendPlayer> players = {Player("1", 20, "2026-02-01 00:00:00"), Player("2", 5, "2026-02-20 00:00:00"),
                                         Player("3", 12, "")};
    FriendRules::Sort(players, FRIEND_SORT::RANK, SORT_ORDER::ASCEND);
    EXPECT_EQ(Ids(players), (std::vector<std::string>{"2", "3", "1"}));
    FriendRules::Sort(players, FRIEND_SORT::RANK, SORT_ORDER::DESCEND);
    EXPECT_EQ(Ids(players), (std::vector<std::string>{"1", "3", "2"}));
    // No login yet counts as the earliest.
    FriendRules::Sort(players, FRIEND_SORT::LOGIN, SORT_ORDER::ASCEND);
    EXPECT_EQ(Ids(players), (std::vector<std::string>{"3", "1", "2"}));
    // Key 9 is outside the cycle checked below. The list must stay as the LOGIN sort left it, 3,
    // 1, 2, even though DESCEND is asked for.
    FriendRules::Sort(players, static_cast<FRIEND_SORT>(9), SORT_ORDER::DESCEND);
    EXPECT_EQ(Ids(players), (std::vector<std::string>{"3", "1", "2"}));

    FRIEND_SORT key = FRIEND_SORT::POWER;
    std::vector<std::string> labels;
    // The label is read after the step, so the starting key's own label comes last, when the third
    // step closes the cycle.
    for (int i = 0; i < 3; ++i) {
        key = FriendRules::NextSort(key);
        labels.push_back(FriendRules::SortLabel(key));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"レベル", "最終ログイン", "戦力"}));
    EXPECT_EQ(FriendRules::FlipOrder(SORT_ORDER::ASCEND), SORT_ORDER::DESCEND);
    EXPECT_EQ(FriendRules::OrderLabel(SORT_ORDER::DESCEND), "▼ 降順");
}

TEST(FriendRulesTest, RowButtonsByListAndStatus) {
    using B = FriendRules::RowButtons;
    // The five flags are filled by position, so reordering the members of RowButtons would change
    // what these rows expect without a compile error. SEARCH is the one type whose buttons are
    // checked for several statuses.
    const struct {
        FRIEND_PANEL_TYPE type;
        FRIEND_STATUS status;
        B buttons;
    } cases[] = {
        {FRIEND_PANEL_TYPE::LIST, FRIEND_STATUS::FRIEND, {true, false, false, false, false}},
        {FRIEND_PANEL_TYPE::APPLY, FRIEND_STATUS::APPLY, {false, true, false, false, false}},
        {FRIEND_PANEL_TYPE::APPROVE, FRIEND_STATUS::OTHERS, {false, false, true, true, false}},
        {FRIEND_PANEL_TYPE::SEARCH, FRIEND_STATUS::APPLY, {false, true, false, false, false}},
        {FRIEND_PANEL_TYPE::SEARCH, FRIEND_STATUS::OTHERS, {false, false, false, false, true}},
        {FRIEND_PANEL_TYPE::SEARCH, FRIEND_STATUS::FRIEND, {false, false, false, false, false}},
    };
    // ButtonsFor takes the status as a plain number, hence the cast. EXPECT_TRUE cannot print the
    // flags, so the type and status are streamed to tell which row failed.
    for (const auto& c : cases)
        EXPECT_TRUE(FriendRules::ButtonsFor(c.type, static_cast<int32_t>(c.status)) == c.buttons)
            << static_cast<int>(c.type) << "/" << static_cast<int>(c.status);
}

TEST(FriendRulesTest, CountLinesEmptyTextsAndActionTexts) {
    EXPECT_EQ(FriendRules::CountLine(FRIEND_PANEL_TYPE::LIST, 0, 21), "フレンド数 0/21");
    // The maximum appears only in the LIST line; here the line is the count alone.
    EXPECT_EQ(FriendRules::CountLine(FRIEND_PANEL_TYPE::APPROVE, 2, 0), "承認待ち 2");
    EXPECT_EQ(FriendRules::EmptyText(FRIEND_PANEL_TYPE::SEARCH), "フレンド候補はいません。");
    EXPECT_EQ(FriendRules::Titles(FRIEND_PANEL_TYPE::APPLY).second, "申請中の一覧です");

    const auto apply = FriendRules::TextsOf(FriendRules::ACTION::APPLY, "<b>カイ</b>");
    EXPECT_EQ(apply.command, "user/friend/request/send");
    EXPECT_EQ(apply.doneLabel, "申請");
    // The name's markup is shown as typed, not obeyed.
    EXPECT_EQ(apply.message.find("<b>"), std::string::npos);
    // Checked beside the missing tag so that dropping the whole name would not pass.
    EXPECT_NE(apply.message.find("カイ"), std::string::npos);
    EXPECT_EQ(FriendRules::TextsOf(FriendRules::ACTION::DELETE, "x").doneMessage, "フレンドから解除しました。");
    EXPECT_EQ(FriendRules::TextsOf(FriendRules::ACTION::CANCEL, "x").doneLabel, "決定");
}

}  // namespace
