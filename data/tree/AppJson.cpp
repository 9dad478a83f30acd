#include "data/tree/AppJson.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#define MSGPACK_NO_BOOST
#include <msgpack.hpp>

#include "data/tree/AppData.h"
#include "data/tree/TreeDocument.h"

namespace {

// ---- JSON reading --------------------------------------------------------

namespace od = simdjson::ondemand;

[[noreturn]] void Fail(const char* what, simdjson::error_code code) {
    throw JsonParseError(std::string("malformed JSON: ") + what + " (" + simdjson::error_message(code) + ")");
}

[[noreturn]] void Fail(const std::string& what) { throw JsonParseError("malformed JSON: " + what); }

template <typename T, typename R>
T Take(R&& result, const char* what) {
    T out;
    const simdjson::error_code code = std::forward<R>(result).get(out);
    if (code != simdjson::SUCCESS) Fail(what, code);
    return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The raw number token without the white space that follows it; checked
// against the JSON number grammar, since the token itself is not validated.
std::string_view NumberToken(std::string_view raw, bool& hasDot) {
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t' || raw.back() == '\n' || raw.back() == '\r')) {
        raw.remove_suffix(1);
    }
    size_t i = 0;
    const size_t n = raw.size();
    if (i < n && raw[i] == '-') ++i;
    if (i >= n || !IsDigit(raw[i])) Fail("bad number \"" + std::string(raw) + "\"");
    if (raw[i] == '0') {
        ++i;
    } else {
        while (i < n && IsDigit(raw[i])) ++i;
    }
    hasDot = false;
    if (i < n && raw[i] == '.') {
        hasDot = true;
        ++i;
        if (i >= n || !IsDigit(raw[i])) Fail("bad number \"" + std::string(raw) + "\"");
        while (i < n && IsDigit(raw[i])) ++i;
    }
    if (i < n && (raw[i] == 'e' || raw[i] == 'E')) {
        ++i;
        if (i < n && (raw[i] == '+' || raw[i] == '-')) ++i;
        if (i >= n || !IsDigit(raw[i])) Fail("bad number \"" + std::string(raw) + "\"");
        while (i < n && IsDigit(raw[i])) ++i;
    }
    if (i != n) Fail("bad number \"" + std::string(raw) + "\"");
    return raw;
}

// The number's kind comes from its text: with "." a 64-bit float, without a
// 64-bit integer, and 0 when the text is no such integer (an exponent, or
// beyond the range).
AppValue NumberValue(std::string_view raw) {
    bool hasDot = false;
    const std::string_view tok = NumberToken(raw, hasDot);
    const char* first = tok.data();
    const char* last = tok.data() + tok.size();
    if (!hasDot) {
        int64_t v = 0;
        auto r = std::from_chars(first, last, v);
        if (r.ec != std::errc() || r.ptr != last) return AppValue(int64_t{0});
        return AppValue(v);
    }
    double d = 0;
    auto r = std::from_chars(first, last, d);
    if (r.ec == std::errc::result_out_of_range) {
        d = std::strtod(std::string(tok).c_str(), nullptr);  // infinity or zero
    } else if (r.ec != std::errc() || r.ptr != last) {
        Fail("bad number \"" + std::string(tok) + "\"");
    }
    return AppValue(d);
}

// Elements of the containers being read, gathered here so that each list
// and map is allocated once at its final size.
struct Scratch {
    std::vector<AppValue> values;
    std::vector<AppMap::Entry> entries;
    void clear() {
        values.clear();
        entries.clear();
        // Do not keep the room of an unusually large document.
        if (values.capacity() > (1u << 20)) values.shrink_to_fit();
        if (entries.capacity() > (1u << 20)) entries.shrink_to_fit();
    }
};
thread_local Scratch tScratch;

// Deeper documents are refused rather than risking the stack.
constexpr int kMaxDepth = 512;

AppValue ConvertJson(od::value& v, int depth) {
    if (depth > kMaxDepth) Fail("nesting deeper than " + std::to_string(kMaxDepth));
    const od::json_type type = Take<od::json_type>(v.type(), "value");
    switch (type) {
        case od::json_type::object: {
            od::object obj = Take<od::object>(v.get_object(), "object");
            std::vector<AppMap::Entry>& stack = tScratch.entries;
            const size_t base = stack.size();
            for (auto fieldResult : obj) {
                od::field field = Take<od::field>(std::move(fieldResult), "object member");
                const std::string_view key = Take<std::string_view>(field.unescaped_key(), "object key");
                std::string keyText(key);
                AppValue value = ConvertJson(field.value(), depth + 1);
                stack.emplace_back(std::move(keyText), std::move(value));
            }
            auto map = std::make_shared<AppMap>();
            map->reserve(stack.size() - base);
            for (size_t i = base; i < stack.size(); ++i)
                map->set(std::move(stack[i].first), std::move(stack[i].second));
            stack.resize(base);
            return AppValue(std::move(map));
        }
        case od::json_type::array: {
            od::array arr = Take<od::array>(v.get_array(), "array");
            std::vector<AppValue>& stack = tScratch.values;
            const size_t base = stack.size();
            for (auto elementResult : arr) {
                od::value element = Take<od::value>(std::move(elementResult), "array element");
                AppValue value = ConvertJson(element, depth + 1);
                stack.push_back(std::move(value));
            }
            auto list = std::make_shared<AppList>(std::make_move_iterator(stack.begin() + static_cast<ptrdiff_t>(base)),
                                                  std::make_move_iterator(stack.end()));
            stack.resize(base);
            return AppValue(std::move(list));
        }
        case od::json_type::string: return AppValue(std::string(Take<std::string_view>(v.get_string(), "string")));
        case od::json_type::number: return NumberValue(v.raw_json_token());
        case od::json_type::boolean: return AppValue(Take<bool>(v.get_bool(), "boolean"));
        case od::json_type::null:
            if (!Take<bool>(v.is_null(), "null")) Fail("bad literal");
            return AppValue();
    }
    Fail("unknown value");
}

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether the "e" or "E" at i follows something that looks like the start
// of a number (digits, "-", "." after "[", ",", ":", white space or the start
// of the text).
bool NumberStartsBefore(const unsigned char* s, size_t i) {
    size_t q = i - 1;
    while (q > 0 && (IsDigit(static_cast<char>(s[q - 1])) || s[q - 1] == '.' || s[q - 1] == '-')) --q;
    if (q == 0) return true;
    const char c = static_cast<char>(s[q - 1]);
    return IsJsonSpace(c) || c == '[' || c == ',' || c == ':';
}

#if defined(__x86_64__)
// The same blocks as below, 32 bytes at a time; false with i at the first
// block it did not look at.
[[gnu::target("avx2")]] bool BareExponentAvx2(const unsigned char* s, size_t n, size_t& i) {
    const __m256i lower = _mm256_set1_epi8(0x20);
    const __m256i e = _mm256_set1_epi8('e');
    const __m256i zero = _mm256_set1_epi8('0');
    const __m256i nine = _mm256_set1_epi8(9);
    for (; i + 32 <= n; i += 32) {
        const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i left = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i - 1));
        const __m256i isE = _mm256_cmpeq_epi8(_mm256_or_si256(here, lower), e);
        const __m256i d = _mm256_sub_epi8(left, zero);
        const __m256i isDigit = _mm256_cmpeq_epi8(_mm256_min_epu8(d, nine), d);
        unsigned hits = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(isE, isDigit)));
        while (hits) {
            if (NumberStartsBefore(s, i + static_cast<size_t>(__builtin_ctz(hits)))) return true;
            hits &= hits - 1;
        }
    }
    return false;
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

