// The two reads of a downloaded master table, side by side in one run:
//  - the download check (MasterAccess::IsTableDocument: decrypt, then ask
//    the validating reader what a parse would say of the root, no tree);
//  - the first lookup (DataPack::LoadJsonText and ParseTable: read the
//    stored file, decrypt, parse into the value tree, free it).
// The check is the part a kept tree would save; the lookup is its peer.
// Each runs on a 10 MB table and on the fixture tables (all of
// fixtures/master, one pass over them per iteration), encrypted as in
// production. BM_MasterDecryptOnly shows how much of both is the cipher.
#include "BuildPaths.h"
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchScratch.h"
#include "data/master/DataPack.h"
#include "data/security/AppFileCipher.h"
#include "data/security/UtilSecurity.h"
#include "net/resource/MasterAccess.h"

namespace {

// {"list":[{...}, ...]} rows shaped like the card table, about `bytes` long.
std::string CardTable(size_t bytes) {
    std::string s = "{\"list\": [";
    for (int id = 10000001; s.size() < bytes; ++id) {
        if (id != 10000001) s += ",\n";
        s += "{\"card_id\": " + std::to_string(id) + ", \"name\": \"カード名" + std::to_string(id % 977) +
             "\", \"chara_id\": " + std::to_string(1000 + id % 40) + ", \"rarity\": " + std::to_string(id % 5 + 1) +
             ", \"min_atk\": " + std::to_string(1000 + id % 4000) + ", \"rate\": " + std::to_string((id % 1000) / 8.0) +
             ", \"open_date\": \"2024-04-01 15:00:00\", \"description\": \"説明文 \\\"quoted\\\" line\\n" +
             std::to_string(id) + "\", \"skill_ids\": [" + std::to_string(id % 97) + ", " + std::to_string(id % 89) +
             "]}";
    }
    return s + "]}";
}

struct Table {
    std::string name;
    std::string path;  // the stored (encrypted) file
    Bytes encrypted;   // the bytes as downloaded
    size_t plainSize = 0;
};

struct Store {
    BenchScratch scratch{"net-master-bench", true};
    const std::filesystem::path& dir = scratch.dir();
    std::vector<Table> big, fixtures;

    Store() {
        big.push_back(Make("m_bench_card", CardTable(10u << 20)));
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(APP_SOURCE_DIR) / "fixtures/master")) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            fixtures.push_back(Make(entry.path().stem().string(), text));
        }
    }
    Table Make(const std::string& name, std::string text) {
        Table t;
        t.name = name;
        t.plainSize = text.size();
        // The cipher takes whole blocks; stored tables are padded with
        // blanks, which the reader trims.
        text.append((16 - text.size() % 16) % 16, ' ');
        t.encrypted =
            UtilSecurity::EncryptionBytes(Bytes(text.begin(), text.end()), AppFileCipher::RIJINDAEL_MANAGED());
        t.path = (dir / (name + ".json")).string();
        std::ofstream(t.path, std::ios::binary)
            .write(reinterpret_cast<const char*>(t.encrypted.data()), static_cast<std::streamsize>(t.encrypted.size()));
        return t;
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

const std::vector<Table>& Tables(const benchmark::State& state) {
    return state.range(0) == 0 ? TheStore().big : TheStore().fixtures;
}

void Label(benchmark::State& state, const std::vector<Table>& tables) {
    size_t bytes = 0;
    for (const Table& t : tables) bytes += t.plainSize;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetLabel(state.range(0) == 0 ? "10 MB table" : std::to_string(tables.size()) + " fixture tables");
}

void BM_MasterCheck(benchmark::State& state) {
    const auto& tables = Tables(state);
    for (auto _ : state) {
        for (const Table& t : tables) {
            if (!MasterAccess::IsTableDocument(t.encrypted)) state.SkipWithError("check refused a good table");
        }
    }
    Label(state, tables);
}

void BM_MasterFirstLookup(benchmark::State& state) {
    const auto& tables = Tables(state);
    for (auto _ : state) {
        for (const Table& t : tables) {
            std::optional<std::string> text = DataPack::LoadJsonText(t.path);
            AppDataPtr doc = text ? DataPack::ParseTable(t.name, *text) : nullptr;
            if (!doc) state.SkipWithError("lookup read nothing");
            benchmark::DoNotOptimize(doc);
        }
    }
    Label(state, tables);
}

void BM_MasterDecryptOnly(benchmark::State& state) {
    const auto& tables = Tables(state);
    for (auto _ : state) {
        for (const Table& t : tables) {
            Bytes plain = UtilSecurity::DecryptionBytes(t.encrypted, AppFileCipher::RIJINDAEL_MANAGED());
            benchmark::DoNotOptimize(plain.data());
        }
    }
    Label(state, tables);
}

}  // namespace

BENCHMARK(BM_MasterCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterFirstLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterDecryptOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
