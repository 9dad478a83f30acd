/*
 * Gives store tests a fixture that points the application's paths at a scratch directory and puts
 * the preset databases there before a test body runs. SetUp and TearDown both drop the shared
 * instances, so neither cached values nor open databases pass from one test to the next. RowOf
 * reads a row with plain SQL, past the store classes, and Member picks one entry out of the
 * document it returns.
 */
#pragma once
// A scratch data directory with fresh preset databases in the file store's
// root, every store singleton dropped around each test, and a reader of the
// raw rows.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "base/AppError.h"
#include "data/define/DefineAppFile.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/kvs/AppKvsDebug.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/kvs/AppKvsOption.h"
#include "data/master/MasterDataPack.h"
#include "data/sqlite/MyAppSqlite.h"
#include "data/tree/AppJson.h"
#include "engine/platform/AppPaths.h"
#include "tests/data/sqlite/SqliteTestSupport.h"

namespace kvs_test {

inline void ResetStores() {
    AppKvsOption::ResetInstance();
    AppKvsLocal::ResetInstance();
    AppKvsUser::ResetInstance();
    AppKvsDebug::ResetInstance();
    AppKvsBreak::ResetInstance();
    MasterDataPack::Reset();
    LocalSqlite::instance().ResetDB();
    UserSqlite::instance().ResetDB();
}

class StoreTest : public ::testing::Test {
protected:
    // The order matters: the paths are configured before the temp path is reset and asked for, and
    // the presets are copied to that root before a test opens a database.
    void SetUp() override {
        ResetStores();
        AppException::ResetAppErrorAll();
        dir_ = sqlite_test::ScratchDir("kvs");
        AppPaths::Configure(dir_.string());
        DEFINE_APP::FILE::ResetTempPath();
        root_ = DEFINE_APP::FILE::TEMP_PATH();
        sqlite_test::CopyPreset("local.db", std::filesystem::path(root_) / "db/local.db");
        sqlite_test::CopyPreset("user.db", std::filesystem::path(root_) / "db/user.db");
    }
    // The databases are let go before their directory is removed.
    void TearDown() override {
        ResetStores();
        AppPaths::Reset();
        DEFINE_APP::FILE::ResetTempPath();
        std::filesystem::remove_all(dir_);
        AppException::ResetAppErrorAll();
    }
    // The stored document of a row as plain objects; none without a row.
    static std::optional<AppValue> RowOf(AppSqlite& db, const std::string& key, const std::string& tag = "") {
        AppDataPtr row = db.GetDataBySQL("SELECT value FROM l_kvs WHERE \"key\" = ? AND tag = ?", {}, {key, tag});
        if (!row || !row->ContainsKey("value")) return std::nullopt;
        return AppJson::Parse(row->Item("value")->String().value_or(""));
    }
    // No value means there is no document, no map or no such key. An entry that is there without
    // text gives "<null>", so a test can tell the two apart.
    static std::optional<std::string> Member(const std::optional<AppValue>& doc, const std::string& key) {
        if (!doc || !doc->map()) return std::nullopt;
        const AppValue* v = doc->map()->find(key);
        if (!v) return std::nullopt;
        return v->text() ? std::optional<std::string>(*v->text()) : std::optional<std::string>("<null>");
    }
    static int Rows(AppSqlite& db) { return db.GetCountTableRows("l_kvs"); }

    std::filesystem::path dir_;
    std::string root_;
};

}  // namespace kvs_test
