#pragma once
// The client's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool headless = true;
    bool window = false;
    std::string dataDir;          // empty: APP_DATA_DIR or the XDG data directory
    std::string serverUrl;        // empty: the build's own server setting
    std::string screenshotPath;   // empty: none
    std::string securityFile;     // empty: APP_SECURITY_FILE or the development file
    std::string walk;             // "startup", "tutorial", "shop", "home", ...: walk by injected touches; empty: none
                                  // ("quest-harness" only through --dev-quest-harness)
    std::string screenshotDir;    // empty: none; with --walk, one picture per screen
    std::vector<int32_t> quests;  // with --walk first-play: only these offered quests; empty: every one
    int64_t frames = -1;          // -1: run until quit (or the default headless run)

    // Throws std::invalid_argument with a message naming the bad argument.
    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};
