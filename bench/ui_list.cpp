// Per-frame cost of the pooled list's window check while its content
// scrolls by a little more than one row each frame, for a short and a long
// list, with the range check and with the plain walk over every entry.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "ui/list/DataViewListComponent.h"

namespace {

void ScrollList(benchmark::State& state, bool rangeCheck) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    SceneObject* area = SceneObject::CreateRect("Area");
    area->rect()->SetSizeDelta({600, 800});
    SceneObject* content = SceneObject::CreateRect("Content", area);
    SceneObject* window = SceneObject::CreateRect("Preload", area);
    window->rect()->SetSizeDelta({600, 1000});
    auto* list = content->AddComponent<DataViewListComponent>();
    list->checkTrigger = content;
    list->parentList = content;
    list->limitCount = 4;
    list->cellSize = {140, 140};
    list->spacing = {10, 10};
    list->preloadArea = window->rect();
    list->useRangeCheck = rangeCheck;
    list->viewLoader = [](const std::string&, SceneObject* parent, const std::string& suffix) {
        return SceneObject::CreateRect("Row" + suffix, parent)->AddComponent<BaseDataView>();
    };
    list->InitSetting("Prefabs/Bench/Row", [](BaseDataView*, const std::any&) {});
    std::vector<int> items(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) items[static_cast<size_t>(i)] = i;
    list->InitData(items);
    const float range = list->freeCount * 150.0f;
    float y = 0, step = 151;
    for (auto _ : state) {
        y += step;
        if (y > range || y < 0) step = -step, y += 2 * step;
        content->rect()->SetAnchoredPosition({0, y});
        list->UpdateActivate();
    }
    state.counters["views"] = static_cast<double>(list->createdViewCount());
    area->Destroy();
}

void BM_ListScrollRange(benchmark::State& state) { ScrollList(state, true); }
void BM_ListScrollWalkAll(benchmark::State& state) { ScrollList(state, false); }

}  // namespace

BENCHMARK(BM_ListScrollRange)->Arg(100)->Arg(10000);
BENCHMARK(BM_ListScrollWalkAll)->Arg(100)->Arg(10000);
BENCHMARK_MAIN();
