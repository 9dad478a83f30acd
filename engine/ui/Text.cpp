/*
 * Turns a UTF-8 string into positioned glyph quads for the UI, and measures text with the same
 * code. Glyph bitmaps from all fonts share one atlas texture, whose generation number changes
 * whenever its contents are lost, so cached glyph rectangles and built meshes can tell that they
 * are stale. Font picks a face per character, RichText::Parse flattens markup into one run per
 * character, and TextGenerator::Populate breaks the runs into lines and emits four vertices per
 * UTF-16 unit. Text feeds its settings into Populate and copies the quads that have an area into
 * its mesh. Without an opened font, metrics fall back to simple boxes, so layout still gets sizes
 * but no glyph is drawn.
 */
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "base/AppDebug.h"
#include "base/text/Utf16.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/FontFiles.h"

// ---- the atlas ----

namespace {

constexpr int kAtlasSize = 1024;

// The packing cursor fills the atlas in rows: x and y are the next free corner, and rowHeight is
// the tallest glyph in the current row. A glyph rectangle is valid only for the generation it was
// allocated in.
struct AtlasState {
    AssetRef<Texture2D> texture;
    uint64_t generation = 1;
    int x = 1, y = 1, rowHeight = 0;
};

// Creates the texture on first use and again if it has been destroyed. Both cases raise the
// generation, because rectangles handed out earlier no longer hold any glyph.
AtlasState& Atlas() {
    static auto* state = new AtlasState();  // lives to the end of the process
    if (!state->texture.IsAlive()) {
        state->texture = Texture2D::Create(kAtlasSize, kAtlasSize, TextureFormat::RGBA32, "GlyphAtlas");
        // Every texel is white and only alpha varies, so a glyph takes its colour wholly from its
        // vertices.
        state->texture.Get()->mutableBuffer().Fill({255, 255, 255, 0});
        state->texture.Get()->Apply();
        ++state->generation;
        state->x = state->y = 1;
        state->rowHeight = 0;
    }
    return *state;
}

// A free place of w x h pixels; clears the atlas when it is full.
bool Allocate(int w, int h, int& outX, int& outY) {
    AtlasState& a = Atlas();
    // Tested before anything else, so a glyph that could never fit is refused without clearing the
    // atlas for the others.
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
    // One pixel is kept free around each glyph. From the start position, a 10 x 20 glyph lands at
    // (1, 1), the next one starts at x = 12, and the next row starts at y = 1 + 20 + 1 = 22.
    if (a.x + w + 1 > kAtlasSize) {
        a.x = 1;
        a.y += a.rowHeight + 1;
        a.rowHeight = 0;
    }
    if (a.y + h + 1 > kAtlasSize) {
        a.texture.Get()->mutableBuffer().Fill({255, 255, 255, 0});
        a.texture.Get()->Apply();
        // Font::Image and Text::NeedsRebuild compare against this number; without the step they
        // would go on using rectangles that other glyphs now overwrite.
        ++a.generation;
        SceneRenderer::InvalidateGathered();  // texts gathered earlier in this pass now point at nothing
        a.x = a.y = 1;
        a.rowHeight = 0;
    }
    outX = a.x;
    outY = a.y;
    a.x += w + 1;
    a.rowHeight = std::max(a.rowHeight, h);
    return true;
}

bool EnsureTtf() {
    // The result is kept for the whole process, failure included: SDL_ttf is tried once and the
    // error is logged once.
    static bool ok = [] {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            AppDebug::LogError(std::string("TTF_Init failed: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

// Packs a cache key: the code point in bits 0 to 20, the size in 21 to 32, the style in 33 to 35
// and the face above. The glyph caches leave the face at 0, since the face is itself chosen from
// the character, size and style.
uint64_t Key(char32_t c, int size, FontStyle style, size_t face = 0) {
    return static_cast<uint64_t>(c) | (static_cast<uint64_t>(size & 0xFFF) << 21) |
           (static_cast<uint64_t>(style) << 33) | (static_cast<uint64_t>(face) << 36);
}

// Bold is synthesised only when no bold file supplies it, otherwise the strokes would be thickened
// twice. Italic is always synthesised.
int TtfStyle(FontStyle s, bool hasBoldFile) {
    int st = TTF_STYLE_NORMAL;
    if ((s == FontStyle::Bold || s == FontStyle::BoldAndItalic) && !hasBoldFile) st |= TTF_STYLE_BOLD;
    if (s == FontStyle::Italic || s == FontStyle::BoldAndItalic) st |= TTF_STYLE_ITALIC;
    return st;
}

}  // namespace

Texture2D* Font::atlas() { return Atlas().texture.Get(); }
uint64_t Font::atlasGeneration() { return Atlas().generation; }

// ---- faces ----

struct Font::Sized {
    TTF_Font* font = nullptr;
    float ascent = 0, descent = 0, lineSkip = 0;
};

// One font file with an optional bold companion, and every size opened from it so far. The first
// entry in faces_ is the main face, which sets the line metrics; later ones are fallbacks.
struct Font::Face {
    std::string path;
    long index = 0;
    std::string boldPath;
    long boldIndex = 0;
    std::unordered_map<uint64_t, Sized> sizes;
    ~Face() {
        for (auto& [k, s] : sizes)
            if (s.font) TTF_CloseFont(s.font);
    }
};

namespace {

// The face index in a file whose family matches (-1: none).
long FindFace(const std::string& path, const std::string& family) {
    if (!std::filesystem::exists(path)) return -1;
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 12, 0);
    if (!f) return -1;
    const long n = std::max(1L, TTF_FontFaces(f));
    TTF_CloseFont(f);
    if (family.empty()) return 0;
    for (long i = 0; i < n; ++i) {
        TTF_Font* g = TTF_OpenFontIndex(path.c_str(), 12, i);
        if (!g) continue;
        const char* name = TTF_FontFaceFamilyName(g);
        const bool match = name && family == name;
        TTF_CloseFont(g);
        if (match) return i;
    }
    return -1;
}

}  // namespace

// Never returns null: on failure the font simply has no faces, and its metrics come from the box
// fallbacks. A bold file that lacks the family is ignored, which leaves bold to be synthesised.
std::unique_ptr<Font> Font::Open(const std::string& path, const std::string& family, const std::string& boldPath) {
    std::unique_ptr<Font> font(new Font());
    if (!EnsureTtf()) return font;
    const long index = FindFace(path, family);
    if (index < 0) {
        AppDebug::LogWarning("font face not found: " + path + (family.empty() ? "" : " / " + family));
        return font;
    }
    auto face = std::make_unique<Face>();
    face->path = path;
    face->index = index;
    if (!boldPath.empty()) {
        const long b = FindFace(boldPath, family);
        if (b >= 0) {
            face->boldPath = boldPath;
            face->boldIndex = b;
        }
    }
    font->faces_.push_back(std::move(face));
    font->family_ = family;
    return font;
}

// Fallbacks are searched in the order they are added, and a file that cannot be opened is skipped
// silently. They have no bold file, so their bold is synthesised.
void Font::AddFallback(const std::string& path) {
    if (!EnsureTtf()) return;
    if (FindFace(path, {}) < 0) return;
    auto face = std::make_unique<Face>();
    face->path = path;
    faces_.push_back(std::move(face));
}

Font& Font::Default() {
    static Font* font = [] {
        const FontFiles::Main& main = FontFiles::DefaultMain();
        std::unique_ptr<Font> f = Open(main.path, main.family, main.boldPath);
        for (const std::string& fallback : FontFiles::DefaultFallbacks()) f->AddFallback(fallback);
        if (!f->hasFaces()) AppDebug::LogWarning("no font could be opened: text is measured with box metrics");
        return f.release();  // shared to the end of the process
    }();
    return *font;
}

// Defined here, where Face is a complete type, because destroying the unique_ptr elements of
// faces_ needs its destructor.
Font::~Font() = default;

// Opens a face at a size and style on first use and caches it. Returns null when the face does not
// exist or could not be opened. The returned pointer stays valid while more sizes are added, since
// an unordered_map does not move its elements on a rehash.
Font::Sized* Font::Get(size_t faceIndex, int size, FontStyle style) {
    if (faceIndex >= faces_.size()) return nullptr;
    Face& face = *faces_[faceIndex];
    size = std::clamp(size, 1, 4000);
    const uint64_t k = (static_cast<uint64_t>(size) << 4) | static_cast<uint64_t>(style);
    auto it = face.sizes.find(k);
    if (it != face.sizes.end()) return it->second.font ? &it->second : nullptr;
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    const bool useBoldFile = bold && !face.boldPath.empty();
    Sized s;
    s.font = TTF_OpenFontIndex(useBoldFile ? face.boldPath.c_str() : face.path.c_str(), size,
                               useBoldFile ? face.boldIndex : face.index);
    if (s.font) {
        TTF_SetFontStyle(s.font, TtfStyle(style, useBoldFile));
        s.ascent = static_cast<float>(TTF_FontAscent(s.font));
        s.descent = static_cast<float>(TTF_FontDescent(s.font));
        s.lineSkip = static_cast<float>(TTF_FontLineSkip(s.font));
    }
    // A failed open is stored too, with a null font, so the file is not tried again for every
    // character.
    auto [pos, added] = face.sizes.emplace(k, s);
    (void)added;
    return pos->second.font ? &pos->second : nullptr;
}

size_t Font::FaceFor(char32_t c, int size, FontStyle style) {
    for (size_t i = 0; i < faces_.size(); ++i)
        if (Sized* s = Get(i, size, style); s && TTF_GlyphIsProvided32(s->font, c)) return i;
    // No face has the character: the main face is used and draws whatever it has for a missing
    // glyph.
    return 0;
}

// Measures a glyph without touching the atlas, so these entries survive an atlas clear, unlike
// those in images_.
GlyphMetrics Font::Metrics(char32_t c, int size, FontStyle style) {
    const uint64_t k = Key(c, size, style);
    if (auto it = metrics_.find(k); it != metrics_.end()) return it->second;
    GlyphMetrics m;
    const size_t face = faces_.empty() ? 0 : FaceFor(c, size, style);
    if (Sized* s = Get(face, size, style)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (TTF_GlyphMetrics32(s->font, c, &minx, &maxx, &miny, &maxy, &adv) == 0)
            m = {static_cast<float>(adv), static_cast<float>(minx), static_cast<float>(maxx), static_cast<float>(miny),
                 static_cast<float>(maxy)};
    } else {
        // Box metrics: half a square for narrow characters, a square else.
        const float w = c < 0x2E80 ? size * 0.5f : static_cast<float>(size);
        // At size 20 a Latin letter becomes a box 10 wide and 16 high, and a character from 0x2E80
        // up is 20 wide.
        m = {w, 0, w, 0, size * 0.8f};
    }
    metrics_.emplace(k, m);
    return m;
}

// Ascent, Descent and LineHeight ask the main face only, so a glyph taken from a fallback does not
// change the height of its line.
float Font::Ascent(int size, FontStyle style) {
    if (Sized* s = Get(0, size, style)) return s->ascent;
    return size * 0.9f;
}

float Font::Descent(int size, FontStyle style) {
    if (Sized* s = Get(0, size, style)) return s->descent;
    return -size * 0.25f;
}

float Font::LineHeight(int size, FontStyle style) {
    if (Sized* s = Get(0, size, style)) return s->lineSkip;
    return size * 1.2f;
}

// Returns the glyph's place in the atlas, rasterising it on first use. Blank characters and glyphs
// that fail to render or do not fit give an empty image, which is cached as well.
GlyphImage Font::Image(char32_t c, int size, FontStyle style) {
    // The atlas may have been cleared or recreated by another font since the last call, so the
    // cached rectangles are dropped before any lookup.
    if (imagesGeneration_ != Atlas().generation) {
        images_.clear();
        imagesGeneration_ = Atlas().generation;
    }
    const uint64_t k = Key(c, size, style);
    if (auto it = images_.find(k); it != images_.end()) return it->second;
    GlyphImage img;
    const size_t face = faces_.empty() ? 0 : FaceFor(c, size, style);
    Sized* s = Get(face, size, style);
    if (s && c != U' ' && c != U'\t' && c != U'\n') {
        SDL_Surface* surf = TTF_RenderGlyph32_Blended(s->font, c, SDL_Color{255, 255, 255, 255});
        if (surf) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surf);
            int ax = 0, ay = 0;
            const uint64_t before = Atlas().generation;
            if (rgba && Allocate(rgba->w, rgba->h, ax, ay)) {
                // Allocate may have cleared the atlas to make room. The older rectangles must go
                // now, and the generation must be brought up to date, or the next call would also
                // throw away the glyph being added here.
                if (Atlas().generation != before) {
                    images_.clear();
                    imagesGeneration_ = Atlas().generation;
                }
                PixelBuffer& buf = Atlas().texture.Get()->mutableBuffer();
                const auto* px = static_cast<const uint8_t*>(rgba->pixels);
                for (int row = 0; row < rgba->h; ++row) {
                    const uint8_t* line = px + static_cast<size_t>(row) * rgba->pitch;
                    // For a bitmap 20 rows high placed at ay = 1, row 0 goes to atlas row 20 and
                    // row 19 to atlas row 1.
                    const int ty = ay + (rgba->h - 1 - row);  // atlas rows grow upwards
                    for (int col = 0; col < rgba->w; ++col) buf.at(ax + col, ty) = {255, 255, 255, line[col * 4 + 3]};
                }
                Atlas().texture.Get()->Apply();
                int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
                TTF_GlyphMetrics32(s->font, c, &minx, &maxx, &miny, &maxy, &adv);
                img.atlasRect = {static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(rgba->w),
                                 static_cast<float>(rgba->h)};
                // The bitmap starts at the pen, or left of it when the glyph reaches back past its
                // origin; its top edge lies one ascent of its own face above the baseline.
                img.left = static_cast<float>(std::min(0, minx));
                img.top = s->ascent;
                img.empty = false;
            }
            if (rgba) SDL_FreeSurface(rgba);
        }
    }
    images_.emplace(k, img);
    return img;
}

// ---- rich text ----

namespace {

// Decodes one character at i, which must be inside the string, and moves i past it. It always
// advances by at least one byte, so the loop in Parse ends even on malformed input. Example: C3 A9
// gives (3 << 6) | 0x29 = 0xE9.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    if (b < 0x80) {
        ++i;
        return b;
    }
    if ((b & 0xE0) == 0xC0 && cont(i + 1)) {
        char32_t c = ((b & 0x1F) << 6) | (s[i + 1] & 0x3F);
        i += 2;
        return c;
    }
    if ((b & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
        char32_t c = ((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
        i += 3;
        return c;
    }
    if ((b & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        char32_t c = ((b & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
        i += 4;
        return c;
    }
    ++i;
    return 0xFFFD;  // a stray byte: one unit, shown as a replacement
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Lower-cases the name before the lookup, so case does not matter. An unknown name gives nullopt,
// which makes Parse show the tag as plain text.
std::optional<Color> RichText::NamedColor(const std::string& n) {
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    static const Named table[] = {
        {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
        {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
        {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
        {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
        {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
        {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
    };
    std::string lower = n;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Named& e : table)
        if (lower == e.name)
            return Color{((e.rgb >> 16) & 0xFF) / 255.0f, ((e.rgb >> 8) & 0xFF) / 255.0f, (e.rgb & 0xFF) / 255.0f, 1};
    return std::nullopt;
}

// Accepts a colour name, #RRGGBB or #RRGGBBAA, with or without double quotes around it. Alpha
// stays 255 when it is not given.
std::optional<Color> RichText::ParseColor(const std::string& v) {
    std::string s = v;
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    if (s.empty()) return std::nullopt;
    if (s[0] != '#') return NamedColor(s);
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    int ch[4] = {0, 0, 0, 255};
    for (size_t k = 0; k + 1 < s.size(); k += 2) {
        // Each pass reads two digits after the '#'. For #FF8000, k = 0, 2 and 4 fill the channels
        // with 255, 128 and 0.
        const int hi = HexDigit(s[k + 1]), lo = k + 2 < s.size() ? HexDigit(s[k + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[k / 2] = hi * 16 + lo;
    }
    return Color{ch[0] / 255.0f, ch[1] / 255.0f, ch[2] / 255.0f, ch[3] / 255.0f};
}

// Flattens the text into runs, each carrying the style in force at that point. A tag that is
// unknown, malformed or closes something not open is kept as visible text. Tags need not nest
// across kinds, since bold, italic, size and colour are tracked separately.
std::vector<RichText::Run> RichText::Parse(const std::string& text, bool rich) {
    std::vector<Run> out;
    out.reserve(text.size());
    int boldDepth = 0, italicDepth = 0;
    std::vector<int> sizes;
    std::vector<Color> colors;
    size_t i = 0;
    auto pushChar = [&](char32_t c) {
        Run r;
        r.c = c;
        // A character above 0xFFFF takes two UTF-16 units; Populate emits a second, empty entry
        // for it so that indices stay aligned with UTF-16 positions.
        r.units = c > 0xFFFF ? 2 : 1;
        r.bold = boldDepth > 0;
        r.italic = italicDepth > 0;
        // 0 means that no size tag is open, and Populate then uses the font size from the
        // settings.
        r.size = sizes.empty() ? 0 : sizes.back();
        if (!colors.empty()) r.color = colors.back();
        out.push_back(r);
    };
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                const std::string body = text.substr(i + 1, close - i - 1);
                bool ok = true;
                if (body == "b") ++boldDepth;
                else if (body == "/b" && boldDepth > 0) --boldDepth;
                else if (body == "i") ++italicDepth;
                else if (body == "/i" && italicDepth > 0) --italicDepth;
                else if (body.rfind("size=", 0) == 0) {
                    const std::string n = body.substr(5);
                    // At most four digits are accepted, which keeps std::stoi from overflowing; a
                    // size of 0 becomes 1.
                    ok = !n.empty() && n.size() < 5 &&
                         std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
                    if (ok) sizes.push_back(std::max(1, std::stoi(n)));
                } else if (body == "/size" && !sizes.empty()) sizes.pop_back();
                else if (body.rfind("color=", 0) == 0) {
                    auto c = ParseColor(body.substr(6));
                    ok = c.has_value();
                    if (ok) colors.push_back(*c);
                } else if (body == "/color" && !colors.empty()) colors.pop_back();
                else ok = false;
                if (ok) {
                    // Tag characters: one zero-width entry per UTF-16 unit.
                    const std::string tag = text.substr(i, close - i + 1);
                    const size_t units = Utf16Length(tag);
                    for (size_t u = 0; u < units; ++u) {
                        Run r;
                        r.c = 0;
                        r.tag = true;
                        out.push_back(r);
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        const char32_t c = DecodeUtf8(text, i);
        pushChar(c);
    }
    return out;
}

// ---- layout ----

namespace {

// The lower bound is the same one from which box metrics make a character a full square wide.
bool IsCjk(char32_t c) { return c >= 0x2E80 && c < 0xFFF0; }

// Japanese line breaking: closing marks, sentence ends, small kana and the
// long vowel mark never begin a line, and opening marks never end one.
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view kMarks =
        U"、。，．！？」』）】〉》〕］｝〙〗・：；ー…‥〜ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!?,.:;)]}";
    return kMarks.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view kMarks = U"「『（【〈《〔［｛〘〖([{";
    return kMarks.find(c) != std::u32string_view::npos;
}

// Tags can only add bold or italic to the base style, never take them away.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
    const bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
    const bool it = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
    return b && it ? FontStyle::BoldAndItalic : b ? FontStyle::Bold : it ? FontStyle::Italic : FontStyle::Normal;
}

// The range includes the line's trailing spaces and its newline, so each run belongs to a line
// even where the width ignores it.
struct LineSpan {
    size_t start, end;  // runs [start, end)
    float width;        // without trailing spaces
    float height, ascent;
};

}  // namespace

// Works in three passes: measure each run, split the runs into lines, then place the lines and
// build the vertices. It replaces the previous contents of chars_, lines_, verts_ and size_. The
// pass that places glyphs also rasterises them, so even a measuring call can add to the atlas or
// clear it.
void TextGenerator::Populate(const std::string& text, const TextGenerationSettings& s) {
    Font& font = s.font ? *s.font : Font::Default();
    const std::vector<RichText::Run> runs = RichText::Parse(text, s.richText);
    const size_t n = runs.size();
    std::vector<float> adv(n, 0);
    std::vector<int> size(n, s.fontSize);
    std::vector<FontStyle> style(n, s.fontStyle);
    for (size_t i = 0; i < n; ++i) {
        const auto& r = runs[i];
        size[i] = r.size > 0 ? r.size : s.fontSize;
        style[i] = Combine(s.fontStyle, r.bold, r.italic);
        if (!r.tag && r.c != U'\n') adv[i] = font.Metrics(r.c, size[i], style[i]).advance;
    }
    // Lines: greedy, breaking after spaces and around CJK characters; a word
    // longer than the line breaks where it must.
    std::vector<LineSpan> spans;
    const float maxWidth = s.extents.x;
    size_t start = 0;
    while (start <= n) {
        float pen = 0;
        size_t i = start, lastBreak = start;
        bool visible = false;
        size_t end = n;
        // n + 1 marks the end of the text, as distinct from n, which is where an empty line after
        // a final newline begins.
        size_t next = n + 1;
        for (; i < n; ++i) {
            const char32_t c = runs[i].c;
            if (!runs[i].tag && c == U'\n') {
                end = i + 1;
                next = i + 1;
                break;
            }
            // Spaces never trigger a wrap and may hang over the edge. Requiring a visible
            // character first guarantees that the cut lies after start, so each line consumes
            // something even when one glyph is wider than the rectangle. The small margin absorbs
            // rounding in the summed advances.
            if (s.wrap && visible && adv[i] > 0 && c != U' ' && pen + adv[i] > maxWidth + 0.01f) {
                // With advances of 10 and a width of 50, "ab cdef" overflows at the 'e' and is cut
                // after the space at 3. "abcdefg" has no break, so it is cut at the 'f', index 5.
                const size_t cut = lastBreak > start ? lastBreak : i;
                end = cut;
                next = cut;
                break;
            }
            pen += adv[i];
            if (adv[i] > 0) visible = true;
            // A break after this character, if the pair allows one.
            const bool pairAllows = !NoLineEnd(c) && (i + 1 >= n || runs[i + 1].tag || !NoLineStart(runs[i + 1].c));
            if (c == U' ' || (pairAllows && (IsCjk(c) || (i + 1 < n && IsCjk(runs[i + 1].c))))) lastBreak = i + 1;
        }
        if (i >= n) {
            end = n;
            next = n + 1;
        }
        LineSpan sp{start, end, 0, 0, 0};
        float w = 0, trailing = 0;
        for (size_t k = start; k < end; ++k) {
            if (runs[k].tag || runs[k].c == U'\n') continue;
            w += adv[k];
            // Any character other than a space resets the sum, so only the spaces at the end of
            // the line are subtracted: "ab " with advances of 10 measures 30 - 10 = 20 and is
            // aligned by that width.
            trailing = runs[k].c == U' ' ? trailing + adv[k] : 0;
            sp.height = std::max(sp.height, font.LineHeight(size[k], style[k]));
            sp.ascent = std::max(sp.ascent, font.Ascent(size[k], style[k]));
        }
        // An empty line, or one holding only tags or a newline, takes its height from the base
        // font and style.
        if (sp.height == 0) {
            sp.height = font.LineHeight(s.fontSize, s.fontStyle);
            sp.ascent = font.Ascent(s.fontSize, s.fontStyle);
        }
        sp.width = w - trailing;
        spans.push_back(sp);
        if (next > n) break;
        start = next;
        // After a final newline the loop goes round once more, so "ab\n" gives two lines, the
        // second one empty.
        if (start == n && (n == 0 || runs[n - 1].tag || runs[n - 1].c != U'\n')) break;
    }
    // Lines that fit (all of them when not truncating).
    size_t shown = spans.size();
    float total = 0;
    for (size_t k = 0; k < spans.size(); ++k) {
        const float step = spans[k].height * s.lineSpacing;
        // The first line always shows: a label a little shorter than its
        // font's line (a tick mark, a one-word badge) keeps its text.
        if (s.truncate && k > 0 && total + spans[k].height > s.extents.y + 0.5f) {
            shown = k;
            break;
        }
        total += step;
    }
    const int a = static_cast<int>(s.alignment);
    // The alignment value counts row by row in a 3 x 3 grid: 5 gives alignX = 1 (right) and alignY
    // = 0.5 (middle).
    const float alignX = (a % 3) * 0.5f, alignY = (a / 3) * 0.5f;
    const float top = s.rectMin.y + s.extents.y;
    // y grows upwards, so lines run down from the top. With a rectangle from 0 to 100, a total of
    // 40 and middle alignment, the first line starts at 100 - 60 * 0.5 = 70.
    float lineTop = top - (s.extents.y - total) * alignY;

    chars_.assign(0, {});
    lines_.clear();
    verts_.clear();
    chars_.reserve(n + 1);
    verts_.reserve((n + 1) * 4);
    Texture2D* atlasTex = Font::atlas();
    const float aw = static_cast<float>(atlasTex ? atlasTex->width() : 1),
                ah = static_cast<float>(atlasTex ? atlasTex->height() : 1);
    float widest = 0;
    const Color32 base = s.color.ToColor32();
    // Truncated lines are walked too: their characters get entries and collapsed quads, which
    // keeps chars_ and verts_ index-aligned with the text. They get no entry in lines_ and do not
    // move lineTop.
    for (size_t k = 0; k < spans.size(); ++k) {
        const LineSpan& sp = spans[k];
        const bool visibleLine = k < shown;
        if (visibleLine) {
            lines_.push_back({static_cast<int>(chars_.size()), sp.height * s.lineSpacing, lineTop});
            widest = std::max(widest, sp.width);
        }
        const float baseline = lineTop - sp.ascent;
        float pen = s.rectMin.x + (s.extents.x - sp.width) * alignX;
        for (size_t r = sp.start; r < sp.end; ++r) {
            const auto& run = runs[r];
            UICharInfo ci;
            ci.cursorPos = {pen, baseline};
            ci.charWidth = adv[r];
            UIVertex q[4];
            // All four corners start at the pen position, so a character without an image leaves a
            // quad of zero area, which OnPopulateMesh skips.
            for (auto& v : q) v.position = {pen, baseline, 0};
            if (visibleLine && !run.tag && adv[r] >= 0 && run.c != U'\n') {
                const GlyphImage img = font.Image(run.c, size[r], style[r]);
                if (!img.empty) {
                    Color32 c = base;
                    if (run.color) {
                        c = run.color->ToColor32();
                        // A colour tag replaces the base colour, but its alpha is scaled by the
                        // base alpha, so fading the text fades tagged parts as well: 128 * 128 /
                        // 255 gives 64.
                        c.a = static_cast<uint8_t>(c.a * base.a / 255);
                    }
                    const float x0 = pen + img.left, x1 = x0 + img.atlasRect.width;
                    const float y1 = baseline + img.top, y0 = y1 - img.atlasRect.height;
                    const float u0 = img.atlasRect.x / aw, u1 = img.atlasRect.xMax() / aw;
                    const float v0 = img.atlasRect.y / ah, v1 = img.atlasRect.yMax() / ah;
                    // Corners go bottom left, top left, top right, bottom right. OnPopulateMesh
                    // relies on entries 0 and 2 being opposite corners.
                    q[0] = {{x0, y0, 0}, c, {u0, v0}};
                    q[1] = {{x0, y1, 0}, c, {u0, v1}};
                    q[2] = {{x1, y1, 0}, c, {u1, v1}};
                    q[3] = {{x1, y0, 0}, c, {u1, v0}};
                    ci.visible = true;
                }
            }
            chars_.push_back(ci);
            for (auto& v : q) verts_.push_back(v);
            if (run.units == 2) {  // the low surrogate: an empty character
                chars_.push_back({{pen + adv[r], baseline}, 0, false});
                for (int v = 0; v < 4; ++v) verts_.push_back({{pen + adv[r], baseline, 0}, base, {}});
            }
            pen += adv[r];
        }
        if (visibleLine) lineTop -= sp.height * s.lineSpacing;
    }
    // The width is that of the widest shown line without trailing spaces; the height includes line
    // spacing after the last shown line.
    size_ = {widest, total};
}

int TextGenerator::characterCountVisible() const {
    int n = 0;
    for (const auto& c : chars_) n += c.visible ? 1 : 0;
    return n;
}

// The settings are taken by value so that wrapping and truncation can be switched off for this
// call alone. Only explicit newlines then split the text, and the result is its widest line. The
// generator's previous contents are overwritten.
float TextGenerator::GetPreferredWidth(const std::string& text, TextGenerationSettings s) {
    s.wrap = false;
    s.truncate = false;
    Populate(text, s);
    return size_.x;
}

// Wrapping stays as set, so the height depends on extents.x; extents.y has no effect on the
// result.
float TextGenerator::GetPreferredHeight(const std::string& text, TextGenerationSettings s) {
    s.truncate = false;
    Populate(text, s);
    return size_.y;
}

// ---- Text ----

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    SetVerticesDirty();
}

size_t Text::length() const { return Utf16Length(text_); }

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = font_;
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.richText = rich_;
    s.wrap = hwrap_ == HorizontalWrapMode::Wrap;
    s.truncate = vwrap_ == VerticalWrapMode::Truncate;
    s.color = color_;
    s.extents = extents;
    return s;
}

// Measures through measure_ rather than gen_, so that asking for a size does not overwrite the
// characters and vertices of the built mesh. The zero extents do no harm because wrapping is off.
float Text::preferredWidth() const { return measure_.GetPreferredWidth(text_, GetGenerationSettings({0, 0})); }

// Wraps at the current width of the rectangle, so the width must be settled before this is asked.
// Without a rectangle the width is 0, and wrapped text breaks at every opportunity.
float Text::preferredHeight() const {
    const RectLayout* rt = rectTransform();
    const float w = rt ? rt->rect().width : 0;
    return measure_.GetPreferredHeight(text_, GetGenerationSettings({w, 0}));
}

const TextGenerator& Text::cachedTextGenerator() {
    GetMesh();
    return gen_;
}

// Any clear or re-creation of the atlas, even one caused by another text, leaves this mesh with
// texture coordinates of glyphs that are gone.
bool Text::NeedsRebuild() const { return builtGeneration_ != Font::atlasGeneration(); }

void Text::OnPopulateMesh(VertexHelper& vh) {
    const RectLayout* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    TextGenerationSettings s = GetGenerationSettings(r.size());
    s.rectMin = r.min();
    // Taken before: an atlas cleared while this text rasterises its glyphs
    // makes it rebuild once more.
    builtGeneration_ = Font::atlasGeneration();
    gen_.Populate(text_, s);
    const auto& v = gen_.verts();
    // Four vertices belong to each UTF-16 unit. Spaces, tags, newlines, low surrogates and
    // truncated characters have zero width or height and add nothing to the mesh, while gen_ still
    // keeps their entries.
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        if (v[i].position.x == v[i + 2].position.x || v[i].position.y == v[i + 2].position.y) continue;
        UIVertex q[4] = {v[i], v[i + 1], v[i + 2], v[i + 3]};
        vh.AddQuad(q);
    }
}
