#pragma once
// The application's date-and-time value: 100-nanosecond ticks counted from
// 0001-01-01 00:00:00 in the proleptic Gregorian calendar, with no time zone
// of its own (a wall-clock reading). Conversions to and from Unix time use the
// process's local time zone unless the name says Utc.
//
// Formats follow the composite-format date patterns ("yyyy/MM/dd HH:mm",
// "HH:mm:ss:fff", "yyyy-MM-dd hh:mm:ss.fff", "MM/dd", ...) with Japanese
// culture names (month "1月", weekday "日", "午前"/"午後"). The text with no
// pattern is the general form "yyyy/MM/dd H:mm:ss", which Parse reads back.

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                 milliseconds * TicksPerMillisecond) {}

    // Rounded to the nearest millisecond, as the original runtime does.
    static TimeSpan FromDays(double v);
    static TimeSpan FromHours(double v);
    static TimeSpan FromMinutes(double v);
    static TimeSpan FromSeconds(double v);
    static TimeSpan FromMilliseconds(double v);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
};

enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;

    static const DateTime MinValue;  // 0001-01-01 00:00:00
    static const DateTime MaxValue;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    // Throws std::out_of_range outside MinValue..MaxValue.
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {
        if (ticks < MinTicks || ticks > MaxTicks) throw std::out_of_range("date and time out of range");
    }
    // Throws std::out_of_range for a component out of its range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    // The device's local clock; the game reads the server clock instead.
    static DateTime Now();
    static DateTime UtcNow();

    // Unix time in the process's local time zone (a wall-clock reading there).
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    int64_t ToUnixSeconds() const;       // floor to whole seconds
    int64_t ToUnixMilliseconds() const;  // floor to whole milliseconds
    // The same without a time zone (the reading is UTC).
    static DateTime FromUnixSecondsUtc(int64_t seconds);
    int64_t ToUnixSecondsUtc() const;

    // The general parser: "2020-01-02 03:04:05", "2020/1/2 3:04:05", the date
    // alone, "2020-01-02T03:04:05", fractions of a second, and an ISO zone
    // ("Z", "+09:00"), which converts the reading to local time. Leading and
    // trailing white space is allowed. Parse throws std::invalid_argument.
    static DateTime Parse(std::string_view text);
    static bool TryParse(std::string_view text, DateTime& out);
    static std::optional<DateTime> TryParse(std::string_view text);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
    int DayOfYear() const;
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // All throw std::out_of_range when the result leaves MinValue..MaxValue.
    // The double forms round to the nearest millisecond.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double v) const;
    DateTime AddSeconds(double v) const;
    DateTime AddMinutes(double v) const;
    DateTime AddHours(double v) const;
    DateTime AddDays(double v) const;
    DateTime AddMonths(int months) const;  // the day is clamped to the new month's length
    DateTime AddYears(int years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime Subtract(TimeSpan span) const { return Add(-span); }

    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return Add(-s); }
    TimeSpan operator-(DateTime o) const { return Subtract(o); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // General form "yyyy/MM/dd H:mm:ss".
    std::string ToString() const;
    // A standard pattern of one letter ("d", "G", "s", "o", ...) or a custom
    // pattern. Throws std::invalid_argument for an unknown one-letter pattern.
    std::string ToString(std::string_view pattern) const;

private:
    int64_t ticks_ = 0;
};

// Constant-initialised, so other static initialisers may read them.
inline constexpr DateTime DateTime::MinValue = DateTime(DateTime::MinTicks);
inline constexpr DateTime DateTime::MaxValue = DateTime(DateTime::MaxTicks);
