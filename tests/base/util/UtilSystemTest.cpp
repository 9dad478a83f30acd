/*
 * Exercises a collection of static helpers: enum lookup by name or number, shuffling, map and list
 * operations, number and size formatting, text filters and encoding detection. Most tests are
 * tables of input and expected output, where the rows mark the limits of a rule. Two small enums
 * get name tables here so that the lookup order and its fallback can be tested. Randomness is
 * passed in as a function, which lets the tests script each draw, and log lines are captured to
 * check the messages.
 */
#include "base/util/UtilSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/LogCapture.h"

namespace {

// The gap between 2 and 5 supplies numbers without a member, and the mixed case of the names
// matters for the case-sensitive lookups.
enum class ItemType : int32_t { NONE = 0, CARD = 1, ITEM = 2, Stone = 5 };
// The negative member tests the ordering: taken as unsigned, -1 becomes 4294967295 and sorts last.
enum class Loader : int32_t { BackGound = -1, None = 0, COLLIDER = 1 };

}  // namespace

// A specialisation cannot be placed inside the unnamed namespace when its template lives outside
// it, so that namespace is closed here and reopened below. It must also come before the first use
// of the lookup for this enum.
template <>
struct EnumNames<ItemType> {
    // This name, not the C++ one, is what appears in the log messages.
    static constexpr std::string_view typeName = "ITEM_TYPE";
    // Deliberately not in value order.
    static constexpr EnumEntry<ItemType> entries[] = {
        {ItemType::CARD, "CARD"}, {ItemType::NONE, "NONE"}, {ItemType::Stone, "Stone"}, {ItemType::ITEM, "ITEM"}};
};
template <>
struct EnumNames<Loader> {
    static constexpr std::string_view typeName = "LOADER_TYPE";
    static constexpr EnumEntry<Loader> entries[] = {
        {Loader::BackGound, "BackGound"}, {Loader::None, "None"}, {Loader::COLLIDER, "COLLIDER"}};
};

