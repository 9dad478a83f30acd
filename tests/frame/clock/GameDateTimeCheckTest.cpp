/*
 * Drives the day-change and login-bonus checks through a fake context, which supplies login state,
 * past dates and bonus rows and records what the checks ask for. CheckDateTimeAction has three
 * outcomes: a day change shows a modal and drops the caller's action, a due bonus starts its flow
 * and passes the action on to it, and otherwise the action runs at once. The current time comes
 * from AppDateTime, whose seconds source is held at 0, so it stays exactly where a test sets it.
 */
#include "frame/clock/GameDateTimeCheck.h"

#include "frame/clock/AppDateTime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class FakeContext : public IGameDateTimeContext {
public:
    bool isLogined() override { return logined; }
    bool isTutorial() override { return tutorial; }
    DateTime lastLoginDate() override { return lastLogin; }
    DateTime lastCheckLoginBounusDate() override { return lastBonusCheck; }
    int64_t resetDateTimestamp() override { return 18000; }
    std::vector<LoginBonusRow> loginBonusRows() override { return rows; }
    void ShowDayChangeModal(const DayChangeModal& m) override {
        events.push_back(std::string("modal ") + m.title + "|" + m.message + "|" + m.button);
    }
    // The end action is kept and not called, so a test can tell whether the check ran it itself or
    // left it to the flow.
    void StartLoginBonus(std::function<void()> endAction) override {
        events.push_back("login bonus");
        pendingEnd = std::move(endAction);
    }

    bool logined = true, tutorial = false;
    DateTime lastLogin = DateTime::MinValue, lastBonusCheck = DateTime::MinValue;
    std::vector<LoginBonusRow> rows;
    std::vector<std::string> events;
    std::function<void()> pendingEnd;
};

class GameDateTimeCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppDateTime::ResetForTest();
        AppDateTime::SetRealTimeSource([] { return 0.0; });
        GameDateTimeCheck::SetContext(&ctx);
    }
    void TearDown() override {
        // The context is registered as a plain pointer to a member of this fixture, so it is
        // cleared before that member goes away.
        GameDateTimeCheck::SetContext(nullptr);
        AppDateTime::ResetForTest();
    }
    void At(DateTime now) { AppDateTime::ResetAppDateTime(now); }

    FakeContext ctx;
};

// 2024-01-01 is a Monday; the reset line is at 05:00 (18000 s).
TEST_F(GameDateTimeCheckTest, TheDailyLine) {
    // A line counts as crossed when the current time is strictly later than the first reset at or
    // after the last date. From 06:00 on the 1st that reset is 05:00 on the 2nd, so 05:00:00 is
    // not yet a crossing and 05:00:01 is.
    struct Case {
        DateTime last, now;
        bool crossed;
    } cases[] = {
        {DateTime(2024, 1, 1, 6, 0, 0), DateTime(2024, 1, 1, 23, 0, 0), false},
        {DateTime(2024, 1, 1, 6, 0, 0), DateTime(2024, 1, 2, 5, 0, 0), false},
        {DateTime(2024, 1, 1, 6, 0, 0), DateTime(2024, 1, 2, 5, 0, 1), true},
        {DateTime(2024, 1, 1, 4, 0, 0), DateTime(2024, 1, 1, 5, 30, 0), true},
        {DateTime(2024, 1, 1, 5, 0, 0), DateTime(2024, 1, 1, 5, 0, 0), false},  // on the line: not yet past it
        {DateTime(2024, 1, 1, 5, 0, 0), DateTime(2024, 1, 1, 5, 0, 1), true},
        {DateTime(2024, 1, 1, 4, 0, 0), DateTime(2024, 1, 1, 4, 59, 59), false},
        {DateTime(2024, 1, 1, 6, 0, 0), DateTime(2024, 1, 5, 12, 0, 0), true},
        {DateTime(2024, 1, 3, 6, 0, 0), DateTime(2024, 1, 1, 12, 0, 0), false},  // the clock went back
    };
    for (const auto& c : cases) {
        // The check takes only the last date and reads the current time from the app clock, so the
        // clock has to be set first.
        At(c.now);
        EXPECT_EQ(GameDateTimeCheck::IsCheckDateLine(c.last, 18000), c.crossed)
            << c.last.ToString() << " -> " << c.now.ToString();
    }
}

