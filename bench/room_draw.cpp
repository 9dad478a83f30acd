// The room's drawing work beside memcpy of the same bytes in the same run:
// the mixed wall picture for rooms of 6 to 10 cells, the floor plane drawn
// through its pattern-and-overlap effect into a 1200 x 750 target, and one
// tap hit test over 300 furniture colliders.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialEffect.h"
#include "engine/render/Renderers.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "room/space/RoomInput.h"
#include "room/space/RoomPlane.h"

namespace {

// Coordinates are stored as bytes, which would wrap at 256; the largest picture made here is 128 x
// 256, so no two pixels share a colour. The caller picks the alpha: 255 for patterns, 160 for
// overlaps.
AssetRef<Texture2D> Picture(int w, int h, uint8_t alpha) {
    auto t = Texture2D::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->mutableBuffer().at(x, y) = {uint8_t(x), uint8_t(y), 90, alpha};
    return t;
}

void BM_MixedWallTexture(benchmark::State& state) {
    Engine engine;
    auto pattern = Picture(128, 256, 255);
    auto overlap = Picture(96, 200, 160);
    const int roomX = static_cast<int>(state.range(0));
    int64_t pixels = 0;
    for (auto _ : state) {
        auto mixed = RoomPlaneMath::CreateMixedWallTexture(*pattern.Get(), overlap.Get(), roomX, 6);
        pixels += static_cast<int64_t>(mixed->width()) * mixed->height();
        benchmark::DoNotOptimize(mixed->buffer().pixels.data());
        // Destroyed inside the timed loop, so the figure covers making and releasing the texture,
        // not just filling it.
        mixed->Destroy();
    }
    // kIsRate divides by the run's time, so the value passed is the total over all iterations, in
    // millions.
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixedWallTexture)->Arg(6)->Arg(8)->Arg(10);

// The peers: memcpy of as many pixels as the measured step writes.
void MemcpyPixels(benchmark::State& state, size_t n) {
    // Both buffers are allocated and filled before timing starts, so the loop measures the copy
    // alone.
    std::vector<Color32> from(n), to(n);
    int64_t pixels = 0;
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), n * sizeof(Color32));
        benchmark::DoNotOptimize(to.data());
        pixels += static_cast<int64_t>(n);
    }
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}

// The room's camera at the 1200 x 750 base: 750 room units tall.
Camera* RoomCamera(const char* name) {
    UIScreen::SetSize(1200, 750);
    SceneObject* cam = SceneObject::Create(name);
    cam->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    // The orthographic size is half the height: 2 x 375 = 750 units on 750 pixels, so one unit is
    // one pixel. The floor's pixel count below relies on this.
    camera->SetOrthographicSize(375);
    return camera;
}

void BM_MemcpyWallBytes(benchmark::State& state) {
    // Counts one 128 x 256 pattern for every two cells: 6 cells give 128 x 3 x 256 = 98,304
    // pixels. The division is integral, so an odd argument would round down.
    MemcpyPixels(state, static_cast<size_t>(128 * (state.range(0) / 2) * 256));
}
BENCHMARK(BM_MemcpyWallBytes)->Arg(6)->Arg(8)->Arg(10);

void BM_FloorEffect(benchmark::State& state) {
    Engine engine;
    Camera* camera = RoomCamera("Camera");
    auto material = Material::Create(MaterialEffects::kRoomPlaneFloor);
    auto pattern = Picture(64, 64, 255);
    // The scale of 4 takes the 0 to 1 coordinates up to 4, so the pattern has to repeat to tile
    // the floor.
    pattern->setWrapMode(TextureWrapMode::Repeat);
    material->SetTexture("_Pattern", pattern);
    material->SetTextureScale("_Pattern", {4, 4});
    material->SetTexture("_Overlap", Picture(128, 128, 160));
    SceneObject* floor = SceneObject::Create("PlaneFloor");
    auto* drawer = floor->AddComponent<RoomPlaneDrawer>();
    RoomPlaneData data("Plane");
    // The floor diamond of an 8 x 8 room of 128 x 64 cells.
    data.vertices = {{-512, 0, 0}, {0, 256, 0}, {512, 0, 0}, {0, -256, 0}};
    data.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // Two triangles share the edge from the left corner to the right one: 0, 1, 2 is the upper
    // half and 2, 3, 0 the lower.
    data.triangles = {0, 1, 2, 2, 3, 0};
    data.material = material;
    drawer->Prepare(data);
    PixelBuffer target(1200, 750);
    // A diamond fills half its bounding box: 1024 x 512 / 2 = 262,144 pixels, all inside the
    // target. Only these count towards the rate, not the target's 900,000. BM_MemcpyFloorBytes
    // must use the same number.
    const int64_t covered = 1024LL * 512 / 2;
    int64_t pixels = 0;
    for (auto _ : state) {
        SceneRenderer::RenderCamera(engine, *camera, target);
        pixels += covered;
    }
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FloorEffect)->Unit(benchmark::kMicrosecond);

void BM_MemcpyFloorBytes(benchmark::State& state) { MemcpyPixels(state, 1024 * 512 / 2); }
BENCHMARK(BM_MemcpyFloorBytes)->Unit(benchmark::kMicrosecond);

void BM_TapHitTest300(benchmark::State& state) {
    Engine engine;
    auto* caster = RoomCamera("RoomCamera")->object()->AddComponent<RoomPhysics2DRaycaster>();
    caster->isSingleTapMode = true;
    std::mt19937 rng(5);
    for (int i = 0; i < 300; ++i) {
        SceneObject* piece = SceneObject::Create("piece");
        // Braces evaluate left to right, so x takes the first random number and y the second, and
        // the fixed seed gives one layout. The cast comes before the subtraction, as an unsigned
        // value would wrap below zero; x runs from -500 to 499.
        piece->transform()->SetLocalPosition(
            {static_cast<float>(rng() % 1000) - 500, static_cast<float>(rng() % 600) - 300, 0});
        // Orders 101 to 400 are all different, so no two pieces tie.
        piece->AddComponent<SpriteRenderer>()->SetSortingOrder(101 + i);
        auto* c = piece->AddComponent<PolygonCollider2D>();
        c->SetPathCount(1);
        c->SetPath(0, {{-64, 0}, {0, -32}, {64, 0}, {64, 60}, {0, 92}, {-64, 60}});
    }
    PointerEventData e;
    // The middle of the 1200 x 750 screen, which is the world origin for this camera, amid the
    // scattered pieces.
    e.position = {600, 375};
    std::vector<RaycastResult> out;
    for (auto _ : state) {
        // Clearing keeps the capacity, so later passes can reuse the storage.
        out.clear();
        caster->Raycast(e, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["hits"] = static_cast<double>(out.size());
}
BENCHMARK(BM_TapHitTest300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
