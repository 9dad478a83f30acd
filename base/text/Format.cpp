/*
 * Turns values into text under format specifiers and fills the items of composite strings with
 * them. FormatComposite copies literal text and hands each item's specifier to FormatArg::ToText,
 * which branches on the kind of the stored value. Numbers that need digit work become a
 * DecimalNumber, a digit string plus a scale that says how many digits stand before the decimal
 * point. A letter with up to two digits then selects a standard writer, and other non-empty
 * specifiers are run as a custom pattern by CustomText. The helpers share no state, and failures
 * leave through Bad as an exception.
 */
#include "base/text/Format.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "base/text/NumberCore.h"
#include "base/text/NumberText.h"
#include "base/text/Utf16.h"

using text_detail::DecimalNumber;

namespace {

[[noreturn]] void Bad(const std::string& what) { throw std::invalid_argument(what); }

// Digit i of the number (0-based from the first significant digit), '0'
// beyond the stored digits.
char DigitAt(const DecimalNumber& n, int i) {
    // Indexes outside the stored digits read as '0', which lets callers ignore where the digits
    // begin and end. For 0.05, stored as "5" with scale -1, the fraction reads indexes -1 and 0
    // and gives "05".
    if (i < 0 || i >= static_cast<int>(n.digits.size())) return '0';
    return n.digits[static_cast<size_t>(i)];
}

void AppendIntegerPart(std::string& out, const DecimalNumber& n, bool group) {
    // A number below 1 has a scale of 0 or less and still gets one '0' before the point.
    int count = n.scale > 0 ? n.scale : 1;
    for (int k = 0; k < count; ++k) {
        out.push_back(n.scale > 0 ? DigitAt(n, k) : '0');
        // The comma depends on how many digits are still to come, not on how many were written: in
        // 1234567 it follows the '1' with six left and the '4' with three left.
        int remaining = count - k - 1;
        if (group && remaining > 0 && remaining % 3 == 0) out.push_back(',');
    }
}

void AppendFraction(std::string& out, const DecimalNumber& n, int decimals) {
    if (decimals <= 0) return;
    out.push_back('.');
    for (int k = 0; k < decimals; ++k) out.push_back(DigitAt(n, n.scale + k));
}

std::string FixedText(DecimalNumber n, int decimals, bool group) {
    // RoundNumber takes a count of digits to keep, measured from the first significant one. For
    // 123.456 with 2 decimals that is 3 + 2 = 5, giving 123.46. It changes n, which is why n is
    // passed by value.
    text_detail::RoundNumber(n, n.scale + decimals);
    std::string out;
    if (n.negative) out.push_back('-');
    AppendIntegerPart(out, n, group);
    AppendFraction(out, n, decimals);
    return out;
}

std::string ScientificText(DecimalNumber n, int decimals, char e) {
    text_detail::RoundNumber(n, decimals + 1);
    std::string out;
    if (n.negative) out.push_back('-');
    out.push_back(DigitAt(n, 0));
    if (decimals > 0) {
        out.push_back('.');
        for (int k = 1; k <= decimals; ++k) out.push_back(DigitAt(n, k));
    }
    // One digit stands before the point, so the exponent is one less than the scale: 1234.5 has
    // scale 4 and exponent 3, and two decimals give "1.23e+003". It is read after the rounding, as
    // a carry can move the scale.
    int exp = n.isZero() ? 0 : n.scale - 1;
    out.push_back(e);
    out.push_back(exp < 0 ? '-' : '+');
    std::string digits = std::to_string(exp < 0 ? -exp : exp);
    if (digits.size() < 3) out.append(3 - digits.size(), '0');
    out += digits;
    return out;
}

// ---- custom numeric patterns ----

int SectionCount(std::string_view f) {
    int count = 1;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '\'' || c == '"') {
            size_t j = f.find(c, i + 1);
            i = j == std::string_view::npos ? f.size() : j;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            ++count;
        }
    }
    return count;
}