// Whether an "e" or "E" follows a digit where a number may start, inside
// strings too: only then may a number be an exponent form without ".". Hex
// digests and words inside strings do not count.
//
// Texts are full of letters e, so the scan looks for a digit followed by
// "e"/"E" a block of bytes at a time and looks closer only where it finds one.
bool MayHaveBareExponent(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 1;
#if defined(__x86_64__)
    if (kHasAvx2 && BareExponentAvx2(s, n, i)) return true;
#endif
#if defined(__SSE2__)
    // Byte k of a block is s[i + k]; its left neighbour comes from the load
    // one byte earlier. A digit is a byte whose distance from '0' is at most 9.
    const __m128i lower = _mm_set1_epi8(0x20);
    const __m128i e = _mm_set1_epi8('e');
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    for (; i + 16 <= n; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i - 1));
        const __m128i isE = _mm_cmpeq_epi8(_mm_or_si128(here, lower), e);
        const __m128i d = _mm_sub_epi8(left, zero);
        const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(d, nine), d);
        unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(isE, isDigit)));
        while (hits) {
            if (NumberStartsBefore(s, i + static_cast<size_t>(__builtin_ctz(hits)))) return true;
            hits &= hits - 1;
        }
    }
#endif
    for (; i < n; ++i) {
        const bool digitThenE = (s[i] | 0x20) == 'e' && static_cast<unsigned>(s[i - 1] - '0') < 10u;
        if (digitThenE && NumberStartsBefore(s, i)) return true;
    }
    return false;
}

