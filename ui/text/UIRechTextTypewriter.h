#pragma once
// Splits a rich text into its markup tags and its visible characters, and
// answers the rich text that shows only the first visible characters while
// keeping every tag: each opening tag shown keeps its closing tag, and tags
// that lie after the shown part follow it with nothing between them, so a
// balanced input gives a balanced prefix at every index.
//
// A tag is "<", any number of "/", one of the letters b, i, s, z, e, c, o, l,
// r (or "|"), then the shortest run of characters up to the next ">" on the
// same line. So bold, italic, size and colour tags and their closing forms
// are tags, and so is any other bracket whose first letter is one of those;
// "<j>" or a bracket starting with a non-Latin character stays visible text.
//
// Positions count UTF-16 units of the visible text. A character outside the
// basic plane takes two positions and is shown whole once its second unit is
// reached, so a prefix never holds half a character.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class UIRechTextTypewriter {
public:
    UIRechTextTypewriter() = default;
    explicit UIRechTextTypewriter(std::string_view rechText) { SetRechText(rechText); }

    // The input with markup. Setting an empty text clears the split (text,
    // tags and positions become absent) and keeps the previous input.
    const std::string& rechText() const { return rechText_; }
    void SetRechText(std::string_view value);

    // The visible characters only; absent before a non-empty input.
    const std::optional<std::string>& text() const { return text_; }
    // The markup tags in order, and for each the number of visible
    // characters (UTF-16 units) before it.
    const std::vector<std::string>& tags() const { return tags_; }
    const std::vector<int32_t>& tagIdx() const { return tagIdx_; }
    // UTF-16 length of `text`, 0 when absent.
    int32_t Length() const { return static_cast<int32_t>(shownEnd_.size()); }

    // The rich text that shows the visible characters 0 … idx (an idx at or
    // past the end means the last one; a negative idx shows none, only the
    // tags). Absent while the split is absent.
    std::optional<std::string> operator[](int32_t idx) const;

    // Writes every prefix of a few sample texts to the debug log, one line
    // "{index:D2}::{prefix}" each.
    static void SampleLogic();

    // Finds the tag that starts at `pos` (which must hold '<'); answers its
    // length in bytes, or 0 when no tag starts there.
    static size_t TagLengthAt(std::string_view s, size_t pos);

private:
    std::string rechText_;
    std::optional<std::string> text_;
    std::vector<std::string> tags_;
    std::vector<int32_t> tagIdx_;
    // For each UTF-16 position of the visible text: the byte length of the
    // visible text shown through that position.
    std::vector<uint32_t> shownEnd_;
};
