// Key-value documents, batched inserts and master-table loading, each beside
// the plainest form of the same work measured in the same run.

#include "BuildPaths.h"
#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "data/define/DefineAppFile.h"
#include "data/define/DefineAppServerType.h"
#include "data/kvs/AppKvsBase.h"
#include "data/master/DataPack.h"
#include "data/master/MasterRecords.h"
#include "data/sqlite/AppSqlite.h"
#include "engine/platform/AppFile.h"
#include "engine/platform/AppPaths.h"
#include "PairedRatio.h"

namespace fs = std::filesystem;

namespace {

// The process's scratch folder, removed when the process ends.
fs::path Scratch() {
    struct Folder {
        fs::path path;
        // The process id keeps simultaneous runs apart. Anything left under the same name by an
        // earlier process is removed before the db folder is created.
        Folder() : path(fs::temp_directory_path() / ("bench-persistence-" + std::to_string(::getpid()))) {
            fs::remove_all(path);
            fs::create_directories(path / "db");
        }
        ~Folder() {
            // Taking an error code keeps a failed removal from throwing, which in a destructor
            // would end the program.
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    // Constructed on the first call and destroyed at process exit, so all the benchmarks share one
    // folder.
    static const Folder folder;
    return folder.path;
}

// A fresh copy of the preset local.db for one benchmark.
std::string FreshDb(const std::string& name) {
    // The library may call a benchmark function several times while settling its iteration count.
    // Overwriting starts each call from the preset again, and a separate name per benchmark keeps
    // their data apart. The returned path is relative to the scratch folder, which callers pass to
    // AppSqlite as well.
    fs::path to = Scratch() / "db" / name;
    fs::copy_file(fs::path(APP_SOURCE_DIR) / "builtin/db/local.db", to, fs::copy_options::overwrite_existing);
    return "db/" + name;
}

// A document of the size a local store reaches: 40 scalar members.
void FillStore(AppKvsBase& store) {
    for (int i = 0; i < 40; ++i) store.SetString("KEY_" + std::to_string(i), "value " + std::to_string(i), false);
    store.SaveKvs();
}

void BM_KvsSave_Ours(benchmark::State& state) {
    AppSqlite db(Scratch().string(), FreshDb("kvs_save.db"), "");
    AppKvsBase store(db, "local", "");
    FillStore(store);
    if (state.range(0)) db.OpenDB();  // a caller that holds the connection
    int32_t n = 0;
    // The counter changes on every pass, so no two saves carry the same document.
    for (auto _ : state) store.SetInt("COUNTER", ++n);
    db.CloseDB(true);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) ? "held connection" : "open and close per save");
}
BENCHMARK(BM_KvsSave_Ours)->Arg(0)->Arg(1);

void BM_KvsSave_RawPrepared(benchmark::State& state) {
    AppSqlite db(Scratch().string(), FreshDb("kvs_save_raw.db"), "");
    AppKvsBase store(db, "local", "");
    FillStore(store);
    db.OpenDB();
    // No transaction is opened around the inserts, so each step commits by itself. With these
    // settings each commit pays for a rollback journal and full syncing.
    sqlite3_exec(db.db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.db, "INSERT OR REPLACE INTO l_kvs (\"key\", tag, value) VALUES (?, ?, ?)", -1, &stmt,
                       nullptr);
    // The text is left open after the fortieth member's comma. Each pass adds the counter and the
    // brace, so the first one ends in "COUNTER":"1"}. Building that text is part of the measured
    // work.
    std::string base = "{";
    for (int i = 0; i < 40; ++i) base += "\"KEY_" + std::to_string(i) + "\":\"value " + std::to_string(i) + "\",";
    int32_t n = 0;
    for (auto _ : state) {
        std::string json = base + "\"COUNTER\":\"" + std::to_string(++n) + "\"}";
        // The literals live for the whole program, so SQLite may keep their pointers. The document
        // is a local string that dies with the iteration while its binding survives the reset, so
        // it is bound as transient and copied.
        sqlite3_bind_text(stmt, 1, "local", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, "", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        // A stepped statement has to be reset before new values can be bound to it on the next
        // pass.
        sqlite3_reset(stmt);
    }
    // The statement belongs to this connection and has to be finalized before the connection is
    // closed.
    sqlite3_finalize(stmt);
    db.CloseDB(true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KvsSave_RawPrepared);

// One load of the store's document as the app does it.
void LoadOurs(AppSqlite& db) {
    // The store is built anew on each call, so nothing held by an earlier store object can answer
    // the read.
    AppKvsBase store(db, "local", "");
    benchmark::DoNotOptimize(store.GetString("KEY_1", std::nullopt));
}

// The peer of a load: the same row through a statement prepared once, its
// text parsed by simdjson's DOM parser.
class RawLoader {
public:
    // The statement is compiled against db's current connection, so db must already be open and
    // must stay open for as long as this object lives.
    explicit RawLoader(AppSqlite& db) {
        sqlite3_prepare_v2(db.db, "SELECT value FROM l_kvs WHERE \"key\" = ? AND tag = ?", -1, &stmt_, nullptr);
    }
    ~RawLoader() { sqlite3_finalize(stmt_); }
    // The object owns its statement; a copy would finalize the same one a second time.
    RawLoader(const RawLoader&) = delete;
    RawLoader& operator=(const RawLoader&) = delete;
    void Load() {
        sqlite3_bind_text(stmt_, 1, "local", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt_, 2, "", -1, SQLITE_STATIC);
        // The row must already exist, which is why callers run FilledStore first. No second step
        // is needed, as only one row is read.
        sqlite3_step(stmt_);
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, 0));
        size_t len = static_cast<size_t>(sqlite3_column_bytes(stmt_, 0));
        simdjson::dom::element doc;
        // The text pointer belongs to SQLite and is good only until the statement is reset or
        // stepped, so parsing has to come before the reset.
        benchmark::DoNotOptimize(parser_.parse(text, len).get(doc));
        sqlite3_reset(stmt_);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    // Kept between loads so that its buffers are reused instead of being allocated for each parse.
    simdjson::dom::parser parser_;
};

// A fresh store filled with the document the loads read.
void FilledStore(AppSqlite& db) {
    // This store goes out of scope on return, so later loads find the document through the
    // database and not through this object.
    AppKvsBase store(db, "local", "");
    FillStore(store);
}

void BM_KvsLoad_Ours(benchmark::State& state) {
    AppSqlite db(Scratch().string(), FreshDb("kvs_load.db"), "");
    FilledStore(db);
    if (state.range(0)) db.OpenDB();
    for (auto _ : state) LoadOurs(db);
    db.CloseDB(true);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) ? "held connection" : "open and close per load");
}
BENCHMARK(BM_KvsLoad_Ours)->Arg(0)->Arg(1);

