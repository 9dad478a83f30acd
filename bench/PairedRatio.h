#pragma once
// Ours against its peer in one benchmark: each iteration times a batch of
// the peer's work and a batch of ours, in turn (which goes first alternates),
// and the counter "of_peer" is the median over iterations of the peer's time
// over ours (0.6: ours has 60% of the peer's throughput). This machine's
// speed drifts over seconds, so pairs taken milliseconds apart compare like
// with like where two benchmarks run one after the other need not. The
// reported time is ours (register with UseManualTime).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

template <typename Peer, typename Ours>
void RunPaired(benchmark::State& state, int batch, Peer&& peer, Ours&& ours) {
    using Clock = std::chrono::steady_clock;
    const auto timeOf = [batch](auto& work) {
        const Clock::time_point start = Clock::now();
        for (int k = 0; k < batch; ++k) work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::vector<double> ratios;
    bool peerFirst = true;
    for (auto _ : state) {
        double peerTime = 0;
        double ourTime = 0;
        if (peerFirst) {
            peerTime = timeOf(peer);
            ourTime = timeOf(ours);
        } else {
            ourTime = timeOf(ours);
            peerTime = timeOf(peer);
        }
        peerFirst = !peerFirst;
        state.SetIterationTime(ourTime);
        ratios.push_back(peerTime / ourTime);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * batch);
    if (ratios.empty()) return;
    const auto mid = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), mid, ratios.end());
    state.counters["of_peer"] = *mid;
}
