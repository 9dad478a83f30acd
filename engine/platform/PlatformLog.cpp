#include "engine/platform/PlatformLog.h"

#include <cstdio>
#include <string>

namespace PlatformLog {

void Warning(std::string_view message) {
    std::string line(message);
    std::fprintf(stderr, "[platform] warning: %s\n", line.c_str());
}

void Error(std::string_view message) {
    std::string line(message);
    std::fprintf(stderr, "[platform] error: %s\n", line.c_str());
}

}  // namespace PlatformLog
