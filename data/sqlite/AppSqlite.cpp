#include "data/sqlite/AppSqlite.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include "base/AppError.h"
#include "data/define/DefineAppFile.h"
#include "base/AppDebug.h"
#include "data/tree/AppJson.h"
#include "engine/platform/AppFile.h"

namespace {

constexpr const char* kTag = "Sql";
constexpr const char* kKvsWrite = "INSERT OR REPLACE INTO l_kvs (\"key\", tag, value) VALUES (?, ?, ?)";
// SQLite's default limit on parameters per statement.
constexpr size_t kMaxParams = 32766;

std::string EngineMessage(sqlite3* db, int rc) {
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return std::string(msg ? msg : "unknown failure") + " (" + std::to_string(rc) + ")";
}

bool IsIdentifier(const std::string& s) {
    if (s.empty()) return false;
    auto ok0 = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!ok0(s[0])) return false;
    return std::all_of(s.begin(), s.end(), [&](char c) { return ok0(c) || (c >= '0' && c <= '9'); });
}

// The stored form of a document: maps and lists as they are, every scalar as
// its text (floats in the shortest text that reads back to the same value),
// and nothing or the empty text as null.
AppValue ToStored(const AppValue& v) {
    switch (v.kind()) {
        case AppValue::Kind::Nothing: return AppValue();
        case AppValue::Kind::Text: return v.text()->empty() ? AppValue() : v;
        case AppValue::Kind::Float32: {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, *v.float32());
            return AppValue(std::string(buf, r.ptr));
        }
        case AppValue::Kind::Float64: {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, *v.float64());
            return AppValue(std::string(buf, r.ptr));
        }
        case AppValue::Kind::Map: {
            AppValue out = AppValue::NewMap();
            for (const auto& [k, child] : *v.map()) out.map()->set(k, ToStored(child));
            return out;
        }
        case AppValue::Kind::List: {
            AppValue out = AppValue::NewList();
            for (const AppValue& child : *v.list()) out.list()->push_back(ToStored(child));
            return out;
        }
        default: return AppValue(v.TextForm());
    }
}

AppValue ToStored(const AppDataPtr& node) {
    if (!node) return AppValue();
    if (const AppValue* stored = node->storedValue()) return ToStored(*stored);
    return ToStored(TreeData::readAppData(*node));
}

std::optional<std::string> CellText(const AppDataPtr& row, const std::string& column) {
    if (!row || !row->ContainsKey(column)) return std::nullopt;
    AppDataPtr cell = row->Item(column);
    if (!cell || cell->isNull()) return std::nullopt;
    return cell->String();
}

// Throws with the engine's message unless a bind succeeded.
void CheckBind(sqlite3_stmt* stmt, int rc) {
    if (rc != SQLITE_OK) throw std::runtime_error("bind failed: " + EngineMessage(sqlite3_db_handle(stmt), rc));
}

}  // namespace

// ---------------------------------------------------------------- statement

SqlStatement& SqlStatement::operator=(SqlStatement&& o) noexcept {
    if (this != &o) {
        Release();
        stmt_ = o.stmt_;
        borrowed_ = o.borrowed_;
        o.stmt_ = nullptr;
    }
    return *this;
}

void SqlStatement::Release() {
    if (stmt_ && borrowed_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    } else if (stmt_) {
        sqlite3_finalize(stmt_);
    }
    stmt_ = nullptr;
}

void SqlStatement::BindText(int index, const std::optional<std::string>& value) {
    if (value) return BindText(index, std::string_view(*value));
    CheckBind(stmt_, sqlite3_bind_null(stmt_, index));
}

void SqlStatement::BindText(int index, std::string_view value) {
    CheckBind(stmt_, sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
}

void SqlStatement::Bind(const std::vector<std::optional<std::string>>& values) {
    for (size_t i = 0; i < values.size(); ++i) BindText(static_cast<int>(i + 1), values[i]);
}

bool SqlStatement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(EngineMessage(sqlite3_db_handle(stmt_), rc));
}

int SqlStatement::ColumnIndex(const char* name) const {
    const int n = sqlite3_column_count(stmt_);
    for (int i = 0; i < n; ++i) {
        const char* own = sqlite3_column_name(stmt_, i);
        if (own && std::strcmp(own, name) == 0) return i;
    }
    return -1;
}

