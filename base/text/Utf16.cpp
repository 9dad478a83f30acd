/*
 * Measures, cuts and converts UTF-8 text by UTF-16 units. The functions that read UTF-8 step
 * through it with DecodeOne, so they agree on where characters start and which bytes are
 * malformed. Slice does the cutting for both Utf16Substring and Utf16Cut; the first checks its
 * range beforehand, the second lets the text's end stop it.
 */
#include "base/text/Utf16.h"

#include <cstdint>
#include <stdexcept>

namespace {

// Decodes one character at i; returns its byte length and sets cp (or -1 for
// a malformed byte).
std::size_t DecodeOne(std::string_view s, std::size_t i, int32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    int32_t v;
    int32_t minimum;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        v = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        v = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        v = b0 & 0x07;
        minimum = 0x10000;
    } else {
        cp = -1;
        return 1;
    }
    // A character cut off by the end of the text is not read past it; its bytes are then taken one
    // by one as malformed.
    if (i + len > s.size()) {
        cp = -1;
        return 1;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            cp = -1;
            return 1;
        }
        v = (v << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (C0 80 would decode to 0, below the two-byte minimum of 0x80), values
    // beyond Unicode and encoded surrogates. Only one byte is consumed, so the continuation bytes
    // that follow count as malformed units of their own.
    if (v < minimum || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
        cp = -1;
        return 1;
    }
    cp = v;
    return len;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Copies the characters whose units lie wholly inside [start, end).
std::string Slice(std::string_view s, std::size_t start, std::size_t end) {
    std::string out;
    std::size_t unit = 0;
    for (std::size_t i = 0; i < s.size() && unit < end;) {
        int32_t cp;
        std::size_t n = DecodeOne(s, i, cp);
        // A malformed byte has cp -1 and so counts as one unit.
        std::size_t units = cp >= 0x10000 ? 2 : 1;
        // Both edges are tested, so a pair is never split: with units a, pair, b, the range [0, 2)
        // yields only "a" and [2, 4) only "b".
        if (unit >= start && unit + units <= end) out.append(s.substr(i, n));
        unit += units;
        i += n;
    }
    return out;
}

}  // namespace

std::size_t Utf16Length(std::string_view s) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        int32_t cp;
        i += DecodeOne(s, i, cp);
        units += cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::string Utf16Substring(std::string_view s, std::size_t start, std::size_t length) {
    std::size_t total = Utf16Length(s);
    if (start > total) throw std::out_of_range("substring start past the end of the text");
    if (length == std::string_view::npos) length = total - start;
    // Compared by subtraction, which cannot wrap because start <= total here; start + length
    // could.
    if (length > total - start) throw std::out_of_range("substring runs past the end of the text");
    return Slice(s, start, start + length);
}

std::string Utf16Cut(std::string_view s, std::size_t maxUnits) { return Slice(s, 0, maxUnits); }

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    // The byte count is enough room: no character takes more units than bytes.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        int32_t cp;
        i += DecodeOne(s, i, cp);
        // Unlike the cutting functions, which copy malformed bytes unchanged, this conversion
        // replaces each with U+FFFD.
        if (cp < 0) cp = 0xFFFD;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200,
            // give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string FromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        uint32_t c = s[i];
        // A high surrogate joins only with a low one directly after it, and the extra ++i consumes
        // that second unit. Any other surrogate falls to the next branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}
