/*
 * Checks number-to-text conversion against tables of exact expected strings and, for the digits
 * underneath, against the C library. The general forms keep 7 digits for float and 15 for double,
 * switching to an exponent when the number is too large or too small. The round-trip forms keep
 * enough digits to read back as the same value. The tables print the expected text on failure,
 * which identifies the row.
 */
#include "base/text/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <cmath>
#include <limits>

namespace {

struct FloatCase {
    float value;
    const char* text;
};

// The rows sit on both sides of each switch to exponent form: 1234567 has seven digits and stays
// plain, 12345678 has eight and becomes 1.234568E+07; 0.0001 stays plain, 1e-5 does not. Exponents
// have at least two digits, and negative zero loses its sign.
TEST(NumberText, FloatGeneralFormUsesSevenDigits) {
    const FloatCase cases[] = {
        {1.0f, "1"},
        {100.0f, "100"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {-0.5f, "-0.5"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {16777216.0f, "1.677722E+07"},
        {1.5e20f, "1.5E+20"},
        {1e-6f, "1E-06"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {FLT_MAX, "3.402823E+38"},
        {-FLT_MAX, "-3.402823E+38"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.16666667f, "0.1666667"},
        {9999999.0f, "9999999"},
        // An exact tie at the seventh digit rounds away from zero.
        {12345665.0f, "1.234567E+07"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.text;
}

struct DoubleCase {
    double value;
    const char* text;
};

// The same switch comes at the sixteenth digit here, so 1e15 is written with an exponent. Rounding
// to 15 digits hides the error in 0.1 + 0.2, but a float 0.1 widened to double shows its own from
// the ninth digit on.
TEST(NumberText, DoubleGeneralFormUsesFifteenDigits) {
    const DoubleCase cases[] = {
        {1.0, "1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.5, "2.5"},
        {-1234.5678, "-1234.5678"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1e100, "1E+100"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {1.5e-7, "1.5E-07"},
        {DBL_MAX, "1.79769313486232E+308"},
        {5e-324, "4.94065645841247E-324"},
        {0.0, "0"},
        // Half away from zero at the fifteenth digit, on the exact value.
        {100000000000000.5, "100000000000001"},
        {static_cast<double>(0.1f), "0.100000001490116"},
    };
    for (const auto& c : cases) EXPECT_EQ(DoubleToText(c.value), c.text) << c.text;
}

TEST(NumberText, DigitsMatchTheCLibrarysCorrectlyRoundedOnes) {
    // The texts are built from std::to_chars digits; they must be the very
    // digits printf gives, at the 18 and 60 digits the rounding reads, over
    // every range of exponent (random bit patterns) and near-halfway values.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Every fourth value is a half step over a million, such as 1234567.5 / 1e6 = 1.2345675.
        // The others are random bit patterns with the sign bit cleared.
        double v = i % 4 == 3 ? (static_cast<double>(rng() % 2000000) + 0.5) / 1e6
                              : std::bit_cast<double>(rng() & 0x7FFFFFFFFFFFFFFFull);
        // Random bits can also form infinity or NaN, which have no digits to compare.
        if (!std::isfinite(v)) continue;
        // In scientific form the precision counts digits after the point, so 17 and 59 give 18 and
        // 60 digits.
        for (int precision : {17, 59}) {
            char a[128], b[128];
            std::snprintf(a, sizeof a, "%.*e", precision, v);
            auto [end, ec] = std::to_chars(b, b + sizeof b, v, std::chars_format::scientific, precision);
            ASSERT_EQ(ec, std::errc());
            // to_chars writes no terminator, so the string is built up to the returned end.
            ASSERT_EQ(std::string(b, end), std::string(a)) << precision;
        }
    }
}

TEST(NumberText, NonFiniteValues) {
    EXPECT_EQ(DoubleToText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(DoubleToText(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(FloatToText(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(NumberText, RoundTripTextReadsBackExactly) {
    const double values[] = {0.1, 1.0 / 3.0, 123.456, 5e-324, DBL_MAX, 0.1 + 0.2};
    // Exact equality is intended: a near miss would mean the text lost bits.
    for (double v : values) EXPECT_EQ(std::strtod(DoubleToRoundTripText(v).c_str(), nullptr), v) << v;
    // Seventeen digits are needed here, whereas 0.5 below stays short.
    EXPECT_EQ(DoubleToRoundTripText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(DoubleToRoundTripText(0.5), "0.5");
    EXPECT_EQ(FloatToRoundTripText(FLT_MAX), "3.40282347E+38");
    EXPECT_EQ(BoolToText(true), "True");
    EXPECT_EQ(BoolToText(false), "False");
}

}  // namespace