std::string_view SectionAt(std::string_view f, int section) {
    // A section the pattern does not have falls back to the first one.
    if (section >= SectionCount(f)) section = 0;
    size_t start = 0;
    int current = 0;
    for (size_t i = 0; i <= f.size(); ++i) {
        bool atEnd = i == f.size();
        // The end of the pattern acts as one more ';', so the last section is closed by the same
        // branch as the others. With "0;(0)" and section 1, start is 2 and the result is "(0)".
        char c = atEnd ? ';' : f[i];
        if (!atEnd && (c == '\'' || c == '"')) {
            size_t j = f.find(c, i + 1);
            // With no closing quote this goes to the last character, so the loop still reaches the
            // closing step at the end.
            i = j == std::string_view::npos ? f.size() - 1 : j;
            continue;
        }
        if (!atEnd && c == '\\') {
            ++i;
            continue;
        }
        if (c == ';') {
            if (current == section) return f.substr(start, i - start);
            ++current;
            start = i + 1;
        }
    }
    return f;
}

// What one section asks for, counted in placeholders ('0' or '#'). decimalPos is the number of
// them before the point. firstDigit is the index of the first '0', and lastDigit is one past the
// last '0'. scaleAdjust is a power of ten applied to the value.
struct SectionShape {
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = INT_MAX;
    int lastDigit = 0;
    int scaleAdjust = 0;
    bool thousandSeps = false;
};

// Example: "#,0.00" gives digitCount 4, decimalPos 2, firstDigit 1, lastDigit 4 and thousandSeps
// true.
SectionShape ScanSection(std::string_view s) {
    SectionShape sh;
    int thousandPos = -1;
    int thousandCount = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        switch (c) {
            case '#': sh.digitCount++; break;
            case '0':
                if (sh.firstDigit == INT_MAX) sh.firstDigit = sh.digitCount;
                sh.digitCount++;
                sh.lastDigit = sh.digitCount;
                break;
            case '.':
                if (sh.decimalPos < 0) sh.decimalPos = sh.digitCount;
                break;
            case ',':
                // A comma counts only after a placeholder and before the point. Its meaning is
                // open until the next placeholder or the end: between placeholders it asks for
                // grouping, while directly before the decimal position each comma divides by 1000.
                // So "0,," gives a scaleAdjust of -6.
                if (sh.digitCount > 0 && sh.decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == sh.digitCount) {
                            thousandCount++;
                            break;
                        }
                        // The earlier comma had placeholders after it, so it was a grouping comma.
                        // The new one is then tracked in its place.
                        sh.thousandSeps = true;
                    }
                    thousandPos = sh.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%': sh.scaleAdjust += 2; break;
            case '\'':
            case '"': {
                size_t j = s.find(c, i + 1);
                if (j == std::string_view::npos) Bad("number pattern: unterminated quote");
                i = j;
                break;
            }
            case '\\': ++i; break;
            default: break;
        }
    }
    if (sh.decimalPos < 0) sh.decimalPos = sh.digitCount;
    if (thousandPos >= 0) {
        if (thousandPos == sh.decimalPos) sh.scaleAdjust -= thousandCount * 3;
        else sh.thousandSeps = true;
    }
    return sh;
}

