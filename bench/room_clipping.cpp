// The cut-away's recomputation on a 20 x 20 room with 300 pieces (270 on the
// floor, 30 on the walls), for a marker point inside the floor and one on a
// wall (everything cut), beside a plain peer in the same run: one pass over
// every cell collecting its linked contents into a hash set. A frame is
// 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "room/space/RoomClipping.h"
#include "tests/room/RoomFixture.h"

namespace {

using roomtest::CT;
using roomtest::RT;

struct ClipRoom {
    Engine engine;
    roomtest::Room room{20, 20, 8};
    RoomClipping* clipping = nullptr;

    ClipRoom() {
        std::mt19937 rng(7);
        for (int i = 0; i < 270; ++i) {
            const int x = static_cast<int>(rng() % 19);
            const int z = static_cast<int>(rng() % 19);
            const int w = static_cast<int>(rng() % 2);
            const int d = static_cast<int>(rng() % 2);
            room.Place(CT::FURNITURE_FLOOR, RT::NONE, roomtest::Rect(x, x + w, z + d, z), 1);
        }
        for (int i = 0; i < 30; ++i) {
            const int column = static_cast<int>(rng() % 39);
            const int row = static_cast<int>(rng() % 7);
            auto& c = room.Add(CT::FURNITURE_WALL, RT::NONE, roomtest::Rect(column, column + 1, row, row), 0);
            room.wall.AttachToWall(&c);
        }
        for (auto& c : room.contents) c->setPrepared(true);
        clipping = SceneObject::Create("RoomClipping")->AddComponent<RoomClipping>();
        clipping->Prepare(&room.context);
        clipping->Begin();
    }
    Vector2 Centre(int z, int x) {
        const Vector3 c = room.floor.GetGrid(z, x)->GetCenter();
        return {c.x, c.y};
    }
};

void BM_ClippingRecomputeInside(benchmark::State& state) {
    ClipRoom r;
    const Vector2 p = r.Centre(10, 10);
    for (auto _ : state) {
        r.clipping->Recompute(p);
        benchmark::DoNotOptimize(r.clipping->clippingContentList().size());
    }
    state.counters["hidden"] = static_cast<double>(r.clipping->clippingContentList().size());
}
BENCHMARK(BM_ClippingRecomputeInside)->Unit(benchmark::kMicrosecond);

void BM_ClippingRecomputeOnWall(benchmark::State& state) {
    ClipRoom r;
    const Vector2 p = r.Centre(19, 19) + Vector2(0, 4000);
    for (auto _ : state) {
        r.clipping->Recompute(p);
        benchmark::DoNotOptimize(r.clipping->clippingContentList().size());
    }
    state.counters["hidden"] = static_cast<double>(r.clipping->clippingContentList().size());
}
BENCHMARK(BM_ClippingRecomputeOnWall)->Unit(benchmark::kMicrosecond);

// The peer: every cell's linked contents into a hash set, nothing else.
void BM_PeerScanAllCells(benchmark::State& state) {
    ClipRoom r;
    for (auto _ : state) {
        std::unordered_set<const RoomContentBase*> seen;
        for (const auto& cell : r.room.floor.cells())
            for (RoomContentBase* c : cell->linkContents()) seen.insert(c);
        for (const auto& cell : r.room.wall.cells())
            for (RoomContentBase* c : cell->linkContents()) seen.insert(c);
        benchmark::DoNotOptimize(seen.size());
    }
}
BENCHMARK(BM_PeerScanAllCells)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