// The per-thread buffer and parsers are kept for the next document (their
// working memory is several times the largest document read) unless they
// grew beyond this; ReleaseReaderMemory drops them at once.
constexpr size_t kKeepCapacity = 64u << 20;
thread_local od::parser tExactParser;
thread_local simdjson::dom::parser tDomParser;

// One reading buffer per thread, reused (allocating a large block per
// document costs more than the copy), with the padding the reader needs.
thread_local std::vector<char> tBuffer;

char* ReadingBuffer(size_t len) {
    if (tBuffer.size() < len + simdjson::SIMDJSON_PADDING) tBuffer.resize(len + simdjson::SIMDJSON_PADDING);
    std::memset(tBuffer.data() + len, 0, simdjson::SIMDJSON_PADDING);
    return tBuffer.data();
}

void ReleaseLargeBuffer() {
    if (tBuffer.size() > kKeepCapacity) std::vector<char>().swap(tBuffer);
}

// The exact reader: each number's kind from its raw text. The document is
// read as the first element of "[" text ",0]": this reader checks what
// follows a root array or object only this way, so the sentinel must be the
// second and last element, at its own place.
AppValue ParseExact(std::string_view text) {
    static constexpr std::string_view kOpen = "[";
    static constexpr std::string_view kClose = ",0]";
    const size_t len = kOpen.size() + text.size() + kClose.size();
    char* data = ReadingBuffer(len);
    std::memcpy(data, kOpen.data(), kOpen.size());
    std::memcpy(data + kOpen.size(), text.data(), text.size());
    std::memcpy(data + kOpen.size() + text.size(), kClose.data(), kClose.size());
    const char* sentinel = data + kOpen.size() + text.size() + 1;

    od::parser& parser = tExactParser;
    tScratch.clear();
    od::document doc = Take<od::document>(parser.iterate(data, len, len + simdjson::SIMDJSON_PADDING), "document");
    od::array root = Take<od::array>(doc.get_array(), "document");
    AppValue result;
    int index = 0;
    bool sawSentinel = false;
    for (auto elementResult : root) {
        od::value element = Take<od::value>(std::move(elementResult), "document");
        if (index == 0) {
            result = ConvertJson(element, 1);
        } else if (index == 1) {
            const std::string_view raw = element.raw_json_token();
            if (raw.data() != sentinel) Fail("unexpected content after the document");
            sawSentinel = true;
        } else {
            Fail("unexpected content after the document");
        }
        ++index;
    }
    if (!sawSentinel) Fail("unexpected content after the document");
    tScratch.clear();
    ReleaseLargeBuffer();
    if (parser.capacity() > kKeepCapacity) parser = od::parser();
    return result;
}