std::string CustomText(const DecimalNumber& original, std::string_view pattern) {
    DecimalNumber n = original;
    int sectionIndex = n.isZero() ? 2 : (n.negative ? 1 : 0);
    std::string_view section = SectionAt(pattern, sectionIndex);
    // SectionAt already fell back to the first section, and the index has to follow, because index
    // 0 is what makes a negative number get its '-' below. A separate negative section supplies
    // its own sign.
    if (sectionIndex == 1 && SectionCount(pattern) < 2) sectionIndex = 0;
    if (sectionIndex == 2 && SectionCount(pattern) < 3) sectionIndex = 0;
    SectionShape sh = ScanSection(section);
    if (!n.isZero()) {
        n.scale += sh.scaleAdjust;
        // Keeps the digits before the point plus as many decimals as the section has placeholders.
        // With "0.00;-0.00;zero", 0.004 has scale -2 and keeps -2 + 3 - 1 = 0 digits, so it
        // becomes zero.
        text_detail::RoundNumber(n, n.scale + sh.digitCount - sh.decimalPos);
        if (n.isZero() && sectionIndex != 2 && SectionCount(pattern) >= 3) {
            // Rounded to zero: the zero section applies.
            sectionIndex = 2;
            section = SectionAt(pattern, 2);
            sh = ScanSection(section);
        }
    }
    // From here on places are counted from the decimal point: 1 is the units, 2 the tens, 0 the
    // tenths and -1 the hundredths. For "#,0.00" firstDigit becomes 1 and lastDigit -2, so zeros
    // are forced from the units through the hundredths.
    const int firstDigit = sh.firstDigit < sh.decimalPos ? sh.decimalPos - sh.firstDigit : 0;
    const int lastDigit = sh.lastDigit > sh.decimalPos ? sh.decimalPos - sh.lastDigit : 0;
    int digPos = n.scale > sh.decimalPos ? n.scale : sh.decimalPos;
    // Positive when the number has more integer digits than the section has places for, negative
    // when it has fewer.
    int adjust = n.scale - sh.decimalPos;
    size_t dig = 0;
    const std::string& d = n.digits;
    auto nextDigit = [&]() -> char { return dig < d.size() ? d[dig++] : '\0'; };
    auto separatorAfter = [&](int pos) { return sh.thousandSeps && pos > 1 && (pos - 1) % 3 == 0; };

    std::string out;
    if (n.negative && sectionIndex == 0) out.push_back('-');
    bool decimalWritten = false;
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        // Surplus digits go out before the first placeholder or point, so literal text in front of
        // it stays in front. For 1234567 with "#,0" five digits are written here as "1,234,5", and
        // the two placeholders add "67".
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            while (adjust > 0) {
                char x = nextDigit();
                out.push_back(x ? x : '0');
                if (separatorAfter(digPos)) out.push_back(',');
                digPos--;
                adjust--;
            }
        }
        switch (c) {
            case '#':
            case '0': {
                char x;
                // The number does not reach this place yet. A zero is written only from the first
                // '0' placeholder on: 5 with "000" gives "005", but with "#,0" the '#' stays
                // blank.
                if (adjust < 0) {
                    adjust++;
                    x = digPos <= firstDigit ? '0' : '\0';
                } else {
                    x = nextDigit();
                    // The stored digits have run out. Zeros continue down to the last '0'
                    // placeholder, so 1.5 with "0.0#" ends as "1.5".
                    if (!x) x = digPos > lastDigit ? '0' : '\0';
                }
                if (x) {
                    out.push_back(x);
                    if (separatorAfter(digPos)) out.push_back(',');
                }
                digPos--;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point appears only if a '0' placeholder follows it or digits remain for its
                // places, so 3 with "0.##" gives "3".
                if (lastDigit < 0 || (sh.decimalPos < sh.digitCount && dig < d.size())) {
                    out.push_back('.');
                    decimalWritten = true;
                }
                break;
            case ',': break;
            case '\'':
            case '"': {
                // The closing quote exists here, because ScanSection has already thrown for a
                // section without one.
                size_t j = section.find(c, i + 1);
                out.append(section.substr(i + 1, j - i - 1));
                i = j;
                break;
            }
            case '\\':
                if (i + 1 < section.size()) out.push_back(section[++i]);
                break;
            default: out.push_back(c); break;
        }
    }
    return out;
}

// ---- standard specifiers ----

bool ParseStandard(std::string_view specifier, char& letter, int& precision) {
    if (specifier.empty() || !std::isalpha(static_cast<unsigned char>(specifier[0])) || specifier.size() > 3)
        return false;
    // -1 means no precision was given, which differs from an explicit 0: "F" uses two decimals and
    // "F0" none. The length limit keeps the precision at 99 or below. A false result makes the
    // callers treat the text as a custom pattern.
    precision = -1;
    if (specifier.size() > 1) {
        precision = 0;
        for (size_t i = 1; i < specifier.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(specifier[i]))) return false;
            precision = precision * 10 + (specifier[i] - '0');
        }
    }
    letter = specifier[0];
    return true;
}