std::vector<std::string> SqlStatement::ColumnNames() const {
    std::vector<std::string> names;
    int n = sqlite3_column_count(stmt_);
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(stmt_, i);
        names.emplace_back(name ? name : "");
    }
    return names;
}

// ---------------------------------------------------------------- handle

AppSqlite::AppSqlite() = default;

AppSqlite::AppSqlite(std::string workDbDir, std::string workDbName, std::string key)
    : _workDbDir(std::move(workDbDir)), _workDbName(std::move(workDbName)), _key(std::move(key)) {}

AppSqlite::~AppSqlite() { CloseConnection(); }

void AppSqlite::ResetDB() { CloseConnection(); }

void AppSqlite::CloseConnection() {
    for (auto& [sql, stmt] : cachedStatements_) sqlite3_finalize(stmt);
    cachedStatements_.clear();
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

std::string AppSqlite::workDbPath() const {
    return DEFINE_APP::FILE::JoinPath(workDbDir(), DEFINE_APP::FILE::HashFilename(workDbName(), false));
}

bool AppSqlite::isHaveDb() const { return AppFile::FileExists(workDbPath()); }

std::string AppSqlite::QuoteIdentifier(const std::string& name) {
    if (!IsIdentifier(name)) throw std::invalid_argument("not a plain SQL identifier: " + name);
    return "\"" + name + "\"";
}

void AppSqlite::OpenDB(bool isRekey) {
    if (db || !isHaveDb()) return;
    std::string path = workDbPath();
    AppDebug::Log("open sqlite file : [" + path + "]", kTag);
    try {
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK) throw std::runtime_error("open failed: " + EngineMessage(db, rc));
        std::string k = key();
        if (!k.empty()) {
            rc = sqlite3_key(db, k.data(), static_cast<int>(k.size()));
            if (rc != SQLITE_OK) throw std::runtime_error("key failed: " + EngineMessage(db, rc));
            if (isRekey) {
                // Re-encrypts the file with the handle's key once it can be read.
                rc = sqlite3_rekey(db, k.data(), static_cast<int>(k.size()));
                if (rc != SQLITE_OK) throw std::runtime_error("rekey failed: " + EngineMessage(db, rc));
            }
        }
        // Reading the schema proves the file is a database and the key fits;
        // then the rollback journal and full syncs make every commit durable.
        char* err = nullptr;
        rc =
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_master; PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;",
                         nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            std::string msg = err ? err : EngineMessage(db, rc);
            sqlite3_free(err);
            throw std::runtime_error("cannot read the database: " + msg);
        }
    } catch (const std::exception& e) {
        CloseConnection();
        throw AppException(AppError::FE11200, e);
    }
}

std::optional<std::string> AppSqlite::CheckFile() {
    if (!isHaveDb()) return std::nullopt;
    // A connection of its own, read-only: a damaged file is the caller's to
    // handle, so no error record (and no dialog) comes of it.
    sqlite3* conn = nullptr;
    std::string problem;
    int rc = sqlite3_open_v2(workDbPath().c_str(), &conn, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK && !key().empty()) {
        const std::string k = key();
        rc = sqlite3_key(conn, k.data(), static_cast<int>(k.size()));
    }
    if (rc != SQLITE_OK) {
        problem = "cannot open: " + EngineMessage(conn, rc);
        sqlite3_close_v2(conn);
        return problem;
    }
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(conn, "PRAGMA integrity_check;", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        problem = "not a readable database: " + EngineMessage(conn, rc);
    } else {
        // One row "ok" when sound; otherwise one row per problem found.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(stmt, 0);
            std::string line = t ? reinterpret_cast<const char*>(t) : "";
            if (line != "ok") problem += (problem.empty() ? "" : "; ") + line;
        }
        if (rc != SQLITE_DONE && problem.empty()) problem = "integrity check failed: " + EngineMessage(conn, rc);
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(conn);
    if (problem.empty()) return std::nullopt;
    return problem;
}

void AppSqlite::CloseDB(bool isForceClose) {
    if (isForceClose || isAutoClose()) CloseConnection();
}

