// The room's per-frame work beside plain peers in the same run: the depth
// order of 50 to 600 contents in precise mode and one move at 300 in
// normal mode, against a std::sort of the same contents by floor depth;
// placement heights of a 3 x 3 item dragged over a 20 x 20 floor with stacks
// of 4; routes on open and maze floors from 6 x 6 to 20 x 20 against a
// plain breadth-first search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "tests/room/RoomFixture.h"

namespace {

using roomtest::CT;
using roomtest::RT;
using Item = roomtest::TestContent;

// The tests' small room, with a floor item added in one call.
struct Room : roomtest::Room {
    explicit Room(int n, int height = 8) : roomtest::Room(n, n, height) {}
    Item* Add(RoomRect r, int sizeY, int height = 0, RT ride = RT::NONE) {
        return &roomtest::Room::Add(CT::FURNITURE_FLOOR, ride, r, sizeY, height);
    }
};

std::vector<RoomRect> Footprints(int count, int side = 20) {
    std::mt19937 rng(11);
    std::vector<RoomRect> out;
    const auto span = static_cast<uint32_t>(side - 1);
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(rng() % span);
        const int z = static_cast<int>(rng() % span);
        out.push_back({x, x + static_cast<int>(rng() % 2), z + static_cast<int>(rng() % 2), z});
    }
    return out;
}

// A fresh room each pass, built and torn down outside the timing: timed,
// the test room's teardown took up to a third of the 50-piece figure.
void DrawOrderPrecise(benchmark::State& state, int side) {
    const auto rects = Footprints(static_cast<int>(state.range(0)), side);
    std::unique_ptr<Room> room;
    for (auto _ : state) {
        state.PauseTiming();
        room = std::make_unique<Room>(side);
        std::vector<Item*> items;
        for (const auto& r : rects) items.push_back(room->Add(r, 1));
        room->drawOrder.SetPrecisely(true);
        state.ResumeTiming();
        for (auto* item : items) room->drawOrder.Register(item, false);
        room->drawOrder.ApplyDrawOrder(RoomContentDrawOrder::LAYER_TYPE::NORMAL);
    }
}
void BM_DrawOrderPrecise(benchmark::State& state) { DrawOrderPrecise(state, 20); }
BENCHMARK(BM_DrawOrderPrecise)->Arg(50)->Arg(150)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

// The same rooms with the floor grown as the pieces are, so that every size
// is as crowded as 300 pieces on 20 x 20: on the fixed floor the order each
// piece changes grows with the crowding as well as with the count.
void BM_DrawOrderPreciseSameCrowding(benchmark::State& state) {
    const double pieces = static_cast<double>(state.range(0));
    DrawOrderPrecise(state, static_cast<int>(std::lround(20.0 * std::sqrt(pieces / 300.0))));
}
BENCHMARK(BM_DrawOrderPreciseSameCrowding)->Arg(50)->Arg(150)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_DrawOrderOneMove(benchmark::State& state) {
    const auto rects = Footprints(300);
    Room room(20);
    std::vector<Item*> items;
    for (const auto& r : rects) items.push_back(room.Add(r, 1));
    for (auto* item : items) room.drawOrder.Register(item, false);
    room.drawOrder.LateUpdate();
    int i = 0;
    for (auto _ : state) {
        Item* moved = items[static_cast<size_t>(i++ % 300)];
        room.drawOrder.Register(moved, false);
        room.drawOrder.LateUpdate();
    }
}
BENCHMARK(BM_DrawOrderOneMove)->Unit(benchmark::kMicrosecond);

