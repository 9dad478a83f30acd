/*
 * Parses, rounds, formats and filters text and numbers, and guesses the encoding of raw bytes. The
 * functions keep no state of their own between calls. CreateListFromString builds on ToIntArray,
 * which builds on ParseInt32, so a bad number surfaces from all three as the same exception. The
 * input filters decode whole characters with ICU, while other text functions work on single bytes,
 * which suits UTF-8 because ASCII bytes never occur inside its longer characters.
 */
#include "base/util/UtilSystem.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cctype>
#include <cmath>

bool UtilSystem::NamesEqual(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, so the bytes are made unsigned
        // before the call.
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (ignoreCase) {
            x = static_cast<unsigned char>(std::tolower(x));
            y = static_cast<unsigned char>(std::tolower(y));
        }
        if (x != y) return false;
    }
    return true;
}

void UtilSystem::LogMissing(std::string_view typeName, std::string_view text) {
    // Asked first so that the message is formatted only when it will be logged.
    if (AppDebug::IsLog(AppDebug::LogType::Develop, AppDebug::LogLevel::Log))
        AppDebug::Log(Format("({0})に({1})の定義がありませんでした。", typeName, text), AppDebug::LogType::Develop);
}

int32_t UtilSystem::ParseInt32(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    std::string_view t = s.substr(b, e - b);
    bool negative = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) throw std::invalid_argument("not an integer: \"" + std::string(s) + "\"");
    int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') throw std::invalid_argument("not an integer: \"" + std::string(s) + "\"");
        v = v * 10 + (c - '0');
        // Checked at each digit, so a long input cannot overflow the 64-bit value. The limit is
        // one above the largest int32_t because the sign is not applied yet: "-2147483648" is
        // valid, while "2147483648" passes here and fails the check below.
        if (v > 2147483648LL) throw std::out_of_range("integer out of range: \"" + std::string(s) + "\"");
    }
    if (negative) v = -v;
    if (v > 2147483647LL || v < -2147483648LL)
        throw std::out_of_range("integer out of range: \"" + std::string(s) + "\"");
    return static_cast<int32_t>(v);
}

std::vector<int32_t> UtilSystem::ToIntArray(std::string_view text, char separator) {
    std::vector<int32_t> out;
    if (text.empty()) return out;
    size_t start = 0;
    while (true) {
        size_t pos = text.find(separator, start);
        // Each part must hold a number, though spaces around it are allowed: "1, 2" works, while
        // "1,,2" and "1," throw because of the empty part.
        out.push_back(
            ParseInt32(text.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start)));
        if (pos == std::string_view::npos) break;
        start = pos + 1;
    }
    return out;
}

void UtilSystem::CreateListFromString(std::optional<std::vector<int32_t>>& list, std::string_view text,
                                      char separator) {
    if (!list) list.emplace();
    // Empty text creates a missing list but leaves an existing one untouched.
    if (text.empty()) return;
    // Parse first so that a bad part leaves the list as it was.
    std::vector<int32_t> parts = ToIntArray(text, separator);
    list->clear();
    // Keeps the first appearance of each value in order: "3,1,3" gives 3, 1.
    for (int32_t v : parts)
        if (std::find(list->begin(), list->end(), v) == list->end()) list->push_back(v);
}

double UtilSystem::ToRoundUp(double value, int32_t digits) {
    double scale = std::pow(10.0, digits);
    // Rounds away from zero on both sides: with one digit, 1.21 becomes 1.3 and -1.21 becomes
    // -1.3.
    return (value > 0 ? std::ceil(value * scale) : std::floor(value * scale)) / scale;
}

double UtilSystem::ToRoundDown(double value, int32_t digits) {
    double scale = std::pow(10.0, digits);
    return std::trunc(value * scale) / scale;
}

std::string UtilSystem::GetLeadingAndSeparatFormatValue(int32_t value, int32_t length, int32_t separateLenth,
                                                        std::string_view delimiter, std::string_view fillString,
                                                        bool addDelimterCount) {
    const std::string digits = std::to_string(value);
    std::string result;
    int32_t group = 0;
    // Builds the text from the last digit to the left, padding with fillString once the digits run
    // out and dropping digits beyond `length`. The value 42 with length 5, groups of 3, "," and
    // "0" gives "00,042".
    for (int32_t j = 0; j < length; ++j) {
        if (static_cast<size_t>(j) < digits.size())
            result.insert(result.begin(), digits[digits.size() - 1 - static_cast<size_t>(j)]);
        else result.insert(0, fillString);
        ++group;
        if (group == separateLenth) {
            // Makes delimiters use up part of the length: the same 42 then gives "0,042", five
            // characters in all. The next test uses the reduced length, so no delimiter is put in
            // front of the last position.
            if (addDelimterCount) --length;
            if (j < length - 1) {
                result.insert(0, delimiter);
                group = 0;
            }
        }
    }
    return result;
}