namespace {

using UtilSystemLog = LogCapture;

// Each failed lookup returns the first member by value and writes one line; successful ones write
// nothing. Four of the six calls fail: GOLD, the empty text, the lower-case card and the number 9.
TEST_F(UtilSystemLog, ToEnumFallsBackToTheFirstValueAndLogs) {
    TurnOn(false);
    EXPECT_EQ(UtilSystem::ToEnum<ItemType>("ITEM"), ItemType::ITEM);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(UtilSystem::ToEnum<ItemType>("GOLD"), ItemType::NONE);
    EXPECT_EQ(UtilSystem::ToEnum<ItemType>(""), ItemType::NONE);
    EXPECT_EQ(UtilSystem::ToEnum<ItemType>("card"), ItemType::NONE);  // case-sensitive
    EXPECT_EQ(UtilSystem::ToEnum<ItemType>(9), ItemType::NONE);
    EXPECT_EQ(UtilSystem::ToEnum<ItemType>(5), ItemType::Stone);
    // Stops the test on a wrong count, since the lines below are read by index.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "[1.5]\t[Develop]\t(ITEM_TYPE)に(GOLD)の定義がありませんでした。");
    EXPECT_EQ(lines[1].text, "[1.5]\t[Develop]\t空文字が渡されました。");
    EXPECT_EQ(lines[3].text, "[1.5]\t[Develop]\t(ITEM_TYPE)に(9)の定義がありませんでした。");
}

// The two IgnoreCase modes shown match regardless of case, while Ordinal and CurrentCulture do
// not. A prefix such as CAR is no match in any case.
TEST(UtilSystem, ToEnumWithAComparison) {
    EXPECT_EQ(UtilSystem::ToEnum<ItemType>("card", StringComparison::OrdinalIgnoreCase), ItemType::CARD);
    EXPECT_EQ(UtilSystem::ToEnum<ItemType>("STONE", StringComparison::InvariantCultureIgnoreCase), ItemType::Stone);
    EXPECT_EQ(UtilSystem::ToEnum<ItemType>("card", StringComparison::Ordinal), ItemType::NONE);
    EXPECT_EQ(UtilSystem::ToEnum<ItemType>("card", StringComparison::CurrentCulture), ItemType::NONE);
    EXPECT_EQ(UtilSystem::ToEnum<ItemType>("CAR", StringComparison::OrdinalIgnoreCase), ItemType::NONE);
}

TEST(UtilSystem, FirstValueFollowsTheUnsignedValueOrder) {
    // A negative member sorts after the others, as the original runtime lists them.
    EXPECT_EQ(UtilSystem::ToEnum<Loader>("nothing"), Loader::None);
    EXPECT_EQ(UtilSystem::ToEnum<Loader>(-1), Loader::BackGound);
    EXPECT_EQ(EnumFirst<ItemType>(), ItemType::NONE);
}

TEST(UtilSystem, ShuffleDrawsAsDescribedAndOneElementDrawsNothing) {
    std::vector<int32_t> draws;
    // Returns 0 each time and records the upper bound, which reveals how many draws were made and
    // over what range.
    RandomRange scripted = [&](int32_t lo, int32_t hi) {
        draws.push_back(hi);
        EXPECT_EQ(lo, 0);
        return 0;
    };
    std::vector<int> one{7};
    // The list is shuffled in place and the same object is returned, not a copy.
    EXPECT_EQ(&UtilSystem::ListShuffle(one, scripted), &one);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_TRUE(draws.empty());

    std::vector<int> four{1, 2, 3, 4};
    UtilSystem::ArrayShuffle(four, scripted);
    // The bound shrinks from the full length down to 2; the last remaining element needs no draw.
    // The list goes 4,2,3,1, then 3,2,4,1, then 2,3,4,1.
    EXPECT_EQ(draws, (std::vector<int32_t>{4, 3, 2}));
    // k = 0 each time: swap(0,3), swap(0,2), swap(0,1).
    EXPECT_EQ(four, (std::vector<int>{2, 3, 4, 1}));
}

// One key is drawn for each member and the member with the smallest wins. CARD and ITEM tie at 10,
// and the earlier one in value order is taken.
TEST(UtilSystem, RandomEnumValueTakesTheSmallestKey) {
    std::vector<int32_t> keys{50, 10, 10, 70};  // in value order NONE, CARD, ITEM, Stone
    size_t next = 0;
    RandomRange random = [&](int32_t, int32_t) { return keys[next++]; };
    EXPECT_EQ(UtilSystem::RandomEnumValue<ItemType>(random), ItemType::CARD);
    EXPECT_EQ(next, 4u);
}

TEST(UtilSystem, CollectionHelpers) {
    EXPECT_EQ(UtilSystem::ArrayMarge(std::vector<int>{1, 2}, std::vector<int>{3}), (std::vector<int>{1, 2, 3}));
    std::map<std::string, int> m{{"a", 1}, {"b", 2}};
    auto reversed = UtilSystem::DictionaryReverse<std::map<int, std::string>>(m);
    EXPECT_EQ(reversed.at(2), "b");
    // Now a and c both hold 1, so reversing would need the same key twice, which is refused with
    // an exception.
    m["c"] = 1;
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_THROW((UtilSystem::DictionaryReverse<std::map<int, std::string>>(m)), std::invalid_argument);

    // The last argument decides what happens to an existing key: false keeps the old value, true
    // replaces it. A new key is added either way.
    UtilSystem::DictionaryAdd(&m, std::string("a"), 9, false);
    EXPECT_EQ(m["a"], 1);
    UtilSystem::DictionaryAdd(&m, std::string("a"), 9, true);
    EXPECT_EQ(m["a"], 9);
    UtilSystem::DictionaryAdd(&m, std::string("d"), 4, false);
    EXPECT_EQ(m["d"], 4);
    std::map<std::string, int>* none = nullptr;
    // Adding to or removing from a null map does nothing, and reading from one returns the
    // fallback.
    UtilSystem::DictionaryAdd(none, std::string("x"), 1, true);
    UtilSystem::DictionaryRemove(none, std::string("x"));
    UtilSystem::DictionaryRemove(&m, std::string("d"));
    EXPECT_EQ(m.count("d"), 0u);
    EXPECT_EQ(UtilSystem::DictionaryGetValue(&m, std::string("b"), -1), 2);
    EXPECT_EQ(UtilSystem::DictionaryGetValue(&m, std::string("zz"), -1), -1);
    EXPECT_EQ(UtilSystem::DictionaryGetValue(static_cast<const std::map<std::string, int>*>(nullptr), "b", -1), -1);
    EXPECT_EQ(UtilSystem::CastCollectionToList(std::map<int, int>{{1, 2}}).size(), 1u);
}

TEST(UtilSystem, IntegerListsFromText) {
    EXPECT_EQ(UtilSystem::ToIntArray("1,22,-3", ','), (std::vector<int32_t>{1, 22, -3}));
    // Blanks around a number and a leading plus sign are accepted.
    EXPECT_EQ(UtilSystem::ToIntList(" 4 | +5", '|'), (std::vector<int32_t>{4, 5}));
    EXPECT_TRUE(UtilSystem::ToIntArray("", ',').empty());
    EXPECT_EQ(UtilSystem::ToIntArray("-2147483648,2147483647", ','), (std::vector<int32_t>{INT32_MIN, INT32_MAX}));
    // Empty parts, including one after a trailing separator, are errors, as are blanks inside a
    // number; only a wholly empty text gives an empty list.
    for (const char* bad : {"1,,2", "1,", "a", "1.5", "1 2", "-", "0x10"})
        EXPECT_THROW(UtilSystem::ToIntArray(bad, ','), std::invalid_argument) << bad;
    // One more than the largest int32_t. Well-formed numbers that do not fit get a different
    // exception from malformed ones.
    EXPECT_THROW(UtilSystem::ToIntArray("2147483648", ','), std::out_of_range);
    EXPECT_THROW(UtilSystem::ToIntArray("99999999999999999999", ','), std::out_of_range);

    std::optional<std::vector<int32_t>> list;
    // An absent list is created even when the text is empty.
    UtilSystem::CreateListFromString(list, "", ',');
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->empty());
    list->push_back(9);
    // Empty text leaves an existing list as it is, so the 9 survives.
    UtilSystem::CreateListFromString(list, "", ',');
    EXPECT_EQ(*list, std::vector<int32_t>{9});
    UtilSystem::CreateListFromString(list, "3,1,3,2,1", ',');
    // Non-empty text replaces the old contents and keeps the first occurrence of each number, in
    // order: the 9 is gone, and the second 3 and 1 are dropped.
    EXPECT_EQ(*list, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_THROW(UtilSystem::CreateListFromString(list, "4,x", ','), std::invalid_argument);
    // A failed parse changes nothing; not even the valid 4 gets in.
    EXPECT_EQ(*list, (std::vector<int32_t>{3, 1, 2}));
}

// Rounding up means away from zero and rounding down means towards it, so negative values mirror
// positive ones. A negative digit count works left of the point: 1234 at -2 is 12.34 hundreds,
// which becomes 13, or 1300.
TEST(UtilSystem, Rounding) {
    EXPECT_DOUBLE_EQ(UtilSystem::ToRoundUp(1.231, 2), 1.24);
    EXPECT_DOUBLE_EQ(UtilSystem::ToRoundUp(-1.231, 2), -1.24);
    EXPECT_DOUBLE_EQ(UtilSystem::ToRoundDown(1.239, 2), 1.23);
    EXPECT_DOUBLE_EQ(UtilSystem::ToRoundDown(-1.239, 2), -1.23);
    EXPECT_DOUBLE_EQ(UtilSystem::ToRoundUp(1234.0, -2), 1300.0);
    // A quarter of the way from 10 to 20: 10 + 10 * 0.25.
    EXPECT_FLOAT_EQ(UtilSystem::LinearPoint(10.0f, 20.0f, 0.25f), 12.5f);
}

// The length is the width of the number before grouping, or of the whole text when delimiters are
// counted. Thus 1234567 at 9 becomes 001,234,567 in the first mode, but 1,234,567 already fills
// nine characters in the second. Longer numbers lose their leading digits, a minus sign takes up a
// position, and a length of zero or less gives an empty text. A fill of two characters is repeated
// whole for each missing position.
TEST(UtilSystem, FixedWidthNumberText) {
    struct Case {
        int32_t value, length, group;
        const char* delimiter;
        const char* fill;
        bool countDelimiters;
        const char* text;
    };
    const Case cases[] = {
        {1234567, 9, 3, ",", "0", false, "001,234,567"},
        {1234567, 9, 3, ",", "0", true, "1,234,567"},
        {1234567, 4, 3, ",", "0", false, "4,567"},
        {42, 5, 3, ",", "0", false, "00,042"},
        {42, 3, 3, ",", "0", false, "042"},
        {-5, 3, 3, ",", "0", false, "0-5"},
        {7, 4, 0, ",", " ", false, "   7"},
        {123, 0, 3, ",", "0", false, ""},
        {123, -1, 3, ",", "0", false, ""},
        {5, 3, 3, ",", "ab", false, "abab5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilSystem::GetLeadingAndSeparatFormatValue(c.value, c.length, c.group, c.delimiter, c.fill,
                                                              c.countDelimiters),
                  c.text)
            << c.value << " " << c.length;
}

// The unit is 1048576 bytes. The result is not a plain truncation: 1.5 units give 1MB, yet 2097151
// bytes, a single byte short of two units, give 2MB, while 2090860 bytes, about 1.994 units, still
// give 1MB.
TEST(UtilSystem, FileSizeInWholeMegabytes) {
    struct Case {
        uint64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, "0MB"},       {500000, "0MB"},  {1000000, "0MB"},
        {1048575, "1MB"}, {1048576, "1MB"}, {1572864, "1MB"},
        {2097151, "2MB"}, {2090860, "1MB"}, {10485760000ULL, "10000MB"},
        {5242, "0MB"},
    };
    for (const auto& c : cases) EXPECT_EQ(UtilSystem::CalcFileSize(c.bytes), c.text) << c.bytes;
}

