// Drawing a 1200 x 750 frame of 2,000 textured, alpha-blended 32 x 32 quads
// (a busy screen of icons), one by one and as a batch in bands; the time
// column is milliseconds per frame (wall time for the banded runs). The peer is the memory
// bound: copying the same number of pixels with memcpy.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Renderers.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "PairedRatio.h"

namespace {

constexpr int kWidth = 1200, kHeight = 750, kQuads = 2000, kSize = 32;

struct Scene {
    AssetRef<Texture2D> texture;
    std::vector<RasterVertex> vertices;
    std::vector<uint32_t> indices;

    // u0, u1: the part of the texture's width a quad shows. All of it (64
    // texels on 32 pixels) puts every sample's block two whole texels after
    // the last one; other spans do not.
    explicit Scene(FilterMode filter, float u0 = 0, float u1 = 1) {
        texture = Texture2D::Create(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                texture->mutableBuffer().at(x, y) = {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 128,
                                                     static_cast<uint8_t>((x + y) % 3 ? 255 : 128)};
        texture->setFilterMode(filter);
        uint32_t seed = 12345;
        auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        for (int i = 0; i < kQuads; ++i) {
            float x = static_cast<float>(next() % (kWidth - kSize)) + 0.25f;
            float y = static_cast<float>(next() % (kHeight - kSize)) + 0.5f;
            Color32 c{255, static_cast<uint8_t>(next() % 256), 255, 255};
            vertices.push_back({x, y, u0, 0, c});
            vertices.push_back({x + kSize, y, u1, 0, c});
            vertices.push_back({x + kSize, y + kSize, u1, 1, c});
            vertices.push_back({x, y + kSize, u0, 1, c});
        }
        indices = {0, 1, 2, 2, 3, 0};
    }
};

// As many pixels as the quads cover: the peer's copy.
constexpr size_t kCoveredPixels = static_cast<size_t>(kQuads) * kSize * kSize + static_cast<size_t>(kWidth) * kHeight;

// A frame of the scene on a cleared target, one draw per quad, as sprites
// arrive one by one. bands: 0 draws each quad at once; more keeps the frame
// as a batch drawn in that many horizontal bands, one thread each.
void DrawScene(Rasterizer& r, const Scene& scene, const DrawState& s, int bands = 0) {
    r.Clear({20, 20, 30, 255});
    if (bands > 0) r.BeginBatch(bands);
    for (size_t q = 0; q < kQuads; ++q)
        r.DrawTriangles(std::span<const RasterVertex>(scene.vertices).subspan(q * 4, 4), scene.indices, s);
    r.EndBatch();
    benchmark::DoNotOptimize(r.target().pixels.data());
}

void DrawFrame(benchmark::State& state, FilterMode filter, int bands = 0, float u0 = 0, float u1 = 1) {
    Scene scene(filter, u0, u1);
    PixelBuffer target(kWidth, kHeight);
    Rasterizer r(target);
    DrawState s;
    s.texture = scene.texture.Get();
    for (auto _ : state) DrawScene(r, scene, s, bands);
    state.counters["Mpixels"] = static_cast<double>(r.pixelsDrawn()) / state.iterations() / 1e6;
}

// Arg: the rasteriser's vector path (0 SSE2, 1 AVX2), so the two are
// compared in one run; a path this processor lacks is skipped.
void DrawOnPath(benchmark::State& state, float u0, float u1) {
    const RasterPath path = state.range(0) ? RasterPath::Avx2 : RasterPath::Sse2;
    const RasterPath before = Rasterizer::path();
    if (!Rasterizer::SetPath(path)) {
        state.SkipWithError("this processor lacks the path");
        return;
    }
    state.SetLabel(path == RasterPath::Avx2 ? "AVX2" : "SSE2");
    DrawFrame(state, FilterMode::Bilinear, 0, u0, u1);
    Rasterizer::SetPath(before);
}
void BM_Frame2000QuadsBilinear(benchmark::State& state) { DrawOnPath(state, 0, 1); }
// The same quads showing 97% of the texture's width, every sample inside:
// blocks a fraction of a texel more or less than two apart, each one found
// on its own.
constexpr float kUnevenU0 = 0.01f, kUnevenU1 = 0.98f;
void BM_Frame2000QuadsBilinearUneven(benchmark::State& state) { DrawOnPath(state, kUnevenU0, kUnevenU1); }
void BM_Frame2000QuadsPoint(benchmark::State& state) { DrawFrame(state, FilterMode::Point); }

// The same frame as one batch on the widest path, in 1, 2 and 4 bands (1:
// the cost of keeping the draws; more: threads, on a machine with idle
// cores). Its peer is BM_Frame2000QuadsBilinear/1 in the same run.
void BM_Frame2000QuadsBilinearBands(benchmark::State& state) {
    state.SetLabel(Rasterizer::path() == RasterPath::Avx2 ? "AVX2" : "SSE2");
    DrawFrame(state, FilterMode::Bilinear, static_cast<int>(state.range(0)));
}

// The same picture through the scene: 2,000 sprite renderers under an
// orthographic camera, so the cost of collecting, sorting and projecting
// the items is included.
void BM_Scene2000Sprites(benchmark::State& state) {
    Engine engine;
    Scene scene(FilterMode::Bilinear);
    SceneObject* camObject = SceneObject::Create("camera");
    camObject->transform()->SetLocalPosition({kWidth / 2.0f, kHeight / 2.0f, -10});
    Camera* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographicSize(kHeight / 2.0f);                                   // one world unit per pixel
    auto sprite = Sprite::Create(scene.texture, {0, 0, 64, 64}, {0, 0}, 2.0f);  // 32 x 32 units
    for (int i = 0; i < kQuads; ++i) {
        const RasterVertex& v = scene.vertices[static_cast<size_t>(i) * 4];
        SceneObject* o = SceneObject::Create("sprite");
        o->transform()->SetLocalPosition({v.x, v.y, 0});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        sr->SetColor(Color::FromColor32(v.color));
        sr->SetSortingOrder(i % 7);
    }
    PixelBuffer screen(kWidth, kHeight);
    for (auto _ : state) {
        SceneRenderer::Render(engine, &screen);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
}

// The memory bound: as many pixels as the quads cover, copied.
void BM_PeerMemcpySamePixels(benchmark::State& state) {
    std::vector<Color32> a(kCoveredPixels, {1, 2, 3, 4}), b(kCoveredPixels);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), kCoveredPixels * sizeof(Color32));
        benchmark::DoNotOptimize(b.data());
    }
}