std::string UtilSystem::CalcFileSize(uint64_t size) {
    double hundredths = std::nearbyint(static_cast<double>(size) * (1.0 / 1048576.0) * 100.0);  // halves to even
    // The fraction is dropped after rounding to hundredths, so 1572864 bytes (1.5) give "1MB", but
    // 2093000 bytes (about 1.996) round to 2.00 first and give "2MB".
    auto whole = static_cast<uint64_t>(hundredths) / 100;
    return std::to_string(whole) + "MB";
}

std::string UtilSystem::HalfToFullNum(std::string_view text) {
    std::string out;
    // A digit grows from one byte to three, so this covers even a text made only of digits.
    out.reserve(text.size() * 3);
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // U+FF10 + digit, in UTF-8: EF BC 90..99
            out += "\xEF\xBC";
            out.push_back(static_cast<char>(0x90 + (c - '0')));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

namespace {

// Decides which characters survive GetReplacedInputText. The second range is wide and takes in
// kana, kanji and Hangul. Neither the ASCII space nor the ideographic space U+3000 matches a test,
// so both are dropped, as are emoji such as U+1F600.
bool KeptInInput(UChar32 c) {
    if (c >= '!' && c <= '~') return true;        // printable ASCII without the space
    if (c >= 0x301C && c <= 0xFF01) return true;  // 〜 .. ！
    if (c >= 0xFF10 && c <= 0xFF19) return true;  // ０-９
    if (c >= 0xFF21 && c <= 0xFF3A) return true;  // Ａ-Ｚ
    if (c >= 0xFF41 && c <= 0xFF5A) return true;  // ａ-ｚ
    const auto block = static_cast<UBlockCode>(u_getIntPropertyValue(c, UCHAR_BLOCK));
    if (block == UBLOCK_CJK_UNIFIED_IDEOGRAPHS || block == UBLOCK_HIRAGANA || block == UBLOCK_KATAKANA) return true;
    return u_ispunct(c);
}

}  // namespace

std::string UtilSystem::GetReplacedInputText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        // U8_NEXT moves i past the character, so its start is kept to copy the original bytes.
        int32_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0) continue;  // malformed bytes are dropped
        if (KeptInInput(c)) out.append(text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
    }
    return out;
}

bool UtilSystem::IsMatchCharacter(std::string_view text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        // Refuses malformed bytes and characters that need two UTF-16 units, such as U+1F600.
        if (c < 0 || c > 0xFFFF) return false;
    }
    // A tag: "<", any number of "/", one of the letters b, i, s, z, e, c, o,
    // l, r or "|", then anything up to a ">" on the same line.
    static constexpr std::string_view kTagLetters = "b|isizecolr";
    // "<b>", "</size>" and "<book>" are refused; "a < b" and "<3" pass, because no listed letter
    // follows the "<".
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        size_t j = i + 1;
        while (j < text.size() && text[j] == '/') ++j;
        if (j >= text.size() || kTagLetters.find(text[j]) == std::string_view::npos) continue;
        for (size_t k = j + 1; k < text.size() && text[k] != '\n'; ++k)
            if (text[k] == '>') return false;
    }
    return true;
}

std::string UtilSystem::CamelToSnake(std::string_view text) {
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    // "([A-Z]+)([A-Z][a-z])" -> "$1_$2": a run of capitals before a capital
    // that starts a word.
    std::string first;
    for (size_t i = 0; i < text.size();) {
        if (upper(text[i])) {
            size_t j = i;
            while (j < text.size() && upper(text[j])) ++j;
            // The last capital belongs to the next word: "HTTPServer" has the run "HTTPS", which
            // is written as "HTTP", "_" and "Se", and scanning goes on at "rver".
            if (j - i >= 2 && j < text.size() && lower(text[j])) {
                first.append(text.substr(i, j - i - 1));
                first.push_back('_');
                first.push_back(text[j - 1]);
                first.push_back(text[j]);
                i = j + 1;
                continue;
            }
            first.append(text.substr(i, j - i));
            i = j;
            continue;
        }
        first.push_back(text[i]);
        ++i;
    }
    // "([a-z])([A-Z])" -> "$1_$2", then lower case.
    std::string out;
    for (size_t i = 0; i < first.size(); ++i) {
        out.push_back(first[i]);
        // Only a lower-case letter before a capital splits: "getHTTP_Server" ends as
        // "get_http_server", but "item2Name" becomes "item2name" because of the digit.
        if (lower(first[i]) && i + 1 < first.size() && upper(first[i + 1])) {
            out.push_back('_');
            out.push_back(first[i + 1]);
            ++i;
        }
    }
    for (char& c : out)
        if (upper(c)) c = static_cast<char>(c - 'A' + 'a');
    return out;
}

