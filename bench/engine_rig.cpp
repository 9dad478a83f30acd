// 40 rigs of 30 bones and 24 slots, two tracks each, posed and drawn into a
// 1200 x 750 target (milliseconds per frame). The peer is the rasteriser
// drawing the same 960 textured quads of the same size straight from
// prepared vertices, one batch per rig, into the same target.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/RigComponents.h"

namespace {

// kQuad equals the 48-texel width and height of the atlas regions in RigJson. kSlots has to stay
// below kBones, because slot i hangs on bone i + 1: with 24 slots the last one, s23, sits on b24
// of b0 to b29.
constexpr int kWidth = 1200, kHeight = 750, kRigs = 40, kBones = 30, kSlots = 24, kQuad = 48;

std::string RigJson() {
    std::string bones = R"({"name": "b0"})";
    // The parent (i - 1) / 2 makes a binary tree under b0, with each parent listed before its
    // children: b1 and b2 hang on b0, b29 on b14. Odd bones go 12 to the right, even ones 12 to
    // the left.
    for (int i = 1; i < kBones; ++i)
        bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string((i - 1) / 2) +
                 R"(", "x": )" + std::to_string(i % 2 ? 12 : -12) + R"(, "y": 14})";
    std::string slots, attachments;
    for (int i = 0; i < kSlots; ++i) {
        std::string s = "s" + std::to_string(i), b = "b" + std::to_string(i + 1);
        slots += (i ? ", " : "") + (R"({"name": ")" + s + R"(", "bone": ")" + b + R"(", "attachment": "q"})");
        attachments += (i ? ", " : "") + ("\"" + s + R"(": {"q": {"region": "r)" + std::to_string(i % 4) + R"("}})");
    }
    std::string sway, lift;
    // The root b0 gets no keys. The first and last angles are both -6, so the looped track does
    // not jump where it wraps.
    for (int i = 1; i < kBones; ++i)
        sway += (i > 1 ? ", " : "") +
                ("\"b" + std::to_string(i) +
                 R"(": {"rotate": [{"time": 0, "angle": -6}, {"time": 0.5, "angle": 6}, {"time": 1, "angle": -6}]})");
    // Only b1 to b10 are moved here, on top of their rotation from sway. The last key lies at 0.8
    // against 1 in sway. The literal 10 needs more than ten bones, or a key would name a bone that
    // is not in the list.
    for (int i = 1; i <= 10; ++i)
        lift +=
            (i > 1 ? ", " : "") +
            ("\"b" + std::to_string(i) +
             R"(": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.4, "x": 2, "y": 3}, {"time": 0.8, "x": 0, "y": 0}]})");
    return R"({"format": "rig", "version": 1, "name": "bench",
      "atlas": {"width": 128, "height": 128, "regions": {"r0": [0, 0, 48, 48], "r1": [64, 0, 48, 48],
                                                       "r2": [0, 64, 48, 48], "r3": [64, 64, 48, 48]}},
      "bones": [)" +
           bones + R"(], "slots": [)" + slots + R"(],
      "skins": [{"name": "default", "attachments": {)" +
           attachments + R"(}}],
      "animations": {"sway": {"bones": {)" +
           sway + R"(}}, "lift": {"bones": {)" + lift + R"(}}}})";
}

AssetRef<Texture2D> AtlasTexture() {
    auto t = Texture2D::Create(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            t->mutableBuffer().at(x, y) = {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 140,
                                           static_cast<uint8_t>((x / 8 + y / 8) % 3 ? 255 : 160)};
    return t;
}

struct RigScene {
    Engine engine;
    // Declared after engine because it is built from it; swapping the two would hand over an
    // engine not yet constructed.
    RigSystem system{engine};
    AssetRef<Texture2D> texture = AtlasTexture();
    AssetRef<Material> material = Material::Create();
    RigScene() {
        material->setMainTexture(texture);
        SceneObject* cam = SceneObject::Create("camera");
        // Centred on the target with half its height as the orthographic size, the camera shows
        // 750 units on 750 pixels, one unit per pixel.
        cam->transform()->SetLocalPosition({kWidth / 2.0f, kHeight / 2.0f, -10});
        cam->AddComponent<Camera>()->SetOrthographicSize(kHeight / 2.0f);
        auto data = RigData::FromJson(RigJson(), "bench");
        for (int i = 0; i < kRigs; ++i) {
            SceneObject* o = SceneObject::Create("rig");
            // Ten rigs a row in four rows, by integer division: rig 39 stands at x = 90 + 9 * 115
            // = 1125, y = 60 + 3 * 170 = 570.
            o->transform()->SetLocalPosition({90.0f + (i % 10) * 115.0f, 60.0f + (i / 10) * 170.0f, 0});
            auto* rig = o->AddComponent<RigPlayer>();
            auto* r = o->AddComponent<RigMeshRenderer>();
            r->SetSharedMaterial(material);
            r->SetSortingOrder(i % 5);
            rig->SetData(data);
            rig->SetAnimation(0, "sway", true);
            rig->SetAnimation(1, "lift", true);
            // Staggers the start times, up to 39 * 0.013 = 0.507 s for the last rig, so that the
            // rigs are not all in the same pose.
            rig->Advance(0.013f * static_cast<float>(i));
        }
    }
};

void BM_RigPose40(benchmark::State& state) {
    RigScene scene;
    for (auto _ : state) scene.system.Update(1.0f / 60);
}

void BM_RigDraw40(benchmark::State& state) {
    RigScene scene;
    PixelBuffer screen(kWidth, kHeight);
    // The rig system is not updated in this loop, so time spent advancing the animations stays out
    // of the figure.
    for (auto _ : state) {
        SceneRenderer::Render(scene.engine, &screen);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
}

void BM_RigPoseAndDraw40(benchmark::State& state) {
    RigScene scene;
    PixelBuffer screen(kWidth, kHeight);
    for (auto _ : state) {
        scene.system.Update(1.0f / 60);
        SceneRenderer::Render(scene.engine, &screen);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
}

// The peer: the same number of quads of the region's size, one batch of
// kSlots per rig, from vertices prepared once.
void BM_PeerRasterizer960Quads(benchmark::State& state) {
    auto texture = AtlasTexture();
    std::vector<RasterVertex> vertices;
    std::vector<uint32_t> indices;
    for (int i = 0; i < kRigs; ++i)
        for (int s = 0; s < kSlots; ++s) {
            // Slots form a grid of four columns and six rows inside the rig's cell: rig 11, slot 5
            // starts at x = 60 + 115 + 14 = 189, y = 60 + 170 + 16 = 246. Steps of 14 and 16 under
            // 48-pixel quads make them overlap heavily. The furthest corner is (1185, 698), still
            // inside the target.
            float x = 60.0f + (i % 10) * 115.0f + (s % 4) * 14.0f, y = 60.0f + (i / 10) * 170.0f + (s / 4) * 16.0f;
            // Picks one of the four atlas regions: 0.375 * 128 = 48 texels, starting at 0 or 64.
            // Slot 3 gets 0.5 to 0.875 both ways, which is r3.
            float u0 = (s % 2) * 0.5f, v0 = ((s / 2) % 2) * 0.5f, u1 = u0 + 0.375f, v1 = v0 + 0.375f;
            Color32 c{255, 255, 255, 255};
            // Taken before the four corners are added, so the indices count from the start of the
            // shared vertex vector, not from the rig.
            auto base = static_cast<uint32_t>(vertices.size());
            vertices.push_back({x, y, u0, v0, c});
            vertices.push_back({x + kQuad, y, u1, v0, c});
            vertices.push_back({x + kQuad, y + kQuad, u1, v1, c});
            vertices.push_back({x, y + kQuad, u0, v1, c});
            for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + k);
        }
    PixelBuffer target(kWidth, kHeight);
    Rasterizer r(target);
    DrawState ds;
    ds.texture = texture.Get();
    const size_t perRig = static_cast<size_t>(kSlots) * 6;
    for (auto _ : state) {
        // Clearing every frame keeps the translucent quads from blending over the previous frame's
        // picture.
        r.Clear({48, 77, 120, 255});
        for (int i = 0; i < kRigs; ++i)
            r.DrawTriangles(vertices,
                            std::span<const uint32_t>(indices).subspan(static_cast<size_t>(i) * perRig, perRig), ds);
        benchmark::DoNotOptimize(target.pixels.data());
    }
}

}  // namespace

BENCHMARK(BM_RigPose40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RigDraw40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RigPoseAndDraw40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerRasterizer960Quads)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
