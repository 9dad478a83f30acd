// Value tree: parsing a master-table-like JSON document into the tree (copied
// into the reader's buffer, and read in place from a string with room) against
// simdjson's own DOM parse of the same bytes, then a deep copy (its peer is
// BM_TreeParseAndFree, a parse of the same text) and a JSON write against
// simdjson's serialiser, per document (a 10 MB table and a small user
// document).

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>

#include "data/tree/AppData.h"
#include "data/tree/AppJson.h"
#include "data/util/UtilAppData.h"
#include "PairedRatio.h"

namespace {

// {"cols":[...],"pks":["card_id"],"rows":[[...], ...]} of about `bytes` bytes.
std::string MasterTable(size_t bytes) {
    std::string s = R"({"cols":["card_id","name","rarity","attack","defense","rate","is_limited",)"
                    R"("open_at","description","skill_ids"],"pks":["card_id"],"rows":[)";
    for (int id = 10000001; s.size() < bytes; ++id) {
        if (id != 10000001) s += ',';
        s += "[" + std::to_string(id) + ",\"カード名" + std::to_string(id % 977) + "\"," + std::to_string(id % 5 + 1) +
             "," + std::to_string(1000 + id % 4000) + "," + std::to_string(800 + id % 3000) + "," +
             std::to_string((id % 1000) / 8.0) + "," + (id % 7 == 0 ? "true" : "false") +
             ",\"2024-04-01 15:00:00\",\"説明文 \\\"quoted\\\" line\\n" + std::to_string(id) + "\",[" +
             std::to_string(id % 97) + "," + std::to_string(id % 89) + "]]";
    }
    return s + "]}";
}

const std::string& Table() {
    static const std::string table = MasterTable(10u << 20);
    return table;
}

const std::string kUserDoc =
    R"({"user_id":"1234567890","name":"player","level":87,"exp":1234567,"stamina":{"value":120,"max":150,)"
    R"("recover_at":"2024-04-01 15:00:00"},"flags":[true,false,true],"deck":[{"slot":1,"card_id":10000001},)"
    R"({"slot":2,"card_id":10000002},{"slot":3,"card_id":null}],"rate":0.125,"memo":"\u3042\u3044"})";

// Parsing only: the tree is freed outside the timed part (see BM_TreeFree).
void BM_TreeParse(benchmark::State& state) {
    const std::string& json = Table();
    for (auto _ : state) {
        auto node = MiniJsonData::Deserialize(std::string_view(json));
        benchmark::DoNotOptimize(node);
        state.PauseTiming();
        node.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_TreeParse)->Unit(benchmark::kMillisecond);

// Parsing and freeing, as a document that is read, used and dropped costs.
void BM_TreeParseAndFree(benchmark::State& state) {
    const std::string& json = Table();
    for (auto _ : state) {
        auto node = MiniJsonData::Deserialize(std::string_view(json));
        benchmark::DoNotOptimize(node);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_TreeParseAndFree)->Unit(benchmark::kMillisecond);

// The same from a string with the reader's room after the text, as the
// master tables are loaded: read where it lies, without the copy into the
// reader's buffer.
void BM_TreeParseAndFreeWithRoom(benchmark::State& state) {
    const std::string json = AppJson::TextForReading(std::string_view(Table()));
    for (auto _ : state) {
        auto node = MiniJsonData::Deserialize(json);
        benchmark::DoNotOptimize(node);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_TreeParseAndFreeWithRoom)->Unit(benchmark::kMillisecond);

// The peer: simdjson's DOM parse of the same bytes, already padded.
void BM_SimdjsonDomParse(benchmark::State& state) {
    const simdjson::padded_string json(Table());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc;
        auto error = parser.parse(json).get(doc);
        if (error) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_SimdjsonDomParse)->Unit(benchmark::kMillisecond);

// Parse and free against the DOM parse of the same input, paired
// (bench/PairedRatio.h): from a view (0), which both first copy into a
// buffer of their own with the reader's room after it, and from a text that
// has the room already (1), which both read where it lies.
void BM_TreeParseAndFreePaired(benchmark::State& state) {
    const simdjson::padded_string padded(Table());
    const std::string withRoom = AppJson::TextForReading(std::string_view(Table()));
    const std::string_view view(Table());
    simdjson::dom::parser parser;
    const bool inPlace = state.range(0) != 0;
    RunPaired(
        state, 1,
        [&] {
            simdjson::dom::element doc;
            auto error = inPlace ? parser.parse(padded).get(doc) : parser.parse(view.data(), view.size()).get(doc);
            if (error) state.SkipWithError("parse failed");
            benchmark::DoNotOptimize(doc);
        },
        [&] {
            auto node = inPlace ? MiniJsonData::Deserialize(withRoom) : MiniJsonData::Deserialize(view);
            benchmark::DoNotOptimize(node);
        });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * view.size()));
    state.SetLabel(inPlace ? "text with room" : "view");
}
BENCHMARK(BM_TreeParseAndFreePaired)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The download check of a table: what a parse would say of its root, with no
// tree built. Its peer is BM_TreeParseAndFree, the check it replaced; the
// first lookup reads the table in full anyway.
void BM_TableCheckWithoutTree(benchmark::State& state) {
    const std::string& json = Table();
    for (auto _ : state) {
        auto root = AppJson::CheckRoot(std::string_view(json));
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_TableCheckWithoutTree)->Unit(benchmark::kMillisecond);

void BM_TreeDeepCopyTable(benchmark::State& state) {
    const auto doc = MiniJsonData::Deserialize(std::string_view(Table()));
    for (auto _ : state) {
        AppValue copy = TreeData::readAppData(*doc);
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Table().size()));
}
BENCHMARK(BM_TreeDeepCopyTable)->Unit(benchmark::kMillisecond);

void BM_TreeWriteTable(benchmark::State& state) {
    const auto doc = MiniJsonData::Deserialize(std::string_view(Table()));
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = AppJson::Serialize(*doc);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_TreeWriteTable)->Unit(benchmark::kMillisecond);

// The writer's peer: simdjson's serialiser of the same document.
void BM_SimdjsonWriteTable(benchmark::State& state) {
    const simdjson::padded_string json(Table());
    simdjson::dom::parser parser;
    simdjson::dom::element doc;
    if (parser.parse(json).get(doc)) {
        state.SkipWithError("parse failed");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = simdjson::to_string(doc);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SimdjsonWriteTable)->Unit(benchmark::kMillisecond);

void BM_TreeDeepCopyUserDoc(benchmark::State& state) {
    const auto doc = MiniJsonData::Deserialize(std::string_view(kUserDoc));
    for (auto _ : state) {
        auto copy = std::make_shared<TreeData>(AppDataPtr(doc));
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_TreeDeepCopyUserDoc);

// A stored key-value document: plain objects (every scalar a text), then JSON.
void BM_TreeWriteUserDoc(benchmark::State& state) {
    const auto doc = MiniJsonData::Deserialize(std::string_view(kUserDoc));
    for (auto _ : state) {
        std::string out = AppJson::Serialize(AppDataDump::GetObject(doc));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_TreeWriteUserDoc);

void BM_TreeParseUserDoc(benchmark::State& state) {
    for (auto _ : state) {
        auto node = MiniJsonData::Deserialize(std::string_view(kUserDoc));
        benchmark::DoNotOptimize(node);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kUserDoc.size()));
}
BENCHMARK(BM_TreeParseUserDoc);

}  // namespace

BENCHMARK_MAIN();
