/*
 * Checks the app clock on two fake sources, a running count of seconds and a device date. Once a
 * server date is set, the current time is that date plus the seconds counted since, and the device
 * date no longer matters. The clock and the console log are static, so the fixture resets both
 * around each test. The later tests fix the rules built on that time: Unix conversion, period
 * bounds, the next daily reset and the next given weekday.
 */
#include "frame/clock/AppDateTime.h"

#include "base/AppDebug.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A clean clock on fake sources, and the console lines of the test.
class AppDateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppDateTime::ResetForTest();
        // Both sources read the fixture's fields on each call, so a test moves time just by
        // changing real or device.
        AppDateTime::SetRealTimeSource([this] { return real; });
        AppDateTime::SetDeviceTimeSource([this] { return device; });
        AppDebug::SetSwitches({true, false});
        AppDebug::SetConsoleSink([this](const AppDebug::ConsoleLine& l) { lines.push_back(l.text); });
    }
    // The installed sources and the console sink capture this fixture, so they are dropped before
    // it is destroyed.
    void TearDown() override {
        AppDateTime::ResetForTest();
        AppDebug::Reset();
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // Starting at 100 and not at 0 shows that elapsed time is a difference: after adding 90.25 the
    // clock must report 90.25 seconds, not 190.25.
    double real = 100.0;
    DateTime device = DateTime(2030, 1, 1, 12, 0, 0);
    std::vector<std::string> lines;
};

TEST_F(AppDateTimeTest, FollowsTheServerAndIgnoresTheDeviceClock) {
    EXPECT_FALSE(AppDateTime::isAppDateTimeSetted());
    EXPECT_EQ(AppDateTime::Now(), device);  // before any answer: the device's time

    DateTime server(2024, 5, 6, 7, 8, 9);
    EXPECT_EQ(AppDateTime::ResetAppDateTime(server), server);
    EXPECT_TRUE(AppDateTime::isAppDateTimeSetted());
    real += 90.25;
    device = DateTime(1999, 12, 31);  // the player changes the device clock
    EXPECT_EQ(AppDateTime::Now(), server.AddSeconds(90.25));
    EXPECT_EQ(AppDateTime::GetDateTime(), AppDateTime::Now());
    EXPECT_DOUBLE_EQ(AppDateTime::GetPastSeconds(), 90.25);
    EXPECT_EQ(AppDateTime::GetLastServerDateTime(), server);

    // A later answer may move the clock backwards.
    DateTime earlier(2024, 5, 6, 7, 0, 0);
    // Each answer sets a new reference point, so the 90.25 seconds counted since the first one are
    // no longer added.
    AppDateTime::ResetAppDateTime(earlier);
    EXPECT_EQ(AppDateTime::Now(), earlier);
    real += 1;
    EXPECT_EQ(AppDateTime::Now(), earlier.AddSeconds(1));
}

TEST_F(AppDateTimeTest, ServerTextIsParsedAndAnUnreadableOneGivesTheSmallestDate) {
    EXPECT_EQ(AppDateTime::ResetAppDateTime("2024-05-06 07:08:09"), DateTime(2024, 5, 6, 7, 8, 9));
    EXPECT_EQ(AppDateTime::ResetAppDateTime("2024/05/06 07:08:09"), DateTime(2024, 5, 6, 7, 8, 9));
    EXPECT_EQ(AppDateTime::ResetAppDateTime("not a date"), DateTime::MinValue);
    // An unreadable answer still sets the clock: it now runs from the smallest date and falls back
    // neither to the device's time nor to an earlier server time.
    EXPECT_EQ(AppDateTime::Now(), DateTime::MinValue);
    EXPECT_EQ(AppDateTime::ResetAppDateTime(""), DateTime::MinValue);
    EXPECT_TRUE(lines.empty());  // nothing is reported
}

TEST_F(AppDateTimeTest, BeforeSynchronisationTheTextAndUnixFormsReportIt) {
    // Before any server time the text form gives an empty string, although Now() would answer with
    // the device's time.
    EXPECT_EQ(AppDateTime::GetFormatString("yyyy/MM/dd HH:mm"), "");
    EXPECT_TRUE(Logged("AppDateTime is Not Initialized"));
    EXPECT_TRUE(Logged("AppData"));
    // The lines are cleared so that the next check can only be met by what GetUnixtime logs.
    lines.clear();
    // Unlike the text form, this one still gives a usable value, taken from the device's time, and
    // reports the problem as well.
    EXPECT_EQ(AppDateTime::GetUnixtime(), AppDateTime::GetUnixtime(device));
    EXPECT_TRUE(Logged("AppDateTime is Not Initialized"));

    AppDateTime::ResetAppDateTime(DateTime(2024, 5, 6, 7, 8, 9));
    lines.clear();
    EXPECT_EQ(AppDateTime::GetFormatString("yyyy/MM/dd HH:mm"), "2024/05/06 07:08");
    EXPECT_EQ(AppDateTime::GetUnixtime(), DateTime(2024, 5, 6, 7, 8, 9).ToUnixSeconds());
    EXPECT_TRUE(lines.empty());
}

