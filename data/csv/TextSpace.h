#pragma once
// White space as the readers of this layer see it: the regular-expression
// class "\s" of Unicode text (tab, line feed, vertical tab, form feed,
// carriage return, U+0085, and the space separators U+0020, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000), over UTF-8.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace TextSpace {

constexpr bool IsSpace(uint32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// The code point at s[i] and the length of its UTF-8 sequence. A byte that
// does not start a well-formed sequence is taken alone as U+FFFD.
inline uint32_t Decode(std::string_view s, size_t i, size_t& len) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        len = 1;
        return b0;
    }
    size_t n;
    uint32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        cp = b0 & 0x0Fu;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        cp = b0 & 0x07u;
    } else {
        len = 1;
        return 0xFFFD;
    }
    if (i + n > s.size()) {
        len = 1;
        return 0xFFFD;
    }
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            len = 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    len = n;
    return cp;
}

// Whether the text is empty or white space only.
inline bool IsBlank(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        size_t len;
        if (!IsSpace(Decode(s, i, len))) return false;
        i += len;
    }
    return true;
}

// The text without leading and trailing white space.
inline std::string_view Trim(std::string_view s) {
    size_t start = 0;
    while (start < s.size()) {
        size_t len;
        if (!IsSpace(Decode(s, start, len))) break;
        start += len;
    }
    size_t end = start;
    size_t i = start;
    while (i < s.size()) {
        size_t len;
        const bool space = IsSpace(Decode(s, i, len));
        i += len;
        if (!space) end = i;
    }
    return s.substr(start, end - start);
}

}  // namespace TextSpace
