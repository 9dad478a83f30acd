// CSV reading against a plain memchr line splitter over the same text (the
// splitter only finds line ends, so it bounds what a one-pass reader can do).

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv/CSVReader.h"

namespace {

// A story-script-like table of about `bytes` bytes: a header row, then rows
// with commands, speakers and texts, some quoted with commas and line breaks.
std::string StoryCsv(size_t bytes) {
    std::string s = "command,arg1,arg2,speaker,text,voice,wait\r\n";
    for (int i = 0; s.size() < bytes; ++i) {
        s += (i % 3 == 0 ? "msg" : "chara_in");
        s += "," + std::to_string(i % 17) + ",left,キャラ" + std::to_string(i % 23) + ",";
        if (i % 5 == 0) {
            s += "\"そうですね、\"\"今日は\"\"\nいい天気です。\"";
        } else {
            s += "こんにちは。今日もよろしくお願いします。";
        }
        s += ",voice_" + std::to_string(i) + ",0.5\r\n";
    }
    return s;
}

const std::string& Csv() {
    static const std::string csv = StoryCsv(4u << 20);
    return csv;
}

void BM_CSVReader(benchmark::State& state) {
    const std::string& csv = Csv();
    const CSVReader reader;
    for (auto _ : state) {
        auto records = reader.ParseCSV(csv);
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * csv.size()));
}
BENCHMARK(BM_CSVReader)->Unit(benchmark::kMillisecond);

void BM_MemchrLineSplit(benchmark::State& state) {
    const std::string& csv = Csv();
    for (auto _ : state) {
        std::vector<std::string_view> lines;
        const char* p = csv.data();
        const char* end = p + csv.size();
        while (p < end) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!nl) nl = end;
            lines.emplace_back(p, static_cast<size_t>(nl - p));
            p = nl + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * csv.size()));
}
BENCHMARK(BM_MemchrLineSplit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
