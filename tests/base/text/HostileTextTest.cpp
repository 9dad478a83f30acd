// Dates and composite formats arrive from the server and from data files: any
// text must give a result or the documented exception, never a crash.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

#include "base/text/DateTime.h"
#include "base/text/Format.h"
#include "base/text/Utf16.h"

namespace {

// Applies one to four random edits, each an insert, a delete, an overwrite or a cut, so results
// stay close enough to the seed to get deep into a parser. The alphabet must not be empty, because
// its size is used as a divisor.
std::string Mutate(std::mt19937& rng, std::string s, std::string_view alphabet) {
    std::uniform_int_distribution<int> op(0, 3);
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        // The position may equal the length: an insert there appends, while the delete and
        // overwrite cases check for it and do nothing.
        size_t pos = s.empty() ? 0 : rng() % (s.size() + 1);
        char c = alphabet[rng() % alphabet.size()];
        switch (op(rng)) {
            case 0: s.insert(s.begin() + static_cast<long>(pos), c); break;
            case 1:
                if (pos < s.size()) s.erase(pos, 1);
                break;
            case 2:
                if (pos < s.size()) s[pos] = c;
                break;
            default: s = s.substr(0, pos); break;
        }
    }
    return s;
}

TEST(HostileText, DateParserNeverFailsOtherwise) {
    // A fixed seed makes each run produce the same texts, so a failing one can be reproduced.
    std::mt19937 rng(12345);
    const std::string seeds[] = {"2020-01-02 03:04:05", "2020/1/2 3:04:05.1234567", "2020-01-02T03:04:05+09:00",
                                 "9999-12-31 23:59:59.9999999", "0001-01-01T00:00:00Z"};
    const std::string_view alphabet = "0123456789-/:.T Z+\xff\n9";
    for (int i = 0; i < 20000; ++i) {
        std::string t = Mutate(rng, seeds[static_cast<size_t>(i) % std::size(seeds)], alphabet);
        DateTime d;
        // The return value is free to be either; only an accepted date is checked against the
        // limits. An exception from TryParse would itself fail the test.
        if (DateTime::TryParse(t, d)) {
            EXPECT_GE(d, DateTime::MinValue) << t;
            EXPECT_LE(d, DateTime::MaxValue) << t;
        }
    }
}

TEST(HostileText, FormatEitherFormatsOrRejects) {
    std::mt19937 rng(777);
    const std::string seeds[] = {"{0:D3}",  "{1:#,0;(#,0);zero}", "{0,-5:f2}", "{0:yyyy/MM/dd 'x'}",
                                 "{{{0}}}", "{0:0.00%}",          "{2:x8}"};
    const std::string_view alphabet = "{},:;0#.%'\"\\-DXFNEPGRfyMdHhms9 ";
    for (int i = 0; i < 20000; ++i) {
        std::string f = Mutate(rng, seeds[static_cast<size_t>(i) % std::size(seeds)], alphabet);
        // Three argument sets take each text through doubles, integers, dates, strings and bools.
        // Here invalid_argument is an accepted answer, out_of_range is reported with the format,
        // and other exceptions fail the test by escaping.
        for (int k = 0; k < 3; ++k) {
            try {
                std::string out;
                if (k == 0) out = Format(f, -1234.5678, 42, DateTime(2020, 1, 2));
                if (k == 1) out = Format(f, int64_t{-9}, 0.0f, "text");
                if (k == 2) out = Format(f, DateTime::MaxValue, uint8_t{255}, true);
                EXPECT_LT(out.size(), 4096u) << f;
            } catch (const std::invalid_argument&) {
            } catch (const std::out_of_range&) {
                ADD_FAILURE() << "out_of_range from \"" << f << "\"";
            }
        }
    }
}

TEST(HostileText, HugePrecisionsAndWidthsAreBounded) {
    EXPECT_EQ(FormatValue(1, "D99").size(), 99u);
    // One digit, the point and 99 decimals make 101 characters.
    EXPECT_EQ(FormatValue(1.5, "F99").size(), 101u);
    EXPECT_THROW(Format("{0,9999999}", 1), std::invalid_argument);
    EXPECT_THROW(Format("{99999999}", 1), std::invalid_argument);
    // Stray continuation bytes count one unit each.
    EXPECT_EQ(Utf16Length(std::string(1000, '\x80')), 1000u);
}

}  // namespace
