/*
 * Checks DateTime and TimeSpan from range limits and calendar rules through arithmetic and text
 * patterns to parsing and Unix time. Most tests compare a result with a date built from its parts
 * or with literal text; one sweep instead compares two reading paths of the parser with each
 * other. Results that depend on the local zone are checked under InTimeZone, which changes the TZ
 * variable of the whole process for the length of a scope.
 */
#include "base/text/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in DateTime's own
// namespace and not in the unnamed one below. Seven fraction digits show differences of a single
// tick.
inline void PrintTo(const DateTime& d, std::ostream* os) { *os << d.ToString("yyyy-MM-dd HH:mm:ss.fffffff"); }

namespace {

// Runs the test body in a fixed time zone and restores the process's one.
class InTimeZone {
public:
    explicit InTimeZone(const char* tz) {
        const char* old = std::getenv("TZ");
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after setenv.
        if (old) old_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; the destructor needs the same call after putting the
        // old value back.
        tzset();
    }
    ~InTimeZone() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, which the destructor restores by unsetting it. That
    // differs from TZ being set to an empty text.
    std::optional<std::string> old_;
};

TEST(DateTime, MinimumAndMaximumDates) {
    EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
    EXPECT_EQ(DateTime().ToString("yyyy/MM/dd HH:mm:ss"), "0001/01/01 00:00:00");
    EXPECT_EQ(DateTime::MinValue.GetDayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime::MaxValue.ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
    // MaxValue is the last tick of year 9999, so a single tick more leaves the range and throws
    // instead of wrapping.
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddMonths(-1), std::out_of_range);
    EXPECT_THROW(DateTime(2021, 2, 29), std::out_of_range);
    // The explicit int64_t picks the constructor that takes ticks; a negative count lies before
    // year 1.
    EXPECT_THROW(DateTime(int64_t{-1}), std::out_of_range);
}

TEST(DateTime, ComponentsAndCalendar) {
    DateTime d(2020, 2, 29, 13, 4, 5, 67);
    EXPECT_EQ(d.Year(), 2020);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 4);
    EXPECT_EQ(d.Second(), 5);
    EXPECT_EQ(d.Millisecond(), 67);
    EXPECT_EQ(d.GetDayOfWeek(), DayOfWeek::Saturday);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Date(), DateTime(2020, 2, 29));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 4, 5, 67));
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // 2000 is divisible by 400 and so is a leap year; 1900 is divisible by 100 only, so the day
    // before 1 March 1900 is the 28th.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_EQ(DateTime(1900, 3, 1).AddDays(-1).Day(), 28);
}

TEST(DateTime, Arithmetic) {
    DateTime d(2020, 1, 31, 23, 59, 59);
    // A day missing from the target month is clamped to its last day: 31 January plus one month
    // gives 29 February, and minus two months gives 30 November of the year before. AddYears
    // treats 29 February the same way.
    EXPECT_EQ(d.AddMonths(1), DateTime(2020, 2, 29, 23, 59, 59));
    EXPECT_EQ(d.AddMonths(-2), DateTime(2019, 11, 30, 23, 59, 59));
    EXPECT_EQ(DateTime(2020, 2, 29).AddYears(1), DateTime(2021, 2, 28));
    EXPECT_EQ(d.AddSeconds(1), DateTime(2020, 2, 1));
    EXPECT_EQ(d.AddSeconds(1.5).Millisecond(), 500);
    EXPECT_EQ(d.AddSeconds(0.0004), d);  // rounded to whole milliseconds
    EXPECT_EQ(d.AddHours(-24), DateTime(2020, 1, 30, 23, 59, 59));
    // Fractions of a day count: 23:59:59 plus twelve hours is 11:59:59 on the next day.
    EXPECT_EQ(d.AddDays(0.5), DateTime(2020, 2, 1, 11, 59, 59));
    TimeSpan span = DateTime(2020, 1, 2, 6) - DateTime(2020, 1, 1);
    // Days and Hours are the parts of the span, 1 and 6, whereas TotalHours expresses all of it as
    // 30.
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 6);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 30.0);
    EXPECT_EQ((DateTime(2020, 1, 1) - DateTime(2020, 1, 2)).TotalSeconds(), -86400.0);
    EXPECT_EQ(TimeSpan::FromSeconds(90.0).ToString(), "00:01:30");
    // The minus sign appears once, in front of the whole text, and the days are set off from the
    // hours by a dot.
    EXPECT_EQ(TimeSpan(-(TimeSpan(1, 2, 3, 4).Ticks())).ToString(), "-1.02:03:04");
    EXPECT_LT(DateTime(2020, 1, 1), DateTime(2020, 1, 1, 0, 0, 1));
}

