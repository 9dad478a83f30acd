/*
 * Puts markup around a text's first character and filters typed input. The markup functions differ
 * only in their tags and share Wrap, which cuts on a character boundary. The input functions work
 * in UTF-16 units, so a typed unit is encoded to UTF-8 before the app's filter sees it.
 */
#include "ui/text/UtilMainText.h"

#include <fmt/format.h>

#include "base/text/Utf16.h"
#include "base/util/UtilSystem.h"

namespace {

// Byte length of the first character: a whole UTF-8 sequence when it is
// well formed, else the first byte alone.
size_t FirstCharBytes(const std::string& s) {
    // Reads the first byte unchecked, so the text must not be empty; Wrap returns early for that
    // case.
    const auto c = static_cast<unsigned char>(s[0]);
    size_t need = 1;
    if (c >= 0xC2 && c <= 0xDF) need = 2;
    else if (c >= 0xE0 && c <= 0xEF) need = 3;
    else if (c >= 0xF0 && c <= 0xF4) need = 4;
    // A sequence cut short by the end of the text counts as one byte, which also keeps the loop
    // below in bounds.
    if (need > s.size()) return 1;
    for (size_t k = 1; k < need; ++k)
        if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return 1;
    return need;
}

std::string Wrap(const std::string& text, const std::string& open, const std::string& close) {
    if (text.empty()) return text;
    const size_t n = FirstCharBytes(text);
    std::string out;
    out.reserve(text.size() + open.size() + close.size());
    out += open;
    out.append(text, 0, n);
    out += close;
    out.append(text, n, std::string::npos);
    return out;
}

// Surrogate halves must be refused beforehand, as the three-byte branch would turn them into
// malformed UTF-8. For example, 0xE9 takes the two-byte branch and gives C3 A9.
std::string EncodeUtf8(char16_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

namespace UtilMain {

std::string ChangeTextFirstCharColor(const std::string& text, Color color) {
    const Color32 c = color.ToColor32();
    return Wrap(text, fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>", c.r, c.g, c.b, c.a), "</color>");
}

std::string ChangeTextFirstCharRed(const std::string& text) {
    return ChangeTextFirstCharColor(text, Color{1, 0, 0, 1});
}

std::string ChangeTextFirstCharLargeRed(const std::string& text, int32_t size) {
    return Wrap(text, fmt::format("<size={}><color=red>", size), "</color></size>");
}

char16_t ValidateInputField(const std::string& /*text*/, int32_t /*index*/, char16_t added) {
    if (added >= 0xD800 && added <= 0xDFFF) return 0;
    if (UtilSystem::GetReplacedInputText(EncodeUtf8(added)).empty()) return 0;
    return added;
}

std::string OnEndEditCheck(const std::string& text, int32_t count) {
    // Turned away before the casts below, where a negative count would become a huge limit and
    // keep the whole text.
    if (count < 0) return {};
    if (Utf16Length(text) <= static_cast<size_t>(count)) return text;
    return Utf16Cut(text, static_cast<size_t>(count));
}

}  // namespace UtilMain