// The fast reader. Numbers of the DOM: int64 as they are; uint64 beyond the
// int64 range is no int64 text, so 0; a double with "." in its text as it
// is. A double without one (an exponent form, "1e5") is the one case whose
// kind the DOM does not tell apart: the reader notes it (needsExact) and the
// document goes to the exact reader, as does any failure (including numbers
// out of range), which decides the value or reports the error.
//
// The DOM keeps no text of its numbers, but its parser keeps where each
// structural character and each value starts (its structural indexes, in
// text order; the parser's `implementation` member, public in the library,
// holds them until the next parse). The reader counts its way through them
// beside the tape: one for each value and for each "[" "]" "{" "}" "," ":",
// so at a double it knows where the double's text starts.
//
// Each stored object is constructed once, in its final place, from the DOM:
// building an AppValue and moving it into its container costs a variant
// visit for the move and another for the moved-from temporary, per element,
// which is a good part of reading a large table.
//
// The DOM is read from its tape, the array of 64-bit words the DOM parser
// leaves in its document, rather than through element handles: each of
// those re-reads and re-checks its word in a call of its own, and those
// calls were a fifth of reading a large table. A word is its type character
// in the top byte over a payload: "{" and "[" carry the index just past
// their closing word in the low 32 bits and their member count (saturated)
// above; a string the offset of its length-prefixed bytes in the string
// buffer; "l", "u" and "d" are followed by a word holding the number. An
// object's members are key words, each followed by its value.
//
// The containers go into the document's arena (data/tree/TreeArena.h).
//
// The DOM reader itself refuses documents nested deeper than the tree allows
// (see DomParse), so no level is counted here.
class TapeReader {
public:
    TapeReader(const simdjson::dom::parser& parser, const char* source, TreeArena* arena)
        : tape_(parser.doc.tape.get()),
          strings_(parser.doc.string_buf.get()),
          structurals_(parser.implementation->structural_indexes.get()),
          source_(source),
          arena_(arena) {}

    // Whether a number's kind needs its text read by the exact reader (once
    // the whole document is read).
    bool needsExact() {
        checkDot(nullptr);
        return needsExact_;
    }

    // Calls put with the constructor arguments of the stored object whose
    // word is at i, and moves i past it.
    template <typename Put>
    void put(size_t& i, Put&& put) {
        const uint64_t word = tape_[i];
        // Tested in the order of how common each kind is in a table (rows of
        // numbers and texts), so that the test is mostly a predictable
        // branch rather than an indirect jump.
        const char type = static_cast<char>(word >> 56);
        ++at_;  // a scalar's place; a container counts its own
        if (type == 'l') {
            put(number<int64_t>(i));
        } else if (type == '"') {
            ++i;
            TreeDocument::PutText(arena_, text(word), put);
        } else if (type == '[') {
            --at_;
            put(list(i));
        } else if (type == 'd') {
            checkDot(source_ + structurals_[at_ - 1]);
            put(number<double>(i));
        } else if (type == 'f' || type == 't') {
            ++i;
            put(type == 't');
        } else if (type == '{') {
            --at_;
            put(map(i));
        } else if (type == 'u') {
            // Beyond the int64 range: no int64 text.
            (void)number<uint64_t>(i);
            put(int64_t{0});
        } else {
            ++i;
            put();  // "n"
        }
    }

private:
    static constexpr uint64_t kCountMask = 0xFFFFFF;

    // Whether the valid JSON number at s has a "." (before any exponent).
    static bool HasDot(const char* s) {
        if (*s == '-') ++s;
        while (IsDigit(*s)) ++s;
        return *s == '.';
    }

    // Checks the double whose text is at the previous call's number, and asks
    // for this one's bytes: the text is long out of the cache by now, and a
    // check that waited for it would hold up the building of the tree.
    void checkDot(const char* number) {
        if (number) __builtin_prefetch(number);
        if (pendingDot_ && !HasDot(pendingDot_)) needsExact_ = true;
        pendingDot_ = number;
    }

    // The number in the word after i, moving i past both.
    template <typename T>
    T number(size_t& i) const {
        T v;
        std::memcpy(&v, &tape_[i + 1], sizeof v);
        i += 2;
        return v;
    }

    std::string_view text(uint64_t word) const {
        const uint8_t* at = strings_ + (word & simdjson::internal::JSON_VALUE_MASK);
        uint32_t size;
        std::memcpy(&size, at, sizeof size);
        return {reinterpret_cast<const char*>(at + sizeof size), size};
    }

