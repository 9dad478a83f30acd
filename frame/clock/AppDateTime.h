#pragma once
// The application's clock. It follows the game server's time: every answer
// that carries "server_date_time" resets it, and between answers it runs on
// the engine's real-time counter, so changing the device's clock does not
// move it. Before the first synchronisation it reads the device's local time.
//
// The server's time is kept as the unzoned wall-clock value it was sent as;
// it is never converted between time zones. Unix times treat that value as
// the process's local time.

#include "base/text/DateTime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class AppDateTime {
public:
    static const DateTime UNIX_EPOCH;  // 1970-01-01 00:00:00, unzoned
    // "sunday" .. "saturday" to the day of the week.
    static const std::map<std::string, DayOfWeek>& week();

    // Synchronises with the server: stores the time and the real time now.
    static DateTime ResetAppDateTime(DateTime serverDateTime);
    // The same from the answer's text; an unreadable text gives MinValue.
    static DateTime ResetAppDateTime(std::string_view serverDateTimeText);

    // The app time: the last server time plus the real seconds since then;
    // the device's local time before any synchronisation.
    static DateTime Now();
    static DateTime GetDateTime() { return Now(); }
    static DateTime GetLastServerDateTime();
    static double GetPastSeconds();
    static bool isAppDateTimeSetted();

    // Whole seconds from 1970-01-01 00:00:00 UTC to the app time (or to the
    // given time), cut toward zero. Before any synchronisation the form
    // without an argument logs "AppDateTime is Not Initialized" and uses the
    // device's local time.
    static int64_t GetUnixtime();
    static int64_t GetUnixtime(DateTime dateTime);
    // UNIX_EPOCH plus the seconds, as local time.
    static DateTime GetDateTimeUnixtime(int64_t seconds);
    // The app time in a date pattern; "" (and the error line) before any
    // synchronisation.
    static std::string GetFormatString(std::string_view format);

    static TimeSpan LimitTime(DateTime target);  // target - app time
    static bool IsPast(DateTime target);         // LimitTime <= 0
    static bool IsFuture(DateTime target);
    static bool IsWithIn(DateTime start, DateTime end);  // start inclusive, end exclusive

    // The next daily reset: `secondsOfDay` after the midnight that starts the
    // day of `now`, or a day later when `now` is past it.
    static DateTime GetTommorow(int64_t secondsOfDay);
    static DateTime GetTommorow(DateTime now, int64_t secondsOfDay);

    // The next reset that falls on a day of the week. The name form throws
    // std::out_of_range for a name missing from week().
    static DateTime GetNextWeekDay(const std::string& dayName, int64_t secondsOfDay);
    static DateTime GetNextWeekDay(DateTime now, const std::string& dayName, int64_t secondsOfDay);
    static DateTime GetNextWeekDay(DateTime now, DayOfWeek day, int64_t secondsOfDay);
    static DateTime GetNextWeekDay(DayOfWeek day, int64_t secondsOfDay);

    // --- sources (the root object wires them; tests replace them) ---
    // Real seconds since start-up; the default reads the current engine's
    // clock, or a monotonic clock when no engine runs.
    static void SetRealTimeSource(std::function<double()> source);
    // The device's local time; the default is DateTime::Now().
    static void SetDeviceTimeSource(std::function<DateTime()> source);
    // Forgets the synchronisation and restores the default sources. The
    // application never calls it (the clock lives for the process).
    static void ResetForTest();
};
