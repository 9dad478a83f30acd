#include "engine/platform/AppPreferences.h"

#include "engine/platform/AppFile.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/TempDir.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(AppPreferences, ValuesSurviveARestartAndTheFileIsOwnerOnly) {
    TempDir dir;
    const std::string file = dir / "prefs/preferences.json";  // directory made at the first save
    {
        AppPreferences p(file);
        p.SetString("uuid", "0f1e2d3c-aaaa-bbbb-cccc-000000000001");
        p.SetString("USER_PREFS_02", "名前 \"quoted\"\n\ttab\\slash");
        p.SetInt("DEBUG_LOG_ALL", -2147483647 - 1);
        p.SetFloat("volume", 0.1f);
        p.SetString("", "empty key");
        p.Save();
    }
    EXPECT_EQ(ModeOf(file), 0600u);
    // No temporary file is left beside it.
    EXPECT_EQ(AppFile::ListFiles(dir / "prefs").size(), 1u);

    AppPreferences again(file);
    EXPECT_FALSE(again.loadFailed());
    EXPECT_EQ(again.GetString("uuid"), "0f1e2d3c-aaaa-bbbb-cccc-000000000001");
    EXPECT_EQ(again.GetString("USER_PREFS_02"), "名前 \"quoted\"\n\ttab\\slash");
    EXPECT_EQ(again.GetInt("DEBUG_LOG_ALL"), -2147483647 - 1);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);  // exactly the same float
    EXPECT_EQ(again.GetString(""), "empty key");
}

TEST(AppPreferences, UnsavedChangesAreLostAsOnADevice) {
    TempDir dir;
    const std::string file = dir / "p.json";
    {
        AppPreferences p(file);
        p.SetString("GAME_ID", "kept");
        p.Save();
        p.SetString("GAME_ID", "not saved");
        p.SetInt("other", 1);
    }
    AppPreferences again(file);
    EXPECT_EQ(again.GetString("GAME_ID"), "kept");
    EXPECT_FALSE(again.HasKey("other"));
}

TEST(AppPreferences, OneTypePerKeyAndDefaultsForTheOthers) {
    TempDir dir;
    AppPreferences p(dir / "p.json");
    EXPECT_EQ(p.GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(p.GetInt("missing", 7), 7);
    p.SetString("k", "12");
    EXPECT_EQ(p.GetInt("k", -1), -1);  // a string is not read as a number
    p.SetInt("k", 5);                  // replaces the string
    EXPECT_EQ(p.GetString("k", "none"), "none");
    EXPECT_EQ(p.GetInt("k"), 5);
    EXPECT_EQ(p.GetFloat("k", 2.5f), 2.5f);
    EXPECT_TRUE(p.HasKey("k"));
    p.DeleteKey("k");
    EXPECT_FALSE(p.HasKey("k"));
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_FALSE(p.HasKey("b"));
}

TEST(AppPreferences, DeletionsAndSpecialFloatsAreStored) {
    TempDir dir;
    const std::string file = dir / "p.json";
    {
        AppPreferences p(file);
        p.SetInt("gone", 1);
        p.SetFloat("nan", std::nanf(""));
        p.SetFloat("inf", -INFINITY);
        p.Save();
        p.DeleteKey("gone");
        p.Save();
    }
    AppPreferences again(file);
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
    EXPECT_EQ(again.GetFloat("inf"), -INFINITY);
}

TEST(AppPreferences, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const char* bad[] = {
        "{\"entries\": {\"a\": {\"int\": 1}",             // cut short
        "[1, 2, 3]",                                      // wrong shape
        "{\"entries\": {\"a\": {\"int\": 9999999999}}}",  // beyond 32 bits
        "{\"entries\": {\"a\": {\"int\": 1, \"string\": \"x\"}}}",
        "{\"entries\": {\"a\": {\"blob\": 1}}}",
        "\xff\xfe garbage",
    };
    for (const char* content : bad) {
        SCOPED_TRACE(content);
        TempDir dir;
        const std::string file = dir / "p.json";
        AppFile::WriteAllText(file, content);
        AppPreferences p(file);
        EXPECT_TRUE(p.loadFailed());
        EXPECT_FALSE(p.HasKey("a"));
        ASSERT_TRUE(AppFile::FileExists(file + ".corrupt"));
        EXPECT_EQ(AppFile::ReadAllText(file + ".corrupt"), content);
        // Saving afterwards writes a good file and leaves the bad one alone.
        p.SetInt("b", 2);
        p.Save();
        EXPECT_EQ(AppPreferences(file).GetInt("b"), 2);
        EXPECT_EQ(AppFile::ReadAllText(file + ".corrupt"), content);
    }
}

TEST(AppPreferences, TextThatIsNotUtf8IsRefusedSoTheFileStaysReadable) {
    TempDir dir;
    AppPreferences p(dir / "p.json");
    EXPECT_THROW(p.SetString("k", "\xc3"), std::invalid_argument);
    EXPECT_THROW(p.SetInt("\xff", 1), std::invalid_argument);
    EXPECT_FALSE(p.HasKey("k"));
}

TEST(AppPreferences, AFailedSaveKeepsTheValuesAndTriesAgainLater) {
    TempDir dir;
    AppFile::WriteAllText(dir / "blocker", "a file where the directory should be");
    AppPreferences p(dir / "blocker/p.json");
    p.SetString("uuid", "u-1");
    EXPECT_THROW(p.Save(), std::filesystem::filesystem_error);
    EXPECT_EQ(p.GetString("uuid"), "u-1");
    AppFile::DeleteFile(dir / "blocker");
    p.Save();  // still unsaved, so written now
    EXPECT_EQ(AppPreferences(dir / "blocker/p.json").GetString("uuid"), "u-1");
}

TEST(AppPreferences, TheSharedStoreLivesInTheDataDirectory) {
    TempDir dir;
    AppPaths::Configure(dir / "data");
    AppPreferences::ResetInstance();
    AppPreferences::instance().SetString("SERVER_TYPE", "dev");
    AppPreferences::instance().Save();
    AppPreferences::ResetInstance();  // as a restart would
    EXPECT_EQ(AppPreferences::instance().GetString("SERVER_TYPE"), "dev");
    EXPECT_EQ(AppPreferences::instance().filePath(), dir / "data/preferences.json");
    EXPECT_EQ(ModeOf(dir / "data"), 0700u);
    AppPreferences::ResetInstance();
    AppPaths::Reset();
}

}  // namespace