    // Flattened: the calls that make a container and append to it are worth
    // having inline in the loop over a table's rows.
    [[gnu::flatten]] AppValue map(size_t& i) {
        const uint64_t word = tape_[i];
        const size_t end = static_cast<uint32_t>(word);  // past the closing word
        AppValue out = AppValue::NewMap(arena_);
        AppMap* map = out.map();
        map->reserve((word >> 32) & kCountMask);
        ++i;
        ++at_;                    // "{"
        if (i + 1 >= end) ++at_;  // "}"
        while (i + 1 < end) {
            const std::string_view key = text(tape_[i]);
            ++i;
            at_ += 2;  // the key and ":"
            put(i, [&](auto&&... arg) { map->setInPlace(std::string(key), std::forward<decltype(arg)>(arg)...); });
            ++at_;  // "," or "}"
        }
        i = end;
        return out;
    }

    [[gnu::flatten]] AppValue list(size_t& i) {
        const uint64_t word = tape_[i];
        const size_t end = static_cast<uint32_t>(word);
        AppValue out = AppValue::NewList(arena_);
        AppList* list = out.list();
        list->reserve((word >> 32) & kCountMask);
        ++i;
        ++at_;                    // "["
        if (i + 1 >= end) ++at_;  // "]"
        while (i + 1 < end) {
            put(i, [&](auto&&... arg) { list->emplace_back(std::forward<decltype(arg)>(arg)...); });
            ++at_;  // "," or "]"
        }
        i = end;
        return out;
    }

    const uint64_t* tape_;
    const uint8_t* strings_;
    const uint32_t* structurals_;
    const char* source_;
    size_t at_ = 0;  // the structural index of the value at the reader's word
    const char* pendingDot_ = nullptr;
    bool needsExact_ = false;
    TreeArena* arena_;
};

// The tree of the document the DOM parser holds, parsed from source; its
// root value is the tape's second word (the first marks the root). None when
// a number needs the exact reader.
std::optional<AppValue> ConvertDom(const simdjson::dom::parser& parser, const char* source, size_t textSize) {
    AppValue out;
    size_t i = 1;
    const char type = static_cast<char>(parser.doc.tape[i] >> 56);
    // A scalar document has no containers to keep.
    const bool container = type == '{' || type == '[';
    std::optional<TreeDocument::ArenaScope> arena;
    if (container) arena.emplace(textSize);
    TapeReader reader(parser, source, container ? arena->get() : nullptr);
    reader.put(i, [&](auto&&... arg) { out = AppValue(std::forward<decltype(arg)>(arg)...); });
    if (reader.needsExact()) return std::nullopt;
    if (arena) arena->setRoot(out);
    return out;
}

static_assert(AppJson::kReadingRoom >= simdjson::SIMDJSON_PADDING, "the DOM parser reads this far past the text");

// Whether the DOM parser may read text where it lies. It loads up to
// SIMDJSON_PADDING bytes past the end of the text; what they hold does not
// change its answer (its contract; the tests fill them with every kind of
// byte), but they must be allocated. The library has no check of its own that
// they are (such as a page-boundary test), so only a string's spare capacity
// counts, the rule of its own std::string overload.
bool HasReadingRoom(const std::string& text) { return text.capacity() - text.size() >= AppJson::kReadingRoom; }

