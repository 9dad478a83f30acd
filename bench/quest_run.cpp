// One write of a quest run's suspend record beside a raw SQLite upsert of
// the same bytes into the same table, measured in the same run.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "BenchScratch.h"
#include "data/define/DefineAppFile.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/sqlite/MyAppSqlite.h"
#include "data/tree/AppJson.h"
#include "quest/run/QuestContext.h"

namespace {

// A run in its second zone with a long route, as a record holds it late in
// a quest (no views: the party and counters are empty sections).
struct World {
    World() {
        BenchScratch::CopyPresetDbs({"user.db", "local.db"});
        run = std::make_unique<QuestContext>();  // its options come from local.db
        QuestContext& run = *this->run;
        run.questId = 10101;
        run.nowZoneIndex = 1;
        run.nowWave = 12;
        for (int32_t zone = 1; zone <= 2; ++zone)
            for (int32_t wave = 1; wave <= 20; ++wave) run.selectPosLogs[zone][wave] = wave % 5;
    }
    ~World() { AppKvsBreak::ResetInstance(); }
    BenchScratch scratch{"bench-quest"};
    std::unique_ptr<QuestContext> run;
};

World& TheWorld() {
    // Left to the process end: the stores' own statics go first.
    static World* world = new World;
    return *world;
}

void BM_QuestRecordSave_Ours(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        ++w.run->continueCount;
        w.run->CreateQuestBreakData();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuestRecordSave_Ours);

void BM_QuestRecordSave_RawUpsert(benchmark::State& state) {
    World& w = TheWorld();
    w.run->CreateQuestBreakData();
    AppDataPtr record = AppKvsBreak::instance().rootData->Item("QUEST");
    const std::string bytes = AppJson::Serialize(*record);
    AppSqlite& db = UserSqlite::instance();
    db.OpenDB();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.db, "INSERT OR REPLACE INTO l_kvs (\"key\", tag, value) VALUES (?, ?, ?)", -1, &stmt,
                       nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, "break", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, "1", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    db.CloseDB(true);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_QuestRecordSave_RawUpsert);

}  // namespace

BENCHMARK_MAIN();
