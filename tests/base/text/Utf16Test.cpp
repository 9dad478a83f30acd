/*
 * Checks helpers that measure, cut and convert UTF-8 text in UTF-16 code units, where a character
 * beyond U+FFFF counts as two. Broken input yields replacement characters or a count per bad byte
 * instead of an error.
 */
#include "base/text/Utf16.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(Utf16, CountsCodeUnits) {
    struct Case {
        const char* text;
        size_t units;
    };
    // The last row ends in two bytes of an unfinished three-byte character; each counts as one
    // unit, giving 3 with the letter.
    const Case cases[] = {
        {"", 0}, {"abc", 3}, {"あいう", 3}, {"😀", 2}, {"a😀b", 4}, {"ｱｲ１", 3}, {"\xff", 1}, {"a\xe3\x81", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
}

// A start equal to the length gives an empty text and one past it throws, while Utf16Cut accepts a
// limit beyond the end.
TEST(Utf16, SubstringAndCutWorkInUnits) {
    EXPECT_EQ(Utf16Substring("a😀b", 1, 2), "😀");
    EXPECT_EQ(Utf16Substring("a😀b", 3), "b");
    EXPECT_EQ(Utf16Substring("a😀b", 2, 1), "");  // half a pair is left out
    EXPECT_EQ(Utf16Substring("あいうえお", 1, 3), "いうえ");
    EXPECT_EQ(Utf16Substring("abc", 3), "");
    EXPECT_THROW(Utf16Substring("abc", 4), std::out_of_range);
    EXPECT_THROW(Utf16Substring("abc", 1, 3), std::out_of_range);
    EXPECT_EQ(Utf16Cut("あいうえお", 3), "あいう");
    // A limit of 2 would split the pair, so the whole character goes.
    EXPECT_EQ(Utf16Cut("a😀", 2), "a");
    EXPECT_EQ(Utf16Cut("abc", 10), "abc");
    EXPECT_EQ(Utf16Cut("abc", 0), "");
}

TEST(Utf16, ConvertsBothWays) {
    EXPECT_EQ(ToUtf16("a😀あ"), std::u16string(u"a\xD83D\xDE00\x3042"));
    EXPECT_EQ(FromUtf16(u"a\xD83D\xDE00\x3042"), "a😀あ");
    EXPECT_EQ(FromUtf16(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf16("\xff"), std::u16string(u"\xFFFD"));
    EXPECT_EQ(ToUtf16("\xed\xa0\x80"), std::u16string(u"\xFFFD\xFFFD\xFFFD"));  // encoded surrogate
}

}  // namespace
