#pragma once
// Test helper: turns the logging facade's switches on, captures console
// lines and gives the log files a fresh folder; everything is put back when
// the fixture ends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/AppDebug.h"

class LogCapture : public ::testing::Test {
protected:
    void SetUp() override {
        AppDebug::Reset();
        char pattern[] = "/tmp/applog-XXXXXX";
        folder = mkdtemp(pattern);
        AppDebug::SetConsoleSink([this](const AppDebug::ConsoleLine& line) { lines.push_back(line); });
        AppDebug::SetRealtimeSource([] { return 1.5; });
    }
    void TearDown() override {
        AppDebug::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void TurnOn(bool files) {
        AppDebug::SetSwitches({true, files});
        AppDebug::SetLogFilePathBase(folder);
    }
    std::string ReadFile(const std::string& path) const {
        std::string out;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
            std::fclose(f);
        }
        return out;
    }
    std::string LogPath(const char* tag, bool old = false) const {
        return folder + "/debug/log/" + (old ? "old_" : "") + tag + ".log";
    }

    std::string folder;
    std::vector<AppDebug::ConsoleLine> lines;
};