TEST(UtilSystem, HalfToFullNumChangesOnlyDigits) {
    EXPECT_EQ(UtilSystem::HalfToFullNum("12:34"), "１２:３４");
    // A digit that is already full-width stays unchanged.
    EXPECT_EQ(UtilSystem::HalfToFullNum("a0９"), "a０９");
}

// Characters that are not accepted are removed and the rest closes up, so a space between two
// names disappears. Invalid bytes are dropped in the same way, without affecting the text after
// them.
TEST(UtilSystem, InputFilterKeepsWhatAPlayerMayType) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"たなか タロウ", "たなかタロウ"},
        {"山田😀太郎", "山田太郎"},
        {"Abc123!?~", "Abc123!?~"},
        {"ＡＢｃ１２", "ＡＢｃ１２"},
        {"名前\t\n", "名前"},
        {"「こんにちは」。", "「こんにちは」。"},
        {"ｱｲｳ", ""},  // half-width katakana are outside the kept blocks and ranges
        {"☺★", ""},
        {"é", ""},
        {"\xff"
         "ok",
         "ok"},
        {"ー・", "ー・"},
        {"\xE3\x80\x80", ""},  // ideographic space U+3000
        {"¡¿", "¡¿"},          // punctuation outside ASCII
    };
    for (const auto& c : cases) EXPECT_EQ(UtilSystem::GetReplacedInputText(c.in), c.out) << c.in;
}

