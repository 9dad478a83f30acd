#pragma once
// The few diagnostic lines of the persistence code (a file that failed to
// convert, a table that failed to load) in one place, so they reach the
// application's logging facade. Nothing secret is ever passed in: no keys,
// no document values.

#include <string_view>

namespace DataLog {

void Log(std::string_view tag, std::string_view message);
void Error(std::string_view tag, std::string_view message);

}  // namespace DataLog
