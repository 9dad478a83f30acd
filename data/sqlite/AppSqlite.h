#pragma once
// One handle per local database file. A handle opens its file on demand
// (optionally keyed), runs statements, turns result rows into value trees
// and reads and writes whole JSON documents in the key-value table l_kvs.
//
// Safety rules kept throughout:
//  - every value that comes from data is bound to a "?" parameter, never
//    written into the SQL text;
//  - table and column names must be plain identifiers (letters, digits,
//    '_'; std::invalid_argument otherwise) and are quoted;
//  - condition texts ("whereSql") are constants of the calling code, with
//    "?" parameters for their values.
//
// Durability: every connection uses the rollback journal with
// synchronous=FULL, so a committed write survives a crash and no side files
// stay beside the database between operations.
//
// Failures are AppExceptions carrying FE11200 (open or key), FE11201
// (execute), FE11202 (prepare), FE11203 (read rows), FE11204 (write a
// document), FE11205 (read a document); the engine's message is the cause.

#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1  // the key and rekey calls of the page codec
#endif
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tree/AppData.h"

// A prepared statement, finalised when dropped. A borrowed one belongs to its
// handle's statement cache: dropping it only resets it and clears its
// bindings, ready for the next use.
class SqlStatement {
public:
    SqlStatement() = default;
    explicit SqlStatement(sqlite3_stmt* stmt, bool borrowed = false) : stmt_(stmt), borrowed_(borrowed) {}
    SqlStatement(SqlStatement&& o) noexcept : stmt_(o.stmt_), borrowed_(o.borrowed_) { o.stmt_ = nullptr; }
    SqlStatement& operator=(SqlStatement&& o) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    ~SqlStatement() { Release(); }

    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }
    void Release();
    // Hands the statement over to the caller, who finalises it.
    sqlite3_stmt* Detach() {
        sqlite3_stmt* s = stmt_;
        stmt_ = nullptr;
        return s;
    }

    // Binds texts to the parameters in order, first to last (none binds NULL).
    void Bind(const std::vector<std::optional<std::string>>& values);
    void BindText(int index, const std::optional<std::string>& value);  // 1-based
    void BindText(int index, std::string_view value);                   // never NULL
    // True when a row is ready, false when done; throws std::runtime_error
    // with the engine's message otherwise.
    bool Step();
    std::vector<std::string> ColumnNames() const;
    // The position of the named result column, or -1.
    int ColumnIndex(const char* name) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool borrowed_ = false;
};

using SqlParams = std::vector<std::optional<std::string>>;

class AppSqlite {
public:
    AppSqlite();
    AppSqlite(std::string workDbDir, std::string workDbName, std::string key);
    virtual ~AppSqlite();
    AppSqlite(const AppSqlite&) = delete;
    AppSqlite& operator=(const AppSqlite&) = delete;

    sqlite3* db = nullptr;
    int32_t bulkUnitCnt = 100;

    virtual std::string workDbDir() const { return _workDbDir; }
    virtual std::string workDbName() const { return _workDbName; }
    // The key is a secret: never logged.
    virtual std::string key() const { return _key; }
    virtual int32_t version() { return 0; }
    virtual bool isAutoClose() const { return key().empty(); }
    virtual void ResetDB();

    std::string workDbPath() const;
    bool isHaveDb() const;
    bool isEnableDb() { return isHaveDb() && version() > 0; }
    bool isOpenDB() const { return db != nullptr; }

    // Opens the existing file (a missing file leaves the handle closed).
    void OpenDB(bool isRekey = false);
    void CloseDB(bool isForceClose = false);
    // Whether the file can be opened and passes the engine's integrity check:
    // none when it is sound (or missing), else what is wrong. Uses a
    // connection of its own and raises no application error.
    std::optional<std::string> CheckFile();

    // Logs and prepares; FE11202 on failure (also when no connection is open).
    SqlStatement CreateOuery(const std::string& sql);
    // As CreateOuery, but the statement is prepared once per connection and
    // kept until the connection closes; the handle returned only borrows it.
    // For the fixed statements that run on every load and save.
    SqlStatement CachedQuery(const std::string& sql);
    // Runs one statement with bound parameters; FE11201 when it fails.
    bool Query(const std::string& sql, const SqlParams& params = {});

    // Primary-key columns (in table order) and all columns of a table; cached
    // per table. False (and an error line) when either list is empty.
    bool GetTableShemaInfo(const std::string& tableName, std::vector<std::string>& pkColumnNameList,
                           std::vector<std::string>& columnNameList);

    // Rows of `sql` as value trees of texts. isList: nested by the key
    // columns (a later equal key replaces the earlier row); otherwise the
    // first row (an empty map when none). None when no connection can be
    // opened. FE11203 on failure; a connection the caller held stays open.
    AppDataPtr GetQueryData(const std::string& sql, const std::vector<std::string>& pkColumnNameList,
                            const std::vector<std::string>* columnNameList, bool isList, const SqlParams& params = {});
    AppDataPtr GetListBySQL(const std::string& sql, const std::vector<std::string>& pkColumnNames,
                            const SqlParams& params = {});
    AppDataPtr GetDataBySQL(const std::string& sql, const std::vector<std::string>& pkColumnNames,
                            const SqlParams& params = {});

