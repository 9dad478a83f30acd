#pragma once
// Null-safe readers of an option's parameter tree (a tree may be absent, or
// hold nothing when its parameter string was empty).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/tree/AppData.h"

namespace OptionTree {
inline bool Has(const AppDataPtr& tree, std::string_view key) {
    return tree != nullptr && tree->isMap() && tree->ContainsKey(key);
}
inline int32_t Int(const AppDataPtr& tree, std::string_view key, int32_t defaultValue) {
    return Has(tree, key) ? tree->GetInt(key, defaultValue) : defaultValue;
}
inline float Float(const AppDataPtr& tree, std::string_view key, float defaultValue) {
    return Has(tree, key) ? tree->GetFloat(key, defaultValue) : defaultValue;
}
inline std::optional<std::string> String(const AppDataPtr& tree, std::string_view key) {
    return Has(tree, key) ? tree->GetString(key) : std::nullopt;
}
// A flag written as 1 (or "1").
inline bool IsOne(const AppDataPtr& tree, std::string_view key) { return Int(tree, key, 0) == 1; }
// A flag of the parameter string: "1" or "true" (any case) is true.
bool Flag(const AppDataPtr& tree, std::string_view key);
}  // namespace OptionTree
