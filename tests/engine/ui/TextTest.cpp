// Rich-text parsing, text metrics and layout, glyphs in the atlas.

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/render/SceneRenderer.h"

namespace {

std::string Visible(const std::vector<RichText::Run>& runs) {
    std::string s;
    for (const auto& r : runs)
        if (!r.tag) s += static_cast<char>(r.c < 128 ? r.c : '?');
    return s;
}

TEST(RichTextTest, TagsStyleTheCharactersAndBadTagsStayText) {
    struct Case {
        const char* in;
        const char* visible;
    };
    const Case cases[] = {
        {"<color=red>ab</color>c", "abc"},
        {"<b>x</b><i>y</i>", "xy"},
        {"<size=38>A</size>", "A"},
        {"<j>x", "<j>x"},                        // not a tag we know
        {"</b>x", "</b>x"},                      // closing without opening
        {"<size=>x", "<size=>x"},                // no number
        {"<color=#12345>x", "<color=#12345>x"},  // five digits
        {"<color=nosuch>x", "<color=nosuch>x"},
        {"a<b", "a<b"},  // unclosed bracket
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Visible(RichText::Parse(c.in, true)), c.visible) << c.in;
    EXPECT_EQ(Visible(RichText::Parse("<b>x</b>", false)), "<b>x</b>");

    const auto runs = RichText::Parse("<size=20><color=#FF000080>a<b>b</b></color></size>c", true);
    std::vector<RichText::Run> vis;
    for (const auto& r : runs)
        if (!r.tag) vis.push_back(r);
    ASSERT_EQ(vis.size(), 3u);
    EXPECT_EQ(vis[0].size, 20);
    ASSERT_TRUE(vis[0].color.has_value());
    EXPECT_EQ(vis[0].color->ToColor32(), (Color32{255, 0, 0, 128}));
    EXPECT_TRUE(vis[1].bold);
    EXPECT_FALSE(vis[2].color.has_value());
    EXPECT_EQ(vis[2].size, 0);
}

TEST(RichTextTest, NamedAndHexColours) {
    EXPECT_EQ(RichText::ParseColor("red")->ToColor32(), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(RichText::ParseColor("Yellow")->ToColor32(), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(RichText::ParseColor("orange")->ToColor32(), (Color32{255, 165, 0, 255}));
    EXPECT_EQ(RichText::ParseColor("\"white\"")->ToColor32(), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(RichText::ParseColor("#FF0000FF")->ToColor32(), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(RichText::ParseColor("#00ff00")->ToColor32(), (Color32{0, 255, 0, 255}));
    EXPECT_FALSE(RichText::ParseColor("#GG0000").has_value());
}

class TextTest : public UiFixture {
protected:
    Text* Label(const std::string& s, Vector2 size, int fontSize = 20) {
        Text* t = Box("label", nullptr, {0, 0}, size)->AddComponent<Text>();
        t->SetFontSize(fontSize);
        t->SetText(s);
        return t;
    }
};

TEST_F(TextTest, DefaultFontIsTheJapaneseFaceWhenInstalled) {
    Font& f = Font::Default();
    if (!f.hasFaces()) GTEST_SKIP() << "no font installed";
    EXPECT_EQ(f.familyName(), "Noto Sans CJK JP");
    EXPECT_GT(f.Metrics(U'あ', 20, FontStyle::Normal).advance, 15);
    EXPECT_GT(f.Metrics(U'★', 20, FontStyle::Normal).advance, 0);
}

TEST_F(TextTest, CharactersCountUtf16UnitsWithTags) {
    Text* t = Label("<b>あ\xF0\x9F\x98\x80</b>", {400, 100});
    // 3 (tag) + 1 + 2 (surrogate pair) + 4 (tag)
    EXPECT_EQ(t->cachedTextGenerator().characterCount(), 10);
    EXPECT_EQ(t->length(), 10u);
}

TEST_F(TextTest, PreferredWidthSumsAdvancesAndSizeTagsScale) {
    Font& f = Font::Default();
    Text* t = Label("ab", {10, 10});
    const float a = f.Metrics(U'a', 20, FontStyle::Normal).advance, b = f.Metrics(U'b', 20, FontStyle::Normal).advance;
    EXPECT_FLOAT_EQ(t->preferredWidth(), a + b);
    t->SetText("<size=40>ab</size>");
    EXPECT_NEAR(t->preferredWidth(), 2 * (a + b), 2.0f);
    t->SetText("<color=red>ab</color>");
    EXPECT_FLOAT_EQ(t->preferredWidth(), a + b);
    // The widest line counts.
    t->SetText("ab\nabab");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 2 * (a + b));
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenJapaneseCharacters) {
    Font& f = Font::Default();
    const float w = f.Metrics(U'a', 20, FontStyle::Normal).advance * 4 + f.Metrics(U' ', 20, FontStyle::Normal).advance;
    Text* t = Label("aaaa bbbb", {w + 2, 200});
    const auto& g = t->cachedTextGenerator();
    ASSERT_EQ(g.lineCount(), 2);
    EXPECT_EQ(g.lines()[1].startCharIdx, 5);  // "bbbb" starts the second line
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->lineCount(), 1);

    const float j = f.Metrics(U'あ', 20, FontStyle::Normal).advance;
    Text* jp = Label("あいうえおかき", {j * 3 + 1, 200});
    EXPECT_EQ(jp->lineCount(), 3);
    EXPECT_NEAR(jp->preferredHeight(), 3 * f.LineHeight(20, FontStyle::Normal), 1e-3f);
    jp->SetLineSpacing(0.5f);
    EXPECT_NEAR(jp->preferredHeight(), 1.5f * f.LineHeight(20, FontStyle::Normal), 1e-3f);
}

TEST_F(TextTest, ClosingMarksNeverBeginALineNorOpeningMarksEndOne) {
    Font& f = Font::Default();
    const float j = f.Metrics(U'あ', 20, FontStyle::Normal).advance;
    // Three characters a line: each mark would fall at a line's edge, and
    // takes its neighbour along instead.
    struct Case {
        const char* text;
        std::vector<int> lineStarts;  // UTF-16 index of each line's first character
    } cases[] = {
        {"あいう！", {0, 2}},         // not "！" alone: "あい" / "う！"
        {"あいう。えお", {0, 2, 5}},  // "あい" / "う。え" / "お"
        {"あい「うえ」", {0, 2, 4}},  // "「" does not end "あい「", nor "」" begin a line
        {"あいうっ", {0, 2}},         // "っ" stays with "う"
        {"あいうえお", {0, 3}},       // plain text breaks as before
        {"あいう!", {0, 2}},          // a narrow mark as well
    };
    for (const Case& c : cases) {
        Text* t = Label(c.text, {j * 3 + 1, 400});
        std::vector<int> starts;
        for (const auto& line : t->cachedTextGenerator().lines()) starts.push_back(line.startCharIdx);
        EXPECT_EQ(starts, c.lineStarts) << c.text;
    }
}

TEST_F(TextTest, TruncateKeepsTheLinesThatFit) {
    Font& f = Font::Default();
    const float lh = f.LineHeight(20, FontStyle::Normal);
    Text* t = Label("a\nb\nc\nd", {200, lh * 2 + 1});
    EXPECT_EQ(t->lineCount(), 2);
    EXPECT_EQ(t->cachedTextGenerator().characterCountVisible(), 2);
    t->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    EXPECT_EQ(t->lineCount(), 4);
    // A label shorter than one line keeps that line, and only that one.
    Text* mark = Label("a\nb", {200, lh * 0.9f});
    EXPECT_EQ(mark->lineCount(), 1);
    EXPECT_EQ(mark->cachedTextGenerator().characterCountVisible(), 1);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRect) {
    Font& f = Font::Default();
    const float a = f.Metrics(U'a', 20, FontStyle::Normal).advance;
    Text* t = Label("a", {200, 100});
    struct Case {
        TextAnchor anchor;
        float penX;     // start of the character from the rect's left edge
        float lineTop;  // from the rect's top
    };
    const float lh = f.LineHeight(20, FontStyle::Normal);
    for (const Case& c :
         {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 100 - a / 2, (100 - lh) / 2},
          Case{TextAnchor::LowerRight, 200 - a, 100 - lh}}) {
        t->SetAlignment(c.anchor);
        const auto& g = t->cachedTextGenerator();
        EXPECT_NEAR(g.characters()[0].cursorPos.x - (-100), c.penX, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(50 - g.lines()[0].topY, c.lineTop, 1e-3f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextTest, GlyphsAreDrawnFromTheAtlasWithTagColours) {
    if (!Font::Default().hasFaces()) GTEST_SKIP() << "no font installed";
    Text* t = Label("<color=#00FF00>A</color>B", {200, 50}, 24);
    t->SetColor({1, 1, 1, 0.5f});
    const auto& mesh = t->GetMesh();
    ASSERT_EQ(mesh.size(), 12u);  // two quads
    EXPECT_EQ(mesh[0].color, (Color32{0, 255, 0, 128}));
    EXPECT_EQ(mesh[6].color, (Color32{255, 255, 255, 128}));
    // The atlas holds the glyph's coverage under its quad.
    const Texture2D* atlas = Font::atlas();
    int covered = 0;
    const float u0 = mesh[0].uv0.x, v0 = mesh[0].uv0.y, u1 = mesh[2].uv0.x, v1 = mesh[2].uv0.y;
    for (int y = static_cast<int>(v0 * atlas->height()); y < static_cast<int>(v1 * atlas->height()); ++y)
        for (int x = static_cast<int>(u0 * atlas->width()); x < static_cast<int>(u1 * atlas->width()); ++x)
            covered += atlas->buffer().at(x, y).a > 128 ? 1 : 0;
    EXPECT_GT(covered, 20);
}

TEST_F(TextTest, FitterSizesALabelToItsText) {
    Text* t = Label("hello", {10, 10});
    auto* fit = t->object()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frame();
    EXPECT_NEAR(t->object()->rect()->rect().width, t->preferredWidth(), 1e-3f);
    EXPECT_EQ(t->lineCount(), 1);
}

}  // namespace

namespace {
class AtlasRebuildTest : public TextTest {};

// Lit pixels of a screen area (text is white on black).
int Lit(const PixelBuffer& screen, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += screen.at(x, y).r > 100 ? 1 : 0;
    return n;
}

// A label drawn before, then in one frame a second label whose new glyphs
// overflow the atlas, so the atlas is rebuilt between the two: the first
// label still draws its glyph in that frame, and the second draws all of its.
TEST_F(AtlasRebuildTest, TextLaidOutBeforeARebuildStaysDrawn) {
    Font& f = Font::Default();
    if (!f.hasFaces()) GTEST_SKIP() << "no font installed";
    Text* a = Box("A", nullptr, {-300, 200}, {150, 100})->AddComponent<Text>();
    a->SetFontSize(60);
    a->SetColor(Color::white());
    a->SetText("本");
    Text* b = Box("B", nullptr, {100, 0}, {500, 500})->AddComponent<Text>();
    b->SetFontSize(60);
    b->SetColor(Color::white());
    auto render = [&] {
        PixelBuffer screen(800, 600, {0, 0, 0, 255});
        SceneRenderer::Render(engine, &screen);
        return screen;
    };
    Frame();
    // How many glyphs of this size a fresh atlas holds.
    char32_t next = 0x4E10;
    auto fillUntilCleared = [&] {
        const uint64_t g = Font::atlasGeneration();
        int n = 0;
        while (Font::atlasGeneration() == g && n < 100000) {
            f.Image(next++, 60, FontStyle::Normal);
            ++n;
        }
        return n;
    };
    fillUntilCleared();
    const int perAtlas = fillUntilCleared();
    ASSERT_GT(perAtlas, 40);
    // Nearly full: room for about ten more.
    for (int i = 0; i < perAtlas - 12; ++i) f.Image(next++, 60, FontStyle::Normal);
    PixelBuffer before = render();
    const int litBefore = Lit(before, 0, 0, 240, 600);
    ASSERT_GT(litBefore, 100);
    std::string many;
    for (int i = 0; i < 30; ++i) {
        char32_t c = next++;
        many += static_cast<char>(0xE0 | (c >> 12));
        many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    b->SetText(many);
    const uint64_t g = Font::atlasGeneration();
    PixelBuffer during = render();
    EXPECT_NE(Font::atlasGeneration(), g);  // the atlas was rebuilt in this frame
    EXPECT_EQ(Lit(during, 0, 0, 240, 600), litBefore);
    EXPECT_GT(Lit(during, 300, 0, 800, 600), 1000);
}
}  // namespace
