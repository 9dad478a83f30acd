/*
 * Turns scalar values into text and text back into scalars. Formatting is handed straight to the
 * NumberText helpers, while parsing is done here. The parsers trim white space at both ends and
 * then demand that everything left be consumed, reporting failure as an empty optional rather than
 * by throwing. Floats go through the double parser and are narrowed afterwards. No state is kept
 * between calls.
 */
#include "data/tree/ScalarText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/text/NumberText.h"

namespace ScalarText {
namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsParseSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The result is a view into the caller's characters, so it must not outlive them; text of nothing
// but white space comes back empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsParseSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsParseSpace(s.back())) s.remove_suffix(1);
    return s;
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Rejects empty text and a lone sign, which the loop below would otherwise pass as 0.
    if (s.empty()) return std::nullopt;
    // Accumulate negatively so that the minimum value parses.
    T value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        const T digit = static_cast<T>(c - '0');
        // Tests before multiplying, since signed overflow is undefined. Division truncates toward
        // zero: for int32_t at -214748364, digit 8 gives a limit of -214748364 and passes, digit 9
        // gives -214748363 and fails.
        if (value < (std::numeric_limits<T>::min() + digit) / 10) return std::nullopt;
        value = static_cast<T>(value * 10 - digit);
    }
    if (!negative) {
        // The minimum has no positive counterpart: "2147483648" accumulates to it as int32_t and
        // must fail, while "-2147483648" is kept.
        if (value == std::numeric_limits<T>::min()) return std::nullopt;
        value = static_cast<T>(-value);
    }
    return value;
}

// Folds ASCII letters only, independent of locale; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::string FloatText(float v) { return FloatToText(v); }
std::string DoubleText(double v) { return DoubleToText(v); }

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

std::optional<double> ParseDouble(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    std::string_view body = s;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    // Compared with the sign still on, so a signed NaN fails later for want of digits.
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();

    // Validate and copy without group separators: digits[,digits]* [.digits] [e[+-]digits]
    std::string clean;
    clean.reserve(body.size() + 1);
    // A plus is dropped because std::from_chars accepts only a leading minus.
    if (negative) clean.push_back('-');
    size_t i = 0;
    size_t intDigits = 0, fracDigits = 0;
    // Commas count only after a first digit, and group sizes are not checked: "1,23" reads as 123.
    while (i < body.size() && ((body[i] >= '0' && body[i] <= '9') || (body[i] == ',' && intDigits > 0))) {
        if (body[i] != ',') {
            clean.push_back(body[i]);
            ++intDigits;
        }
        ++i;
    }
    if (i < body.size() && body[i] == '.') {
        clean.push_back('.');
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
            clean.push_back(body[i]);
            ++fracDigits;
            ++i;
        }
    }
    // Either side of the point may be empty, but not both. This also guarantees that clean is not
    // empty when back() is called.
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        clean.push_back('e');
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) clean.push_back(body[i++]);
        size_t expDigits = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
            clean.push_back(body[i++]);
            ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
    }
    if (i != body.size()) return std::nullopt;
    if (clean.back() == '.') clean.pop_back();  // "5." is 5

    double value = 0;
    const char* first = clean.data();
    const char* last = clean.data() + clean.size();
    auto r = std::from_chars(first, last, value);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond the double range: infinity; below it: zero.
        errno = 0;
        // std::from_chars leaves value unchanged here and reports both directions alike; strtod
        // tells them apart.
        value = std::strtod(clean.c_str(), nullptr);
        return value;
    }
    if (r.ec != std::errc() || r.ptr != last) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    const std::optional<double> d = ParseDouble(text);
    if (!d) return std::nullopt;
    // Checked before the cast, which is undefined for finite values outside the float range;
    // infinities and NaN pass through.
    if (std::isfinite(*d) && std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(*d);
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string_view s = Trim(text);
    if (EqualsIgnoreCase(s, "true")) return true;
    if (EqualsIgnoreCase(s, "false")) return false;
    return std::nullopt;
}

}  // namespace ScalarText
