#pragma once
// Shared helpers of the story and tutorial tests.

#include <string>
#include <vector>

#include "base/AppDebug.h"

namespace story_test {

// Captures every console line (all tags and levels) for its scope.
class LogLines {
public:
    LogLines() {
        AppDebug::Reset();
        AppDebug::SetSwitches({true, false});
        AppDebug::SetConsoleSink([this](const AppDebug::ConsoleLine& line) { lines.push_back(line.text); });
    }
    ~LogLines() { AppDebug::Reset(); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool Contains(const std::string& part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace story_test