bool AppSqlite::OpenIfNeeded() {
    if (db) return false;
    OpenDB(false);
    return db != nullptr;
}

void AppSqlite::CloseIfOpened(bool opened) {
    if (opened) CloseDB(false);
}

SqlStatement AppSqlite::CreateOuery(const std::string& sql) {
    AppDebug::Log(sql, kTag);
    std::string text = sql + ";";
    try {
        if (!db) throw std::runtime_error("no open connection");
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &stmt, nullptr);
        if (rc != SQLITE_OK) throw std::runtime_error("prepare failed: " + EngineMessage(db, rc));
        ++statementCount_;
        return SqlStatement(stmt);
    } catch (const std::exception& e) {
        throw AppException(AppError::FE11202, e);
    }
}

SqlStatement AppSqlite::CachedQuery(const std::string& sql) {
    if (db) {
        if (auto it = cachedStatements_.find(sql); it != cachedStatements_.end()) {
            AppDebug::Log(sql, kTag);
            ++statementCount_;
            return SqlStatement(it->second, true);
        }
    }
    sqlite3_stmt* stmt = CreateOuery(sql).Detach();  // the cache owns it from here
    cachedStatements_.emplace(sql, stmt);
    return SqlStatement(stmt, true);
}

bool AppSqlite::Query(const std::string& sql, const SqlParams& params) {
    bool opened = OpenIfNeeded();
    SqlStatement stmt;
    try {
        stmt = CreateOuery(sql);
    } catch (...) {
        CloseIfOpened(opened);
        throw;
    }
    try {
        stmt.Bind(params);
        stmt.Step();
    } catch (const std::exception& e) {
        stmt.Release();
        CloseIfOpened(opened);
        AppDebug::LogError("Error sql is " + sql, kTag);
        throw AppException(AppError::FE11201, e);
    }
    stmt.Release();
    CloseIfOpened(opened);
    return true;
}

bool AppSqlite::GetTableShemaInfo(const std::string& tableName, std::vector<std::string>& pkColumnNameList,
                                  std::vector<std::string>& columnNameList) {
    auto pk = tablePkColumnNameListCaches.find(tableName);
    auto cols = tableColumnNameListCaches.find(tableName);
    pkColumnNameList = pk != tablePkColumnNameListCaches.end() ? pk->second : std::vector<std::string>{};
    columnNameList = cols != tableColumnNameListCaches.end() ? cols->second : std::vector<std::string>{};
    if (pkColumnNameList.empty() || columnNameList.empty()) {
        pkColumnNameList.clear();
        columnNameList.clear();
        std::string quoted = QuoteIdentifier(tableName);
        bool opened = OpenIfNeeded();
        try {
            SqlStatement stmt = CreateOuery("PRAGMA table_info(" + quoted + ")");
            std::vector<std::pair<int, std::string>> keyed;
            std::vector<std::string> names = stmt.ColumnNames();
            auto at = [&](const char* n) {
                return static_cast<int>(std::find(names.begin(), names.end(), n) - names.begin());
            };
            int nameCol = at("name"), pkCol = at("pk");
            while (stmt.Step()) {
                const unsigned char* name = sqlite3_column_text(stmt.get(), nameCol);
                std::string columnName = name ? reinterpret_cast<const char*>(name) : "";
                columnNameList.push_back(columnName);
                int pkOrder = sqlite3_column_int(stmt.get(), pkCol);
                if (pkOrder != 0) keyed.emplace_back(pkOrder, columnName);
            }
            // Key columns in the key's own order (table order when numbered alike).
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto& [order, name] : keyed) pkColumnNameList.push_back(name);
        } catch (...) {
            CloseIfOpened(opened);
            throw;
        }
        CloseIfOpened(opened);
        tablePkColumnNameListCaches[tableName] = pkColumnNameList;
        tableColumnNameListCaches[tableName] = columnNameList;
    }
    if (!pkColumnNameList.empty() && !columnNameList.empty()) return true;
    AppDebug::Log("pk columns: " + std::to_string(pkColumnNameList.size()) +
                      ", columns: " + std::to_string(columnNameList.size()),
                  kTag);
    AppDebug::LogError("Fatal Error! Table Data Read Failed Name is [" + tableName + "]", kTag);
    return false;
}