// The DOM of text in the per-thread parser; none when the DOM reader refuses
// it. Text without room after it is first copied into the per-thread buffer;
// source is set to where the parser read it. ReleaseDom afterwards gives back
// what grew too large.
//
// The parser is set to the tree's nesting limit: it counts levels as the
// tree does (the root at 1, a scalar leaf or an empty container a level of
// its own), so whatever it accepts the tree can hold, and a document it
// refuses for its depth goes to the exact reader, which reports it.
std::optional<simdjson::dom::element> DomParse(std::string_view text, bool inPlace, const char** source = nullptr) {
    if (tDomParser.max_depth() != static_cast<size_t>(kMaxDepth) &&
        tDomParser.allocate(text.size(), kMaxDepth) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    const char* data = text.data();
    if (!inPlace) {
        char* copy = ReadingBuffer(text.size());
        std::memcpy(copy, text.data(), text.size());
        data = copy;
    }
    if (source) *source = data;
    simdjson::dom::element root;
    if (tDomParser.parse(data, text.size(), false).get(root) != simdjson::SUCCESS) return std::nullopt;
    return root;
}

void ReleaseDom() {
    ReleaseLargeBuffer();
    if (tDomParser.capacity() > kKeepCapacity) tDomParser = simdjson::dom::parser();
}

std::optional<AppValue> ParseDom(std::string_view text, bool inPlace) {
    const char* source = nullptr;
    if (!DomParse(text, inPlace, &source)) return std::nullopt;
    std::optional<AppValue> result = ConvertDom(tDomParser, source, text.size());
    ReleaseDom();
    return result;
}

// Drops a leading byte-order mark; false when nothing but white space is left.
bool HasContent(std::string_view& text) {
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
    size_t start = 0;
    while (start < text.size() && IsJsonSpace(text[start])) ++start;
    return start != text.size();
}

AppJson::RootKind KindOf(const AppValue& v) {
    if (v.isMap()) return AppJson::RootKind::Map;
    if (v.isList()) return AppJson::RootKind::List;
    return v.isNothing() ? AppJson::RootKind::Nothing : AppJson::RootKind::Scalar;
}

// HasContent drops no more than a leading byte-order mark, so the text still
// ends where the caller's did and keeps its room.
AppValue ParseText(std::string_view text, bool inPlace) {
    if (!HasContent(text)) return AppValue();
    if (std::optional<AppValue> fast = ParseDom(text, inPlace)) return std::move(*fast);
    return ParseExact(text);
}

AppJson::RootKind CheckRootOf(std::string_view text, bool inPlace) {
    if (!HasContent(text)) return AppJson::RootKind::Nothing;
    // Where Parse keeps the DOM reader's tree, its answer is the DOM's
    // validation (the nesting limit included); every other text goes the
    // exact way, so read it so. With no tree to walk, the text itself tells
    // (more often than needed) where a number may be an exponent form.
    if (!MayHaveBareExponent(text)) {
        if (std::optional<simdjson::dom::element> root = DomParse(text, inPlace)) {
            const simdjson::dom::element_type type = root->type();
            ReleaseDom();
            if (type == simdjson::dom::element_type::OBJECT) return AppJson::RootKind::Map;
            if (type == simdjson::dom::element_type::ARRAY) return AppJson::RootKind::List;
            return type == simdjson::dom::element_type::NULL_VALUE ? AppJson::RootKind::Nothing
                                                                   : AppJson::RootKind::Scalar;
        }
    }
    return KindOf(ParseExact(text));
}

// The parsers of ReadDom, one per nesting: a loader reading one document may
// read another meanwhile (a record that looks up another table).
thread_local std::vector<std::unique_ptr<simdjson::dom::parser>> tNestedParsers;
thread_local size_t tNesting = 0;

bool ReadDomOf(const std::string& whole, const std::function<void(const simdjson::dom::element&)>& read) {
    std::string_view text = whole;
    if (!HasContent(text) || MayHaveBareExponent(text)) return false;
    if (tNestedParsers.size() <= tNesting) tNestedParsers.push_back(std::make_unique<simdjson::dom::parser>());
    simdjson::dom::parser& parser = *tNestedParsers[tNesting];
    if (parser.max_depth() != static_cast<size_t>(kMaxDepth) &&
        parser.allocate(text.size(), kMaxDepth) != simdjson::SUCCESS) {
        return false;
    }
    // The parser copies what it keeps (its strings) out of the text, so a
    // copy made for its padding is not needed past the parse.
    std::string padded;
    std::string_view source = text;
    if (!HasReadingRoom(whole)) {
        padded = AppJson::TextForReading(text);
        source = padded;
    }
    simdjson::dom::element root;
    if (parser.parse(source.data(), source.size(), false).get(root) != simdjson::SUCCESS) return false;
    struct Nested {
        Nested() { ++tNesting; }
        ~Nested() { --tNesting; }
    } nested;
    read(root);
    if (parser.capacity() > kKeepCapacity) parser = simdjson::dom::parser();
    return true;
}

// ---- MessagePack reading -------------------------------------------------

// Depth is counted as in the JSON readers (the root at 1, a scalar leaf a
// level of its own), so every tree read here can be written as JSON and read
// back.
AppValue ConvertMsgPack(const msgpack::object& o, int depth);

std::string MsgPackKeyText(const msgpack::object& k, int depth) {
    if (k.type == msgpack::type::STR) return std::string(k.via.str.ptr, k.via.str.size);
    if (k.type == msgpack::type::BIN) return std::string(k.via.bin.ptr, k.via.bin.size);
    const std::optional<std::string> text = ConvertMsgPack(k, depth).TextForm();
    return text ? *text : std::string();
}

AppValue ConvertMsgPack(const msgpack::object& o, int depth) {
    if (depth > kMaxDepth)
        throw JsonParseError("malformed MessagePack: nesting deeper than " + std::to_string(kMaxDepth));
    switch (o.type) {
        case msgpack::type::NIL: return AppValue();
        case msgpack::type::BOOLEAN: return AppValue(o.via.boolean);
        case msgpack::type::POSITIVE_INTEGER:
            if (o.via.u64 > static_cast<uint64_t>(INT64_MAX)) return AppValue(std::to_string(o.via.u64));
            return AppValue(static_cast<int64_t>(o.via.u64));
        case msgpack::type::NEGATIVE_INTEGER: return AppValue(o.via.i64);
        case msgpack::type::FLOAT32: return AppValue(static_cast<float>(o.via.f64));
        case msgpack::type::FLOAT64: return AppValue(o.via.f64);
        case msgpack::type::STR: return AppValue(std::string(o.via.str.ptr, o.via.str.size));
        case msgpack::type::BIN: return AppValue(std::string(o.via.bin.ptr, o.via.bin.size));
        case msgpack::type::ARRAY: {
            AppValue out = AppValue::NewList();
            AppList* list = out.list();
            list->reserve(o.via.array.size);
            for (uint32_t i = 0; i < o.via.array.size; ++i)
                list->push_back(ConvertMsgPack(o.via.array.ptr[i], depth + 1));
            return out;
        }
        case msgpack::type::MAP: {
            AppValue out = AppValue::NewMap();
            AppMap* map = out.map();
            map->reserve(o.via.map.size);
            for (uint32_t i = 0; i < o.via.map.size; ++i) {
                map->set(MsgPackKeyText(o.via.map.ptr[i].key, depth + 1),
                         ConvertMsgPack(o.via.map.ptr[i].val, depth + 1));
            }
            return out;
        }
        case msgpack::type::EXT: return AppValue();
    }
    return AppValue();
}

// ---- JSON writing --------------------------------------------------------

// Length of the valid UTF-8 sequence at s[i], or 0 when it is invalid.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return 1;
    size_t len;
    uint32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0Fu;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07u;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return len;
}

