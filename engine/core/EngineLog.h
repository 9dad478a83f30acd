#pragma once
// Diagnostic lines of the engine core (calls on destroyed objects, routines
// refused or failed). The application installs a sink that forwards them to
// its logging facade; until then they go to standard error. Tests install a
// capturing sink.

#include <functional>
#include <string>
#include <string_view>

namespace EngineLog {

enum class Level { Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

// Replaces the sink; an empty function restores the standard-error default.
void SetSink(Sink sink);

void Warning(std::string_view message);
void Error(std::string_view message);

}  // namespace EngineLog
