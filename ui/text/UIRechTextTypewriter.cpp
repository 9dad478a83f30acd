/*
 * Splits marked-up text into visible characters and tags, then rebuilds any typed prefix with its
 * tags in place. SetRechText fills three tables: the tags, the UTF-16 position at which each one
 * stands, and for each unit the byte length of visible text shown by then. The index operator
 * walks these tables up to the asked unit. Positions count UTF-16 units while the strings hold
 * UTF-8, and shownEnd_ converts between the two.
 */
#include "ui/text/UIRechTextTypewriter.h"

#include "base/AppDebug.h"
#include "base/text/Format.h"

namespace {

// The letters that may follow "<" and the slashes of a tag.
bool IsTagLetter(char c) {
    switch (c) {
        case 'b':
        case 'i':
        case 's':
        case 'z':
        case 'e':
        case 'c':
        case 'o':
        case 'l':
        case 'r':
        case '|': return true;
        default: return false;
    }
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The byte length of the UTF-8 character at `pos` and the UTF-16 units it
// takes. A malformed byte is one byte of one unit, as the text runtime
// counts it.
void NextChar(std::string_view s, size_t pos, size_t& bytes, int& units) {
    const auto c = static_cast<unsigned char>(s[pos]);
    size_t need = 0;
    // Bytes 0x80 to 0xC1 and those above 0xF4 cannot begin a character; they leave need at 0 and
    // count as one malformed byte.
    if (c < 0x80) need = 1;
    else if (c >= 0xC2 && c <= 0xDF) need = 2;
    else if (c >= 0xE0 && c <= 0xEF) need = 3;
    else if (c >= 0xF0 && c <= 0xF4) need = 4;
    bytes = 1;
    units = 1;
    // A character cut off by the end of the text also counts byte by byte, which keeps the reads
    // below inside the string.
    if (need <= 1 || pos + need > s.size()) return;
    for (size_t k = 1; k < need; ++k)
        if (!IsContinuation(static_cast<unsigned char>(s[pos + k]))) return;
    bytes = need;
    units = need == 4 ? 2 : 1;
}

}  // namespace

// Only the first letter after the slashes is checked, so "<size=40>" and "<e>" are both tags while
// "<j>" stays text. "</b>" gives 4; 0 means no tag starts here.
size_t UIRechTextTypewriter::TagLengthAt(std::string_view s, size_t pos) {
    if (pos >= s.size() || s[pos] != '<') return 0;
    size_t j = pos + 1;
    while (j < s.size() && s[j] == '/') ++j;
    if (j >= s.size() || !IsTagLetter(s[j])) return 0;
    // The shortest run up to '>', which may not cross a line break.
    for (size_t k = j + 1; k < s.size(); ++k) {
        if (s[k] == '\n') return 0;
        if (s[k] == '>') return k + 1 - pos;
    }
    return 0;
}

void UIRechTextTypewriter::SetRechText(std::string_view value) {
    if (value.empty()) {
        // An empty value leaves text_ without a value, which makes the index operator answer
        // nullopt instead of an empty string.
        text_.reset();
        tags_.clear();
        tagIdx_.clear();
        shownEnd_.clear();
        return;
    }
    rechText_ = std::string(value);
    tags_.clear();
    tagIdx_.clear();
    shownEnd_.clear();
    std::string visible;
    visible.reserve(value.size());
    size_t i = 0;
    while (i < value.size()) {
        if (value[i] == '<') {
            if (const size_t len = TagLengthAt(value, i)) {
                tags_.emplace_back(value.substr(i, len));
                // The position is the number of units before the tag. "a<b>c</b>" gives the
                // visible text "ac", tags at 1 and 2, and shownEnd_ {1, 2}.
                tagIdx_.push_back(static_cast<int32_t>(shownEnd_.size()));
                i += len;
                continue;
            }
        }
        size_t bytes = 1;
        int units = 1;
        NextChar(value, i, bytes, units);
        visible.append(value.substr(i, bytes));
        // The first unit of a pair shows nothing yet; the second shows the
        // character whole.
        if (units == 2) shownEnd_.push_back(static_cast<uint32_t>(visible.size() - bytes));
        shownEnd_.push_back(static_cast<uint32_t>(visible.size()));
        i += bytes;
    }
    text_ = std::move(visible);
}

std::optional<std::string> UIRechTextTypewriter::operator[](int32_t idx) const {
    if (!text_) return std::nullopt;
    const int32_t length = Length();
    // An index past the end gives the whole text; a negative one skips the loop and gives the tags
    // alone.
    if (idx >= length) idx = length - 1;
    std::string out;
    out.reserve(rechText_.size());
    size_t tag = 0;
    uint32_t shown = 0;
    for (int32_t pos = 0; pos <= idx; ++pos) {
        while (tag < tags_.size() && tagIdx_[tag] == pos) out += tags_[tag++];
        const uint32_t end = shownEnd_[static_cast<size_t>(pos)];
        // For the first unit of a pair end equals shown, so nothing is added and no character is
        // split.
        out.append(*text_, shown, end - shown);
        shown = end;
    }
    // The remaining tags are added without their text, so tags opened in the prefix still get
    // their closing ones: index 0 of "a<b>c</b>" gives "a<b></b>".
    for (; tag < tags_.size(); ++tag) out += tags_[tag];
    return out;
}

void UIRechTextTypewriter::SampleLogic() {
    static const char* const kSamples[] = {
        "<color=#FF0000FF>赤い<i>斜めの</i>文字</color>と普通の文字",
        "タグのない普通の文章です。",
        "<j>は文字のまま、<e>と<r>は消える",
        "<size=40><b>大</b></size>きな<color=red>最初</color>の字",
    };
    // Logs each sample once per unit, so the growing prefixes can be read line by line, nested
    // tags and plain text included.
    for (const char* sample : kSamples) {
        UIRechTextTypewriter typewriter(sample);
        for (int32_t i = 0; i < typewriter.Length(); ++i)
            AppDebug::Log(Format("{0:D2}::{1}\n", i, typewriter[i].value_or("")));
    }
}
