#pragma once
// Diagnostic lines of the engine (calls on destroyed objects, routines
// refused or failed, platform services that fail). They go to the engine's
// console of the one logging facade (AppDebug::Console), which reports them
// in every build, so they never carry secrets or personal data. Tests
// capture them with AppDebug::SetConsoleSink.

#include <string_view>

namespace EngineLog {

void Warning(std::string_view message);
void Error(std::string_view message);

}  // namespace EngineLog