    // Table readers: all columns, nested by the table's primary key; none when
    // the schema cannot be read.
    AppDataPtr GetListAll(const std::string& tableName);
    AppDataPtr GetListByKey(const std::string& tableName, const std::string& keyColumnName,
                            const std::string& keyValue);
    AppDataPtr GetListByKeys(const std::string& tableName, const std::string& keyColumnName,
                             const std::vector<std::string>& keyValues);
    // Rows whose first primary-key column is one of the values.
    AppDataPtr GetListByPKs(const std::string& tableName, const std::vector<std::string>& pkValues);
    // Rows matching any one tuple of primary-key values (tuple length from the first).
    AppDataPtr GetListByPKs(const std::string& tableName, const std::vector<std::vector<std::string>>& pkTuples);
    // The first row whose primary key equals the values (in key order).
    AppDataPtr GetDataByPK(const std::string& tableName, const std::vector<std::string>& pkValues);
    AppDataPtr GetDataByKey(const std::string& tableName, const std::string& keyColumnName,
                            const std::string& keyValue);

    int32_t GetCountTableRows(const std::string& tableName, const std::optional<std::string>& whereSql = std::nullopt,
                              const SqlParams& params = {});
    // A counting statement whose count column is named "count"; 0 without a row.
    int32_t GetCountRows(const std::string& sql, const SqlParams& params = {});
    // The maximum of the column (default: the first key column) cast to
    // integer; 0 when the column is not the table's or there is no row.
    int32_t GetMax(const std::string& tableName, const std::optional<std::string>& columnName = std::nullopt,
                   const std::optional<std::string>& whereSql = std::nullopt, const SqlParams& params = {});

    // Inserts (or replaces) the rows of `appData` (nested by `pkList`, or a
    // map or list of rows) in one transaction, up to bulkUnitCnt rows per
    // statement. The columns are `columnList`, or else the first row's keys;
    // each row's values are taken by column name (NULL when absent). A row
    // whose "del_flg" is "1" is not inserted; with `pkList` and
    // `isDelFlgDataDelete` its stored row is deleted. On failure the
    // transaction is rolled back and the error raised.
    bool BulkInsert(const std::string& tableName, const AppDataPtr& appData);
    bool BulkInsert(const std::string& tableName, const std::optional<std::vector<std::string>>& columnList,
                    const AppDataPtr& appData);
    bool BulkInsert(const std::string& tableName, const std::optional<std::vector<std::string>>& columnList,
                    const AppDataPtr& appData, bool isDelFlgDataDelete,
                    const std::optional<std::vector<std::string>>& pkList);

    // The document stored under (key, tag), none without a row. A row whose
    // value is not JSON is kept aside under the key "<key>.corrupt" (same
    // tag), logged, and answers none, so the store starts from its defaults
    // without losing the text.
    AppDataPtr GetKVS(const std::string& key, const std::string& tag);
    // The same document as a stored object (none without a row, or for a
    // row kept aside as corrupt).
    std::optional<AppValue> GetKVSValue(const std::string& key, const std::string& tag);
    // Writes the document (maps, lists, scalars as texts) as the row
    // (key, tag), replacing it. FE11204 on failure.
    bool SetKVS(const std::string& key, const AppDataPtr& val, const std::string& tag);
    bool SetKVS(const std::string& key, const AppValue& val, const std::string& tag);

    // How many statements ran on this handle (for measurements and tests).
    uint64_t statementCount() const { return statementCount_; }

    // Quotes a plain identifier; std::invalid_argument for anything else.
    static std::string QuoteIdentifier(const std::string& name);

protected:
    std::string _workDbDir;
    std::string _workDbName;
    std::string _key;
    std::map<std::string, std::vector<std::string>> tablePkColumnNameListCaches;
    std::map<std::string, std::vector<std::string>> tableColumnNameListCaches;

private:
    // Opens when no connection is open; answers whether this call opened it.
    bool OpenIfNeeded();
    void CloseIfOpened(bool opened);
    void BulkInsertCore(const std::string& tableName, const AppDataPtr& node, size_t depth,
                        const std::optional<std::vector<std::string>>& pkList, bool isDelFlgDataDelete,
                        std::vector<std::string>& columns, std::vector<AppDataPtr>& pending);
    void FlushBulk(const std::string& tableName, const std::vector<std::string>& columns,
                   std::vector<AppDataPtr>& pending);
    bool WriteKvs(const std::string& key, const AppValue& stored, const std::string& tag);
    AppDataPtr ReadTable(const std::string& tableName, const std::string& condition, const SqlParams& params,
                         bool isList);

    // Finalises the cached statements, then closes the connection.
    void CloseConnection();

    uint64_t statementCount_ = 0;
    std::map<std::string, sqlite3_stmt*, std::less<>> cachedStatements_;  // of the open connection
};

// Text conversions of stored values.
struct DbDataUtil {
    static std::string Encode(std::string text) { return text; }
    static std::string Decode(std::string text) { return text; }
    static std::string BytesToHexString(const std::vector<uint8_t>& bytes);
    static std::optional<std::vector<uint8_t>> HexStringToBytes(const std::optional<std::string>& text);
};
