#include "engine/core/EngineLog.h"

#include "base/AppDebug.h"

namespace EngineLog {

void Warning(std::string_view message) { AppDebug::Console(AppDebug::LogLevel::Warning, message); }
void Error(std::string_view message) { AppDebug::Console(AppDebug::LogLevel::Error, message); }

}  // namespace EngineLog
