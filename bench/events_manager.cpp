// The open-event list as one card list reads it: 500 badges, each asking the
// event manager, against an event table of 100 rows, beside its peer, one
// rebuild of the list followed by the same 500 lookups in it.
//  - BM_EventBadgeReads/0: 500 × GameEventManager::instance().Find(id);
//  - BM_EventBadgeReads/1: 500 × FindOpen(id) through the card screens'
//    event source (the card badge's own call: the list checked against the
//    clock, then read where it lies);
//  - BM_EventOneRebuild: one rebuild (the clock moved to another second, so
//    no earlier answer applies), then 500 × Find(id) without a rebuild.
// The clock is fixed (a device time source), as in a frame where all the
// badges are drawn.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchScratch.h"
#include "data/master/MasterDataPack.h"
#include "events/event/GameEvent.h"
#include "frame/clock/AppDateTime.h"

namespace {

constexpr int kEvents = 100, kReads = 500;

DateTime gNow = DateTime::Parse("2026-06-15 12:00:00");

// 100 events a day apart around the clock: about half listed, some of
// those finished.
std::string EventTable() {
    std::string s = "{\"list\":[";
    const DateTime base = DateTime::Parse("2026-04-01 00:00:00");
    auto text = [](DateTime d) { return d.ToString("yyyy-MM-dd HH:mm:ss"); };
    for (int i = 0; i < kEvents; ++i) {
        const DateTime open = base + TimeSpan(i, 0, 0, 0);
        if (i) s += ",";
        s += "{\"event_id\":" + std::to_string(i + 1) + ",\"event_type\":1,\"open_date\":\"" + text(open) +
             "\",\"finish_date\":\"" + text(open + TimeSpan(40, 0, 0, 0)) + "\",\"close_date\":\"" +
             text(open + TimeSpan(60, 0, 0, 0)) + "\"}";
    }
    return s + "]}";
}

struct World {
    BenchScratch scratch{"events-bench"};
    World() {
        MasterDataPack::Reset();
        BenchScratch::WriteTable("m_event", EventTable());
        AppDateTime::ResetForTest();
        AppDateTime::SetDeviceTimeSource([] { return gNow; });
    }
    ~World() {
        MasterDataPack::Reset();
        AppDateTime::ResetForTest();
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_EventBadgeReads(benchmark::State& state) {
    TheWorld();
    gNow = DateTime::Parse("2026-06-15 12:00:00");
    const bool badge = state.range(0) == 1;
    size_t found = 0;
    for (auto _ : state) {
        for (int i = 0; i < kReads; ++i) {
            const int32_t id = i % kEvents + 1;
            if (badge) {
                IOpenEventSource& events = GameEventManager::Shared();
                if (const ValidEventData* e = events.FindOpen(id); e && e->isEffectiveEnable) ++found;
            } else if (const ValidEventData* e = GameEventManager::instance().Find(id); e && e->isEffectiveEnable) {
                ++found;
            }
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetLabel(badge ? "FindOpen" : "instance");
    state.counters["listed"] = static_cast<double>(GameEventManager::Shared().listed().size());
}

void BM_EventOneRebuild(benchmark::State& state) {
    TheWorld();
    const DateTime at[2] = {DateTime::Parse("2026-06-15 12:00:00"), DateTime::Parse("2026-06-15 12:00:01")};
    size_t found = 0, round = 0;
    for (auto _ : state) {
        gNow = at[round++ & 1];
        GameEventManager& manager = GameEventManager::instance();
        for (int i = 0; i < kReads; ++i)
            if (const ValidEventData* e = manager.Find(i % kEvents + 1); e && e->isEffectiveEnable) ++found;
    }
    benchmark::DoNotOptimize(found);
}

}  // namespace

BENCHMARK(BM_EventBadgeReads)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventOneRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
