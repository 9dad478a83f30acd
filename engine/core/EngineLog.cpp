#include "engine/core/EngineLog.h"

#include <cstdio>

namespace EngineLog {
namespace {

Sink& CurrentSink() {
    static Sink sink;
    return sink;
}

void Write(Level level, std::string_view message) {
    Sink& sink = CurrentSink();
    if (sink) {
        sink(level, message);
        return;
    }
    std::fprintf(stderr, "[engine] %s: %.*s\n", level == Level::Error ? "error" : "warning",
                 static_cast<int>(message.size()), message.data());
}

}  // namespace

void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }

}  // namespace EngineLog