void WriteString(std::string_view s, std::string& out) {
    static const char kHex[] = "0123456789abcdef";
    out.push_back('"');
    size_t runStart = 0;
    size_t i = 0;
    auto flush = [&](size_t upTo) { out.append(s.data() + runStart, upTo - runStart); };
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const size_t len = Utf8SequenceLength(s, i);
            if (len > 0) {
                i += len;
                continue;
            }
            flush(i);
            out.append("\xEF\xBF\xBD");  // U+FFFD for the invalid byte
            runStart = ++i;
            continue;
        }
        flush(i);
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            default:
                out.append("\\u00");
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 15]);
        }
        runStart = ++i;
    }
    flush(i);
    out.push_back('"');
}

template <typename T>
void WriteInteger(T v, std::string& out) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void WriteValue(const AppValue& v, std::string& out) {
    switch (v.kind()) {
        case AppValue::Kind::Nothing: out.append("null"); break;
        case AppValue::Kind::Text: WriteString(*v.textView(), out); break;
        case AppValue::Kind::Int32: WriteInteger(*v.int32(), out); break;
        case AppValue::Kind::Int64: WriteInteger(*v.int64(), out); break;
        case AppValue::Kind::Float32:
        case AppValue::Kind::Float64: {
            const double d = v.float32() ? static_cast<double>(*v.float32()) : *v.float64();
            if (!std::isfinite(d)) {
                out.append("null");
                break;
            }
            // The text form with a "." always in the mantissa: the reader takes
            // a number without one for an integer ("1E+20" would read back as
            // 0, "-0" as the integer 0), so floats keep their kind.
            const std::string text = *v.TextForm();
            if (text.find('.') != std::string::npos) {
                out.append(text);
                break;
            }
            const size_t e = std::min(text.find('E'), text.size());
            out.append(text, 0, e);
            out.append(".0");
            out.append(text, e, std::string::npos);
            break;
        }
        case AppValue::Kind::Bool: out.append(*v.boolean() ? "true" : "false"); break;
        case AppValue::Kind::Map: {
            out.push_back('{');
            bool first = true;
            for (const auto& e : *v.map()) {
                if (!first) out.push_back(',');
                first = false;
                WriteString(e.first, out);
                out.push_back(':');
                WriteValue(e.second, out);
            }
            out.push_back('}');
            break;
        }
        case AppValue::Kind::List: {
            out.push_back('[');
            bool first = true;
            for (const auto& e : *v.list()) {
                if (!first) out.push_back(',');
                first = false;
                WriteValue(e, out);
            }
            out.push_back(']');
            break;
        }
    }
}

}  // namespace

