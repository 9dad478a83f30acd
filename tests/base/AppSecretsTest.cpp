/*
 * Feeds settings files to AppSecrets::LoadFile and checks that the shipped one yields keys of the
 * right length while malformed ones raise std::runtime_error. Each bad text goes through WriteTemp
 * into its own temporary file, which is deleted after the attempt.
 */
#include "base/AppSecrets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string WriteTemp(const std::string& text) {
    // mkstemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/secretsXXXXXX";
    int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    // The stream takes over the descriptor, so fclose both flushes the text and closes fd.
    std::FILE* f = fdopen(fd, "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return name;
}

TEST(AppSecrets, ShippedDevelopmentFileLoads) {
    AppSecrets s = AppSecrets::LoadFile(AppSecrets::DefaultPath());
    EXPECT_EQ(s.dbKey.size(), 32u);
    EXPECT_EQ(s.fileKey.size(), 16u);
    EXPECT_FALSE(s.signatureSalt.empty());
}

TEST(AppSecrets, BadFilesFailClearlyWithoutEchoingValues) {
    // Both keys are valid but the salt is absent, so this text alone fails as "required", and the
    // next cases append a single faulty line to it.
    const std::string good = "KEY_DB_DECRYPT_STR=abcdefghijklmnopqrstuvwxyz012345\nKEY_DECRYPT_STR=abcdefghijklmnop\n";
    struct Case {
        std::string text;
        std::string expect;
    };
    const Case cases[] = {
        {good, "required"},
        {good + "API_SIGNATURE_SALT\n", "expected NAME=value"},
        {good + "API_SIGNATURE_SALT=s\nOTHER=1\n", "unknown setting OTHER"},
        {"KEY_DB_DECRYPT_STR=short\nKEY_DECRYPT_STR=abcdefghijklmnop\nAPI_SIGNATURE_SALT=s\n", "32 letters"},
        {"KEY_DB_DECRYPT_STR=abcdefghijklmnopqrstuvwxyz012345\nKEY_DECRYPT_STR=abcdefghijklmno!\nAPI_SIGNATURE_SALT=s\n",
         "16 letters"},
    };
    for (const auto& c : cases) {
        std::string path = WriteTemp(c.text);
        try {
            AppSecrets::LoadFile(path);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.expect), std::string::npos) << what;
            // Both valid keys begin with these sixteen letters, so one search finds either of them
            // in the message.
            EXPECT_EQ(what.find("abcdefghijklmnop"), std::string::npos) << "value leaked: " << what;
        }
        std::remove(path.c_str());
    }
    EXPECT_THROW(AppSecrets::LoadFile("/nonexistent/security.conf"), std::runtime_error);
}

}  // namespace
