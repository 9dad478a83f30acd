// Formatting and parsing of DateTime.
#include <cctype>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "base/text/DateTime.h"

namespace {

// Both Japanese tables are indexed by the integer value of GetDayOfWeek(), so Sunday must stay at
// 0 and the order must not change. FormatCustom takes the short names for "ddd" and the long ones
// for four or more letters.
const char* const kDayShort[7] = {"日", "月", "火", "水", "木", "金", "土"};
const char* const kDayLong[7] = {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"};
// The English names serve the "r" and "R" patterns alone, because the letters of FormatCustom give
// Japanese names. The month table starts at index 0, so it is read with Month() - 1.
const char* const kDayInvariant[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonInvariant[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The width is the least number of digits and does not count the sign: -5 at width 3 gives "-005".
// A longer number is written whole, so 2024 at width 3 stays "2024".
void AppendPadded(std::string& out, int64_t v, int width) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (v < 0) out.push_back('-');
    if (static_cast<int>(s.size()) < width) out.append(static_cast<size_t>(width) - s.size(), '0');
    out += s;
}

// The index i must be inside p. The result is then at least 1, so a caller that steps by it moves
// forward.
int RepeatCount(std::string_view p, size_t i) {
    size_t j = i;
    while (j < p.size() && p[j] == p[i]) ++j;
    return static_cast<int>(j - i);
}

void AppendOffset(std::string& out, const DateTime& dt, int count) {
    // The offset comes from a subtraction: the clock reading counted as seconds from the epoch,
    // less the Unix seconds of the same moment. A clock nine hours ahead gives 32400, written as
    // "+9" for a count of 1, "+09" for 2 and "+09:00" from 3 on.
    int64_t off = (dt.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond - dt.ToUnixSeconds();
    out.push_back(off < 0 ? '-' : '+');
    if (off < 0) off = -off;
    // The sign is already written, so both parts come from a value that is not negative: 19800
    // gives 5 hours and 330 % 60 = 30 minutes.
    int64_t h = off / 3600, m = off / 60 % 60;
    if (count == 1) {
        out += std::to_string(h);
    } else {
        AppendPadded(out, h, 2);
        if (count >= 3) {
            out.push_back(':');
            AppendPadded(out, m, 2);
        }
    }
}

// Walks the pattern once. In each round n is the number of pattern characters used up, 1 unless a
// case sets it, and the step at the bottom of the loop relies on it. A letter's case must
// therefore set n to its whole run, or the rest of the run would be formatted again.
std::string FormatCustom(const DateTime& dt, std::string_view p) {
    std::string out;
    const int year = dt.Year(), month = dt.Month(), day = dt.Day(), hour = dt.Hour();
    size_t i = 0;
    while (i < p.size()) {
        char c = p[i];
        int n = 1;
        switch (c) {
            case 'y':
                n = RepeatCount(p, i);
                // One or two letters keep only the last two digits of the year: 2005 gives "5" for
                // "y" and "05" for "yy". From three letters on, the full year is padded to n
                // digits.
                if (n <= 2) AppendPadded(out, year % 100, n);
                else AppendPadded(out, year, n);
                break;
            case 'M':
                n = RepeatCount(p, i);
                if (n <= 2) AppendPadded(out, month, n);
                else out += std::to_string(month) + "月";
                break;
            case 'd':
                n = RepeatCount(p, i);
                if (n <= 2) AppendPadded(out, day, n);
                else out += (n == 3 ? kDayShort : kDayLong)[static_cast<int>(dt.GetDayOfWeek())];
                break;
            case 'h': {
                n = RepeatCount(p, i);
                // The 12-hour clock has no hour 0: both 0 and 12 show as 12, while 13 shows as 1.
                int h12 = hour % 12 == 0 ? 12 : hour % 12;
                AppendPadded(out, h12, n >= 2 ? 2 : 1);
                break;
            }
            case 'H':
                n = RepeatCount(p, i);
                AppendPadded(out, hour, n >= 2 ? 2 : 1);
                break;
            case 'm':
                n = RepeatCount(p, i);
                AppendPadded(out, dt.Minute(), n >= 2 ? 2 : 1);
                break;
            case 's':
                n = RepeatCount(p, i);
                AppendPadded(out, dt.Second(), n >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                n = RepeatCount(p, i);
                if (n > 7) throw std::invalid_argument("date pattern: too many fraction digits");
                int64_t frac = dt.Ticks() % TimeSpan::TicksPerSecond;
                // The seven-digit tick fraction is cut, not rounded, to n digits: 1234567 with
                // "fff" is divided by ten four times and gives 123. Padding to n then puts back
                // leading zeros, so 500000 ticks give "050".
                for (int k = n; k < 7; ++k) frac /= 10;
                std::string digits;
                AppendPadded(digits, frac, n);
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // An empty fraction also drops a '.' written just before it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't':
                n = RepeatCount(p, i);
                out += hour < 12 ? "午前" : "午後";
                break;
            case 'g':
                n = RepeatCount(p, i);
                out += "西暦";
                break;
            case 'z':
                n = RepeatCount(p, i);
                AppendOffset(out, dt, n);
                break;
            case 'K': break;
            case ':':
            case '/': out.push_back(c); break;
            case '\'':
            case '"': {
                size_t j = i + 1;
                // The quote ends at the next character of the same kind, so the other kind may
                // stand inside as text. A backslash makes the following character literal, even a
                // closing quote.
                while (j < p.size() && p[j] != c) {
                    if (p[j] == '\\' && j + 1 < p.size()) ++j;
                    out.push_back(p[j]);
                    ++j;
                }
                if (j >= p.size()) throw std::invalid_argument("date pattern: unterminated quote");
                // Counts both quote marks as well as the text between them, so the walk resumes
                // after the closing one.
                n = static_cast<int>(j - i + 1);
                break;
            }
            case '\\':
                if (i + 1 >= p.size()) throw std::invalid_argument("date pattern: trailing backslash");
                out.push_back(p[i + 1]);
                n = 2;
                break;
            case '%':
                // "%d" is the custom one-letter pattern "d".
                break;
            default: out.push_back(c); break;
        }
        i += static_cast<size_t>(n);
    }
    return out;
}

// Maps a one-letter pattern to a custom pattern for FormatCustom. Fixed text is quoted so that it
// is copied and not read as pattern letters. An unknown letter gives an empty view, which ToString
// turns into an exception.
std::string_view StandardPattern(char c) {
    switch (c) {
        case 'd': return "yyyy/MM/dd";
        case 'D': return "yyyy'年'M'月'd'日'";
        case 't': return "H:mm";
        case 'T': return "H:mm:ss";
        case 'f': return "yyyy'年'M'月'd'日' H:mm";
        case 'F':
        case 'U': return "yyyy'年'M'月'd'日' H:mm:ss";
        case 'g': return "yyyy/MM/dd H:mm";
        case 'G': return "yyyy/MM/dd H:mm:ss";
        case 'm':
        case 'M': return "M'月'd'日'";
        case 'y':
        case 'Y': return "yyyy'年'M'月'";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'o':
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        default: return {};
    }
}

// ---- parsing ----

struct Cursor {
    std::string_view s;
    size_t i = 0;
    bool end() const { return i >= s.size(); }
    // Gives '\0' at the end of the text, so the parser can compare with a separator without a
    // bounds check first.
    char peek() const { return end() ? '\0' : s[i]; }
    void skipSpaces() {
        while (!end() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    // Reads 1..maxDigits decimal digits.
    bool number(int maxDigits, int& value, int* count = nullptr) {
        int n = 0;
        value = 0;
        // Stops at maxDigits even if more digits follow, which also keeps value small: "202401"
        // with a limit of 4 reads 2024 and leaves "01". Without a digit nothing is consumed and
        // the result is false.
        while (!end() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (count) *count = n;
        return n > 0;
    }
};

// The reading's parts checked and put together. A zone's reading is at
// the given offset and is turned into local time.
bool Assemble(int year, int month, int day, int hour, int minute, int second, int64_t fracTicks, bool hasZone,
              int64_t zoneSeconds, DateTime& out) {
    // The month is tested before DaysInMonth is called, so that call gets a month from 1 to 12.
    // The time parts need no lower bound because they are built from digits alone.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    DateTime dt(year, month, day, hour, minute, second);
    int64_t ticks = dt.Ticks() + fracTicks;
    if (hasZone) {
        // Subtracting the zone's offset gives UTC: midnight of 2024-01-01 at +09:00 is 1704067200
        // - 32400 = 1704034800. The part below a second is kept apart, because FromUnixSeconds
        // takes whole seconds.
        int64_t utcSeconds = (ticks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond - zoneSeconds;
        int64_t sub = (ticks - DateTime::UnixEpochTicks) % TimeSpan::TicksPerSecond;
        // Division truncates toward zero, so a moment before the epoch can leave a negative
        // remainder. One second is borrowed: -1.5 seconds splits into -1 and -0.5, and becomes -2
        // and +0.5.
        if (sub < 0) {
            sub += TimeSpan::TicksPerSecond;
            utcSeconds -= 1;
        }
        try {
            ticks = DateTime::FromUnixSeconds(utcSeconds).Ticks() + sub;
        } catch (const std::out_of_range&) {
            return false;
        }
    }
    // The fraction and the zone shift are added after the date parts were checked, so the sum
    // needs its own range test. The output is written only after it passes.
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) return false;
    out = DateTime(ticks);
    return true;
}

// Two digits at p, or -1.
int Digits2(const char* p) {
    // A character below '0' wraps to a huge unsigned value, so one comparison with 10 rejects both
    // sides of the digit range.
    const unsigned a = static_cast<unsigned char>(p[0]) - '0', b = static_cast<unsigned char>(p[1]) - '0';
    return a < 10 && b < 10 ? static_cast<int>(a * 10 + b) : -1;
}

// "yyyy-MM-dd HH:mm:ss" (or with '/', or a 'T' between), the form server
// rows write, read at fixed places: the same answer as the general reading
// below gives it, without stepping through the text. None for any other
// text.
std::optional<bool> ParseFixed(std::string_view t, DateTime& out) {
    // The length is tested first, which makes the fixed indexes below valid. An empty result sends
    // the caller to the general reading, while false is final: the form fits but a value such as
    // month 13 does not.
    if (t.size() != 19 || (t[4] != '-' && t[4] != '/') || t[7] != t[4] || (t[10] != ' ' && t[10] != 'T') ||
        t[13] != ':' || t[16] != ':')
        return std::nullopt;
    const char* p = t.data();
    const int y1 = Digits2(p), y2 = Digits2(p + 2), month = Digits2(p + 5), day = Digits2(p + 8),
              hour = Digits2(p + 11), minute = Digits2(p + 14), second = Digits2(p + 17);
    // A failed pair is -1, which has all bits set, so the combined value is negative as soon as
    // one pair failed.
    if ((y1 | y2 | month | day | hour | minute | second) < 0) return std::nullopt;
    return Assemble(y1 * 100 + y2, month, day, hour, minute, second, 0, false, 0, out);
}

bool ParseImpl(std::string_view text, DateTime& out) {
    if (const std::optional<bool> fixed = ParseFixed(text, out)) return *fixed;
    Cursor c{text};
    c.skipSpaces();
    int year = 0, month = 0, day = 0, yearDigits = 0;
    // The year needs exactly four digits, while month and day may have one or two. Both separators
    // must be the same character, so "2024-01/05" is refused.
    if (!c.number(4, year, &yearDigits) || yearDigits != 4) return false;
    char sep = c.peek();
    if (sep != '-' && sep != '/') return false;
    ++c.i;
    if (!c.number(2, month) || c.peek() != sep) return false;
    ++c.i;
    if (!c.number(2, day)) return false;
    int hour = 0, minute = 0, second = 0;
    int64_t fracTicks = 0;
    bool hasZone = false;
    int64_t zoneSeconds = 0;
    size_t beforeTime = c.i;
    bool isoTime = c.peek() == 'T';
    if (isoTime) {
        ++c.i;
    } else {
        c.skipSpaces();
    }
    // A date alone skips this block and means midnight without a zone. After a 'T' the time is
    // required.
    if (!c.end() || isoTime) {
        if (c.i == beforeTime) return false;  // the date runs into other text
        if (!c.number(2, hour) || c.peek() != ':') return false;
        ++c.i;
        int mdigits = 0;
        if (!c.number(2, minute, &mdigits)) return false;
        if (c.peek() == ':') {
            ++c.i;
            if (!c.number(2, second)) return false;
            if (c.peek() == '.' || c.peek() == ',') {
                ++c.i;
                // The first fraction digit is worth a tenth of a second: ".25" adds 2 * 1000000 +
                // 5 * 100000 = 2500000 ticks. From the eighth digit on the scale is 0, so further
                // digits are accepted but add nothing.
                int64_t scale = TimeSpan::TicksPerSecond / 10;
                int digits = 0;
                while (!c.end() && std::isdigit(static_cast<unsigned char>(c.peek()))) {
                    fracTicks += (c.peek() - '0') * scale;
                    scale /= 10;
                    ++c.i;
                    ++digits;
                }
                if (digits == 0) return false;
            }
        }
        c.skipSpaces();
        if (c.peek() == 'Z') {
            ++c.i;
            hasZone = true;
        } else if (c.peek() == '+' || c.peek() == '-') {
            int sign = c.peek() == '-' ? -1 : 1;
            ++c.i;
            int zh = 0, zm = 0, zd = 0;
            if (!c.number(2, zh, &zd) || zd != 2) return false;
            if (c.peek() == ':') ++c.i;
            if (!c.end() && std::isdigit(static_cast<unsigned char>(c.peek())))
                if (!c.number(2, zm, &zd) || zd != 2) return false;
            if (zh > 14 || zm > 59) return false;
            hasZone = true;
            // The sign covers hours and minutes together: "-03:30" gives -(10800 + 1800) = -12600.
            zoneSeconds = sign * (zh * 3600 + zm * 60);
        }
        c.skipSpaces();
        if (!c.end()) return false;
    }
    return Assemble(year, month, day, hour, minute, second, fracTicks, hasZone, zoneSeconds, out);
}

}  // namespace

std::string DateTime::ToString() const { return FormatCustom(*this, "yyyy/MM/dd H:mm:ss"); }

std::string DateTime::ToString(std::string_view pattern) const {
    if (pattern.empty()) return ToString();
    // The length decides the meaning: a single character names a standard pattern, and two or more
    // are a custom one.
    if (pattern.size() == 1) {
        if (pattern[0] == 'r' || pattern[0] == 'R') {
            int dow = static_cast<int>(GetDayOfWeek());
            // Built in pieces so that the English names can stand between the numeric parts, as in
            // "Mon, 01 Jan 2024 00:00:00 GMT".
            return std::string(kDayInvariant[dow]) + FormatCustom(*this, ", dd ") + kMonInvariant[Month() - 1] +
                   FormatCustom(*this, " yyyy HH':'mm':'ss 'GMT'");
        }
        std::string_view standard = StandardPattern(pattern[0]);
        if (standard.empty()) throw std::invalid_argument("unknown date pattern: " + std::string(pattern));
        return FormatCustom(*this, standard);
    }
    return FormatCustom(*this, pattern);
}

// The form the other two parsing methods build on. On false the output keeps its old value, since
// Assemble assigns it as its last step.
bool DateTime::TryParse(std::string_view text, DateTime& out) {
    try {
        return ParseImpl(text, out);
    } catch (const std::out_of_range&) {
        return false;
    }
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    DateTime dt;
    if (!TryParse(text, dt)) return std::nullopt;
    return dt;
}

DateTime DateTime::Parse(std::string_view text) {
    DateTime dt;
    if (!TryParse(text, dt)) throw std::invalid_argument("not a date and time: \"" + std::string(text) + "\"");
    return dt;
}