void BM_KvsLoad_RawPrepared(benchmark::State& state) {
    AppSqlite db(Scratch().string(), FreshDb("kvs_load_raw.db"), "");
    FilledStore(db);
    db.OpenDB();
    {
        // The inner block ends the loader's life before CloseDB, so its statement is finalized
        // while the connection is still open.
        RawLoader raw(db);
        for (auto _ : state) raw.Load();
    }
    db.CloseDB(true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KvsLoad_RawPrepared);

// The held-connection load against the raw prepared select and parse, paired
// (bench/PairedRatio.h), in batches of loads.
void BM_KvsLoadPaired(benchmark::State& state) {
    // Each side has its own database file and connection, so neither can block the other with a
    // lock.
    AppSqlite ours(Scratch().string(), FreshDb("kvs_load_paired.db"), "");
    AppSqlite raw(Scratch().string(), FreshDb("kvs_load_paired_raw.db"), "");
    FilledStore(ours);
    FilledStore(raw);
    ours.OpenDB();
    raw.OpenDB();
    {
        // Scoped for the same reason as in the raw load: the statement must be gone before raw is
        // closed.
        RawLoader loader(raw);
        RunPaired(
            state, 64, [&] { loader.Load(); }, [&] { LoadOurs(ours); });
    }
    ours.CloseDB(true);
    raw.CloseDB(true);
}
// With manual time the library reports the durations handed to it through the state instead of its
// own clock readings.
BENCHMARK(BM_KvsLoadPaired)->UseManualTime();

constexpr int kBulkRows = 1000;

// All values are text, matching the TEXT columns of the table. Row 3 is id "3", name "name 3" and
// value "21". The plain peer builds the same strings.
TreeDataPtr BulkRows() {
    TreeDataPtr rows = TreeData::Array();
    for (int i = 0; i < kBulkRows; ++i) {
        TreeDataPtr row = TreeData::Map();
        row->SetItem("id", AppValue(std::to_string(i)));
        row->SetItem("name", AppValue("name " + std::to_string(i)));
        row->SetItem("value", AppValue(std::to_string(i * 7)));
        rows->SetItem(-1, AppDataPtr(row));
    }
    return rows;
}

void BM_BulkInsert_Ours(benchmark::State& state) {
    AppSqlite db(Scratch().string(), FreshDb("bulk.db"), "");
    db.Query("CREATE TABLE t (id TEXT PRIMARY KEY, name TEXT, value TEXT)");
    TreeDataPtr rows = BulkRows();
    // Opened once ahead of the loop, so opening and closing the connection stay out of the
    // measured inserts.
    db.OpenDB();
    // The names must match both the columns of t and the item names set in BulkRows.
    for (auto _ : state) db.BulkInsert("t", std::vector<std::string>{"id", "name", "value"}, rows);
    db.CloseDB(true);
    state.SetItemsProcessed(state.iterations() * kBulkRows);
}
BENCHMARK(BM_BulkInsert_Ours);

void BM_BulkInsert_PlainPrepared(benchmark::State& state) {
    AppSqlite db(Scratch().string(), FreshDb("bulk_raw.db"), "");
    db.Query("CREATE TABLE t (id TEXT PRIMARY KEY, name TEXT, value TEXT)");
    db.OpenDB();
    sqlite3_exec(db.db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    // These strings outlive the statement and are not changed after this loop, so they can be
    // bound as static without a copy. Converting the numbers to text also stays outside the
    // timing.
    std::vector<std::string> ids, names, values;
    for (int i = 0; i < kBulkRows; ++i) {
        ids.push_back(std::to_string(i));
        names.push_back("name " + std::to_string(i));
        values.push_back(std::to_string(i * 7));
    }
    sqlite3_stmt* stmt = nullptr;
    // Every pass writes the same ids. The first inserts 1000 rows and later ones replace them
    // through the primary key, so the table does not grow.
    sqlite3_prepare_v2(db.db, "INSERT OR REPLACE INTO t (id, name, value) VALUES (?, ?, ?)", -1, &stmt, nullptr);
    for (auto _ : state) {
        // One transaction spans the whole batch, so the journal and sync cost is paid once per
        // 1000 rows and not once per row.
        sqlite3_exec(db.db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kBulkRows; ++i) {
            sqlite3_bind_text(stmt, 1, ids[i].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, names[i].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 3, values[i].c_str(), -1, SQLITE_STATIC);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_exec(db.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(stmt);
    db.CloseDB(true);
    state.SetItemsProcessed(state.iterations() * kBulkRows);
}
BENCHMARK(BM_BulkInsert_PlainPrepared);

// A master record of ordinary width: an id and eight columns.
struct CardRow : IShapeMasterData {
    explicit CardRow(const AppDataPtr& row) {
        card_id = MasterRow::Int(row, "card_id", 0);
        chara_id = MasterRow::Int(row, "chara_id", 0);
        rarity = MasterRow::Int(row, "rarity", 0);
        card_name = MasterRow::Text(row, "card_name", "");
        description = MasterRow::Text(row, "description", "");
        hp = MasterRow::Int(row, "hp", 0);
        atk = MasterRow::Int(row, "atk", 0);
        is_open = MasterRow::Flag(row, "is_open", false);
        open_at = MasterRow::Date(row, "open_at");
    }
    // card_id alone identifies a row, in line with the int32_t key the load benchmark asks for.
    std::vector<AppValue> primaryKeys() const override { return {AppValue(card_id)}; }
    int32_t card_id, chara_id, rarity, hp, atk;
    std::string card_name, description;
    bool is_open;
    DateTime open_at;
};

// Rows have consecutive, distinct ids. For i = 7 the row has card_id 10007, chara_id 7, rarity 2,
// hp 1007 and atk 307. The names and descriptions include multi-byte text.
std::string TableText() {
    std::string json = "{\"list\":[";
    for (int i = 0; i < 5000; ++i) {
        if (i) json += ",";
        json += "{\"card_id\":" + std::to_string(10000 + i) + ",\"chara_id\":" + std::to_string(i % 80) +
                ",\"rarity\":" + std::to_string(i % 5) + ",\"card_name\":\"カード " + std::to_string(i) +
                "\",\"description\":\"説明文 " + std::to_string(i) + "\",\"hp\":" + std::to_string(1000 + i) +
                ",\"atk\":" + std::to_string(300 + i) + ",\"is_open\":1,\"open_at\":\"2026/01/01 00:00:00\"}";
    }
    return json + "]}";
}

// Both table benchmarks call this, and the first call does the work. The paths are configured
// before TablePath is asked for the file's place, and the flag is set last, so a call that throws
// part way leaves the next one to try again.
void PrepareTable() {
    static bool done = false;
    if (done) return;
    AppPaths::Configure(Scratch().string());
    DEFINE_APP::FILE::ResetTempPath();
    DEFINE_APP::ACCESS::SetResourceSwitchesSource([] { return DEFINE_APP::ACCESS::ResourceSwitches{false, false}; });
    std::string path = DataPack::TablePath("m_card");
    AppFile::CreateDirectories(fs::path(path).parent_path().string());
    AppFile::WriteAllText(path, TableText());
    done = true;
}

void BM_MasterTableLoad_Ours(benchmark::State& state) {
    PrepareTable();
    DataPack pack;
    for (auto _ : state) {
        // A new slot on each pass, so no load is handed one already filled by the pass before.
        DataPack::Slot<DataPack::KV<int32_t, CardRow>> slot;
        auto table = pack.ShapeKV<int32_t, CardRow>("m_card", slot);
        benchmark::DoNotOptimize(table->size());
    }
    // The 5000 here must stay equal to the row count in TableText, or the reported rate is wrong.
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_MasterTableLoad_Ours)->Unit(benchmark::kMillisecond);

// The peer: reading the same file and parsing it with simdjson, nothing more.
void BM_MasterTableLoad_RawJsonParse(benchmark::State& state) {
    PrepareTable();
    simdjson::dom::parser parser;
    std::string path = DataPack::TablePath("m_card");
    for (auto _ : state) {
        // The file is read again on every pass, so its cost counts in this measurement too.
        std::string text = AppFile::ReadAllText(path);
        simdjson::dom::element doc;
        benchmark::DoNotOptimize(parser.parse(text).get(doc));
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_MasterTableLoad_RawJsonParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