AppDataPtr AppSqlite::GetQueryData(const std::string& sql, const std::vector<std::string>& pkColumnNameList,
                                   const std::vector<std::string>* columnNameList, bool isList,
                                   const SqlParams& params) {
    AppValue result = AppValue::NewMap();
    AppValue firstRow = AppValue::NewMap();
    bool opened = OpenIfNeeded();
    if (!db) return nullptr;
    try {
        SqlStatement stmt = CreateOuery(sql);
        stmt.Bind(params);
        std::vector<std::string> columns = columnNameList ? *columnNameList : std::vector<std::string>{};
        std::vector<int> indexes;
        bool first = true;
        while (stmt.Step()) {
            if (first) {
                std::vector<std::string> own = stmt.ColumnNames();
                if (!columnNameList) columns = own;
                for (const std::string& c : columns) {
                    auto it = std::find(own.begin(), own.end(), c);
                    indexes.push_back(it == own.end() ? -1 : static_cast<int>(it - own.begin()));
                }
            }
            AppValue row = AppValue::NewMap();
            for (size_t i = 0; i < columns.size(); ++i) {
                const unsigned char* text = indexes[i] >= 0 ? sqlite3_column_text(stmt.get(), indexes[i]) : nullptr;
                if (text) {
                    int n = sqlite3_column_bytes(stmt.get(), indexes[i]);
                    row.map()->set(columns[i], AppValue(std::string(reinterpret_cast<const char*>(text), n)));
                } else {
                    row.map()->set(columns[i], AppValue());
                }
            }
            first = false;
            if (!isList) {
                firstRow = row;
                break;
            }
            if (pkColumnNameList.empty()) continue;
            AppMap* level = result.map();
            auto keyOf = [&](const std::string& c) {
                const AppValue* v = row.map()->find(c);
                return v && v->text() ? *v->text() : std::string();
            };
            for (size_t k = 0; k + 1 < pkColumnNameList.size(); ++k) {
                std::string kv = keyOf(pkColumnNameList[k]);
                AppValue* next = level->find(kv);
                if (!next || !next->isMap()) {
                    level->set(kv, AppValue::NewMap());
                    next = level->find(kv);
                }
                level = next->map();
            }
            level->set(keyOf(pkColumnNameList.back()), row);
        }
    } catch (const std::exception& e) {
        CloseIfOpened(opened);
        throw AppException(AppError::FE11203, e);
    }
    CloseIfOpened(opened);
    return std::make_shared<TreeData>(isList ? result : firstRow);
}

AppDataPtr AppSqlite::GetListBySQL(const std::string& sql, const std::vector<std::string>& pkColumnNames,
                                   const SqlParams& params) {
    return GetQueryData(sql, pkColumnNames, nullptr, true, params);
}

AppDataPtr AppSqlite::GetDataBySQL(const std::string& sql, const std::vector<std::string>& pkColumnNames,
                                   const SqlParams& params) {
    return GetQueryData(sql, pkColumnNames, nullptr, false, params);
}

AppDataPtr AppSqlite::ReadTable(const std::string& tableName, const std::string& condition, const SqlParams& params,
                                bool isList) {
    std::vector<std::string> pks, cols;
    if (!GetTableShemaInfo(tableName, pks, cols)) return nullptr;
    std::string sql = "SELECT * FROM " + QuoteIdentifier(tableName);
    if (!condition.empty()) sql += " WHERE " + condition;
    return GetQueryData(sql, pks, &cols, isList, params);
}

AppDataPtr AppSqlite::GetListAll(const std::string& tableName) { return ReadTable(tableName, "", {}, true); }

AppDataPtr AppSqlite::GetListByKey(const std::string& tableName, const std::string& keyColumnName,
                                   const std::string& keyValue) {
    return ReadTable(tableName, QuoteIdentifier(keyColumnName) + " = ?", {DbDataUtil::Encode(keyValue)}, true);
}

