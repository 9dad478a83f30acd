#include "data/sqlite/MyAppSqlite.h"

#include "base/AppError.h"
#include "data/define/AppConfig.h"
#include "data/define/DefineAppFile.h"

std::string MyAppSqlite::workDbDir() const { return DEFINE_APP::FILE::TEMP_PATH(); }

void MyAppSqlite::ResetDB() {
    _version = -1;
    AppSqlite::ResetDB();
}

LocalSqlite& LocalSqlite::instance() {
    static LocalSqlite handle;
    return handle;
}

std::string LocalSqlite::workDbName() const { return DEFINE_APP::FILE::GetFilePathDb("local.db", false); }

UserSqlite& UserSqlite::instance() {
    static UserSqlite handle;
    return handle;
}

std::string UserSqlite::workDbName() const { return DEFINE_APP::FILE::GetFilePathDb("user.db", false); }

KeyedVersionSqlite::KeyedVersionSqlite(std::string fileName, std::string versionTable, std::string versionRow)
    : fileName_(std::move(fileName)), versionTable_(std::move(versionTable)), versionRow_(std::move(versionRow)) {}

std::string KeyedVersionSqlite::workDbName() const { return DEFINE_APP::FILE::GetFilePathDb(fileName_, false); }

std::string KeyedVersionSqlite::key() const { return APP_CONFIG::SECURITY::KEY_DB_DECRYPT_STR(); }

int32_t KeyedVersionSqlite::version() {
    if (isHaveDb() && _version == -1) {
        _version = 0;
        // A failure here only means "no version": take every record it
        // queued off the error queue again, so no dialog follows.
        size_t queued = AppException::GetAppErrorList().size();
        try {
            AppDataPtr rows = GetListAll(versionTable_);
            if (rows && rows->ContainsKey(versionRow_)) {
                AppDataPtr row = rows->Item(versionRow_);
                if (row && row->ContainsKey("version")) _version = row->Item("version")->Int();
            }
        } catch (const std::exception&) {
            _version = 0;
        }
        auto& list = AppException::GetAppErrorList();
        if (list.size() > queued) list.resize(queued);
    }
    return _version;
}

MasterSqlite& MasterSqlite::instance() {
    static MasterSqlite handle;
    return handle;
}

SystemSqlite& SystemSqlite::instance() {
    static SystemSqlite handle;
    return handle;
}

ResourceSqlite& ResourceSqlite::instance() {
    static ResourceSqlite handle;
    return handle;
}