TEST(DateTime, PatternsUsedByTheGame) {
    // Month, day, minute and second have one digit and the hour is past noon, so padded and
    // unpadded forms differ and so do the 12-hour and 24-hour clocks.
    DateTime d(2020, 2, 9, 13, 4, 5, 67);
    struct Case {
        const char* pattern;
        const char* text;
    };
    // A pattern of one letter is a standard format: "d" gives the whole short date. The percent
    // sign in "%d" forces the custom reading, which gives the day number alone.
    const Case cases[] = {
        {"yyyy/MM/dd HH:mm", "2020/02/09 13:04"},
        {"yyyy-MM-dd HH:mm:ss", "2020-02-09 13:04:05"},
        {"yyyy-MM-dd hh:mm:ss.fff", "2020-02-09 01:04:05.067"},
        {"HH:mm:ss:fff", "13:04:05:067"},
        {"MM/dd", "02/09"},
        {"MM/dd HH:mm", "02/09 13:04"},
        {"MM/dd/yyyy HH:mm:ss", "02/09/2020 13:04:05"},
        {"M/d H:m:s", "2/9 13:4:5"},
        {"yy", "20"},
        {"%d", "9"},
        {"ddd", "日"},
        {"dddd", "日曜日"},
        {"MMM", "2月"},
        {"tt h", "午後 1"},
        {"ss.FFF", "05.067"},
        {"yyyy'年'M'月'd'日'", "2020年2月9日"},
        {"HH\\h", "13h"},
        {"d", "2020/02/09"},
        {"G", "2020/02/09 13:04:05"},
        {"s", "2020-02-09T13:04:05"},
        {"o", "2020-02-09T13:04:05.0670000"},
        {"t", "13:04"},
    };
    for (const auto& c : cases) EXPECT_EQ(d.ToString(c.pattern), c.text) << c.pattern;
    EXPECT_EQ(d.ToString(), "2020/02/09 13:04:05");
    // FFF drops trailing zeros; with no milliseconds left, the dot before it goes too.
    EXPECT_EQ(DateTime(2020, 1, 1, 0, 0, 5).ToString("ss.FFF"), "05");
    // Hour 0 reads as 12 on the 12-hour clock.
    EXPECT_EQ(DateTime(2020, 1, 1, 0, 0, 5).ToString("tt hh"), "午前 12");
    EXPECT_THROW(d.ToString("Q"), std::invalid_argument);
    EXPECT_THROW(d.ToString("'open"), std::invalid_argument);
}

TEST(DateTime, GeneralParserAcceptsTheServerForms) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Either separator is accepted, month, day and hour may have one digit, and blanks around the
    // text are skipped. A missing time means midnight and missing seconds mean zero.
    const Case cases[] = {
        {"2020-01-02 03:04:05", DateTime(2020, 1, 2, 3, 4, 5)},
        {"2020/01/02 03:04:05", DateTime(2020, 1, 2, 3, 4, 5)},
        {"2020/1/2 3:04:05", DateTime(2020, 1, 2, 3, 4, 5)},
        {"2020-01-02", DateTime(2020, 1, 2)},
        {"2020/01/02", DateTime(2020, 1, 2)},
        {"2020-01-02T03:04:05", DateTime(2020, 1, 2, 3, 4, 5)},
        {"2020-01-02 03:04", DateTime(2020, 1, 2, 3, 4)},
        {"  2020-01-02 03:04:05 ", DateTime(2020, 1, 2, 3, 4, 5)},
        {"2020-01-02 03:04:05.123", DateTime(2020, 1, 2, 3, 4, 5, 123)},
        {"2024-02-29 23:59:59", DateTime(2024, 2, 29, 23, 59, 59)},
        {"0001-01-01 00:00:00", DateTime::MinValue},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.expected) << c.text;
    // One tick is 100 nanoseconds, so seven fraction digits are exactly the ticks past the whole
    // second.
    EXPECT_EQ(DateTime::Parse("2020-01-02T03:04:05.1234567").Ticks() % TimeSpan::TicksPerSecond, 1234567);
    // The general text reads back.
    DateTime d(2021, 12, 31, 7, 8, 9);
    EXPECT_EQ(DateTime::Parse(d.ToString()), d);
}

TEST(DateTime, GeneralParserRejectsOtherText) {
    // Besides impossible dates and times, this covers mixed separators, a two-digit year, an hour
    // without minutes, a dangling T or dot, a time without a date, and a one-digit offset.
    const char* bad[] = {"",
                         "   ",
                         "abc",
                         "2020-13-01",
                         "2020-02-30",
                         "2021-02-29",
                         "2020-01-02 24:00:00",
                         "2020-01-02 03:60",
                         "2020-01-02 03:04:60",
                         "2020-01-02x",
                         "2020-01/02",
                         "20-01-02",
                         "2020-01-02 03",
                         "0000-01-01",
                         "2020-01-02 03:04:05 junk",
                         "2020-01-02T",
                         "2020-1-2-3",
                         "2020-01-02 03:04:05.",
                         "12:34",
                         "2020-01-02 03:04:05+9"};
    for (const char* t : bad) {
        // Starts from a date that is not the default, so a parser that reset its output on failure
        // would be noticed.
        DateTime out(DateTime(2000, 1, 1));
        EXPECT_FALSE(DateTime::TryParse(t, out)) << t;
        EXPECT_EQ(out, DateTime(2000, 1, 1)) << "unchanged on failure: " << t;
        EXPECT_THROW(DateTime::Parse(t), std::invalid_argument) << t;
        EXPECT_FALSE(DateTime::TryParse(std::string_view(t)).has_value()) << t;
    }
}

