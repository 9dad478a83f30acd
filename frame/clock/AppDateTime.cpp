/*
 * Computes the app time from one shared state: a server time, the real-time reading taken with it,
 * and a flag that the pair is set. ResetAppDateTime writes all three under one lock; Now adds the
 * real seconds elapsed since that reading, or asks the device clock while the flag is down. The
 * period and reset-line functions build on Now and take no lock themselves. Overloads that accept
 * a `now` argument work from that value alone, so they can be evaluated for a chosen moment.
 */
#include "frame/clock/AppDateTime.h"

#include "base/AppDebug.h"
#include "engine/frame/Engine.h"

#include <chrono>
#include <mutex>

const DateTime AppDateTime::UNIX_EPOCH(1970, 1, 1);

namespace {

struct ClockState {
    // Not recursive, and held while the time sources run: a source that calls back into an
    // AppDateTime function using this state would lock it a second time.
    std::mutex mutex;
    DateTime lastServerDateTime;
    // Real seconds since start-up at the last synchronisation. Kept in double
    // precision: a float would drift by milliseconds after a day of uptime.
    double lastResetTime = 0;
    bool isAppDateTimeSetted = false;
    std::function<double()> realTime;
    std::function<DateTime()> deviceTime;
};

ClockState& State() {
    static ClockState s;
    return s;
}

double DefaultRealTime() {
    if (Engine* e = Engine::current()) return e->clock().Now();
    using namespace std::chrono;
    // Fixed at the first call, so this fallback counts from there; Now depends only on the
    // difference between two readings.
    static const steady_clock::time_point origin = steady_clock::now();
    return duration<double>(steady_clock::now() - origin).count();
}

double RealNow(ClockState& s) { return s.realTime ? s.realTime() : DefaultRealTime(); }
DateTime DeviceNow(ClockState& s) { return s.deviceTime ? s.deviceTime() : DateTime::Now(); }

constexpr const char* kNotInitialized = "AppDateTime is Not Initialized";

// In C++ the remainder keeps the sign of the dividend: -1 % 7 is -1, and adding 7 before the
// second remainder gives 6, so the result stays within 0 to 6.
int Mod7(int v) { return ((v % 7) + 7) % 7; }

}  // namespace

const std::map<std::string, DayOfWeek>& AppDateTime::week() {
    static const std::map<std::string, DayOfWeek> table = {
        {"sunday", DayOfWeek::Sunday},       {"monday", DayOfWeek::Monday},     {"tuesday", DayOfWeek::Tuesday},
        {"wednesday", DayOfWeek::Wednesday}, {"thursday", DayOfWeek::Thursday}, {"friday", DayOfWeek::Friday},
        {"saturday", DayOfWeek::Saturday},
    };
    return table;
}

DateTime AppDateTime::ResetAppDateTime(DateTime serverDateTime) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.lastServerDateTime = serverDateTime;
    s.lastResetTime = RealNow(s);
    s.isAppDateTimeSetted = true;
    return s.lastServerDateTime;
}

DateTime AppDateTime::ResetAppDateTime(std::string_view serverDateTimeText) {
    DateTime parsed;
    if (!DateTime::TryParse(serverDateTimeText, parsed)) parsed = DateTime::MinValue;
    return ResetAppDateTime(parsed);
}

DateTime AppDateTime::Now() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.isAppDateTimeSetted) return DeviceNow(s);
    return s.lastServerDateTime.AddSeconds(RealNow(s) - s.lastResetTime);
}

DateTime AppDateTime::GetLastServerDateTime() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.lastServerDateTime;
}

double AppDateTime::GetPastSeconds() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // Before any synchronisation lastResetTime is 0, so this is the plain reading of the real-time
    // source.
    return RealNow(s) - s.lastResetTime;
}

bool AppDateTime::isAppDateTimeSetted() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.isAppDateTimeSetted;
}

