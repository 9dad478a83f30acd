#pragma once
// Enumerations of the constant tables are written once as an X-list
// (`X(NAME, value)`). DEFINE_ENUM declares the `enum class` from it, and
// DEFINE_ENUM_NAMES (used at global scope, after the enum's namespace closes)
// fills the shared name table of base/util/EnumTable.h from the same list, so
// the names that stored keys and master tables use never drift from the values.

#include <cstdint>
#include <string_view>

#include "base/util/EnumTable.h"

#define DEFINE_ENUM_MEMBER_(name, value) name = value,
#define DEFINE_ENUM_ENTRY_(name, value) {static_cast<Enum>(value), #name},

#define DEFINE_ENUM(TYPE, LIST) enum class TYPE : int32_t { LIST(DEFINE_ENUM_MEMBER_) };

#define DEFINE_ENUM_NAMES(SCOPE, TYPE, LIST) \
    template <> \
    struct EnumNames<SCOPE::TYPE> { \
        using Enum = SCOPE::TYPE; \
        static constexpr std::string_view typeName = #TYPE; \
        static constexpr EnumEntry<Enum> entries[] = {LIST(DEFINE_ENUM_ENTRY_)}; \
    };