TEST(DateTime, TheServerFormReadsAsTheGeneralReadingDoes) {
    // Nineteen characters shaped like "yyyy-MM-dd HH:mm:ss" are read at fixed
    // places. A space in front sends the same text the general way, which
    // skips it: both must agree on every such text, the rejected ones too.
    std::mt19937 rng(19);
    auto pick = [&](const std::string& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
    };
    // The digits are repeated so that a draw from `odd` is usually a digit. Many altered texts
    // therefore stay valid and only some break the form.
    const std::string digits = "0123456789", odd = "0123456789012345678901234567890123456789 -/:Tx\t";
    const std::string forms[] = {"dddd-dd-dd dd:dd:dd", "dddd/dd/dd dd:dd:dd", "dddd-dd-ddTdd:dd:dd"};
    for (int i = 0; i < 20000; ++i) {
        std::string t = forms[i % 3];
        for (char& ch : t) ch = ch == 'd' ? pick(digits) : ch;
        // Now and then any place takes any character, and dates land on
        // the months' ends and the clock's limits.
        if (i % 4 == 0) t[std::uniform_int_distribution<size_t>(0, 18)(rng)] = pick(odd);
        // Overwrites month and day, always with a dash. At i = 10 the slash form is in use, which
        // gives "dddd/12-31" and so tests mixed separators as well.
        if (i % 5 == 0) t.replace(5, 5, std::string(i % 2 ? "02-29" : "12-31"));
        // Overwrites the eight characters of the time: odd rounds get the last second of the day,
        // even ones the hour 24, which must be rejected.
        if (i % 7 == 0) t.replace(11, 8, i % 2 ? "23:59:59" : "24:00:00");
        DateTime fixed(DateTime(2000, 1, 1)), general(DateTime(2000, 1, 1));
        const bool a = DateTime::TryParse(t, fixed), b = DateTime::TryParse(" " + t, general);
        EXPECT_EQ(a, b) << t;
        EXPECT_EQ(fixed, general) << t;
    }
}

TEST(DateTime, UnixTimeUsesTheLocalZone) {
    // POSIX zone strings count the offset westwards, so "JST-9" is nine hours ahead of UTC.
    InTimeZone tokyo("JST-9");
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1, 9, 0, 0));
    EXPECT_EQ(DateTime::FromUnixSecondsUtc(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime(1970, 1, 1, 9, 0, 0).ToUnixSeconds(), 0);
    // The Utc variant takes the fields as UTC and leaves the zone out. The plain variant above
    // subtracts nine hours, which turns 09:00 into second 0.
    EXPECT_EQ(DateTime(2020, 1, 2, 3, 4, 5).ToUnixSecondsUtc(), 1577934245);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1500), DateTime(1970, 1, 1, 9, 0, 1, 500));
    EXPECT_EQ(DateTime(1970, 1, 1, 9, 0, 1, 500).ToUnixMilliseconds(), 1500);
    EXPECT_EQ(DateTime(1970, 1, 1, 8, 59, 59, 500).ToUnixSeconds(), -1);  // floors
    // A text with a zone is converted to local time: 03:04:05 UTC becomes 12:04:05. An offset
    // equal to the local one, as in the next line, changes nothing.
    EXPECT_EQ(DateTime::Parse("2020-01-02T03:04:05Z"), DateTime(2020, 1, 2, 12, 4, 5));
    EXPECT_EQ(DateTime::Parse("2020-01-02T03:04:05+09:00"), DateTime(2020, 1, 2, 3, 4, 5));
    EXPECT_EQ(DateTime(2020, 1, 2).ToString("zzz"), "+09:00");
    for (int64_t s : {int64_t{0}, int64_t{1700000000}, int64_t{-86400 * 365}})
        EXPECT_EQ(DateTime::FromUnixSeconds(s).ToUnixSeconds(), s);
}

TEST(DateTime, UnixTimeAcrossADaylightSavingChange) {
    // Central Europe: clocks go from 02:00 to 03:00 on 2021-03-28.
    InTimeZone cet("CET-1CEST,M3.5.0,M10.5.0/3");
    const int64_t before = 1616893200 - 1;  // 01:59:59 CET
    EXPECT_EQ(DateTime::FromUnixSeconds(before), DateTime(2021, 3, 28, 1, 59, 59));
    // 1616893200 is 01:00 UTC. The wall clock jumps from 01:59:59 to 03:00:00, though only one
    // second has passed.
    EXPECT_EQ(DateTime::FromUnixSeconds(before + 1), DateTime(2021, 3, 28, 3, 0, 0));
    EXPECT_EQ(DateTime(2021, 3, 28, 3, 0, 0).ToUnixSeconds(), before + 1);
    // In July the offset is two hours, so noon local time equals 10:00 UTC. A fixed winter offset
    // would give 11:00.
    EXPECT_EQ(DateTime(2021, 7, 1, 12, 0, 0).ToUnixSeconds(), DateTime(2021, 7, 1, 10, 0, 0).ToUnixSecondsUtc());
}

}  // namespace
