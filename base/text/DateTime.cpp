/*
 * Implements the calendar arithmetic behind TimeSpan and DateTime. A DateTime is a single tick
 * count, so dates are built by turning year, month and day into a day number and read by the
 * reverse conversion. Unix conversions shift by the epoch's tick count and, in the local forms, by
 * the system's zone offset at that instant. Fractional amounts are rounded to whole milliseconds
 * before they become ticks. Results outside the years 1 to 9999 throw std::out_of_range.
 */
#include "base/text/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace {

constexpr int64_t kDaysTo1970 = 719'162;  // days from 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so a leap day falls at its end: 2020-02-29 belongs to year
    // 2019 and gets doy 365.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // (153 * n + 2) / 5 is the number of days before the n-th month after March: 31 for April, 61
    // for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096, this
    // is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Rounds towards minus infinity where '/' rounds towards zero: FloorDiv(-1, 1000) is -1, so times
// before 1970 land in the right second.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Offset of local time from UTC at a Unix instant, in seconds.
int64_t LocalOffsetAt(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // When the system cannot convert the instant, local time is taken as UTC.
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

// Does no checking: callers pass a valid date. 0001-01-01 gives 0.
int64_t DateToTicks(int year, int month, int day) {
    return (DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970) *
           TimeSpan::TicksPerDay;
}

// Halves round away from zero: 2.5 ms becomes 3 and -2.5 ms becomes -3. The range test is written
// negated so that NaN, which fails both comparisons, throws too.
int64_t RoundToMillis(double v, double scale) {
    double ms = v * scale + (v >= 0 ? 0.5 : -0.5);
    // Beyond the whole range of the type: the result cannot be valid.
    if (!(ms > -3.2e17 && ms < 3.2e17)) throw std::out_of_range("time value out of range");
    return static_cast<int64_t>(ms);
}

}  // namespace