AppDataPtr AppSqlite::GetListByKeys(const std::string& tableName, const std::string& keyColumnName,
                                    const std::vector<std::string>& keyValues) {
    if (keyValues.empty()) return ReadTable(tableName, "0", {}, true);
    std::string marks;
    SqlParams params;
    for (const std::string& v : keyValues) {
        marks += marks.empty() ? "?" : ",?";
        params.emplace_back(DbDataUtil::Encode(v));
    }
    return ReadTable(tableName, QuoteIdentifier(keyColumnName) + " IN (" + marks + ")", params, true);
}

AppDataPtr AppSqlite::GetListByPKs(const std::string& tableName, const std::vector<std::string>& pkValues) {
    std::vector<std::string> pks, cols;
    if (!GetTableShemaInfo(tableName, pks, cols)) return nullptr;
    return GetListByKeys(tableName, pks[0], pkValues);
}

AppDataPtr AppSqlite::GetListByPKs(const std::string& tableName,
                                   const std::vector<std::vector<std::string>>& pkTuples) {
    std::vector<std::string> pks, cols;
    if (!GetTableShemaInfo(tableName, pks, cols)) return nullptr;
    if (pkTuples.empty()) return ReadTable(tableName, "0", {}, true);
    size_t width = std::min(pkTuples[0].size(), pks.size());
    if (width == 0) return ReadTable(tableName, "0", {}, true);
    std::string condition;
    SqlParams params;
    for (const auto& tuple : pkTuples) {
        if (tuple.size() < width) throw std::invalid_argument("primary-key tuple shorter than the first");
        std::string part;
        for (size_t i = 0; i < width; ++i) {
            part += (i ? " AND " : "") + QuoteIdentifier(pks[i]) + " = ?";
            params.emplace_back(DbDataUtil::Encode(tuple[i]));
        }
        condition += (condition.empty() ? "(" : " OR (") + part + ")";
    }
    AppDebug::Log("SQL: SELECT * FROM " + tableName + " WHERE " + condition, kTag);
    return ReadTable(tableName, condition, params, true);
}

AppDataPtr AppSqlite::GetDataByPK(const std::string& tableName, const std::vector<std::string>& pkValues) {
    std::vector<std::string> pks, cols;
    if (!GetTableShemaInfo(tableName, pks, cols)) return nullptr;
    size_t width = std::min(pkValues.size(), pks.size());
    std::string condition;
    SqlParams params;
    for (size_t i = 0; i < width; ++i) {
        condition += (i ? " AND " : "") + QuoteIdentifier(pks[i]) + " = ?";
        params.emplace_back(DbDataUtil::Encode(pkValues[i]));
    }
    return ReadTable(tableName, condition, params, false);
}

AppDataPtr AppSqlite::GetDataByKey(const std::string& tableName, const std::string& keyColumnName,
                                   const std::string& keyValue) {
    return ReadTable(tableName, QuoteIdentifier(keyColumnName) + " = ?", {DbDataUtil::Encode(keyValue)}, false);
}

int32_t AppSqlite::GetCountRows(const std::string& sql, const SqlParams& params) {
    bool opened = OpenIfNeeded();
    int32_t count = 0;
    try {
        SqlStatement stmt = CreateOuery(sql);
        stmt.Bind(params);
        if (stmt.Step()) {
            std::vector<std::string> names = stmt.ColumnNames();
            auto it = std::find(names.begin(), names.end(), "count");
            if (it != names.end()) count = sqlite3_column_int(stmt.get(), static_cast<int>(it - names.begin()));
        }
    } catch (...) {
        CloseIfOpened(opened);
        throw;
    }
    CloseIfOpened(opened);
    return count;
}

int32_t AppSqlite::GetCountTableRows(const std::string& tableName, const std::optional<std::string>& whereSql,
                                     const SqlParams& params) {
    std::string sql = "SELECT COUNT(*) AS count FROM " + QuoteIdentifier(tableName);
    if (whereSql && !whereSql->empty()) sql += " WHERE " + *whereSql;
    return GetCountRows(sql, params);
}

