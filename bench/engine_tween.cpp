// Presentation per-frame cost: 1,000 live tweens and 1,000 per-frame
// subscriptions advanced by one engine frame, beside a bare loop doing the
// same arithmetic through the same kind of callbacks (the peer).
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/reactive/ObservableScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// Shared by the four benchmarks, peer included, so their times per iteration compare directly.
constexpr int kCount = 1000;

// One timed iteration is one whole engine frame, which drives the tweens and the subscriptions
// together. Neither Tweens::To nor EveryUpdate is handed a manager, so both managers are built
// before the loop that uses them.
void TweensAndSubscriptionsFrame(benchmark::State& state) {
    Engine engine;
    TweenManager tweens(engine);
    ObservableScheduler scheduler(engine);
    std::vector<float> values(kCount, 0);
    // Declared after the engine and the scheduler, so the handles are destroyed before either of
    // them.
    std::vector<Disposable> subs;
    int64_t sum = 0;
    for (int i = 0; i < kCount; ++i) {
        // The callbacks keep this raw pointer, so values gets its full size up front and must not
        // grow afterwards.
        float* v = &values[static_cast<size_t>(i)];
        // Durations run from 1.0 s for tween 0 to 1.999 s for tween 999, so the tweens drift apart
        // instead of all turning in the same frame.
        Tweens::To([v] { return *v; }, [v](const float& x) { *v = x; }, 10.0f, 1.0f + i * 0.001f)
            ->SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
        subs.push_back(ObservableScheduler::EveryUpdate().Subscribe([&sum](const int64_t& f) { sum += f; }));
    }
    engine.Step(1.0 / 60);  // everything started
    for (auto _ : state) engine.Step(1.0 / 60);
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(sum);
    // Read after the timed loop, so the report shows how many tweens were still active at the end.
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
    state.counters["subscriptions"] = static_cast<double>(scheduler.entryCount());
}
BENCHMARK(TweensAndSubscriptionsFrame)->Unit(benchmark::kMicrosecond);

// Calls the manager's Update directly, which leaves the engine's frame loop out of the time. Here
// all tweens last 1 s, like the loops of BareLoopPeer.
void TweensOnlyFrame(benchmark::State& state) {
    Engine engine;
    TweenManager tweens(engine);
    std::vector<float> values(kCount, 0);
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tweens::To([v] { return *v; }, [v](const float& x) { *v = x; }, 10.0f, 1.0f)
            ->SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    // One untimed step, so the first frame's start-up work stays out of the measurement.
    engine.Step(1.0 / 60);
    for (auto _ : state) tweens.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(TweensOnlyFrame)->Unit(benchmark::kMicrosecond);

void SubscriptionsOnlyFrame(benchmark::State& state) {
    Engine engine;
    ObservableScheduler scheduler(engine);
    std::vector<Disposable> subs;
    int64_t sum = 0;
    for (int i = 0; i < kCount; ++i)
        subs.push_back(ObservableScheduler::EveryUpdate().Subscribe([&sum](const int64_t& f) { sum += f; }));
    for (auto _ : state) scheduler.Update();
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(SubscriptionsOnlyFrame)->Unit(benchmark::kMicrosecond);

// Peer: the same eased yoyo values and the same number of callback calls,
// with no timeline bookkeeping.
void BareLoopPeer(benchmark::State& state) {
    std::vector<float> values(kCount, 0);
    std::vector<float> elapsed(kCount, 0);
    // std::function keeps an indirect call per value and per listener, as the measured code has
    // through its callbacks.
    std::vector<std::function<void(float)>> setters;
    std::vector<std::function<void(int64_t)>> listeners;
    int64_t sum = 0;
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        setters.push_back([v](float x) { *v = x; });
        listeners.push_back([&sum](int64_t f) { sum += f; });
    }
    int64_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kCount; ++i) {
            float& e = elapsed[static_cast<size_t>(i)];
            e += 1.0f / 60;
            // The whole part counts finished loops and the rest is the progress in the current
            // one. Odd loops run backwards: 1.25 s gives loop 1 and p 0.25, turned into 0.75,
            // while 2.25 s keeps 0.25.
            float loop = std::floor(e);
            float p = e - loop;
            if (static_cast<int64_t>(loop) % 2 == 1) p = 1 - p;
            setters[static_cast<size_t>(i)](10 * EaseEvaluate(Ease::InOutSine, p));
        }
        for (auto& l : listeners) l(frame);
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BareLoopPeer)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