TimeSpan TimeSpan::FromDays(double v) { return TimeSpan(RoundToMillis(v, 86'400'000.0) * TicksPerMillisecond); }
TimeSpan TimeSpan::FromHours(double v) { return TimeSpan(RoundToMillis(v, 3'600'000.0) * TicksPerMillisecond); }
TimeSpan TimeSpan::FromMinutes(double v) { return TimeSpan(RoundToMillis(v, 60'000.0) * TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double v) { return TimeSpan(RoundToMillis(v, 1000.0) * TicksPerMillisecond); }
TimeSpan TimeSpan::FromMilliseconds(double v) { return TimeSpan(RoundToMillis(v, 1.0) * TicksPerMillisecond); }

std::string TimeSpan::ToString() const {
    // The magnitude is taken in unsigned arithmetic because the smallest int64_t has no positive
    // counterpart.
    uint64_t t = ticks_ < 0 ? (~static_cast<uint64_t>(ticks_) + 1) : static_cast<uint64_t>(ticks_);
    std::string out = ticks_ < 0 ? "-" : "";
    uint64_t days = t / TicksPerDay;
    // The day part appears only when it is not zero: 25 hours print as "1.01:00:00".
    if (days) out += std::to_string(days) + ".";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", static_cast<unsigned>(t / TicksPerHour % 24),
                  static_cast<unsigned>(t / TicksPerMinute % 60), static_cast<unsigned>(t / TicksPerSecond % 60));
    out += buf;
    if (uint64_t frac = t % TicksPerSecond) {
        std::snprintf(buf, sizeof buf, ".%07u", static_cast<unsigned>(frac));
        out += buf;
    }
    return out;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The month is tested before DaysInMonth is called, which needs a valid one. Second 60 is
    // rejected, so leap seconds cannot be expressed.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("date and time component out of range");
    ticks_ = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("month out of range");
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::UtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks100ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime(UnixEpochTicks + ticks100ns);
}

DateTime DateTime::Now() {
    DateTime utc = UtcNow();
    int64_t secs = FloorDiv(utc.ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
    return DateTime(utc.ticks_ + LocalOffsetAt(secs) * TimeSpan::TicksPerSecond);
}

DateTime DateTime::FromUnixSecondsUtc(int64_t seconds) {
    // Checked before the multiplication, which could overflow; the limits are the first and last
    // whole second of the years 1 to 9999.
    if (seconds < -62'135'596'800LL || seconds > 253'402'300'799LL) throw std::out_of_range("unix time out of range");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // The limits are a day wider than in the UTC form because the zone offset can bring an instant
    // back into range; the DateTime constructor makes the final check.
    if (seconds < -62'135'596'800LL - 86'400 || seconds > 253'402'300'799LL + 86'400)
        throw std::out_of_range("unix time out of range");
    return DateTime(UnixEpochTicks + (seconds + LocalOffsetAt(seconds)) * TimeSpan::TicksPerSecond);
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms) {
    // For -1 ms this gives secs -1 and rest 999, so rest is never negative.
    int64_t secs = FloorDiv(ms, 1000);
    int64_t rest = ms - secs * 1000;
    return FromUnixSeconds(secs).AddTicks(rest * TimeSpan::TicksPerMillisecond);
}

int64_t DateTime::ToUnixSecondsUtc() const { return FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond); }

int64_t DateTime::ToUnixSeconds() const {
    // The offset depends on the instant, which depends on the offset: two
    // rounds settle it, also next to a daylight-saving change.
    int64_t local = ToUnixSecondsUtc();
    // With a +09:00 zone, the reading 1970-01-01 09:00 gives local 32400, guess 0 and result 0.
    int64_t guess = local - LocalOffsetAt(local);
    return local - LocalOffsetAt(guess);
}

int64_t DateTime::ToUnixMilliseconds() const {
    // The ticks past the whole second, 0 to 9,999,999 also before 1970, so adding them to the
    // floored seconds keeps the floor.
    int64_t sub = (ticks_ - UnixEpochTicks) -
                  FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond) * TimeSpan::TicksPerSecond;
    return ToUnixSeconds() * 1000 + sub / TimeSpan::TicksPerMillisecond;
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
    return d;
}
int DateTime::DayOfYear() const {
    int y = Year();
    return static_cast<int>((ticks_ - DateToTicks(y, 1, 1)) / TimeSpan::TicksPerDay) + 1;
}

DateTime DateTime::AddTicks(int64_t t) const {
    // The limit is moved by t instead of adding t to ticks_, since that sum could overflow.
    if ((t > 0 && ticks_ > MaxTicks - t) || (t < 0 && ticks_ < MinTicks - t))
        throw std::out_of_range("date and time out of range");
    return DateTime(ticks_ + t);
}
DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
DateTime DateTime::AddMilliseconds(double v) const {
    return AddTicks(RoundToMillis(v, 1.0) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double v) const {
    return AddTicks(RoundToMillis(v, 1000.0) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddMinutes(double v) const {
    return AddTicks(RoundToMillis(v, 60'000.0) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddHours(double v) const {
    return AddTicks(RoundToMillis(v, 3'600'000.0) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddDays(double v) const {
    // Only the added amount is rounded; ticks below a millisecond already in the value stay.
    return AddTicks(RoundToMillis(v, 86'400'000.0) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120'000 || months > 120'000) throw std::out_of_range("months out of range");
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
    int i = m - 1 + months;
    // i counts months from January as 0. One month back from January 2020 is i = -1, which gives
    // year 2019 and month 12.
    int64_t ny = y + FloorDiv(i, 12);
    int nm = static_cast<int>(i - FloorDiv(i, 12) * 12) + 1;
    if (ny < 1 || ny > 9999) throw std::out_of_range("date and time out of range");
    int dim = DaysInMonth(static_cast<int>(ny), nm);
    // The clamp is not undone later: 31 January 2020 plus one month is 29 February, and one more
    // gives 29 March.
    if (d > dim) d = dim;
    return DateTime(DateToTicks(static_cast<int>(ny), nm, d) + ticks_ % TimeSpan::TicksPerDay);
}

DateTime DateTime::AddYears(int years) const {
    // Keeps years * 12 within the 120,000 months AddMonths accepts.
    if (years < -10'000 || years > 10'000) throw std::out_of_range("years out of range");
    return AddMonths(years * 12);
}
