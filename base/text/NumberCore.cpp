/*
 * Turns integers and doubles into decimal digit strings, rounds them and writes them as text. The
 * From functions build a DecimalNumber, RoundNumber shortens it, and FormatGeneral rounds its own
 * copy before it picks plain or exponent form. Trimming gives zero a single form with no digits,
 * scale 0 and no sign, which isZero relies on.
 */
#include "base/text/NumberCore.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace text_detail {

namespace {
void TrimTrailingZeros(DecimalNumber& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) {
        n.scale = 0;
        n.negative = false;
    }
}
}  // namespace

DecimalNumber FromUnsigned(uint64_t v) {
    DecimalNumber n;
    if (v == 0) return n;
    n.digits = std::to_string(v);
    // The scale is taken before trimming, while the point still sits after the last digit: 1200
    // becomes "12" with scale 4.
    n.scale = static_cast<int>(n.digits.size());
    TrimTrailingZeros(n);
    return n;
}

DecimalNumber FromInteger(int64_t v) {
    // Negating in unsigned arithmetic also covers the smallest int64_t, whose magnitude 2^63 has
    // no signed counterpart.
    uint64_t mag = v < 0 ? (~static_cast<uint64_t>(v) + 1) : static_cast<uint64_t>(v);
    DecimalNumber n = FromUnsigned(mag);
    n.negative = v < 0;
    return n;
}

namespace {
// The first `count` significant digits of |v|, correctly rounded (the same
// digits as printf's "%.*e", without the C library's slow formatter), and the
// decimal exponent of the first one.
void SignificantDigits(double v, int count, std::string& digits, int& exp) {
    char buf[96];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, count - 1);
    digits.clear();
    exp = 0;
    if (ec != std::errc()) return;
    const char* p = buf;
    for (; p != end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    // from_chars accepts a minus sign but no plus, so a '+' is stepped over.
    if (p != end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exp);
}
}  // namespace

DecimalNumber FromDouble(double v, int precision) {
    DecimalNumber n;
    if (v == 0 || !std::isfinite(v)) return n;
    // 18 digits decide a half-up rounding at `precision` unless the digits
    // after it read exactly 5000...: only then can the exact expansion fall on
    // either side, and 60 digits settle it.
    std::string digits;
    int exp = 0;
    SignificantDigits(v, 18, digits, exp);
    if (precision < 18 && digits[static_cast<size_t>(precision)] == '5' &&
        digits.find_first_not_of('0', static_cast<size_t>(precision) + 1) == std::string::npos)
        SignificantDigits(v, 60, digits, exp);
    n.negative = v < 0;
    n.digits = digits;
    // Scientific form has one digit before the point and DecimalNumber has none, hence the extra
    // one: 1.5 has exponent 0 and scale 1.
    n.scale = exp + 1;
    RoundNumber(n, precision);
    return n;
}

void RoundNumber(DecimalNumber& n, int pos) {
    std::string& d = n.digits;
    int len = static_cast<int>(d.size());
    if (pos >= len) {
        TrimTrailingZeros(n);
        return;
    }
    if (pos < 0) {
        d.clear();
        TrimTrailingZeros(n);
        return;
    }
    bool up = d[pos] >= '5';
    d.resize(pos);
    if (up) {
        // The carry runs through trailing nines, which drop out as zeros: "1996" cut to 3 digits
        // becomes "2" at the same scale. When only nines are kept, or nothing is, a lone 1 remains
        // one place higher: "999" at scale 3 cut to 2 digits becomes "1" at scale 4.
        int i = pos;
        while (i > 0 && d[i - 1] == '9') --i;
        if (i > 0) {
            d.resize(i);
            d[i - 1]++;
        } else {
            d.assign(1, '1');
            n.scale++;
        }
    }
    TrimTrailingZeros(n);
}

std::string FormatGeneral(DecimalNumber n, int precision, char expChar) {
    RoundNumber(n, precision);
    if (n.isZero()) return "0";
    std::string out;
    if (n.negative) out.push_back('-');
    const std::string& d = n.digits;
    // Read after rounding, because a carry can change the form: 9999999.6 at precision 7 comes out
    // as "1E+07".
    int exp = n.scale - 1;
    if (exp >= precision || exp < -4) {
        out.push_back(d[0]);
        if (d.size() > 1) {
            out.push_back('.');
            out.append(d, 1, std::string::npos);
        }
        out.push_back(expChar);
        out.push_back(exp < 0 ? '-' : '+');
        int a = std::abs(exp);
        if (a < 10) out.push_back('0');
        out += std::to_string(a);
        return out;
    }
    if (n.scale <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-n.scale), '0');
        out += d;
        return out;
    }
    size_t sc = static_cast<size_t>(n.scale);
    if (d.size() <= sc) {
        out += d;
        out.append(sc - d.size(), '0');
    } else {
        out.append(d, 0, sc);
        out.push_back('.');
        out.append(d, sc, std::string::npos);
    }
    return out;
}

}  // namespace text_detail
