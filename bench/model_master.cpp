// Loading a 5,000-row card table into typed records, beside the raw JSON
// parse of the same file (the peer) and our value-tree parse of it (the
// step below the records), measured in the same run.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>

#include "BenchScratch.h"
#include "data/master/DataPack.h"
#include "data/master/MasterDataPack.h"
#include "data/tree/AppJson.h"
#include "engine/platform/AppFile.h"
#include "model/master/MasterTables.h"

namespace {

constexpr int kRows = 5000;

// Rows with every column of m_card, as the server sends them.
std::string CardTableText() {
    std::string json = "{\"list\":[";
    for (int i = 0; i < kRows; ++i) {
        const std::string n = std::to_string(i);
        if (i) json += ",\n";
        json += "{\"card_id\":" + std::to_string(10000000 + i) + ",\"name\":\"カード・" + n +
                "\",\"chara_id\":" + std::to_string(1001 + i % 40) +
                ",\"card_series_id\":" + std::to_string(1 + i % 9) + ",\"attr\":" + std::to_string(1 + i % 5) +
                ",\"rarity\":" + std::to_string(1 + i % 6) +
                ",\"bg_image_path\":\"\",\"default_max_lv\":40,\"max_lv\":60,\"exp_id\":1,\"max_evolve_count\":4,"
                "\"max_overlimit_count\":4,\"min_hp\":1000,\"min_atk\":200,\"min_def\":150,\"min_spd\":100,"
                "\"mid_hp\":3000,\"mid_atk\":600,\"mid_def\":450,\"mid_spd\":300,\"max_hp\":4000,\"max_atk\":800,"
                "\"max_def\":600,\"max_spd\":400,\"passive_skill_name\":\"元気の歌\",\"passive_skill_id0\":1001,"
                "\"passive_skill_id1\":1001,\"passive_skill_id2\":1002,\"passive_skill_id3\":1002,"
                "\"passive_skill_id4\":1003,\"active_skill_name\":\"ハーモニー\",\"active_skill_id0\":2001,"
                "\"active_skill_id1\":2001,\"active_skill_id2\":2002,\"active_skill_id3\":2002,"
                "\"active_skill_id4\":2003,\"description\":\"カード" +
                n +
                "の説明文。\",\"weapon_effect\":6,\"get_chara_costume_id\":0,\"convert_coin\":100,"
                "\"release_date\":\"2026-01-01 00:00:00\"}";
    }
    return json + "]}";
}

void PrepareTable() {
    static BenchScratch scratch("bench-model-master");
    static bool done = false;
    if (done) return;
    BenchScratch::WriteTable("m_card", CardTableText());
    done = true;
}

// The whole first read of the table: file, parse, records, keyed shape.
void BM_CardTable_TypedRecords(benchmark::State& state) {
    PrepareTable();
    for (auto _ : state) {
        MasterDataPack::Reset();
        auto table = MasterTables::instance().card();
        benchmark::DoNotOptimize(table->size());
    }
    MasterDataPack::Reset();
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CardTable_TypedRecords)->Unit(benchmark::kMillisecond);

// The peer: reading the same file and parsing it with simdjson, nothing more.
void BM_CardTable_RawJsonParse(benchmark::State& state) {
    PrepareTable();
    simdjson::dom::parser parser;
    const std::string path = DataPack::TablePath("m_card");
    for (auto _ : state) {
        std::string text = AppFile::ReadAllText(path);
        simdjson::dom::element doc;
        benchmark::DoNotOptimize(parser.parse(text).get(doc));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CardTable_RawJsonParse)->Unit(benchmark::kMillisecond);

// The step the records stand on: the same file into the value tree.
void BM_CardTable_ValueTreeParse(benchmark::State& state) {
    PrepareTable();
    const std::string path = DataPack::TablePath("m_card");
    for (auto _ : state) {
        AppValue doc = AppJson::Parse(AppFile::ReadAllText(path));
        benchmark::DoNotOptimize(doc.isMap());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CardTable_ValueTreeParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
