#pragma once
// The engine's small JSON writers (field tables, stored preferences) share
// one string escape: quotes, backslashes and control characters escaped,
// everything else (UTF-8 included) copied as it is.

#include <string>
#include <string_view>

namespace JsonText {

// Appends `s` as a quoted JSON string.
void AppendString(std::string& out, std::string_view s);

}  // namespace JsonText
