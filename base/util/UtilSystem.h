#pragma once
// Shared helpers of the whole client: enum conversion that never fails,
// shuffles, small collection helpers, integer lists from text, rounding, and
// the number, file-size and input texts. All of them are pure or act only on
// their arguments; the enum conversions log (in development runs) through
// AppDebug with the tag "Develop".

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "base/util/CultureInfo.h"
#include "base/util/EnumTable.h"

enum class StringComparison : int32_t {
    CurrentCulture = 0,
    CurrentCultureIgnoreCase = 1,
    InvariantCulture = 2,
    InvariantCultureIgnoreCase = 3,
    Ordinal = 4,
    OrdinalIgnoreCase = 5,
};

// Text encodings that GetCode tells apart, by code page.
enum class TextCode : int32_t {
    ASCII = 20127,
    UTF16 = 1200,
    ISO2022JP = 50220,
    ShiftJIS = 932,
    EUCJP = 51932,
    UTF8 = 65001,
};

// A uniform integer in [minInclusive, maxExclusive): the engine's random
// source (tests and replays pass a seeded or scripted one).
using RandomRange = std::function<int32_t(int32_t minInclusive, int32_t maxExclusive)>;

struct UtilSystem {
    // The member named exactly by the text; for an empty text or a name the
    // enum lacks, the enum's first value (in value order).
    template <class E>
    static E ToEnum(std::string_view text) {
        return ToEnum<E>(text, StringComparison::Ordinal);
    }

    // The same; for a comparison other than Ordinal the members are searched
    // in value order under that comparison when the exact name is missing.
    template <class E>
    static E ToEnum(std::string_view text, StringComparison comparison) {
        static_assert(std::is_enum_v<E> && HasEnumNames<E>::value, "ToEnum needs an enum with an EnumNames table");
        if (text.empty()) {
            AppDebug::Log("空文字が渡されました。", AppDebug::LogType::Develop);
            return EnumFirst<E>();
        }
        if (auto exact = EnumFromName<E>(text)) return *exact;
        if (comparison != StringComparison::Ordinal) {
            const bool ignoreCase = IgnoresCase(comparison);
            std::optional<E> best;
            for (const auto& e : EnumNames<E>::entries) {
                if (!NamesEqual(e.name, text, ignoreCase)) continue;
                if (!best || enum_table::ValueOrderLess(e.value, *best)) best = e.value;
            }
            if (best) return *best;
        }
        LogMissing(EnumTypeName<E>(), text);
        return EnumFirst<E>();
    }

    // The member with that number, else the first value.
    template <class E>
    static E ToEnum(int32_t value) {
        static_assert(std::is_enum_v<E> && HasEnumNames<E>::value, "ToEnum needs an enum with an EnumNames table");
        if (auto found = EnumFromValue<E>(value)) return *found;
        LogMissing(EnumTypeName<E>(), std::to_string(value));
        return EnumFirst<E>();
    }

    // A random member: each value gets a fresh random key, the smallest key
    // wins (ties go to the earlier value in value order).
    template <class E>
    static E RandomEnumValue(const RandomRange& random) {
        std::vector<E> values;
        for (const auto& e : EnumNames<E>::entries)
            if (std::find(values.begin(), values.end(), e.value) == values.end()) values.push_back(e.value);
        std::stable_sort(values.begin(), values.end(), [](E a, E b) { return enum_table::ValueOrderLess(a, b); });
        E chosen = values.front();
        int32_t bestKey = std::numeric_limits<int32_t>::max();
        for (E v : values) {
            int32_t key = random(0, std::numeric_limits<int32_t>::max());
            if (key < bestKey) {
                bestKey = key;
                chosen = v;
            }
        }
        return chosen;
    }

