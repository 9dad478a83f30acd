// Text runtime speed: the general number text and composite formatting
// beside the C library and fmt doing comparable work in the same run.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <vector>

#include "base/text/DateTime.h"
#include "base/text/Format.h"
#include "base/text/NumberText.h"

namespace {

// The sequence is fixed, so both double benchmarks convert the same 256 values. Each step
// multiplies by 3.7 and adds 0.1: 0.000123, then 0.1004551, then 0.47168387, up through the
// magnitudes.
std::vector<double> Doubles() {
    std::vector<double> v;
    double x = 0.000123;
    for (int i = 0; i < 256; ++i) {
        v.push_back(x);
        x = x * 3.7 + 0.1;
        // The check follows the push, so no stored value exceeds 1e12. Dividing by i + 3 restarts
        // each climb from a different small number, so the runs do not repeat one another.
        if (x > 1e12) x = 1.0 / (i + 3);
    }
    return v;
}

void DoubleText(benchmark::State& state) {
    auto values = Doubles();
    for (auto _ : state)
        for (double v : values) benchmark::DoNotOptimize(DoubleToText(v));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(DoubleText);

// Peer: the C library's "%.15G" (not the same text, similar work).
void DoubleTextPeerSnprintf(benchmark::State& state) {
    auto values = Doubles();
    char buf[64];
    for (auto _ : state)
        for (double v : values) {
            // Fifteen significant digits with sign, point and exponent fit well within the 64
            // bytes, so nothing is cut off.
            std::snprintf(buf, sizeof buf, "%.15G", v);
            benchmark::DoNotOptimize(buf);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(DoubleTextPeerSnprintf);

void CompositeFormat(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Format("actor/{0:D6}/actor_base_{1:D2}.png ({2:#,0})", i, i % 100, i * 1234));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CompositeFormat);

void CompositeFormatPeerFmt(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // The L option takes its digit grouping from the global C++ locale, not from the format
        // string.
        benchmark::DoNotOptimize(fmt::format("actor/{:06}/actor_base_{:02}.png ({:L})", i, i % 100, i * 1234));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CompositeFormatPeerFmt);

void DateParseAndFormat(benchmark::State& state) {
    for (auto _ : state) {
        DateTime d = DateTime::Parse("2020-01-02 03:04:05");
        // The pattern has no seconds, so the text is "2020/01/02 03:04". One item is a parse plus
        // a format.
        benchmark::DoNotOptimize(d.ToString("yyyy/MM/dd HH:mm"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DateParseAndFormat);

}  // namespace
BENCHMARK_MAIN();
