#pragma once
// Reading JSON and MessagePack into stored objects, and writing JSON.
//
// Reader typing rules (JSON): objects become maps with text keys in document
// order (a repeated key keeps its first place and takes the later value);
// arrays become lists; strings become text; a number whose text has no "."
// becomes a 64-bit integer (0 when the text does not parse as one, such as
// "1e5" or a value out of range); a number with "." becomes a 64-bit float;
// true/false become booleans; null becomes nothing. Empty input (or input of
// white space only) gives nothing.
//
// MessagePack: nil, booleans, integers (64-bit; an unsigned value above the
// signed range keeps its decimal text), 32- and 64-bit floats, strings and
// binaries (as text), arrays, and maps (non-text keys take their text form);
// extension values become nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/tree/AppValue.h"

class AppData;
namespace simdjson::dom {
class element;
}

// Malformed input; what() tells where and why.
class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace AppJson {

// Throws JsonParseError on malformed text (including trailing content and
// invalid UTF-8).
AppValue Parse(std::string_view text);

// The reader copies a text into a buffer of its own, with room after it for
// its word-wide loads, unless the text is a string with at least this much
// spare capacity: such a string is read where it lies, with the same trees
// and errors. A loader that fills a string anyway makes it with
// TextForReading.
inline constexpr size_t kReadingRoom = 64;
AppValue Parse(const std::string& text);
// A literal is no string: read through the view.
inline AppValue Parse(const char* text) { return Parse(std::string_view(text)); }

// A string holding the bytes, with the room the reader reads in.
std::string TextForReading(std::string_view bytes);
std::string TextForReading(std::span<const uint8_t> bytes);

// What Parse would answer at the root, found without building the tree: the
// same errors (JsonParseError) for the same texts. For checking a document
// that is read in full only later.
enum class RootKind { Nothing, Scalar, Map, List };
RootKind CheckRoot(std::string_view text);
RootKind CheckRoot(const std::string& text);  // in place, as Parse
inline RootKind CheckRoot(const char* text) { return CheckRoot(std::string_view(text)); }

// Hands read the parser's own document of the text, for a loader that takes
// values straight from it rather than from a tree: only where each of its
// values is what Parse would store (objects, arrays, strings, booleans and
// null as they are; int64 as Int64, uint64 as Int64 0, double as Float64),
// so not for a number whose kind needs its text (an exponent form without
// "."). False, with read not called, when that does not hold, the root is
// empty, or the parser refuses the text: Parse then reads it or reports why
// not. The document is valid during the call only. read may read other
// documents meanwhile (each nesting has a parser of its own).
bool ReadDom(const std::string& text, const std::function<void(const simdjson::dom::element&)>& read);

// The JSON reader keeps its buffer and parsers per thread for the next
// document; their working memory is several times the largest document read
// (about 9 bytes per byte). The large arena chunks of documents that are gone
// are kept too, up to 64 MiB for the whole program. Call this after a batch
// of large documents (the master tables) to give it back.
void ReleaseReaderMemory();

// Throws JsonParseError on malformed or truncated bytes, or trailing bytes.
AppValue ParseMsgPack(std::string_view bytes);

// Writes a stored object as compact JSON: maps as objects in enumeration
// order, lists as arrays, texts as strings, nothing as null, booleans as
// true/false, integers in decimal, floats in their text form with a "."
// always in the mantissa ("1.0", "1.0E+20", "2.5"; null when not finite), so
// that they read back as floats. Strings are escaped as JSON requires; invalid UTF-8 sequences are
// written as U+FFFD so that the output always reads back.
std::string Serialize(const AppValue& value);
void SerializeTo(const AppValue& value, std::string& out);

// A node of any kind: kinds that hold a stored object are written directly;
// others through their enumeration (scalars as their text form).
std::string Serialize(const AppData& node);

}  // namespace AppJson
