#pragma once
// Text: fonts and their glyph atlas, our own layout (rich text, wrapping,
// alignment, line spacing) and the text graphic.
//
// Fonts: the default font is the Japanese face of the CJK collection,
// chosen by family name, with a fallback face for symbols it lacks. Glyph
// metrics come from SDL2_ttf without video (metrics work headless); glyphs
// are rasterised into one shared atlas texture, keyed by glyph, pixel size
// and style, on first draw. When no font file can be opened, a plain
// fallback gives every character a box metric so that layout still works.
//
// Rich text: <b>, <i>, <size=N>, <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name> (and "name" in quotes), each closed by its slash form. A tag
// that does not parse is shown as text. Tags take no room.
//
// Character indices count UTF-16 units of the source text (tags included,
// as zero-width characters; the second unit of a surrogate pair is an empty
// character), so per-character quads line up with string positions.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct GlyphMetrics {
    float advance = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// Where a rasterised glyph lies in the atlas.
struct GlyphImage {
    RectF atlasRect;  // atlas pixels
    float left = 0;   // offset of the bitmap's left edge from the pen
    float top = 0;    // offset of the bitmap's top edge above the baseline
    bool empty = true;
};

class Font {
public:
    // The shared default font (loaded on first use).
    static Font& Default();
    // Opens a font from a file or collection: the face whose family name
    // matches (any face when `family` is empty).
    static std::unique_ptr<Font> Open(const std::string& path, const std::string& family = {},
                                      const std::string& boldPath = {});
    ~Font();

    void AddFallback(const std::string& path);
    bool hasFaces() const { return !faces_.empty(); }
    const std::string& familyName() const { return family_; }

    GlyphMetrics Metrics(char32_t c, int size, FontStyle style);
    float Ascent(int size, FontStyle style);
    float Descent(int size, FontStyle style);  // negative
    float LineHeight(int size, FontStyle style);
    // Rasterises on first use.
    GlyphImage Image(char32_t c, int size, FontStyle style);

    // The atlas all glyphs go into; its generation changes when it was
    // cleared to make room (texts then rebuild).
    static Texture2D* atlas();
    static uint64_t atlasGeneration();

private:
    Font() = default;
    struct Face;
    struct Sized;
    Sized* Get(size_t face, int size, FontStyle style);
    size_t FaceFor(char32_t c, int size, FontStyle style);

    std::vector<std::unique_ptr<Face>> faces_;
    std::string family_;
    std::unordered_map<uint64_t, GlyphMetrics> metrics_;
    std::unordered_map<uint64_t, GlyphImage> images_;
    uint64_t imagesGeneration_ = 0;
};

struct TextGenerationSettings {
    Font* font = nullptr;  // null: the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;      // horizontal overflow Wrap (else Overflow)
    bool truncate = true;  // vertical overflow Truncate (else Overflow)
    Color color = Color::white();
    Vector2 extents;  // the rect's size
    Vector2 rectMin;  // the rect's lower-left corner (local)
};

struct UICharInfo {
    Vector2 cursorPos;  // pen position at the baseline
    float charWidth = 0;
    bool visible = false;  // has a glyph drawn on a shown line
};

struct UILineInfo {
    int startCharIdx = 0;
    float height = 0;
    float topY = 0;
};

class TextGenerator {
public:
    // Lays the text out; the results below stay until the next call.
    void Populate(const std::string& text, const TextGenerationSettings& s);
    float GetPreferredWidth(const std::string& text, TextGenerationSettings s);
    float GetPreferredHeight(const std::string& text, TextGenerationSettings s);

    const std::vector<UICharInfo>& characters() const { return chars_; }
    const std::vector<UILineInfo>& lines() const { return lines_; }
    // Four vertices per character (lower-left, upper-left, upper-right,
    // lower-right); invisible characters have empty quads.
    const std::vector<UIVertex>& verts() const { return verts_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    int characterCount() const { return static_cast<int>(chars_.size()); }
    // Characters drawn (on lines that fit).
    int characterCountVisible() const;
    Vector2 size() const { return size_; }  // width of the widest line, total height

private:
    std::vector<UICharInfo> chars_;
    std::vector<UILineInfo> lines_;
    std::vector<UIVertex> verts_;
    Vector2 size_;
};

namespace RichText {
struct Run {
    char32_t c = 0;
    int units = 1;     // UTF-16 units in the source
    bool tag = false;  // a tag's characters (zero width)
    bool bold = false, italic = false;
    int size = 0;  // 0: the base size
    std::optional<Color> color;
};
// Parses text into characters with their styles.
std::vector<Run> Parse(const std::string& text, bool rich);
// The named colours: black, blue, brown, cyan, darkblue, fuchsia, green,
// grey, lightblue, lime, magenta, maroon, navy, olive, orange, purple, red,
// silver, teal, white, yellow.
std::optional<Color> NamedColor(const std::string& name);
std::optional<Color> ParseColor(const std::string& value);
}  // namespace RichText

class Text : public Graphic {
public:
    // As ENGINE_COMPONENT_FIELDS, except that a copy also shares the font
    // (fonts are not assets, so the font is not a field).
    const FieldTable* fieldTable() const override { return &Text::Fields(); }
    void* fieldBase() override { return static_cast<Text*>(this); }
    Component* AddSameType(SceneObject* to) const override;
    static const FieldTable& Fields();
    enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) {
        fontSize_ = s;
        SetVerticesDirty();
    }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s) {
        fontStyle_ = s;
        SetVerticesDirty();
    }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) {
        lineSpacing_ = s;
        SetVerticesDirty();
    }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) {
        alignment_ = a;
        SetVerticesDirty();
    }
    bool supportRichText() const { return rich_; }
    void SetSupportRichText(bool r) {
        rich_ = r;
        SetVerticesDirty();
    }
    HorizontalWrapMode horizontalOverflow() const { return hwrap_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) {
        hwrap_ = m;
        SetVerticesDirty();
    }
    VerticalWrapMode verticalOverflow() const { return vwrap_; }
    void SetVerticalOverflow(VerticalWrapMode m) {
        vwrap_ = m;
        SetVerticesDirty();
    }
    Font* font() const { return font_; }
    void SetFont(Font* f) {
        font_ = f;
        SetVerticesDirty();
    }

    float preferredWidth() const override;
    float preferredHeight() const override;
    // The layout in the present rect (lines, characters, quads).
    const TextGenerator& cachedTextGenerator();
    int lineCount() { return cachedTextGenerator().lineCount(); }
    // The text's length in UTF-16 units.
    size_t length() const;

    const Texture2D* mainTexture() const override { return Font::atlas(); }
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool NeedsRebuild() const override;

private:
    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool rich_ = true;
    HorizontalWrapMode hwrap_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vwrap_ = VerticalWrapMode::Truncate;
    Font* font_ = nullptr;
    TextGenerator gen_;
    uint64_t builtGeneration_ = 0;
    mutable TextGenerator measure_;
};