int32_t AppSqlite::GetMax(const std::string& tableName, const std::optional<std::string>& columnName,
                          const std::optional<std::string>& whereSql, const SqlParams& params) {
    std::vector<std::string> pks, cols;
    if (!GetTableShemaInfo(tableName, pks, cols)) return 0;
    std::string column = columnName ? *columnName : pks[0];
    if (std::find(cols.begin(), cols.end(), column) == cols.end()) return 0;
    std::string sql =
        "SELECT MAX(CAST(" + QuoteIdentifier(column) + " AS INTEGER)) AS max FROM " + QuoteIdentifier(tableName);
    if (whereSql && !whereSql->empty()) sql += " WHERE " + *whereSql;
    bool opened = OpenIfNeeded();
    int32_t max = 0;
    try {
        SqlStatement stmt = CreateOuery(sql);
        stmt.Bind(params);
        if (stmt.Step()) max = sqlite3_column_int(stmt.get(), 0);
    } catch (...) {
        CloseIfOpened(opened);
        throw;
    }
    CloseIfOpened(opened);
    return max;
}

// ---------------------------------------------------------------- bulk insert

bool AppSqlite::BulkInsert(const std::string& tableName, const AppDataPtr& appData) {
    return BulkInsert(tableName, std::nullopt, appData, false, std::nullopt);
}

bool AppSqlite::BulkInsert(const std::string& tableName, const std::optional<std::vector<std::string>>& columnList,
                           const AppDataPtr& appData) {
    return BulkInsert(tableName, columnList, appData, false, std::nullopt);
}

bool AppSqlite::BulkInsert(const std::string& tableName, const std::optional<std::vector<std::string>>& columnList,
                           const AppDataPtr& appData, bool isDelFlgDataDelete,
                           const std::optional<std::vector<std::string>>& pkList) {
    if (!appData) return true;
    QuoteIdentifier(tableName);
    std::vector<std::string> columns = columnList ? *columnList : std::vector<std::string>{};
    for (const std::string& c : columns) QuoteIdentifier(c);
    if (pkList)
        for (const std::string& c : *pkList) QuoteIdentifier(c);
    std::vector<AppDataPtr> pending;
    bool opened = OpenIfNeeded();
    Query("BEGIN TRANSACTION");
    try {
        BulkInsertCore(tableName, appData, 0, pkList, isDelFlgDataDelete, columns, pending);
        if (!pending.empty()) FlushBulk(tableName, columns, pending);
        Query("COMMIT TRANSACTION");
    } catch (...) {
        if (db) sqlite3_exec(db, "ROLLBACK TRANSACTION;", nullptr, nullptr, nullptr);
        CloseIfOpened(opened);
        throw;
    }
    CloseIfOpened(opened);
    return true;
}

void AppSqlite::BulkInsertCore(const std::string& tableName, const AppDataPtr& node, size_t depth,
                               const std::optional<std::vector<std::string>>& pkList, bool isDelFlgDataDelete,
                               std::vector<std::string>& columns, std::vector<AppDataPtr>& pending) {
    size_t levels = pkList ? pkList->size() : 1;
    if (depth < levels) {
        for (const AppDataItem& entry : node) {
            if (entry.value)
                BulkInsertCore(tableName, entry.value, depth + 1, pkList, isDelFlgDataDelete, columns, pending);
        }
        return;
    }
    if (!node || node->isNull() || !node->isMap()) return;
    if (CellText(node, "del_flg") == std::optional<std::string>("1")) {
        if (pkList && isDelFlgDataDelete && !pkList->empty()) {
            std::string condition;
            SqlParams params;
            for (const std::string& pk : *pkList) {
                condition += (condition.empty() ? "" : " AND ") + QuoteIdentifier(pk) + " = ?";
                params.push_back(CellText(node, pk));
            }
            Query("DELETE FROM " + QuoteIdentifier(tableName) + " WHERE " + condition, params);
        }
        return;
    }
    if (columns.empty()) {
        for (const AppDataItem& cell : node) columns.push_back(cell.key);
        for (const std::string& c : columns) QuoteIdentifier(c);
    }
    pending.push_back(node);
    if (pending.size() >= static_cast<size_t>(std::max(1, bulkUnitCnt))) FlushBulk(tableName, columns, pending);
}

