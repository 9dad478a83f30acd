// 10 MB delivered to the post handler in 16 KB chunks, without and with an
// announced length, beside memcpy of the same bytes into one buffer of the
// final size (the floor: every byte copied once).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "shell/download/DownloadHandler.h"

namespace {

constexpr size_t kBody = 10u << 20;
constexpr int kChunk = 16 << 10;

const std::vector<uint8_t>& Source() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b(kBody);
        for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 131u);
        return b;
    }();
    return bytes;
}

void BM_PostDownloadHandler(benchmark::State& state) {
    const std::vector<uint8_t>& src = Source();
    const bool announce = state.range(0) != 0;
    for (auto _ : state) {
        PostDownloadHandler h;
        if (announce) h.ReceiveContentLength(kBody);
        for (size_t at = 0; at < kBody; at += kChunk) h.ReceiveData(src.data() + at, kChunk);
        h.CompleteContent();
        benchmark::DoNotOptimize(h.GetData().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBody));
}
BENCHMARK(BM_PostDownloadHandler)->ArgName("announced")->Arg(0)->Arg(1);

void BM_MemcpyPeer(benchmark::State& state) {
    const std::vector<uint8_t>& src = Source();
    for (auto _ : state) {
        std::unique_ptr<uint8_t[]> dst(new uint8_t[kBody]);
        for (size_t at = 0; at < kBody; at += kChunk) std::memcpy(dst.get() + at, src.data() + at, kChunk);
        benchmark::DoNotOptimize(dst.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBody));
}
BENCHMARK(BM_MemcpyPeer);

}  // namespace

BENCHMARK_MAIN();
