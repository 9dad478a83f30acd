// One frame of the engine with 10,000 objects that have an update hook and
// 1,000 suspended routines: time per frame, and heap allocations per idle
// frame (counted by replacing the global operator new in this binary). The
// peer is the bare cost of the same number of virtual calls over a vector.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/routine/Routine.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
}

// The replaced operator new allocates with malloc, so free is the matching
// release; GCC cannot see that through the replacement.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Spinner : public Component {
public:
    float angle = 0;

    Routine Idle() {
        for (;;) co_await WaitSeconds{1e9};
    }

protected:
    void OnUpdate() override { angle += 1.0f; }
};

struct World {
    Engine engine;
    World() {
        SceneObject* root = SceneObject::Create("root");
        for (int i = 0; i < 10000; ++i) {
            auto* s = SceneObject::Create("o", root)->AddComponent<Spinner>();
            if (i % 10 == 0) s->StartRoutine(s->Idle());
        }
        engine.StepFrames(3, 1.0 / 60);  // first-frame hooks and warm-up
    }
};

void BM_EngineFrame(benchmark::State& state) {
    World world;
    uint64_t frames = 0;
    const uint64_t before = g_allocations.load();
    for (auto _ : state) {
        world.engine.Step(1.0 / 60);
        ++frames;
    }
    const uint64_t allocs = g_allocations.load() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
    state.counters["routines"] = static_cast<double>(world.engine.routines().runningCount());
    state.counters["behaviours"] = static_cast<double>(world.engine.behaviourCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The peer: the same 10,000 update calls through a plain vector, no engine.
struct Base {
    virtual ~Base() = default;
    virtual void Tick() = 0;
};
struct Leaf : Base {
    float angle = 0;
    void Tick() override { angle += 1.0f; }
};

void BM_PeerVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Base>> items;
    for (int i = 0; i < 10000; ++i) items.push_back(std::make_unique<Leaf>());
    for (auto _ : state) {
        for (auto& b : items) b->Tick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PeerVirtualCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