std::string FormatDecimal(const DecimalNumber& n, char letter, int precision, int generalDigits) {
    switch (letter) {
        case 'F':
        case 'f': return FixedText(n, precision < 0 ? 2 : precision, false);
        case 'N':
        case 'n': return FixedText(n, precision < 0 ? 2 : precision, true);
        case 'E':
        case 'e': return ScientificText(n, precision < 0 ? 6 : precision, letter);
        case 'P':
        case 'p': {
            DecimalNumber p = n;
            // Raising the scale by 2 multiplies by 100 without touching the digits: 0.125 becomes
            // 12.5 and prints as "12.50%".
            if (!p.isZero()) p.scale += 2;
            return FixedText(p, precision < 0 ? 2 : precision, true) + "%";
        }
        case 'G':
        case 'g':
            return text_detail::FormatGeneral(n, precision <= 0 ? generalDigits : precision, letter == 'g' ? 'e' : 'E');
        default: Bad(std::string("unknown number specifier: ") + letter);
    }
}

// Sign and magnitude arrive apart, so the lowest 64-bit value fits too. bits is the width of the
// source type and matters only for hexadecimal.
std::string IntegerText(bool negative, uint64_t magnitude, int bits, std::string_view specifier) {
    DecimalNumber n = text_detail::FromUnsigned(magnitude);
    n.negative = negative && magnitude != 0;
    char letter;
    int precision;
    if (specifier.empty()) return (n.negative ? "-" : "") + std::to_string(magnitude);
    if (!ParseStandard(specifier, letter, precision)) return CustomText(n, specifier);
    switch (letter) {
        case 'D':
        case 'd': {
            std::string digits = std::to_string(magnitude);
            if (precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            return (n.negative ? "-" : "") + digits;
        }
        case 'X':
        case 'x': {
            // Negative values are written in two's complement at their own width: -1 from a 32-bit
            // type gives "ffffffff" for "x". The mask is skipped at 64 bits, where the shift would
            // be undefined.
            uint64_t v = negative ? (~magnitude + 1) : magnitude;
            if (bits < 64) v &= (uint64_t{1} << bits) - 1;
            const char* hex = letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            std::string digits;
            // The loop body runs at least once, so zero gives "0". The lowest four bits come
            // first, hence the insertion at the front.
            do {
                digits.insert(digits.begin(), hex[v & 15]);
                v >>= 4;
            } while (v);
            if (precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            return digits;
        }
        case 'G':
        case 'g':
            if (precision <= 0) return (n.negative ? "-" : "") + std::to_string(magnitude);
            return text_detail::FormatGeneral(n, precision, letter == 'g' ? 'e' : 'E');
        case 'R':
        case 'r': return (n.negative ? "-" : "") + std::to_string(magnitude);
        default: return FormatDecimal(n, letter, precision, 19);
    }
}

std::string FloatingText(double v, bool isFloat, std::string_view specifier) {
    // NaN and the infinities have no digits to format, so they are answered before the specifier
    // is looked at.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    const int digits = isFloat ? 7 : 15;
    if (specifier.empty()) return isFloat ? FloatToText(static_cast<float>(v)) : DoubleToText(v);
    char letter;
    int precision;
    if (!ParseStandard(specifier, letter, precision)) return CustomText(text_detail::FromDouble(v, digits), specifier);
    switch (letter) {
        case 'D':
        case 'd':
        case 'X':
        case 'x': Bad("specifier " + std::string(specifier) + " needs an integer");
        case 'R':
        case 'r': return isFloat ? FloatToRoundTripText(static_cast<float>(v)) : DoubleToRoundTripText(v);
        case 'G':
        case 'g':
            // A request for more digits than the usual 7 or 15 converts the value again with 9 or
            // 17, as the shorter conversion has already dropped them. Otherwise the general case
            // below applies.
            if (precision > digits) {
                int more = isFloat ? 9 : 17;
                return text_detail::FormatGeneral(text_detail::FromDouble(v, more), precision,
                                                  letter == 'g' ? 'e' : 'E');
            }
            [[fallthrough]];
        default: return FormatDecimal(text_detail::FromDouble(v, digits), letter, precision, digits);
    }
}

}  // namespace

std::string FormatArg::ToText(std::string_view specifier) const {
    switch (kind_) {
        case Kind::Text: return std::string(text_);
        case Kind::Bool: return b_ ? "True" : "False";
        case Kind::Date: return specifier.empty() ? date_.ToString() : date_.ToString(specifier);
        case Kind::Signed: {
            // The magnitude is formed in unsigned arithmetic, since negating the lowest int64_t
            // directly would overflow.
            uint64_t mag = i_ < 0 ? (~static_cast<uint64_t>(i_) + 1) : static_cast<uint64_t>(i_);
            return IntegerText(i_ < 0, mag, bits_, specifier);
        }
        case Kind::Unsigned: return IntegerText(false, u_, bits_, specifier);
        case Kind::Float: return FloatingText(d_, true, specifier);
        case Kind::Double: return FloatingText(d_, false, specifier);
    }
    return {};
}

// An index is compared with count before args is read, so args may be null when count is 0.
std::string FormatComposite(std::string_view f, const FormatArg* args, std::size_t count) {
    std::string out;
    out.reserve(f.size() + 16);
    size_t i = 0;
    while (i < f.size()) {
        char c = f[i];
        if (c == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            Bad("composite format: unmatched '}' in \"" + std::string(f) + "\"");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        ++i;
        // Throws and does not return, so the code after a failed check can rely on the checked
        // condition.
        auto fail = [&]() { Bad("composite format: malformed item in \"" + std::string(f) + "\""); };
        if (i >= f.size() || !std::isdigit(static_cast<unsigned char>(f[i]))) fail();
        size_t index = 0;
        while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) {
            index = index * 10 + static_cast<size_t>(f[i] - '0');
            // Testing after each digit keeps the index from overflowing, however long the run of
            // digits is. The width below is limited in the same way.
            if (index > 1'000'000) fail();
            ++i;
        }
        while (i < f.size() && f[i] == ' ') ++i;
        int width = 0;
        bool leftAlign = false;
        if (i < f.size() && f[i] == ',') {
            ++i;
            while (i < f.size() && f[i] == ' ') ++i;
            if (i < f.size() && f[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= f.size() || !std::isdigit(static_cast<unsigned char>(f[i]))) fail();
            while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) {
                width = width * 10 + (f[i] - '0');
                if (width > 1'000'000) fail();
                ++i;
            }
            while (i < f.size() && f[i] == ' ') ++i;
        }
        std::string_view specifier;
        if (i < f.size() && f[i] == ':') {
            // The specifier ends at the first '}', even one inside quotes, so it cannot contain
            // that character.
            size_t end = f.find('}', i + 1);
            if (end == std::string_view::npos) fail();
            specifier = f.substr(i + 1, end - i - 1);
            i = end;
        }
        if (i >= f.size() || f[i] != '}') fail();
        ++i;
        if (index >= count)
            Bad("composite format: item {" + std::to_string(index) + "} has no argument in \"" + std::string(f) + "\"");
        std::string text = args[index].ToText(specifier);
        // The width counts UTF-16 units and not bytes: "日" takes three bytes in UTF-8 but one
        // unit, so "{0,4}" adds three spaces. Longer text is never cut. A negative width puts the
        // spaces after the text.
        size_t len = Utf16Length(text);
        if (static_cast<size_t>(width) > len) {
            std::string pad(static_cast<size_t>(width) - len, ' ');
            text = leftAlign ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}
