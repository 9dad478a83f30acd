#include "data/csv/CSVReader.h"

#include <gtest/gtest.h>

namespace {

using Records = std::vector<std::vector<std::string>>;

std::string Show(const Records& records) {
    std::string out;
    for (const auto& r : records) {
        out += "[";
        for (size_t i = 0; i < r.size(); ++i) out += (i ? "|" : "") + r[i];
        out += "]";
    }
    return out;
}

TEST(CSVReaderTest, Cases) {
    struct Case {
        std::string text;
        Records expected;
    };
    const Case cases[] = {
        {"a,b,c", {{"a", "b", "c"}}},
        {"a,,b", {{"a", "", "b"}}},
        {"a,", {{"a", ""}}},
        {",", {{"", ""}}},
        {"a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a,b\rc,d", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
        {"x\ny\n", {{"x"}, {"y"}}},
        {"a\n\n  \nb", {{"a"}, {"b"}}},          // blank lines are passed over
        {"a\n   b,  c", {{"a"}, {"b", "  c"}}},  // only the first field loses its blanks
        {"  a, b", {{"  a", " b"}}},             // blanks at the very start stay
        {"\nx", {{""}, {"x"}}},
        {"\"a,b\nc\"\"d\"\"\"", {{"a,b\nc\"d\""}}},  // quoted comma, line break, doubled quotes
        {"ab\"c,d\"e", {{"abc,de"}}},                // text around a quoted section joins
        {"a\n   ", {{"a"}}},                         // a final line of blanks
        {"a\nb ", {{"a"}, {"b "}}},                  // a final field ending in a blank
        {" ", {}},
        {"", {}},
        {"\t \n", {{"\t "}}},                      // white space at the very start stays
        {"\"unclosed,x\ny", {{"unclosed,x\ny"}}},  // an unbalanced quote groups the rest
        {"\"a\"", {{"a"}}},
        {"\"ab\"\"", {{"ab\""}}},  // ends on a doubled quote inside a section
        {"a,\"\"", {{"a", ""}}},
        {"a\r\n\r\n", {{"a"}}},
        {"\xE3\x81\x82,\xE3\x81\x84", {{"\xE3\x81\x82", "\xE3\x81\x84"}}},  // UTF-8 fields
        {"a\n\xE3\x80\x80\xE3\x80\x80"
         "b",
         {{"a"}, {"b"}}},                             // ideographic space skipped
        {"a\n\xC2\xA0", {{"a"}}},                     // a final no-break space
        {"x,\xE3\x81\x82", {{"x", "\xE3\x81\x82"}}},  // a multi-byte last character
        {"a\xFF,b\xC3", {{"a\xFF", "b\xC3"}}},        // malformed bytes pass through
    };
    const CSVReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Show(reader.ParseCSV(c.text)), Show(c.expected));
    }
}

TEST(CSVReaderTest, ReaderKeepsNoState) {
    const CSVReader reader;
    EXPECT_EQ(reader.ParseCSV("\"open").size(), 1u);
    EXPECT_EQ(Show(reader.ParseCSV("a,b")), "[a|b]");
}

}  // namespace
