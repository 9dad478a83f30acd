#include "data/tree/ScalarText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#if __has_include("base/text/NumberText.h")
#include "base/text/NumberText.h"
#define APP_HAVE_NUMBER_TEXT 1
#endif

namespace ScalarText {
namespace {

bool IsParseSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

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
    if (s.empty()) return std::nullopt;
    // Accumulate negatively so that the minimum value parses.
    T value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        const T digit = static_cast<T>(c - '0');
        if (value < (std::numeric_limits<T>::min() + digit) / 10) return std::nullopt;
        value = static_cast<T>(value * 10 - digit);
    }
    if (!negative) {
        if (value == std::numeric_limits<T>::min()) return std::nullopt;
        value = static_cast<T>(-value);
    }
    return value;
}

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

#ifndef APP_HAVE_NUMBER_TEXT
// Local general format, used until the shared number text is available.
std::string GeneralText(double v, int digits) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", digits - 1, v);
    std::string s(buf);
    const size_t epos = s.find('E');
    std::string mant = s.substr(0, epos);
    const int exp = std::atoi(s.c_str() + epos + 1);
    const bool neg = mant[0] == '-';
    if (neg) mant.erase(0, 1);
    std::string ds;
    for (char c : mant)
        if (c != '.') ds.push_back(c);
    while (ds.size() > 1 && ds.back() == '0') ds.pop_back();
    std::string out = neg ? "-" : "";
    if (exp < -5 || exp >= digits) {
        out += ds.substr(0, 1);
        if (ds.size() > 1) out += "." + ds.substr(1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
        out += eb;
    } else if (exp < 0) {
        out += "0." + std::string(static_cast<size_t>(-exp - 1), '0') + ds;
    } else {
        const size_t intLen = static_cast<size_t>(exp) + 1;
        if (ds.size() <= intLen) {
            out += ds + std::string(intLen - ds.size(), '0');
        } else {
            out += ds.substr(0, intLen) + "." + ds.substr(intLen);
        }
    }
    return out;
}
#endif

}  // namespace

#ifdef APP_HAVE_NUMBER_TEXT
std::string FloatText(float v) { return FloatToText(v); }
std::string DoubleText(double v) { return DoubleToText(v); }
#else
std::string FloatText(float v) { return GeneralText(static_cast<double>(v), 7); }
std::string DoubleText(double v) { return GeneralText(v, 15); }
#endif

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
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();

    // Validate and copy without group separators: digits[,digits]* [.digits] [e[+-]digits]
    std::string clean;
    clean.reserve(body.size() + 1);
    if (negative) clean.push_back('-');
    size_t i = 0;
    size_t intDigits = 0, fracDigits = 0;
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
        value = std::strtod(clean.c_str(), nullptr);
        return value;
    }
    if (r.ec != std::errc() || r.ptr != last) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    const std::optional<double> d = ParseDouble(text);
    if (!d) return std::nullopt;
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
