#pragma once
// The peer of drawing a frame: a memcpy of the frame's pixels.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/render/Color.h"

inline void MemcpyFrame(benchmark::State& state, int width, int height) {
    std::vector<Color32> from(static_cast<size_t>(width) * height), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(Color32));
        benchmark::DoNotOptimize(to.data());
    }
}
