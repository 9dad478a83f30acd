#pragma once
// The few diagnostic lines of the persistence code (statements run, a file
// that failed to convert, a table that failed to load) in one place, so they
// reach the application's logging facade. Nothing secret is ever passed in:
// no keys, no document values.
//
// Errors go to the engine's diagnostic sink by default; the chatty lines
// (statements run) are dropped unless a sink is installed.

#include <functional>
#include <string_view>

namespace DataLog {

enum class Level { Debug, Error };
using Sink = std::function<void(Level, std::string_view tag, std::string_view message)>;

// Replaces the sink; an empty function restores the default.
void SetSink(Sink sink);

void Log(std::string_view tag, std::string_view message);
void Error(std::string_view tag, std::string_view message);

}  // namespace DataLog
