#pragma once
// Name tables for enumerations that are converted from or to their names.
//
// An enum takes part by specialising EnumNames next to its definition:
//
//   enum class ITEM_TYPE : int32_t { NONE = 0, CARD = 1 };
//   template <> struct EnumNames<ITEM_TYPE> {
//       static constexpr std::string_view typeName = "ITEM_TYPE";
//       static constexpr EnumEntry<ITEM_TYPE> entries[] = {{ITEM_TYPE::NONE, "NONE"}, {ITEM_TYPE::CARD, "CARD"}};
//   };
//
// List every member once; the order does not matter. Two names for one value
// are allowed (the first listed is the value's name).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Not defined for enums without a table.
template <class E>
struct EnumNames;

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::entries)>> : std::true_type {};

namespace enum_table {

template <class E>
constexpr auto Underlying(E v) {
    return static_cast<std::underlying_type_t<E>>(v);
}

// The order in which the original runtime lists an enum's values: by the
// unsigned bit pattern, so negative members come after the positive ones.
template <class E>
constexpr bool ValueOrderLess(E a, E b) {
    using U = std::make_unsigned_t<std::underlying_type_t<E>>;
    return static_cast<U>(Underlying(a)) < static_cast<U>(Underlying(b));
}

}  // namespace enum_table

// The member's name, or an empty view for a value without one.
template <class E>
constexpr std::string_view EnumName(E v) {
    for (const auto& e : EnumNames<E>::entries)
        if (e.value == v) return e.name;
    return {};
}

// The member with exactly this name.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& e : EnumNames<E>::entries)
        if (e.name == name) return e.value;
    return std::nullopt;
}

// The member with this numeric value.
template <class E>
constexpr std::optional<E> EnumFromValue(int64_t value) {
    for (const auto& e : EnumNames<E>::entries)
        if (static_cast<int64_t>(enum_table::Underlying(e.value)) == value) return e.value;
    return std::nullopt;
}

template <class E>
constexpr bool EnumIsDefined(E v) {
    for (const auto& e : EnumNames<E>::entries)
        if (e.value == v) return true;
    return false;
}

// The first value in value order (the smallest for enums without negative
// members): the fallback of the conversions that never fail.
template <class E>
constexpr E EnumFirst() {
    const auto& entries = EnumNames<E>::entries;
    E best = entries[0].value;
    for (const auto& e : entries)
        if (enum_table::ValueOrderLess(e.value, best)) best = e.value;
    return best;
}

template <class E>
constexpr std::size_t EnumCount() {
    return std::size(EnumNames<E>::entries);
}