CultureInfo UtilSystem::GetCultureInfo(std::string_view cultureName) {
    // The name is not checked, and the calendar is the same for every name.
    return CultureInfo{std::string(cultureName), false, "JapaneseCalendar"};
}

// Guesses the encoding in stages, and their order matters: control bytes first, then pure ASCII,
// then escape sequences, and last a score for the multi-byte encodings. Empty input passes the
// first stage and comes out as ASCII.
std::optional<TextCode> UtilSystem::GetCode(std::span<const uint8_t> bytes) {
    constexpr uint8_t ESC = 0x1B, AT = 0x40, DOLLAR = 0x24, AND = 0x26, OPEN = 0x28;
    const size_t len = bytes.size();
    bool isBinary = false;
    for (size_t i = 0; i < len; ++i) {
        const uint8_t b = bytes[i];
        if (b <= 0x06 || b == 0x7F || b == 0xFF) {
            isBinary = true;
            // A zero byte next to a 7-bit byte suggests UTF-16 text, as in 00 41. The scan goes on
            // after other binary bytes, since such a pair may still follow, for example after the
            // byte order mark FF FE.
            if (b == 0x00 && i + 1 < len && bytes[i + 1] <= 0x7F) return TextCode::UTF16;
        }
    }
    if (isBinary) return std::nullopt;

    bool notJapanese = true;
    for (uint8_t b : bytes) {
        if (b == ESC || b >= 0x80) {
            notJapanese = false;
            break;
        }
    }
    if (notJapanese) return TextCode::ASCII;

    for (size_t i = 0; i + 2 < len; ++i) {
        const uint8_t b1 = bytes[i], b2 = bytes[i + 1], b3 = bytes[i + 2];
        if (b1 != ESC) continue;
        if (b2 == DOLLAR && (b3 == AT || b3 == 'B')) return TextCode::ISO2022JP;
        if (b2 == OPEN && (b3 == 'B' || b3 == 'J' || b3 == 'I')) return TextCode::ISO2022JP;
        if (b2 == AND && b3 == AT) return TextCode::ISO2022JP;
        // The loop guarantees only three bytes, so this four-byte sequence needs its own bound
        // check.
        if (b2 == DOLLAR && b3 == OPEN && i + 3 < len && bytes[i + 3] == 'D') return TextCode::ISO2022JP;
    }

    // Each score counts the bytes covered by sequences valid in that encoding, and a matched
    // sequence is skipped whole so that its trail bytes are not read as lead bytes. The UTF-8
    // bytes E3 81 82 score 2 for Shift_JIS, 0 for EUC and 3 for UTF-8.
    int32_t sjis = 0, euc = 0, utf8 = 0;
    for (size_t i = 0; i + 1 < len; ++i) {
        const uint8_t b1 = bytes[i], b2 = bytes[i + 1];
        if (((b1 >= 0x81 && b1 <= 0x9F) || (b1 >= 0xE0 && b1 <= 0xFC)) &&
            ((b2 >= 0x40 && b2 <= 0x7E) || (b2 >= 0x80 && b2 <= 0xFC))) {
            sjis += 2;
            ++i;
        }
    }
    for (size_t i = 0; i + 1 < len; ++i) {
        const uint8_t b1 = bytes[i], b2 = bytes[i + 1];
        if (b1 >= 0xA1 && b1 <= 0xFE && b2 >= 0xA1 && b2 <= 0xFE) {
            euc += 2;
            ++i;
        } else if (b1 == 0x8E && b2 >= 0xA1 && b2 <= 0xDF) {
            euc += 2;
            ++i;
        } else if (i + 2 < len && b1 == 0x8F && b2 >= 0xA1 && b2 <= 0xFE && bytes[i + 2] >= 0xA1 &&
                   bytes[i + 2] <= 0xFE) {
            euc += 3;
            i += 2;
        }
    }
    for (size_t i = 0; i + 1 < len; ++i) {
        const uint8_t b1 = bytes[i], b2 = bytes[i + 1];
        if (b1 >= 0xC0 && b1 <= 0xDF && b2 >= 0x80 && b2 <= 0xBF) {
            utf8 += 2;
            ++i;
        } else if (i + 2 < len && b1 >= 0xE0 && b1 <= 0xEF && b2 >= 0x80 && b2 <= 0xBF && bytes[i + 2] >= 0x80 &&
                   bytes[i + 2] <= 0xBF) {
            utf8 += 3;
            i += 2;
        }
    }
    // A winner must beat both others. C2 A9 scores 2 as EUC and 2 as UTF-8, so no encoding is
    // returned; the same happens when all scores are zero.
    if (euc > sjis && euc > utf8) return TextCode::EUCJP;
    if (sjis > euc && sjis > utf8) return TextCode::ShiftJIS;
    if (utf8 > euc && utf8 > sjis) return TextCode::UTF8;
    return std::nullopt;
}