TEST_F(AppDateTimeTest, UnixTimesUseLocalTimeAndCutTowardZero) {
    // Converting to a date and back must return the same number, also at zero and a whole day
    // before the epoch.
    for (int64_t s : {int64_t{0}, int64_t{1}, int64_t{-86400}, int64_t{1700000000}}) {
        EXPECT_EQ(AppDateTime::GetUnixtime(AppDateTime::GetDateTimeUnixtime(s)), s) << s;
    }
    EXPECT_EQ(AppDateTime::GetDateTimeUnixtime(1700000000), DateTime::FromUnixSeconds(1700000000));
    // Half a second before the epoch is 0 whole seconds, not -1.
    EXPECT_EQ(AppDateTime::GetUnixtime(AppDateTime::GetDateTimeUnixtime(-1).AddMilliseconds(500)), 0);
    // -2 plus half a second is -1.5, which cuts to -1. Rounding down would give -2.
    EXPECT_EQ(AppDateTime::GetUnixtime(AppDateTime::GetDateTimeUnixtime(-2).AddMilliseconds(500)), -1);
    EXPECT_EQ(AppDateTime::UNIX_EPOCH, DateTime(1970, 1, 1));
}

TEST_F(AppDateTimeTest, PeriodBounds) {
    DateTime now(2024, 5, 6, 12, 0, 0);
    AppDateTime::ResetAppDateTime(now);
    DateTime later = now.AddSeconds(1), before = now.AddSeconds(-1);
    EXPECT_TRUE(AppDateTime::IsPast(now));  // the very moment counts as past
    EXPECT_FALSE(AppDateTime::IsFuture(now));
    EXPECT_TRUE(AppDateTime::IsFuture(later));
    EXPECT_TRUE(AppDateTime::IsPast(before));
    // The result is the given time minus the current one, so it turns negative once that time has
    // passed.
    EXPECT_EQ(AppDateTime::LimitTime(later), TimeSpan(0, 0, 1));
    EXPECT_EQ(AppDateTime::LimitTime(before), TimeSpan(0, 0, -1));

    EXPECT_TRUE(AppDateTime::IsWithIn(now, later));    // start inclusive
    EXPECT_FALSE(AppDateTime::IsWithIn(before, now));  // end exclusive
    EXPECT_TRUE(AppDateTime::IsWithIn(before, later));
    EXPECT_FALSE(AppDateTime::IsWithIn(later, later.AddSeconds(5)));
}

TEST_F(AppDateTimeTest, NextDailyReset) {
    // Reset times are given in seconds after midnight: 5 * 3600 = 18000.
    const int64_t five = 18000;  // 05:00
    struct Case {
        DateTime now, next;
    } cases[] = {
        {DateTime(2024, 1, 1, 4, 59, 59), DateTime(2024, 1, 1, 5, 0, 0)},
        {DateTime(2024, 1, 1, 5, 0, 0), DateTime(2024, 1, 1, 5, 0, 0)},  // exactly on it
        {DateTime(2024, 1, 1, 5, 0, 0, 1), DateTime(2024, 1, 2, 5, 0, 0)},
        {DateTime(2024, 12, 31, 23, 0, 0), DateTime(2025, 1, 1, 5, 0, 0)},
        {DateTime(2024, 2, 28, 6, 0, 0), DateTime(2024, 2, 29, 5, 0, 0)},
    };
    // The answer is the first reset at or after the given time. Exactly 05:00:00 gives that same
    // moment, while one millisecond later gives the next day, across a leap day or a year's end if
    // need be.
    for (const auto& c : cases) EXPECT_EQ(AppDateTime::GetTommorow(c.now, five), c.next) << c.now.ToString();
    EXPECT_EQ(AppDateTime::GetTommorow(DateTime(2024, 1, 1, 0, 0, 0), 0), DateTime(2024, 1, 1));

    AppDateTime::ResetAppDateTime(DateTime(2024, 1, 1, 6, 0, 0));
    // The form without a date starts from the app clock, and 06:00 is already past that day's
    // reset.
    EXPECT_EQ(AppDateTime::GetTommorow(five), DateTime(2024, 1, 2, 5, 0, 0));
}

TEST_F(AppDateTimeTest, NextWeekDay) {
    const int64_t five = 18000;
    DateTime monday6(2024, 1, 1, 6, 0, 0);  // a Monday
    ASSERT_EQ(monday6.GetDayOfWeek(), DayOfWeek::Monday);
    struct Case {
        DateTime now;
        const char* day;
        DateTime expected;
    } cases[] = {
        {monday6, "wednesday", DateTime(2024, 1, 3, 5, 0, 0)},
        {monday6, "sunday", DateTime(2024, 1, 7, 5, 0, 0)},
        // The next reset is a Tuesday but today is not: a week later.
        {monday6, "tuesday", DateTime(2024, 1, 9, 5, 0, 0)},
        // Before today's reset, today's reset.
        {DateTime(2024, 1, 1, 4, 0, 0), "monday", DateTime(2024, 1, 1, 5, 0, 0)},
        {monday6, "monday", DateTime(2024, 1, 8, 5, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppDateTime::GetNextWeekDay(c.now, c.day, five), c.expected) << c.day;
        // The weekday form must agree with the name form for each row, with week() translating
        // between the two.
        EXPECT_EQ(AppDateTime::GetNextWeekDay(c.now, AppDateTime::week().at(c.day), five), c.expected);
    }
    // Day names are lower-case keys and compare exactly, so a capital letter throws and is not
    // matched to the nearest name.
    EXPECT_THROW(AppDateTime::GetNextWeekDay(monday6, "Monday", five), std::out_of_range);
    EXPECT_EQ(AppDateTime::week().size(), 7u);
}

}  // namespace
