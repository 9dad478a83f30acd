#pragma once
// A scratch directory with fresh copies of the preset databases, and a
// capture of the persistence code's log lines.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/security/DataLog.h"

namespace sqlite_test {

inline std::filesystem::path ScratchDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("h6-" + name + "-" + std::to_string(::getpid()) + "-" +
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

struct LogCapture {
    struct Line {
        DataLog::Level level;
        std::string tag, message;
    };
    std::vector<Line> lines;
    LogCapture() {
        DataLog::SetSink([this](DataLog::Level l, std::string_view t, std::string_view m) {
            lines.push_back({l, std::string(t), std::string(m)});
        });
    }
    ~LogCapture() { DataLog::SetSink(nullptr); }
    size_t Count(const std::string& needle) const {
        size_t n = 0;
        for (const Line& l : lines) n += l.message.find(needle) != std::string::npos;
        return n;
    }
};

}  // namespace sqlite_test
