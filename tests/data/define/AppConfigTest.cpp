/*
 * Checks that the global switches return to their defaults on Reset, and that the keys handed out
 * by APP_CONFIG::SECURITY come from AppSecrets. Settings are either set directly or loaded from a
 * file named by an environment variable. Both live in process-wide state, so the fixture puts them
 * back after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "base/AppSecrets.h"
#include "data/define/AppConfig.h"

namespace {

class AppConfigSecurity : public ::testing::Test {
protected:
    void TearDown() override {
        ::unsetenv("APP_SECURITY_FILE");
        // Drops settings set or loaded by the test, so the next one does not see its keys.
        AppSecrets::Reset();
    }
};

TEST(AppConfig, ResetRestoresTheSwitches) {
    // Each switch is first moved off its default; otherwise a Reset that skipped one would go
    // unnoticed.
    APP_CONFIG::_initialized = true;
    APP_CONFIG::SERVER_TYPE = DEFINE_APP::ACCESS::SERVER_TYPE::DEV01;
    APP_CONFIG::IS_DEBUG_LOG_FILE = true;
    APP_CONFIG::IS_LOG_ALL = true;
    APP_CONFIG::IS_USE_THREAD = false;
    APP_CONFIG::Reset();
    EXPECT_FALSE(APP_CONFIG::_initialized);
    EXPECT_EQ(APP_CONFIG::SERVER_TYPE, DEFINE_APP::ACCESS::SERVER_TYPE::PRODUCT);
    EXPECT_FALSE(APP_CONFIG::IS_DEBUG_LOG_FILE);
    EXPECT_FALSE(APP_CONFIG::IS_LOG_ALL);
    EXPECT_TRUE(APP_CONFIG::IS_USE_THREAD);
    EXPECT_FALSE(APP_CONFIG::IsDebugLog("Develop", true));
}

TEST_F(AppConfigSecurity, KeysComeFromTheSettings) {
    AppSecrets s;
    s.dbKey = std::string(32, 'd');
    s.fileKey = "0123456789abcdef";
    s.signatureSalt = "salt";
    AppSecrets::Set(s);
    EXPECT_EQ(APP_CONFIG::SECURITY::KEY_DB_DECRYPT_STR(), s.dbKey);
    EXPECT_EQ(APP_CONFIG::SECURITY::KEY_DECRYPT_STR(), s.fileKey);
    const auto bytes = APP_CONFIG::SECURITY::KEY_DECRYPT_BYTES();
    // SIZE counts bits: the 16-character key gives 16 bytes, and 16 * 8 = 128.
    ASSERT_EQ(bytes.size() * 8, static_cast<size_t>(APP_CONFIG::SECURITY::SIZE));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), s.fileKey);
}

TEST_F(AppConfigSecurity, DevelopmentDefaultsLoad) {
    AppSecrets::Reset();
    EXPECT_EQ(APP_CONFIG::SECURITY::KEY_DECRYPT_STR().size(), 16u);
    EXPECT_EQ(APP_CONFIG::SECURITY::KEY_DB_DECRYPT_STR().size(), 32u);
}

TEST_F(AppConfigSecurity, MissingOrMalformedSettingsFailClearly) {
    // The process id keeps test runs going on at the same time from sharing the file.
    const std::string malformed =
        std::string(::testing::TempDir()) + "app_config_bad_" + std::to_string(::getpid()) + ".conf";
    {
        // The inner block closes the stream, so the text is on disk before the loop reads it.
        std::ofstream out(malformed);
        // The first key has 8 characters where 32 are expected, while the second has its full 16.
        out << "KEY_DB_DECRYPT_STR=tooShort\nKEY_DECRYPT_STR=Tz4Kq8Lm2Xv6Pw9R\nAPI_SIGNATURE_SALT=s\n";
    }
    for (const std::string& path : {std::string("/nonexistent/security.conf"), malformed}) {
        ::setenv("APP_SECURITY_FILE", path.c_str(), 1);
        AppSecrets::Reset();
        try {
            // Loading happens on this first key read, not in Reset, which stands outside the try
            // block.
            APP_CONFIG::SECURITY::KEY_DECRYPT_STR();
            ADD_FAILURE() << "expected a failure for " << path;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(path), std::string::npos) << what;
            // The message names the file, never a key.
            EXPECT_EQ(what.find("Tz4Kq8Lm2Xv6Pw9R"), std::string::npos) << what;
        }
    }
    std::remove(malformed.c_str());
}

}  // namespace