    // In place: while n > 1, draw k in [0, n), lower n by one, swap k and n.
    template <class C>
    static C& ListShuffle(C& list, const RandomRange& random) {
        auto n = static_cast<int32_t>(list.size());
        while (n > 1) {
            int32_t k = random(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
        return list;
    }
    template <class C>
    static C& ArrayShuffle(C& array, const RandomRange& random) {
        return ListShuffle(array, random);
    }

    template <class T>
    static std::vector<T> ArrayMarge(const std::vector<T>& first, const std::vector<T>& second) {
        std::vector<T> out(first);
        out.insert(out.end(), second.begin(), second.end());
        return out;
    }

    template <class C>
    static std::vector<typename C::value_type> CastCollectionToList(const C& collection) {
        return std::vector<typename C::value_type>(collection.begin(), collection.end());
    }

    // Each value mapped to its key; a repeated value throws
    // std::invalid_argument (a duplicate key).
    template <class Out, class Map>
    static Out DictionaryReverse(const Map& map) {
        Out out;
        for (const auto& [k, v] : map)
            if (!out.emplace(v, k).second) throw std::invalid_argument("DictionaryReverse: duplicate value");
        return out;
    }

    // A null map: nothing. Absent key: added. Present: replaced only when
    // isOverwrite.
    template <class Map, class K, class V>
    static void DictionaryAdd(Map* map, const K& key, V&& value, bool isOverwrite) {
        if (!map) return;
        auto it = map->find(key);
        if (it == map->end()) map->emplace(key, std::forward<V>(value));
        else if (isOverwrite) it->second = std::forward<V>(value);
    }
    template <class Map, class K>
    static void DictionaryRemove(Map* map, const K& key) {
        if (map) map->erase(key);
    }
    template <class Map, class K>
    static typename Map::mapped_type DictionaryGetValue(const Map* map, const K& key,
                                                        const typename Map::mapped_type& defaultValue) {
        if (!map) return defaultValue;
        auto it = map->find(key);
        return it == map->end() ? defaultValue : it->second;
    }

    // The text split at the separator, each part a decimal int (white space
    // around it and a sign allowed). An empty text gives an empty list; a
    // part that is no int throws std::invalid_argument, one out of range
    // std::out_of_range.
    static std::vector<int32_t> ToIntArray(std::string_view text, char separator);
    static std::vector<int32_t> ToIntList(std::string_view text, char separator) { return ToIntArray(text, separator); }
    // Creates the list when absent; a non-empty text replaces its content with
    // each part's int once, in order; an empty text leaves it as it was.
    static void CreateListFromString(std::optional<std::vector<int32_t>>& list, std::string_view text, char separator);
    // Reads one part as ToIntArray does.
    static int32_t ParseInt32(std::string_view text);

    // Rounding at 10^-digits: up away from zero, down toward zero.
    static double ToRoundUp(double value, int32_t digits);
    static double ToRoundDown(double value, int32_t digits);
    static float LinearPoint(float start, float end, float t) { return end * t + (1.0f - t) * start; }

    // The last `length` characters of the value's decimal text, padded on the
    // left with the fill text, with the delimiter between groups of
    // `separateLenth` from the right; with addDelimterCount the delimiters
    // count toward `length`. 1234567, 9, 3, ",", "0" gives "001,234,567".
    static std::string GetLeadingAndSeparatFormatValue(int32_t value, int32_t length, int32_t separateLenth,
                                                       std::string_view delimiter, std::string_view fillString,
                                                       bool addDelimterCount);

    // Whole megabytes and "MB": 1,048,575 bytes give "1MB", 1,000,000 "0MB".
    static std::string CalcFileSize(uint64_t size);

    // ASCII digits to full-width digits; nothing else changes.
    static std::string HalfToFullNum(std::string_view text);

    // Removes what a player may not type in a name: keeps CJK ideographs,
    // hiragana, katakana, printable ASCII except the space, U+301C..U+FF01,
    // full-width digits and letters, and punctuation; drops everything else
    // (spaces, emoji, control characters, malformed bytes).
    static std::string GetReplacedInputText(std::string_view text);

    // True when the text has no character outside the basic multilingual
    // plane and no rich-text tag such as "<b>" or "</color>".
    static bool IsMatchCharacter(std::string_view text);

    // "HTMLParser" -> "html_parser", "userName" -> "user_name".
    static std::string CamelToSnake(std::string_view text);

    // The culture of that name without user overrides, its dates on the
    // Japanese era calendar.
    static CultureInfo GetCultureInfo(std::string_view cultureName);

    // A guess at the encoding of the bytes: UTF-16 (a zero byte followed by
    // an ASCII one among control bytes), ISO-2022-JP (its escapes), ASCII (no
    // byte at or above 0x80), else the best score of the byte pairs and
    // triples valid in Shift_JIS, EUC-JP and UTF-8. None for binary data or
    // a tie.
    static std::optional<TextCode> GetCode(std::span<const uint8_t> bytes);

private:
    template <class E>
    static std::string_view EnumTypeName() {
        if constexpr (requires { EnumNames<E>::typeName; }) return EnumNames<E>::typeName;
        else return "enum";
    }
    static bool IgnoresCase(StringComparison c) {
        return c == StringComparison::CurrentCultureIgnoreCase || c == StringComparison::InvariantCultureIgnoreCase ||
               c == StringComparison::OrdinalIgnoreCase;
    }
    static bool NamesEqual(std::string_view a, std::string_view b, bool ignoreCase);
    static void LogMissing(std::string_view typeName, std::string_view text);
};
