#pragma once
// Counting and cutting UTF-8 text in UTF-16 code units, the unit in which
// lengths, limits and substrings of player-visible text are measured.
// A character outside the basic multilingual plane counts as two units.
// Malformed UTF-8 bytes count as one unit each and are carried over as they
// are.

#include <cstddef>
#include <string>
#include <string_view>

std::size_t Utf16Length(std::string_view utf8);

// The text from unit `start` on, `length` units long (npos: to the end).
// Throws std::out_of_range when the range goes past the end of the text.
// A character whose two units straddle an edge is left out.
std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length = std::string_view::npos);

// At most `maxUnits` units from the start; never throws.
std::string Utf16Cut(std::string_view utf8, std::size_t maxUnits);

std::u16string ToUtf16(std::string_view utf8);
// Lone surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view utf16);