namespace AppJson {

AppValue Parse(std::string_view text) { return ParseText(text, false); }

AppValue Parse(const std::string& text) { return ParseText(text, HasReadingRoom(text)); }

bool ReadDom(const std::string& text, const std::function<void(const simdjson::dom::element&)>& read) {
    return ReadDomOf(text, read);
}

RootKind CheckRoot(std::string_view text) { return CheckRootOf(text, false); }

RootKind CheckRoot(const std::string& text) { return CheckRootOf(text, HasReadingRoom(text)); }

std::string TextForReading(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + kReadingRoom);
    text.append(bytes);
    return text;
}

std::string TextForReading(std::span<const uint8_t> bytes) {
    return TextForReading(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

AppValue ParseMsgPack(std::string_view bytes) {
    if (bytes.empty()) return AppValue();
    // Every element takes at least one byte, so no count may exceed the input;
    // this also bounds what a hostile length header can make the decoder allocate.
    const auto n = static_cast<std::size_t>(bytes.size());
    const msgpack::unpack_limit limit(n, n, n, n, n, kMaxDepth);
    std::size_t offset = 0;
    try {
        msgpack::object_handle handle = msgpack::unpack(bytes.data(), bytes.size(), offset, nullptr, nullptr, limit);
        if (offset != bytes.size()) throw JsonParseError("malformed MessagePack: trailing bytes after the value");
        return ConvertMsgPack(handle.get(), 1);
    } catch (const JsonParseError&) {
        throw;
    } catch (const std::exception& e) {
        throw JsonParseError(std::string("malformed MessagePack: ") + e.what());
    }
}

void ReleaseReaderMemory() {
    TreeArena::ReleaseKeptChunks();
    tExactParser = od::parser();
    tDomParser = simdjson::dom::parser();
    if (tNesting == 0) tNestedParsers.clear();
    std::vector<char>().swap(tBuffer);
    std::vector<AppValue>().swap(tScratch.values);
    std::vector<AppMap::Entry>().swap(tScratch.entries);
}

void SerializeTo(const AppValue& value, std::string& out) { WriteValue(value, out); }

std::string Serialize(const AppValue& value) {
    std::string out;
    WriteValue(value, out);
    return out;
}

std::string Serialize(const AppData& node) {
    if (const AppValue* stored = node.storedValue()) return Serialize(*stored);
    return Serialize(TreeData::readAppData(node));
}

}  // namespace AppJson
