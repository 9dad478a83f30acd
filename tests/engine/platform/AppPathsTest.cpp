#include "engine/platform/AppPaths.h"

#include "engine/platform/AppFile.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <map>

namespace {

TEST(AppPaths, TheDataDirectoryIsChosenByFlagThenEnvironmentThenXdg) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* flag;
        Env env;
        const char* chosen;
    } cases[] = {
        {"/flag", {{"APP_DATA_DIR", "/env"}, {"HOME", "/home/u"}}, "/flag"},
        {"", {{"APP_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}}, "/env"},
        {"", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/troupe"},
        {"", {{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/u"}}, "/home/u/.local/share/troupe"},
        {"", {{"HOME", "/home/u/"}}, "/home/u/.local/share/troupe"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        auto getenv = [&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(AppPaths::ChooseDataDirectory(c.flag, getenv), c.chosen);
    }
}

TEST(AppPaths, PathsLieUnderTheConfiguredDirectoryAndAreCreated) {
    TempDir dir;
    AppPaths::Configure(dir / "fresh/data/");
    EXPECT_EQ(AppPaths::DataDirectory(), dir / "fresh/data");
    EXPECT_EQ(ModeOf(dir / "fresh/data"), 0700u);
    EXPECT_EQ(AppPaths::persistentDataPath(), dir / "fresh/data/persistent");
    EXPECT_EQ(AppPaths::temporaryCachePath(), dir / "fresh/data/cache");
    EXPECT_TRUE(AppFile::DirectoryExists(dir / "fresh/data/persistent"));
    EXPECT_TRUE(AppFile::DirectoryExists(dir / "fresh/data/cache"));
    EXPECT_EQ(AppPaths::PreferencesFilePath(), dir / "fresh/data/preferences.json");
    EXPECT_TRUE(AppFile::FileExists(AppPaths::builtinDataPath() + "/settings/security.conf"));
    AppPaths::Reset();
}

}  // namespace