void BM_SortPeer(benchmark::State& state) {
    const auto rects = Footprints(static_cast<int>(state.range(0)));
    Room room(20);
    std::vector<Item*> items;
    for (const auto& r : rects) items.push_back(room.Add(r, 1));
    for (auto _ : state) {
        std::vector<Item*> sorted = items;
        std::sort(sorted.begin(), sorted.end(), [](const Item* a, const Item* b) {
            return a->rect.left + a->rect.bottom > b->rect.left + b->rect.bottom;
        });
        int order = 101;
        for (auto* item : sorted) item->SetDrawOrder(order++);
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(BM_SortPeer)->Arg(50)->Arg(150)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_PlacementDrag(benchmark::State& state) {
    Room room(20);
    // Stacks of four across the floor: a partner table with three riders.
    for (int z = 0; z + 1 < 20; z += 4) {
        for (int x = 0; x + 1 < 20; x += 4) {
            for (int level = 0; level < 4; ++level) {
                room.floor.Attach(room.Add({x, x + 1, z + 1, z}, 1, level, RT::BOTH));
            }
        }
    }
    Item* dragged = room.Add({0, 2, 2, 0}, 1, 0, RT::SELF);
    int step = 0;
    for (auto _ : state) {
        const int x = step % 18;
        const int z = (step / 18) % 18;
        ++step;
        dragged->rect = {x, x + 2, z + 2, z};
        benchmark::DoNotOptimize(room.floor.GetProperHeight(*dragged));
    }
}
BENCHMARK(BM_PlacementDrag)->Unit(benchmark::kMicrosecond);

void BM_PlacementBuild300(benchmark::State& state) {
    const auto rects = Footprints(300);
    for (auto _ : state) {
        Room room(20);
        for (const auto& r : rects) {
            Item* item = room.Add(r, 1, 0, RT::BOTH);
            item->cell.y = std::max(0, room.floor.GetProperHeight(*item));
            room.floor.Attach(item);
        }
        room.drawOrder.LateUpdate();
    }
}
BENCHMARK(BM_PlacementBuild300)->Unit(benchmark::kMillisecond);

// A maze: every other column walled except one gap, alternating ends.
void Maze(Room& room, int n) {
    for (int x = 1; x < n; x += 2) {
        const int gap = (x / 2) % 2 == 0 ? n - 1 : 0;
        for (int z = 0; z < n; ++z) {
            if (z != gap) room.floor.Attach(room.Add({x, x, z, z}, 1));
        }
    }
}

// A floor of n x n cells, open or a maze, with a walker of height 1 going
// from the front corner to the back corner.
struct RouteCase {
    explicit RouteCase(const benchmark::State& state)
        : n(static_cast<int>(state.range(0))), room(n), walker(room.Add({0, 0, 0, 0}, 1)) {
        if (state.range(1)) Maze(room, n);
        walker->setContentType(CT::AVATAR);
        start = room.floor.GetGrid(0, 0);
        end = room.floor.GetGrid(n - 1, n - 1);
    }
    int n;
    Room room;
    Item* walker;
    RoomGridFloor* start;
    RoomGridFloor* end;
};

void BM_Route(benchmark::State& state) {
    RouteCase c(state);
    auto& room = c.room;
    for (auto _ : state) benchmark::DoNotOptimize(room.floor.GetRoute(*c.walker, c.start, c.end, false, false));
}
BENCHMARK(BM_Route)->ArgsProduct({{6, 10, 14, 20}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_RouteBfsPeer(benchmark::State& state) {
    RouteCase c(state);
    auto& room = c.room;
    auto* start = c.start;
    auto* end = c.end;
    auto* walker = c.walker;
    std::vector<RoomGridFloor*> from(room.floor.cells().size());
    for (auto _ : state) {
        std::fill(from.begin(), from.end(), nullptr);
        std::deque<RoomGridFloor*> queue{start};
        from[static_cast<size_t>(start->index)] = start;
        while (!queue.empty()) {
            auto* cur = queue.front();
            queue.pop_front();
            if (cur == end) break;
            for (auto* next : cur->nextFloor) {
                if (!next || from[static_cast<size_t>(next->index)] || !next->IsThrough(*walker)) continue;
                from[static_cast<size_t>(next->index)] = cur;
                queue.push_back(next);
            }
        }
        std::vector<RoomGridFloor*> route;
        for (auto* c = end; c && c != start; c = from[static_cast<size_t>(c->index)]) route.push_back(c);
        benchmark::DoNotOptimize(route.data());
    }
}
BENCHMARK(BM_RouteBfsPeer)->ArgsProduct({{6, 10, 14, 20}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
