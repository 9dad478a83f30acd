#pragma once
// The platform services' few diagnostic lines (a corrupt preferences file, a
// refused URL, a failed launch) go through here so that they reach the one
// logging facade; nothing secret is ever passed in.

#include <string_view>

namespace PlatformLog {

void Warning(std::string_view message);
void Error(std::string_view message);

}  // namespace PlatformLog