int64_t AppDateTime::GetUnixtime() {
    if (!isAppDateTimeSetted()) AppDebug::LogError(kNotInitialized, AppDebug::LogType::AppData);
    return GetUnixtime(Now());
}

int64_t AppDateTime::GetUnixtime(DateTime dateTime) {
    // Milliseconds first, then a division that cuts toward zero.
    return dateTime.ToUnixMilliseconds() / 1000;
}

DateTime AppDateTime::GetDateTimeUnixtime(int64_t seconds) { return DateTime::FromUnixSeconds(seconds); }

std::string AppDateTime::GetFormatString(std::string_view format) {
    if (!isAppDateTimeSetted()) {
        AppDebug::LogError(kNotInitialized, AppDebug::LogType::AppData);
        return "";
    }
    return Now().ToString(format);
}

TimeSpan AppDateTime::LimitTime(DateTime target) { return target - Now(); }
bool AppDateTime::IsPast(DateTime target) { return LimitTime(target).Ticks() <= 0; }
bool AppDateTime::IsFuture(DateTime target) { return !IsPast(target); }
bool AppDateTime::IsWithIn(DateTime start, DateTime end) { return IsPast(start) && !IsPast(end); }

DateTime AppDateTime::GetTommorow(int64_t secondsOfDay) { return GetTommorow(Now(), secondsOfDay); }

DateTime AppDateTime::GetTommorow(DateTime now, int64_t secondsOfDay) {
    DateTime moment = now.Date().AddTicks(secondsOfDay * TimeSpan::TicksPerSecond);
    // The comparison is strict, so a `now` exactly on the reset gets that same moment back. With
    // secondsOfDay 18000 (05:00), 04:00 and 05:00 both give today's 05:00, and 05:01 gives
    // tomorrow's.
    if (now > moment) moment = moment.AddDays(1);
    return moment;
}

DateTime AppDateTime::GetNextWeekDay(const std::string& dayName, int64_t secondsOfDay) {
    return GetNextWeekDay(Now(), week().at(dayName), secondsOfDay);
}

DateTime AppDateTime::GetNextWeekDay(DateTime now, const std::string& dayName, int64_t secondsOfDay) {
    return GetNextWeekDay(now, week().at(dayName), secondsOfDay);
}

DateTime AppDateTime::GetNextWeekDay(DayOfWeek day, int64_t secondsOfDay) {
    return GetNextWeekDay(Now(), day, secondsOfDay);
}

DateTime AppDateTime::GetNextWeekDay(DateTime now, DayOfWeek day, int64_t secondsOfDay) {
    DateTime next = GetTommorow(now, secondsOfDay);
    int target = static_cast<int>(day);
    int nextDay = static_cast<int>(next.GetDayOfWeek());
    // The wanted day is today and its reset is not yet past, so no days are added.
    if (nextDay == target && nextDay == static_cast<int>(now.GetDayOfWeek())) return next;
    // Adds at least one day. For a 05:00 reset, Monday 04:00 and target Wednesday: next is Monday,
    // the difference is 2, Mod7(8) + 1 = 2 days. Monday 06:00 and target Monday: next is already
    // Tuesday, the difference is -1, Mod7(5) + 1 = 6 days, the following Monday.
    return next.AddDays(Mod7(target - nextDay + 6) + 1);
}

// Does not rebase lastResetTime, which still holds a reading of the previous source; synchronise
// again after a change unless both count from the same origin.
void AppDateTime::SetRealTimeSource(std::function<double()> source) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.realTime = std::move(source);
}

void AppDateTime::SetDeviceTimeSource(std::function<DateTime()> source) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.deviceTime = std::move(source);
}

void AppDateTime::ResetForTest() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.lastServerDateTime = DateTime();
    s.lastResetTime = 0;
    s.isAppDateTimeSetted = false;
    s.realTime = nullptr;
    s.deviceTime = nullptr;
}