// The bilinear frame on the widest path against the memcpy peer, paired
// (bench/PairedRatio.h), a frame and a copy a batch: of_peer is the copy's
// time over the frame's, a figure that the machine's drifting speed moves
// less than either time. Arg: the quads' texture span, as above (0 all of
// it, 1 the uneven 97%).
void BM_Frame2000QuadsBilinearPaired(benchmark::State& state) {
    const bool uneven = state.range(0) != 0;
    Scene scene(FilterMode::Bilinear, uneven ? kUnevenU0 : 0, uneven ? kUnevenU1 : 1);
    PixelBuffer target(kWidth, kHeight);
    Rasterizer r(target);
    DrawState s;
    s.texture = scene.texture.Get();
    std::vector<Color32> a(kCoveredPixels, {1, 2, 3, 4}), b(kCoveredPixels);
    state.SetLabel(Rasterizer::path() == RasterPath::Avx2 ? "AVX2" : "SSE2");
    RunPaired(
        state, 1,
        [&] {
            std::memcpy(b.data(), a.data(), kCoveredPixels * sizeof(Color32));
            benchmark::DoNotOptimize(b.data());
        },
        [&] { DrawScene(r, scene, s); });
}

}  // namespace

BENCHMARK(BM_Frame2000QuadsBilinear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame2000QuadsBilinearUneven)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame2000QuadsPoint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame2000QuadsBilinearBands)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Scene2000Sprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeerMemcpySamePixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame2000QuadsBilinearPaired)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
