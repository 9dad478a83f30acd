#pragma once
// The five database files of the local file store, one process-wide handle
// each. "local.db" and "user.db" carry no key and are opened and closed
// around each operation; "master.db", "system.db" and "resource.db" are keyed
// with the database key of the security settings and stay open once used.

#include <string>

#include "data/sqlite/AppSqlite.h"

class MyAppSqlite : public AppSqlite {
public:
    // The local file store's root (DEFINE_APP::FILE::TEMP_PATH).
    std::string workDbDir() const override;
    void ResetDB() override;

protected:
    int32_t _version = -1;  // -1: not read yet
};

class LocalSqlite : public MyAppSqlite {
public:
    static LocalSqlite& instance();
    std::string workDbName() const override;
};

class UserSqlite : public MyAppSqlite {
public:
    static UserSqlite& instance();
    std::string workDbName() const override;
};

// A keyed handle whose version is one row of a version table; -1 while its
// file is missing, 0 when the version table cannot be read (swallowed, no
// dialog), until ResetDB.
class KeyedVersionSqlite : public MyAppSqlite {
public:
    std::string key() const override;
    int32_t version() override;

protected:
    KeyedVersionSqlite(std::string fileName, std::string versionTable, std::string versionRow);

private:
    std::string fileName_;
    std::string versionTable_;
    std::string versionRow_;

public:
    std::string workDbName() const override;
};

class MasterSqlite : public KeyedVersionSqlite {
public:
    MasterSqlite() : KeyedVersionSqlite("master.db", "m_version", "MASTER") {}
    static MasterSqlite& instance();
};

class SystemSqlite : public KeyedVersionSqlite {
public:
    SystemSqlite() : KeyedVersionSqlite("system.db", "sys_version", "SYSTEM") {}
    static SystemSqlite& instance();
};

class ResourceSqlite : public KeyedVersionSqlite {
public:
    ResourceSqlite() : KeyedVersionSqlite("resource.db", "resource_version", "RESOURCE") {}
    static ResourceSqlite& instance();
};