TEST_F(GameDateTimeCheckTest, NoLineForAnUnsetDateOutsideTheGameOrInTheTutorial) {
    At(DateTime(2024, 1, 9));
    DateTime old(2024, 1, 1);
    // The same date first gives true, so the false answers that follow come from the condition
    // changed before them and not from the date.
    EXPECT_TRUE(GameDateTimeCheck::IsCheckDateLine(old, 18000));
    EXPECT_FALSE(GameDateTimeCheck::IsCheckDateLine(DateTime::MinValue, 18000));
    ctx.tutorial = true;
    EXPECT_FALSE(GameDateTimeCheck::IsCheckDateLine(old, 18000));
    ctx.tutorial = false;
    ctx.logined = false;
    EXPECT_FALSE(GameDateTimeCheck::IsCheckDateLine(old, 18000));
    // With no context registered both checks answer false, which makes them usable before the game
    // has set one.
    GameDateTimeCheck::SetContext(nullptr);
    EXPECT_FALSE(GameDateTimeCheck::IsCheckDateLine(old, 18000));
    EXPECT_FALSE(GameDateTimeCheck::IsChengeDay());
}

TEST_F(GameDateTimeCheckTest, ADayChangeShowsTheModalAndStopsTheAction) {
    ctx.lastLogin = DateTime(2024, 1, 1, 6, 0, 0);
    ctx.lastBonusCheck = DateTime(2024, 1, 1, 6, 0, 0);
    // This row's 05:00 line has been crossed too, so a bonus would be due. The single modal event
    // below shows that the day change is handled first and ends the check.
    ctx.rows = {{DateTime(2023, 1, 1), DateTime(2023, 2, 1), 18000}};
    At(DateTime(2024, 1, 2, 5, 0, 1));
    bool ended = false;
    GameDateTimeCheck::CheckDateTimeAction([&] { ended = true; });
    EXPECT_FALSE(ended);
    EXPECT_EQ(ctx.events,
              (std::vector<std::string>{"modal 日付の変更|日付が変更されました\nタイトルに戻ります|タイトルへ"}));
}

TEST_F(GameDateTimeCheckTest, LoginBonusRowsOutsideTheirPeriodAreChecked) {
    // Five hours pass, from 23:00 to 04:00. Only a row whose reset is at midnight sees its line
    // crossed in that time.
    ctx.lastLogin = DateTime(2024, 1, 1, 23, 0, 0);  // the 05:00 line is still ahead: no day change
    ctx.lastBonusCheck = DateTime(2024, 1, 1, 23, 0, 0);
    At(DateTime(2024, 1, 2, 4, 0, 0));
    using Row = IGameDateTimeContext::LoginBonusRow;
    const Row current{DateTime(2024, 1, 1), DateTime(2024, 2, 1), 0};  // holds the app time
    const Row ended{DateTime(2023, 1, 1), DateTime(2023, 2, 1), 18000};
    const Row endedMidnight{DateTime(2023, 1, 1), DateTime(2023, 2, 1), 0};

    struct Case {
        std::vector<Row> rows;
        bool started;
    } cases[] = {
        {{current}, false},              // a row inside its period is passed over
        {{ended}, false},                // 05:00 of the 2nd is still ahead
        {{ended, endedMidnight}, true},  // midnight was crossed since 23:00 of the 1st
        {{current, endedMidnight}, true},
        {{}, false},
    };
    for (const auto& c : cases) {
        ctx.rows = c.rows;
        // Events pile up in the context, so they are cleared to let each case be compared on its
        // own.
        ctx.events.clear();
        bool endedAction = false;
        GameDateTimeCheck::CheckDateTimeAction([&] { endedAction = true; });
        if (c.started) {
            EXPECT_EQ(ctx.events, (std::vector<std::string>{"login bonus"}));
            EXPECT_FALSE(endedAction);  // the flow calls it when it ends
            ASSERT_TRUE(ctx.pendingEnd);
            ctx.pendingEnd();
            EXPECT_TRUE(endedAction);
        } else {
            EXPECT_TRUE(ctx.events.empty());
            EXPECT_TRUE(endedAction);
        }
    }
    // This row started the bonus in the loop above, so only the tutorial flag can turn the answer
    // to false here.
    ctx.rows = {endedMidnight};
    ctx.tutorial = true;
    EXPECT_FALSE(GameDateTimeCheck::IsCheckLoginBonus(nullptr));
    ctx.tutorial = false;
    ctx.lastBonusCheck = DateTime::MinValue;  // never checked: nothing to compare with
    EXPECT_FALSE(GameDateTimeCheck::IsCheckLoginBonus(nullptr));
    // Neither check has anything to do now, so the action would run at once. Calling an empty
    // std::function throws, so it has to be tested first.
    GameDateTimeCheck::CheckDateTimeAction(nullptr);  // no action: nothing to call
}

}  // namespace
