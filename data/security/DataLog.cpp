#include "data/security/DataLog.h"

#include <string>

#include "engine/core/EngineLog.h"

namespace DataLog {

void Log(std::string_view tag, std::string_view message) {
    std::string line = "[" + std::string(tag) + "] " + std::string(message);
    EngineLog::Warning(line);
}

void Error(std::string_view tag, std::string_view message) {
    std::string line = "[" + std::string(tag) + "] " + std::string(message);
    EngineLog::Error(line);
}

}  // namespace DataLog
