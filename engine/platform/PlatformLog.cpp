#include "engine/platform/PlatformLog.h"

#include "base/AppDebug.h"

namespace PlatformLog {

// The engine's own console: these lines are reported in every build, so they
// never carry secrets or personal data.
void Warning(std::string_view message) { AppDebug::Console(AppDebug::LogLevel::Warning, message); }

void Error(std::string_view message) { AppDebug::Console(AppDebug::LogLevel::Error, message); }

}  // namespace PlatformLog
