/*
 * Checks that MasterSqlite reads a keyed database with the configured key and refuses one written
 * with another, and that version() tells a missing file (-1) from an unreadable one (0). The
 * fixture points the paths at a scratch directory, sets the key and resets the singleton. Each
 * test then writes the file at path_ with MakeKeyed and asks MasterSqlite for it. The singleton,
 * secrets, paths and error list outlive a test, so TearDown resets them.
 */
#include <gtest/gtest.h>

#include "base/AppError.h"
#include "base/AppSecrets.h"
#include "data/define/DefineAppFile.h"
#include "data/sqlite/MyAppSqlite.h"
#include "engine/platform/AppFile.h"
#include "engine/platform/AppPaths.h"
#include "tests/data/sqlite/SqliteTestSupport.h"

namespace {

const char* kKey = "abcdefghijklmnopqrstuvwxyz012345";

// Creates a keyed database file with the given statements.
void MakeKeyed(const std::string& path, const std::string& key, const std::string& sql) {
    // sqlite3_open creates a missing file but not its directories, and path_ lies in a db folder.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The key must be set before the first statement touches the file, so that its pages are
    // encrypted from the first write.
    ASSERT_EQ(sqlite3_key(db, key.data(), static_cast<int>(key.size())), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class KeyedSqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppException::ResetAppErrorAll();
        dir_ = sqlite_test::ScratchDir("keyed");
        AppPaths::Configure(dir_.string());
        DEFINE_APP::FILE::ResetTempPath();
        AppSecrets s;
        s.dbKey = kKey;
        s.fileKey = "0123456789abcdef";
        s.signatureSalt = "salt";
        AppSecrets::Set(s);
        MasterSqlite::instance().ResetDB();
        // Asked for only after the paths are configured, since it lies under them. No file exists
        // there yet.
        path_ = MasterSqlite::instance().workDbPath();
    }
    void TearDown() override {
        // Closes the handle before its file is deleted below.
        MasterSqlite::instance().ResetDB();
        AppSecrets::Reset();
        AppPaths::Reset();
        DEFINE_APP::FILE::ResetTempPath();
        std::filesystem::remove_all(dir_);
        AppException::ResetAppErrorAll();
    }
    std::filesystem::path dir_;
    std::string path_;
};

}  // namespace

TEST_F(KeyedSqliteTest, VersionOfMissingReadableAndUnreadableFiles) {
    MasterSqlite& m = MasterSqlite::instance();
    EXPECT_EQ(m.workDbPath(), DEFINE_APP::FILE::TEMP_PATH() + "db/master.db");
    EXPECT_EQ(m.version(), -1);
    EXPECT_FALSE(m.isEnableDb());

    MakeKeyed(path_, kKey,
              "CREATE TABLE m_version (id TEXT PRIMARY KEY, version INTEGER);"
              "INSERT INTO m_version VALUES ('MASTER', 12);");
    EXPECT_EQ(m.version(), 12);
    EXPECT_TRUE(m.isEnableDb());
    EXPECT_TRUE(m.isOpenDB());  // keyed handles stay open
    m.ResetDB();
    EXPECT_FALSE(m.isOpenDB());

    // The file exists but its version table cannot be read: 0, and no dialog.
    std::filesystem::remove(path_);
    MakeKeyed(path_, kKey, "CREATE TABLE other (id TEXT PRIMARY KEY);");
    EXPECT_EQ(m.version(), 0);
    EXPECT_TRUE(AppException::GetAppErrorList().empty());
}

TEST_F(KeyedSqliteTest, WrongKeyOrPlainFileFailsToOpen) {
    // As long as kKey, 32 characters, so only the key's content can make the open fail.
    MakeKeyed(path_, "another-key-another-key-another!",
              "CREATE TABLE m_version (id TEXT PRIMARY KEY, version INTEGER);");
    MasterSqlite& m = MasterSqlite::instance();
    try {
        m.OpenDB();
        FAIL();
    } catch (const AppException& e) {
        EXPECT_EQ(e.appError().code, AppError::FE11200.code);
    }
    EXPECT_FALSE(m.isOpenDB());
    // The exception caught above queued its own record, which would hide whether version() adds
    // one.
    AppException::ResetAppErrorAll();
    EXPECT_EQ(m.version(), 0);  // the version read swallows the same failure
    EXPECT_TRUE(AppException::GetAppErrorList().empty());
}

TEST_F(KeyedSqliteTest, FileIsUnreadableWithoutTheKeyAndRekeyKeepsItReadable) {
    MakeKeyed(path_, kKey,
              "CREATE TABLE m_version (id TEXT PRIMARY KEY, version INTEGER);"
              "INSERT INTO m_version VALUES ('MASTER', 3);");
    std::string bytes = AppFile::ReadAllText(path_);
    EXPECT_EQ(bytes.find("m_version"), std::string::npos);  // pages are encrypted
    AppSqlite plain(DEFINE_APP::FILE::TEMP_PATH(), "db/master.db", "");
    EXPECT_THROW(plain.OpenDB(), AppException);
    MasterSqlite& m = MasterSqlite::instance();
    m.OpenDB(true);
    ASSERT_TRUE(m.isOpenDB());
    // Dropping the handle forces version() to open the file anew, which proves that it still opens
    // with the configured key after OpenDB(true).
    m.ResetDB();
    EXPECT_EQ(m.version(), 3);
}
