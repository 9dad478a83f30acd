// A "present/list" reply of 1,000 presents taken as the present box takes
// it: the JSON text read into the value tree, the presents built, sorted by
// id and the first page of the whole box cut out. Beside it, simdjson's DOM
// parse of the same bytes: the ratio is what the box pays for its own tree
// and records over a parse alone.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "events/present/PresentDataInfo.h"

namespace {

std::string Reply(int count) {
    std::string text = R"({"present_data":{)";
    for (int i = 0; i < count; ++i) {
        // Ids out of order, half of them with a deadline, as the server mixes them.
        const int id = 1 + (i * 7919) % count;
        if (i) text += ',';
        text += '"' + std::to_string(id) + R"(":{"id":)" + std::to_string(id) + R"(,"item_type":)" +
                std::to_string(i % 3 == 0 ? 4 : 6) + R"(,"item_id":)" + std::to_string(1 + i % 30) + R"(,"item_qty":)" +
                std::to_string(1 + i % 500) + R"(,"message":"イベント報酬です","expired_at":")" +
                (i % 2 ? "2027/01/10 23:59" : "") + R"(","is_received":0,"received_at":""})";
    }
    return text + "}}";
}

const std::string& Text() {
    static const std::string text = Reply(1000);
    return text;
}

void BM_PresentListIntoFirstPage(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        AppDataPtr reply = MiniJsonData::Deserialize(std::string_view(text));
        std::vector<PresentDataInfo> box = PresentDataInfo::ListFrom(reply->Item("present_data"));
        PresentList::SortById(box);
        std::vector<PresentDataInfo> page = PresentList::Page(box, PresentList::FIRST_PAGE_NUM, 10);
        benchmark::DoNotOptimize(page.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PresentListIntoFirstPage)->Unit(benchmark::kMicrosecond);

// The tree's parse alone, to tell the records' share from the parse's.
void BM_PresentListTreeParse(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        AppDataPtr reply = MiniJsonData::Deserialize(std::string_view(text));
        benchmark::DoNotOptimize(reply.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PresentListTreeParse)->Unit(benchmark::kMicrosecond);

void BM_PresentListSimdjsonParse(benchmark::State& state) {
    const simdjson::padded_string padded(Text());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc = parser.parse(padded);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(padded.size()));
}
BENCHMARK(BM_PresentListSimdjsonParse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
