// The rich-text typewriter: its tag split, and prefixes that stay valid rich
// text at every index (the engine renders each prefix as the start of the
// whole text, with the same styles and no markup leaking out as text).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/text/Utf16.h"

#include "base/AppDebug.h"
#include "engine/ui/Text.h"
#include "ui/text/UIRechTextTypewriter.h"

namespace {

// Checks the splitter in three ways: tables of exact results, the engine's own parser as a judge
// of every prefix, and random texts that must keep general rules. A split yields the visible text,
// the list of tags, and for each tag the number of UTF-16 units before it. Indexing then puts a
// prefix together again from the characters up to that index and all the tags. An input case lists
// the expected text, tags and positions side by side.
struct SplitCase {
    const char* in;
    const char* text;
    std::vector<std::string> tags;
    std::vector<int32_t> tagIdx;
};

TEST(TextTypewriterTest, SplitsTagsFromVisibleText) {
    // A position counts visible units only: in "<b>A<i>B</i>C</b>D" the tag "</i>" follows A and
    // B, so it gets 2. Tags with nothing between them share a position, as in "<b></b>".
    const SplitCase cases[] = {
        {"<color=red>ab</color>c", "abc", {"<color=red>", "</color>"}, {0, 2}},
        {"<b>A<i>B</i>C</b>D", "ABCD", {"<b>", "<i>", "</i>", "</b>"}, {0, 1, 2, 3}},
        {"<size=38>大</size>きい", "大きい", {"<size=38>", "</size>"}, {0, 1}},
        {"<j>x", "<j>x", {}, {}},                    // j starts no tag
        {"<e>x<r>y", "xy", {"<e>", "<r>"}, {0, 1}},  // e and r do
        {"<bogus=1>x</bogus>", "x", {"<bogus=1>", "</bogus>"}, {0, 1}},
        {"<//b>x", "x", {"<//b>"}, {0}},
        {"<|>x", "x", {"<|>"}, {0}},  // the bar is in the class
        {"<B>x", "<B>x", {}, {}},     // upper case is not
        {"<あ>x", "<あ>x", {}, {}},
        {"<>x</>", "<>x</>", {}, {}},
        {"<1>x", "<1>x", {}, {}},
        {"a<b", "a<b", {}, {}},        // never closed
        {"<b\n>x", "<b\n>x", {}, {}},  // a tag stays on one line
        {"<<b>x", "<x", {"<b>"}, {1}},
        {"x<b>>", "x>", {"<b>"}, {1}},                       // the shortest run
        {"あ😀<b>い</b>", "あ😀い", {"<b>", "</b>"}, {3, 4}},  // the pair counts two
        {"<b></b>", "", {"<b>", "</b>"}, {0, 0}},
    };
    for (const SplitCase& c : cases) {
        UIRechTextTypewriter tw(c.in);
        // The text is optional and is dereferenced on the next line.
        ASSERT_TRUE(tw.text().has_value()) << c.in;
        EXPECT_EQ(*tw.text(), c.text) << c.in;
        EXPECT_EQ(tw.tags(), c.tags) << c.in;
        EXPECT_EQ(tw.tagIdx(), c.tagIdx) << c.in;
        EXPECT_EQ(tw.rechText(), c.in);
    }
}

// One index into one input and the exact prefix expected; `idx` may lie outside the text on either
// side.
struct PrefixCase {
    const char* in;
    int32_t idx;
    const char* out;
};

TEST(TextTypewriterTest, PrefixesKeepEveryTagInOrder) {
    // Characters after the index are left out but no tag is, so index 0 of "<b>A<i>B</i>C</b>D"
    // gives A followed by an empty italic pair and the closing bold tag.
    const PrefixCase cases[] = {
        {"<color=red>ab</color>c", 0, "<color=red>a</color>"},
        {"<color=red>ab</color>c", 1, "<color=red>ab</color>"},
        {"<color=red>ab</color>c", 2, "<color=red>ab</color>c"},
        {"<color=red>ab</color>c", 99, "<color=red>ab</color>c"},  // past the end: the last index
        {"<color=red>ab</color>c", -1, "<color=red></color>"},     // negative: only the tags
        {"<b>A<i>B</i>C</b>D", 0, "<b>A<i></i></b>"},
        {"<b>A<i>B</i>C</b>D", 1, "<b>A<i>B</i></b>"},
        {"<b>A<i>B</i>C</b>D", 2, "<b>A<i>B</i>C</b>"},
        {"x<e>y", 0, "x<e>"},
        {"<b></b>", 0, "<b></b>"},
        {"<b></b>", -5, "<b></b>"},
        // Multi-byte: the pair takes positions 1 and 2 and shows at 2.
        {"あ😀<b>い</b>", 0, "あ<b></b>"},
        {"あ😀<b>い</b>", 1, "あ<b></b>"},
        {"あ😀<b>い</b>", 2, "あ😀<b></b>"},
        {"あ😀<b>い</b>", 3, "あ😀<b>い</b>"},
    };
    for (const PrefixCase& c : cases) {
        UIRechTextTypewriter tw(c.in);
        const auto out = tw[c.idx];
        ASSERT_TRUE(out.has_value()) << c.in << " @" << c.idx;
        EXPECT_EQ(*out, c.out) << c.in << " @" << c.idx;
    }
    EXPECT_EQ(UIRechTextTypewriter("<color=red>ab</color>c").Length(), 3);
    EXPECT_EQ(UIRechTextTypewriter("あ😀<b>い</b>").Length(), 4);
    // Tags alone make a text that exists but is empty: its length is 0, yet indexing still returns
    // the tags.
    EXPECT_EQ(UIRechTextTypewriter("<b></b>").Length(), 0);
}

TEST(TextTypewriterTest, EmptyInputClearsTheSplitAndKeepsTheInput) {
    UIRechTextTypewriter tw;
    // No value at all, unlike "<b></b>", whose visible text is an empty string.
    EXPECT_FALSE(tw.text().has_value());
    EXPECT_FALSE(tw[0].has_value());
    EXPECT_EQ(tw.Length(), 0);

    tw.SetRechText("<b>ab</b>");
    ASSERT_TRUE(tw[0].has_value());
    // Clears text, tags and positions, while rechText goes on returning the last input that was
    // not empty.
    tw.SetRechText("");
    EXPECT_FALSE(tw.text().has_value());
    EXPECT_TRUE(tw.tags().empty());
    EXPECT_TRUE(tw.tagIdx().empty());
    EXPECT_FALSE(tw[0].has_value());
    EXPECT_FALSE(tw[-1].has_value());
    EXPECT_EQ(tw.Length(), 0);
    EXPECT_EQ(tw.rechText(), "<b>ab</b>");

    // A new input after the clear splits afresh (nothing left over).
    tw.SetRechText("<i>c</i>");
    EXPECT_EQ(tw.tags(), (std::vector<std::string>{"<i>", "</i>"}));
    EXPECT_EQ(*tw[0], "<i>c</i>");
}

// The engine's view of a text: visible characters with their styles.
struct Shown {
    // Equality covers the style as well as the character, so a prefix that lost a bold or colour
    // tag does not compare equal.
    char32_t c;
    bool bold, italic;
    int size;
    std::optional<Color> color;
    bool operator==(const Shown& o) const {
        return c == o.c && bold == o.bold && italic == o.italic && size == o.size && color == o.color;
    }
};

// Drops the entries the engine takes as tags. Markup it does not recognise stays in as characters,
// so a tag cut in half would show up as additional text.
std::vector<Shown> Render(const std::string& rich) {
    std::vector<Shown> out;
    for (const auto& r : RichText::Parse(rich, true))
        if (!r.tag) out.push_back({r.c, r.bold, r.italic, r.size, r.color});
    return out;
}

TEST(TextTypewriterTest, EveryPrefixRendersAsTheStartOfTheWholeText) {
    const char* inputs[] = {
        "<color=#FF0000FF>赤い<i>斜めの</i>文字</color>と普通",
        "<size=30><b>大<color=red>きな</color></b></size>字",
        "<b>A<i>B<size=20>C</size></i></b><color=blue>D</color>E",
        "<color=red><b><i>x</i></b></color>",
        "😀<b>😀</b><i>ü</i>",
        "plain text",
        "<j>visible</j> and <1> too",
    };
    for (const char* in : inputs) {
        UIRechTextTypewriter tw(in);
        const std::vector<Shown> whole = Render(in);
        size_t last = 0;
        // Runs from the tags alone to one past the last index, which must give the same as the
        // last.
        for (int32_t idx = -1; idx <= tw.Length(); ++idx) {
            const std::string prefix = *tw[idx];
            const std::vector<Shown> shown = Render(prefix);
            // Has to stop the test: std::equal below reads as many elements of `whole` as `shown`
            // has.
            ASSERT_LE(shown.size(), whole.size()) << in << " @" << idx << ": " << prefix;
            EXPECT_TRUE(std::equal(shown.begin(), shown.end(), whole.begin())) << in << " @" << idx << ": " << prefix;
            // Nothing that was visible may vanish again as the index grows.
            EXPECT_GE(shown.size(), last) << in << " @" << idx;
            last = shown.size();
            // The prefix splits back into the same tags.
            EXPECT_EQ(UIRechTextTypewriter(prefix).tags(), tw.tags()) << in << " @" << idx;
        }
        EXPECT_EQ(*tw[tw.Length()], in);
        EXPECT_EQ(last, whole.size()) << in;
    }
}

// Reads the length from the lead byte and then checks that each following byte is a continuation
// byte. A stray continuation byte or a lead below 0xC2 gives length 0 and fails, and so does a
// character cut off by the end. For example, あ starts with 0xE3 and needs two more bytes.
bool ValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

TEST(TextTypewriterTest, ArbitraryTextsGiveWholeCharactersAndEndOnTheInput) {
    // Texts glued from fragments that stress the scanner: tags, broken
    // brackets, slashes, line breaks and characters of 1 to 4 bytes.
    const char* fragments[] = {"<b>",     "</b>", "<i>", "</i>", "<color=red>", "</color>", "<size=30>",
                               "</size>", "<e>",  "<j>", "<",    ">",           "/",        "\n",
                               "a",       "ü",    "あ",  "😀",    " ",           "<//c"};
    // A fixed seed, so a failing round comes up again in the next run.
    std::mt19937 rng(20261226);
    std::uniform_int_distribution<size_t> pick(0, std::size(fragments) - 1);
    // Zero fragments are possible and give the empty input handled below.
    std::uniform_int_distribution<int> count(0, 12);
    for (int round = 0; round < 500; ++round) {
        std::string in;
        for (int n = count(rng); n > 0; --n) in += fragments[pick(rng)];
        UIRechTextTypewriter tw(in);
        if (in.empty()) {
            EXPECT_FALSE(tw.text().has_value());
            continue;
        }
        ASSERT_TRUE(tw.text().has_value()) << in;
        // Length counts UTF-16 units and not bytes: あ adds one and the emoji two.
        EXPECT_EQ(static_cast<size_t>(tw.Length()), Utf16Length(*tw.text())) << in;
        size_t last = 0;
        for (int32_t idx = -1; idx < tw.Length(); ++idx) {
            const std::string prefix = *tw[idx];
            // A prefix that split a character would end in an incomplete byte sequence.
            EXPECT_TRUE(ValidUtf8(prefix)) << in << " @" << idx;
            EXPECT_GE(prefix.size(), last) << in << " @" << idx;
            last = prefix.size();
        }
        // For an input of tags alone this is index -1, whose prefix is the whole input.
        EXPECT_EQ(*tw[tw.Length() - 1], in);
    }
}

TEST(TextTypewriterTest, SampleLogicLogsEveryPrefixWithTwoDigitIndex) {
    std::vector<std::string> lines;
    AppDebug::SetSwitches({true, false});
    // The sink keeps a reference to the local `lines`.
    AppDebug::SetConsoleSink([&](const AppDebug::ConsoleLine& l) { lines.push_back(l.text); });
    UIRechTextTypewriter::SampleLogic();
    // Comes before the assertions, because a failing ASSERT returns at once and would leave the
    // sink pointing at a vector that is gone.
    AppDebug::Reset();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("00::"), std::string::npos) << lines.front();
    bool sawTen = false;
    // The sample text must be long enough to reach index 10, where two digits are needed anyway;
    // "00::" above shows the padding.
    for (const auto& l : lines) sawTen = sawTen || l.find("10::") != std::string::npos;
    EXPECT_TRUE(sawTen);
}

}  // namespace
