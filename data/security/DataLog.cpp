#include "data/security/DataLog.h"

#include <mutex>
#include <string>

#include "engine/core/EngineLog.h"

namespace DataLog {

namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
}  // namespace

void SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

static void Emit(Level level, std::string_view tag, std::string_view message) {
    Sink sink;
    {
        std::lock_guard<std::mutex> lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink) {
        sink(level, tag, message);
        return;
    }
    if (level == Level::Error) EngineLog::Error("[" + std::string(tag) + "] " + std::string(message));
}

void Log(std::string_view tag, std::string_view message) { Emit(Level::Debug, tag, message); }
void Error(std::string_view tag, std::string_view message) { Emit(Level::Error, tag, message); }

}  // namespace DataLog