void AppSqlite::FlushBulk(const std::string& tableName, const std::vector<std::string>& columns,
                          std::vector<AppDataPtr>& pending) {
    if (pending.empty() || columns.empty()) {
        pending.clear();
        return;
    }
    std::string columnText;
    std::string group = "(";
    for (size_t i = 0; i < columns.size(); ++i) {
        columnText += (i ? "," : "") + QuoteIdentifier(columns[i]);
        group += i ? ",?" : "?";
    }
    group += ")";
    size_t perStatement = std::max<size_t>(1, std::min(pending.size(), kMaxParams / columns.size()));
    for (size_t start = 0; start < pending.size(); start += perStatement) {
        size_t end = std::min(pending.size(), start + perStatement);
        std::string sql = "INSERT OR REPLACE INTO " + QuoteIdentifier(tableName) + " (" + columnText + ") VALUES ";
        SqlParams params;
        params.reserve((end - start) * columns.size());
        for (size_t r = start; r < end; ++r) {
            sql += (r == start ? "" : ",") + group;
            for (const std::string& c : columns) params.push_back(CellText(pending[r], c));
        }
        Query(sql, params);
    }
    pending.clear();
}

// ---------------------------------------------------------------- key-value documents

std::optional<AppValue> AppSqlite::GetKVSValue(const std::string& key, const std::string& tag) {
    bool opened = false;
    try {
        opened = OpenIfNeeded();
        static const std::string kKvsRead = "SELECT value FROM l_kvs WHERE \"key\" = ? AND tag = ?";
        SqlStatement stmt = CachedQuery(kKvsRead);
        stmt.BindText(1, std::string_view(key));
        stmt.BindText(2, std::string_view(tag));
        std::optional<AppValue> result;
        if (stmt.Step()) {
            // The document is read straight from the row, which stays valid
            // until the statement is reset.
            const unsigned char* t = sqlite3_column_text(stmt.get(), 0);
            const std::string_view text = t ? std::string_view(reinterpret_cast<const char*>(t),
                                                               static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 0)))
                                            : std::string_view();
            try {
                result = t ? AppJson::Parse(text) : AppValue();
            } catch (const JsonParseError& e) {
                // Keep the unreadable text where the next save cannot overwrite it.
                AppDebug::LogError(
                    "l_kvs row [" + key + "/" + tag + "] is not JSON; kept under [" + key + ".corrupt]: " + e.what(),
                    kTag);
                const std::string kept(text);
                stmt.Release();
                SqlStatement keep = CachedQuery(kKvsWrite);
                keep.Bind({key + ".corrupt", tag, kept});
                keep.Step();
                result.reset();
            }
        }
        stmt.Release();
        CloseIfOpened(opened);
        return result;
    } catch (const std::exception& e) {
        CloseIfOpened(opened);
        throw AppException(AppError::FE11205, e);
    }
}

AppDataPtr AppSqlite::GetKVS(const std::string& key, const std::string& tag) {
    std::optional<AppValue> doc = GetKVSValue(key, tag);
    if (!doc) return nullptr;
    return std::make_shared<MiniJsonData>(std::move(*doc));
}

bool AppSqlite::SetKVS(const std::string& key, const AppDataPtr& val, const std::string& tag) {
    return WriteKvs(key, ToStored(val), tag);
}

bool AppSqlite::SetKVS(const std::string& key, const AppValue& val, const std::string& tag) {
    return WriteKvs(key, ToStored(val), tag);
}

bool AppSqlite::WriteKvs(const std::string& key, const AppValue& stored, const std::string& tag) {
    bool opened = false;
    try {
        std::string json = AppJson::Serialize(stored);
        opened = OpenIfNeeded();
        SqlStatement stmt = CachedQuery(kKvsWrite);
        stmt.Bind({key, tag, json});
        bool done = !stmt.Step();
        stmt.Release();
        CloseIfOpened(opened);
        return done;
    } catch (const std::exception& e) {
        CloseIfOpened(opened);
        throw AppException(AppError::FE11204, e);
    }
}

// ---------------------------------------------------------------- text conversions

std::string DbDataUtil::BytesToHexString(const std::vector<uint8_t>& bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::optional<std::vector<uint8_t>> DbDataUtil::HexStringToBytes(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string s = text->size() % 2 ? "0" + *text : *text;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = digit(s[i]), lo = digit(s[i + 1]);
        out.push_back(hi < 0 || lo < 0 ? 0 : static_cast<uint8_t>(hi * 16 + lo));
    }
    return out;
}