// A bracket that is never closed passes, and so does a line break before the closing one. Brackets
// alone do not decide it: <x> is accepted, while <b>, </color> and <size=30> are refused. An
// invalid byte also makes the text fail.
TEST(UtilSystem, MatchCharacterRejectsAstralCharactersAndTags) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"", true},     {"普通の名前", true},   {"a<b", true},       {"x > y", true},
        {"😀", false},   {"<b>太字</b>", false}, {"</color>", false}, {"<size=30>", false},
        {"<i", true},   {"<b\n>", true},        {"<<s>", false},     {"<x>", true},
        {"<|>", false}, {"\xff", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UtilSystem::IsMatchCharacter(c.text), c.ok) << c.text;
}

// In a run of capitals the last one starts the next word if a small letter follows, so HTMLParser
// splits before the P and ABCdEFg before the C and the F. A capital after a digit starts no new
// word, hence card2name.
TEST(UtilSystem, CamelToSnake) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"userName", "user_name"},
        {"HTMLParser", "html_parser"},
        {"ABCdEFg", "ab_cd_e_fg"},
        {"simple", "simple"},
        {"ID", "id"},
        {"getHTTPResponseCode", "get_http_response_code"},
        {"aB", "a_b"},
        {"", ""},
        {"Card2Name", "card2name"},
    };
    for (const auto& c : cases) EXPECT_EQ(UtilSystem::CamelToSnake(c.in), c.out) << c.in;
}

}  // namespace

// The same Japanese word is given in three encodings, so only the byte patterns can tell them
// apart. Zero bytes after letters mark UTF-16, and escape sequences mark ISO-2022-JP. Empty input
// counts as ASCII, and bytes that look like binary data give no result.
TEST(UtilSystem, GetCodeTellsTheJapaneseEncodingsApart) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::optional<TextCode> code;
    };
    const std::vector<Case> cases = {
        {"ascii", {'a', 'b', 'c'}, TextCode::ASCII},
        {"empty", {}, TextCode::ASCII},
        {"utf-16le", {'A', 0, 'B', 0}, TextCode::UTF16},
        {"iso-2022-jp", {0x1B, '$', 'B', 0x46, 0x7C, 0x1B, '(', 'B'}, TextCode::ISO2022JP},
        {"shift_jis 日本語", {0x93, 0xFA, 0x96, 0x7B, 0x8C, 0xEA}, TextCode::ShiftJIS},
        {"euc-jp 日本語", {0xC6, 0xFC, 0xCB, 0xDC, 0xB8, 0xEC}, TextCode::EUCJP},
        {"utf-8 日本語", {0xE6, 0x97, 0xA5, 0xE6, 0x9C, 0xAC, 0xE8, 0xAA, 0x9E}, TextCode::UTF8},
        {"binary", {0x01, 0x80, 0x81}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(UtilSystem::GetCode(c.bytes), c.code) << c.what;
    const CultureInfo ja = UtilSystem::GetCultureInfo("ja-JP");
    EXPECT_EQ(ja.name, "ja-JP");
    EXPECT_FALSE(ja.useUserOverride);
    EXPECT_EQ(ja.calendar, "JapaneseCalendar");
}
