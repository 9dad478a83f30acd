/*
 * Checks Format, which fills composite strings with items of the form {index,alignment:specifier},
 * and FormatValue, which applies one specifier to one value. Tables of cases cover integers,
 * custom patterns and floating point; further tests cover alignment, escapes, malformed input,
 * dates and enums. An enum is printed by name through a specialisation of EnumNames, which this
 * code supplies for one of its two sample enums.
 */
#include "base/text/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace {

TEST(Format, StandardIntegerSpecifiers) {
    struct Case {
        const char* composite;
        int64_t value;
        const char* text;
    };
    // The number after D is a minimum of digits and does not count the sign: -5 gives "-005", and
    // 123 under D2 stays whole. INT64_MIN is included because its magnitude does not fit in
    // int64_t, so it cannot simply be negated.
    const Case cases[] = {
        {"{0:D3}", 5, "005"},
        {"{0:D3}", -5, "-005"},
        {"{0:D2}", 123, "123"},
        {"{0:D10}", 42, "0000000042"},
        {"{0:d4}", 7, "0007"},
        {"{0:X}", 255, "FF"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N2}", -1234, "-1,234.00"},
        {"{0:F1}", 3, "3.0"},
        {"{0:G}", -12345, "-12345"},
        {"{0:G3}", 12345, "1.23E+04"},
        {"{0:E2}", 12345, "1.23E+004"},
        {"{0:P0}", 1, "100%"},
        {"{0}", INT64_MIN, "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.composite, c.value), c.text) << c.composite;
}

TEST(Format, HexUsesTheWidthOfTheArgumentType) {
    EXPECT_EQ(Format("{0:x2}", 10), "0a");
    EXPECT_EQ(Format("{0:x2}", uint8_t{0xAB}), "ab");
    // A negative value prints as the two's complement of its own type: eight digits for int32_t,
    // four for int16_t. The 2 in x2 is only a minimum.
    EXPECT_EQ(Format("{0:x2}", int32_t{-1}), "ffffffff");
    EXPECT_EQ(Format("{0:X}", int64_t{-1}), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Format("{0:x2}", int16_t{-2}), "fffe");
}

TEST(Format, CustomIntegerPatterns) {
    struct Case {
        const char* pattern;
        int64_t value;
        const char* text;
    };
    // A comma after the last digit place divides by 1000, so 1234567 becomes 1234.567 and rounds
    // to "1,235". Sections split by semicolons serve positive, negative and zero values; the
    // negative one brings its own marks, so no minus is added. With just two sections, zero uses
    // the first.
    const Case cases[] = {
        {"#,0", 0, "0"},
        {"#,0", 999, "999"},
        {"#,0", 1000, "1,000"},
        {"#,0", 1234567, "1,234,567"},
        {"#,0", -1234, "-1,234"},
        {"00", 7, "07"},
        {"00", 123, "123"},
        {"000", -7, "-007"},
        {"0", 0, "0"},
        {"#", 0, ""},
        {"#,0,", 1234567, "1,235"},
        {"#,##0.00", 1234, "1,234.00"},
        {"0'円'", 500, "500円"},
        {"0\\%", 5, "5%"},
        {"[0]", 3, "[3]"},
        {"#,0;(#,0);zero", -1234, "(1,234)"},
        {"#,0;(#,0);zero", 0, "zero"},
        {"#,0;(#,0)", 0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatValue(c.value, c.pattern), c.text) << c.pattern << " " << c.value;
}

TEST(Format, FloatingPointRoundsHalfAwayFromZero) {
    struct Case {
        const char* specifier;
        double value;
        const char* text;
    };
    // Halves move away from zero, so 2.5 gives 3 and -2.5 gives -3. A negative value that rounds
    // to zero loses its sign. G shortens 0.1 + 0.2 to "0.3", while R keeps every digit needed to
    // read the same double back.
    const Case cases[] = {
        {"#,0", 1234.5, "1,235"},
        {"#,0", 2.5, "3"},
        {"#,0", -2.5, "-3"},
        {"#,0", 0.4, "0"},
        {"#,0", -0.4, "0"},
        {"f1", 2.25, "2.3"},
        {"f1", 0.05, "0.1"},
        {"f1", -0.04, "0.0"},
        {"f2", 2.675, "2.68"},  // 15 digits first: 2.67500000000000
        {"f2", 12.5, "12.50"},
        {"F0", 0.5, "1"},
        {"F", 1.0, "1.00"},
        {"0.00000", 0.123456789, "0.12346"},
        {"0.00000", 1.5, "1.50000"},
        {"0.00000", 0.0, "0.00000"},
        {"0.##", 1.5, "1.5"},
        {"0.##", 2.0, "2"},
        {"#.##", 0.5, ".5"},
        {"0.0#", 0.999, "1.0"},
        {"0%", 0.25, "25%"},
        {"N1", 1234567.25, "1,234,567.3"},
        {"N0", -0.4, "0"},
        {"P1", 0.1234, "12.3%"},
        {"E3", 12345.6789, "1.235E+004"},
        {"e2", 0.000123, "1.23e-004"},
        {"G3", 0.000012345, "1.23E-05"},
        {"G", 0.1 + 0.2, "0.3"},
        {"R", 0.1 + 0.2, "0.30000000000000004"},
        {"00", 7.0, "07"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatValue(c.value, c.specifier), c.text) << c.specifier << " " << c.value;
}

TEST(Format, FloatsAreTakenToSevenDigitsBeforeRounding) {
    // 33.35f is 33.34999847...; its seven-digit form 33.35000 rounds up.
    EXPECT_EQ(FormatValue(33.35f, "f1"), "33.4");
    // Seven digits turn the value into 1234568 first, so the two decimals can only be zeros.
    EXPECT_EQ(FormatValue(1234567.8f, "F2"), "1234568.00");
    EXPECT_EQ(Format("({0:f1}%)", 12.25f), "(12.3%)");
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(Format("{0}", 1.5e20), "1.5E+20");
}

TEST(Format, CompositeItemsAlignmentAndEscapes) {
    EXPECT_EQ(Format("chara/chara_{0:D3}_icon.jpg", 7), "chara/chara_007_icon.jpg");
    EXPECT_EQ(Format("actor/{0:D6}/actor_base_{1:D2}.png", 1234, 5), "actor/001234/actor_base_05.png");
    EXPECT_EQ(Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
    EXPECT_EQ(Format("{0, 3} / {1, 5}", 7, 120), "  7 /   120");
    EXPECT_EQ(Format("I:{0,2}", 3), "I: 3");
    // A negative width aligns to the left and pads on the right.
    EXPECT_EQ(Format("[{0,-4}]", "ab"), "[ab  ]");
    // The character takes three bytes in UTF-8 but one UTF-16 unit, so two blanks are added.
    EXPECT_EQ(Format("[{0,3}]", "あ"), "[  あ]");  // width in UTF-16 units
    EXPECT_EQ(Format("{{0}} {0}", 1), "{0} 1");
    EXPECT_EQ(Format("}}{{"), "}{");
    EXPECT_EQ(Format("{0}/{1}", true, false), "True/False");
    EXPECT_EQ(Format("{0}{1}", 'x', std::string("yz")), "xyz");
    EXPECT_EQ(Format("{0}", std::optional<std::string>{}), "");
    // Text has no use for a numeric specifier and passes through unchanged.
    EXPECT_EQ(Format("{0:D3}", "text"), "text");
    // The largest uint64_t would turn negative if it went through a signed type.
    EXPECT_EQ(Format("{0}", uint64_t{18446744073709551615ULL}), "18446744073709551615");
}

TEST(Format, MalformedCompositesAndMisappliedSpecifiersThrow) {
    // Each text is formatted with a single argument, so index 1 is already out of range.
    const char* bad[] = {"{1}", "{0", "{", "}", "{a}", "{0,}", "{0,x}", "{-1}", "{0:D3", "a}b"};
    for (const char* f : bad) EXPECT_THROW(Format(f, 1), std::invalid_argument) << f;
    // D and X apply to integers only and are refused for floating point, not rounded.
    EXPECT_THROW(FormatValue(1.5, "D3"), std::invalid_argument);
    EXPECT_THROW(FormatValue(1.5f, "x2"), std::invalid_argument);
    EXPECT_THROW(FormatValue(1, "Q"), std::invalid_argument);
    EXPECT_THROW(FormatValue(1, "0'unterminated"), std::invalid_argument);
}

TEST(Format, DatesUseTheSpecifierAsPattern) {
    DateTime d(2021, 3, 4, 5, 6, 7, 89);
    // Only the first colon ends the index; the one in "HH:mm" belongs to the pattern.
    EXPECT_EQ(Format("{0:yyyy/MM/dd HH:mm}まで", d), "2021/03/04 05:06まで");
    EXPECT_EQ(Format("{0}", d), "2021/03/04 5:06:07");
}

enum class Sample : int32_t { NONE = 0, ONE = 1, TWO = 2 };
// Has no name table. Its underlying type is uint8_t, and the value must still print as the number
// 3, not as a character.
enum class Plain : uint8_t { A = 3 };

}  // namespace

// An explicit specialisation cannot be placed in the unnamed namespace when its template lives
// outside, so that namespace is closed and reopened around it. It must also come before the first
// use that would instantiate the template for Sample.
template <>
struct EnumNames<Sample> {
    static constexpr EnumEntry<Sample> entries[] = {{Sample::NONE, "NONE"}, {Sample::ONE, "ONE"}, {Sample::TWO, "TWO"}};
};

namespace {

TEST(Format, EnumsFormatByNameWhenTheyHaveATable) {
    EXPECT_EQ(Format("{0}", Sample::TWO), "TWO");
    // A value missing from the table falls back to its number.
    EXPECT_EQ(Format("{0}", static_cast<Sample>(9)), "9");
    EXPECT_EQ(Format("{0}", Plain::A), "3");
}

}  // namespace
