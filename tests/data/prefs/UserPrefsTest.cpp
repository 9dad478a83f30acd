/*
 * Checks the stored user preferences in a scratch directory: what a reader sees after a setter,
 * after a save, and after the preferences instance has been dropped and loaded again. Dropping the
 * instance stands in for a new launch, so a value that survives it must have reached the file.
 */
#include "data/prefs/UserPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/AppPaths.h"
#include "engine/platform/AppPreferences.h"
#include "tests/data/sqlite/SqliteTestSupport.h"

namespace {

class UserPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = sqlite_test::ScratchDir("prefs");
        AppPaths::Configure(dir_.string());
        // Must follow Configure: an instance left by an earlier test would still hold values read
        // from another directory.
        AppPreferences::ResetInstance();
    }
    void TearDown() override {
        // The login source is static and outlives the test; left set, it would log in the next
        // test that calls Init.
        UserPrefs::SetLoginSource(nullptr);
        AppPreferences::ResetInstance();
        AppPaths::Reset();
        std::filesystem::remove_all(dir_);
    }
    // As a restart: the stored file is read again.
    static void Restart() { AppPreferences::ResetInstance(); }
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(UserPrefsTest, FreshInstallHasNoGameId) {
    EXPECT_EQ(UserPrefs::gameId(), "");
    EXPECT_EQ(UserPrefs::userName(), "");
    EXPECT_FALSE(UserPrefsDebug::isLogAll());
}

TEST_F(UserPrefsTest, SettersStoreWithoutSavingUntilSave) {
    UserPrefs::setGameId("123456789");
    EXPECT_EQ(UserPrefs::gameId(), "123456789");
    // Drops the unsaved id, which shows that the setter changed memory only; the id has to be set
    // again before the save below.
    Restart();
    EXPECT_EQ(UserPrefs::gameId(), "");
    UserPrefs::setGameId("123456789");
    UserPrefs::setUserName("名前");
    UserPrefs::Save();
    Restart();
    EXPECT_EQ(UserPrefs::gameId(), "123456789");
    EXPECT_EQ(UserPrefs::userName(), "名前");
    EXPECT_TRUE(AppPreferences::instance().HasKey("USER_PREFS_03"));
}

TEST_F(UserPrefsTest, InitStoresOnlyWhenLoggedIn) {
    UserPrefs::Init();  // no source: not logged in
    UserPrefs::SetLoginSource([] { return std::optional<UserPrefs::LoginInfo>(); });
    UserPrefs::Init();
    // Neither a missing source nor a source that returns no login may leave the key behind in the
    // file.
    Restart();
    EXPECT_FALSE(AppPreferences::instance().HasKey("USER_PREFS_03"));
    UserPrefs::SetLoginSource([] { return std::optional<UserPrefs::LoginInfo>({"42", "player"}); });
    UserPrefs::Init();
    Restart();
    EXPECT_EQ(UserPrefs::gameId(), "42");
    EXPECT_EQ(UserPrefs::userName(), "player");
}

TEST_F(UserPrefsTest, LogAllFlagIsTrueOnlyForOne) {
    struct Case {
        int stored;
        bool value;
    };
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        AppPreferences::instance().SetInt("DEBUG_LOG_ALL", c.stored);
        EXPECT_EQ(UserPrefsDebug::isLogAll(), c.value) << c.stored;
    }
    UserPrefsDebug::setIsLogAll(true);  // saves at once
    Restart();
    EXPECT_TRUE(UserPrefsDebug::isLogAll());
    EXPECT_EQ(AppPreferences::instance().GetInt("DEBUG_LOG_ALL", 0), 1);
}
