#pragma once
// A scratch directory with fresh copies of the preset databases, and a
// capture of the persistence code's log lines.

#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/AppDebug.h"

namespace sqlite_test {

inline std::filesystem::path ScratchDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("h6-" + name + "-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void CopyPreset(const std::string& name, const std::filesystem::path& to) {
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::filesystem::path(APP_SOURCE_DIR) / "builtin/db" / name, to,
                               std::filesystem::copy_options::overwrite_existing);
}

// Captures the logging facade's lines with its switches on; the console line
// "[time]\t[tag]\tmessage" is split back into tag and message.
struct LogCapture {
    struct Line {
        AppDebug::LogLevel level;
        std::string tag, message;
    };
    std::vector<Line> lines;
    LogCapture() {
        AppDebug::Reset();
        AppDebug::SetSwitches({true, false});
        AppDebug::SetConsoleSink([this](const AppDebug::ConsoleLine& l) {
            Line line{l.level, "", l.text};
            size_t tagStart = l.text.find("]\t[");
            size_t tagEnd = tagStart == std::string::npos ? std::string::npos : l.text.find("]\t", tagStart + 3);
            if (tagEnd != std::string::npos) {
                line.tag = l.text.substr(tagStart + 3, tagEnd - tagStart - 3);
                line.message = l.text.substr(tagEnd + 2);
            }
            lines.push_back(std::move(line));
        });
    }
    ~LogCapture() { AppDebug::Reset(); }
    size_t Count(const std::string& needle) const {
        size_t n = 0;
        for (const Line& l : lines) n += l.message.find(needle) != std::string::npos;
        return n;
    }
};

}  // namespace sqlite_test
