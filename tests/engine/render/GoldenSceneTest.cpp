// Small scenes rendered and compared with checked-in images.

#include <gtest/gtest.h>

#include <string>

#include "GoldenImage.h"
#include "SceneFixtures.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Renderers.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SortingLayers.h"

namespace {

constexpr Color32 kBackdrop{30, 34, 48, 255};

// Every picture is drawn on each vector path of the rasteriser.
class OnEveryPath {
protected:
    void ChoosePath(RasterPath path) {
        before_ = Rasterizer::path();
        chosen_ = Rasterizer::SetPath(path);
    }
    void RestorePath() { Rasterizer::SetPath(before_); }
    bool chosen_ = false;

private:
    RasterPath before_ = RasterPath::Sse2;
};

class GoldenScene : public ::testing::TestWithParam<RasterPath>, protected OnEveryPath {
protected:
    void SetUp() override {
        ChoosePath(GetParam());
        if (!chosen_) GTEST_SKIP() << "this processor lacks the path";
    }
    void TearDown() override { RestorePath(); }
};

std::string PathName(const ::testing::TestParamInfo<RasterPath>& info) {
    return info.param == RasterPath::Avx2 ? "Avx2" : "Sse2";
}

void Quad(Rasterizer& r, float x0, float y0, float x1, float y1, const DrawState& s, Color32 c = {255, 255, 255, 255}) {
    RasterVertex q[4] = {{x0, y0, 0, 0, c}, {x1, y0, 1, 0, c}, {x1, y1, 1, 1, c}, {x0, y1, 0, 1, c}};
    r.DrawQuad(q, s);
}

TEST_P(GoldenScene, Clipping) {
    PixelBuffer target(64, 48, kBackdrop);
    Rasterizer r(target);
    auto checker = CheckerTexture(16, 4, {240, 240, 240, 255}, {220, 60, 60, 255});
    DrawState s;
    s.texture = checker.Get();
    s.clipEnabled = true;
    s.clip = {8, 8, 40, 28};
    // A turned square, larger than the clip.
    RasterVertex q[4] = {{32, -6, 0, 0, {255, 255, 255, 255}},
                         {60, 22, 1, 0, {255, 255, 255, 255}},
                         {32, 50, 1, 1, {255, 255, 255, 255}},
                         {4, 22, 0, 1, {255, 255, 255, 255}}};
    r.DrawQuad(q, s);
    // A colour triangle reaching out of the target, unclipped.
    RasterVertex tri[3] = {
        {-10, 40, 0, 0, {255, 0, 0, 255}}, {30, 60, 0, 0, {0, 255, 0, 255}}, {40, 30, 0, 0, {0, 0, 255, 200}}};
    uint32_t idx[3] = {0, 1, 2};
    r.DrawTriangles(tri, idx, {});
    ExpectMatchesGolden(target, "clipping");
}

TEST_P(GoldenScene, AlphaMask) {
    PixelBuffer target(64, 48, kBackdrop);
    Rasterizer r(target);
    auto checker = CheckerTexture(16, 2, {60, 160, 230, 255}, {250, 210, 70, 255});
    auto disc = DiscTexture(32, 10, 15);
    AlphaMaskLayer mask{disc.Get(), {0, 0, 32, 32}, {12, 4, 40, 40}};
    DrawState s;
    s.texture = checker.Get();
    s.masks = std::span<const AlphaMaskLayer>(&mask, 1);
    Quad(r, 0, 0, 64, 48, s);
    ExpectMatchesGolden(target, "alpha_mask");
}

TEST_P(GoldenScene, Tint) {
    PixelBuffer target(64, 48, kBackdrop);
    Rasterizer r(target);
    auto stripes = StripeTexture();
    Material plain("Default");
    Material tint("Tint");
    // The explosion colouring: red channel to half white, green to twice
    // orange, blue dropped.
    tint.SetColor("_TintColorR", Color::white());
    tint.SetColor("_TintColorG", Color(1.0f, 0.5f, 0.1f, 1));
    tint.SetColor("_TintColorB", Color::clear());
    tint.SetFloat("_ColorStrR", 0.5f);
    tint.SetFloat("_ColorStrG", 2.0f);
    DrawState a;
    a.texture = stripes.Get();
    a.material = &plain;
    Quad(r, 4, 26, 60, 44, a);
    DrawState b = a;
    b.material = &tint;
    Quad(r, 4, 4, 60, 22, b, {255, 255, 255, 255});
    ExpectMatchesGolden(target, "tint");
}

TEST_P(GoldenScene, GrayScale) {
    PixelBuffer target(64, 48, kBackdrop);
    Rasterizer r(target);
    auto stripes = StripeTexture();
    stripes->setFilterMode(FilterMode::Bilinear);
    stripes->setWrapMode(TextureWrapMode::Clamp);
    Material grey("GrayScale");
    Material half("GrayScale");
    half.SetFloat("_GrayScale_Fade_1", 0.5f);
    DrawState s;
    s.texture = stripes.Get();
    Quad(r, 2, 32, 62, 46, s);
    s.material = &half;
    Quad(r, 2, 17, 62, 31, s);
    s.material = &grey;
    Quad(r, 2, 2, 62, 16, s);
    ExpectMatchesGolden(target, "grayscale");
}

TEST_P(GoldenScene, BilinearRows) {
    // Filtered icons, upright and turned, plain and tinted, opaque and
    // translucent: the rows whose samples stay inside the texture, where the
    // vector paths do their work. Compared to the byte.
    PixelBuffer target(96, 64, kBackdrop);
    Rasterizer r(target);
    auto checker = CheckerTexture(16, 4, {240, 240, 240, 255}, {220, 60, 60, 160});
    checker->setFilterMode(FilterMode::Bilinear);
    auto disc = DiscTexture(32, 8, 15);
    disc->setFilterMode(FilterMode::Bilinear);
    DrawState s;
    s.texture = checker.Get();
    Quad(r, 2.25f, 2.5f, 45.75f, 30.5f, s);
    Quad(r, 50.5f, 4.25f, 93.5f, 20.75f, s, {255, 180, 90, 200});
    const float c = 0.866f, sn = 0.5f;
    auto turned = [&](float x, float y, float w, float h, Color32 col) {
        RasterVertex q[4] = {{x, y, 0, 0, col},
                             {x + w * c, y + w * sn, 1, 0, col},
                             {x + w * c - h * sn, y + w * sn + h * c, 1, 1, col},
                             {x - h * sn, y + h * c, 0, 1, col}};
        r.DrawQuad(q, s);
    };
    turned(70.3f, 26.1f, 22.5f, 18.2f, {255, 255, 255, 255});
    s.texture = disc.Get();
    Quad(r, 6.1f, 32.4f, 58.9f, 62.2f, s, {120, 200, 255, 255});
    turned(30.7f, 12.2f, 26.3f, 26.3f, {255, 255, 255, 140});
    ExpectMatchesGolden(target, "bilinear_rows", 0);
}

class SceneTest : public ::testing::TestWithParam<RasterPath>, protected OnEveryPath {
protected:
    Engine engine;
    void SetUp() override {
        SortingLayers::Define({"Back", "Default", "Front"});
        ChoosePath(GetParam());
        if (!chosen_) GTEST_SKIP() << "this processor lacks the path";
    }
    void TearDown() override {
        RestorePath();
        SortingLayers::Define({"Default"});
    }

    Camera* MakeCamera(float size) {
        SceneObject* o = SceneObject::Create("Main Camera");
        o->transform()->SetLocalPosition({0, 0, -10});
        Camera* cam = o->AddComponent<Camera>();
        cam->SetOrthographicSize(size);
        cam->SetBackgroundColor(Color::FromColor32(kBackdrop));
        return cam;
    }
    SpriteRenderer* MakeSprite(const char* name, AssetRef<Sprite> sprite, Vector3 pos, Color c, const char* layer,
                               int order) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetLocalPosition(pos);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        sr->SetColor(c);
        sr->SetSortingLayerName(layer);
        sr->SetSortingOrder(order);
        return sr;
    }
};

TEST_P(SceneTest, SortingOrder) {
    MakeCamera(2.4f);  // 64 x 48 pixels: 10 pixels a unit
    auto white = SolidTexture(20, 20, {255, 255, 255, 255});
    auto square = Sprite::Create(white, {0, 0, 20, 20}, {0.5f, 0.5f}, 10.0f);  // 2 x 2 units
    // Blue is on a later layer: on top despite its low order. Green has the
    // higher order within Default. Yellow has red's order but is nearer, so
    // it comes after red. Grey is on the back layer: under everything.
    MakeSprite("grey", square, {0.9f, 1.1f, 0}, Color(0.5f, 0.5f, 0.5f, 1), "Back", 100);
    MakeSprite("red", square, {-1.2f, 0.6f, 0}, Color(1, 0, 0, 1), "Default", 0);
    MakeSprite("yellow", square, {-0.4f, 0.2f, -1}, Color(1, 1, 0, 1), "Default", 0);
    MakeSprite("green", square, {0.4f, -0.2f, 5}, Color(0, 0.8f, 0, 1), "Default", 1);
    MakeSprite("blue", square, {1.2f, -0.6f, 0}, Color(0.2f, 0.3f, 1, 0.8f), "Front", -5);
    // Not drawn: disabled, inactive, culled by layer.
    MakeSprite("off", square, {0, 0, 0}, Color(1, 0, 1, 1), "Front", 50)->SetEnabled(false);
    MakeSprite("hidden", square, {0, 0, 0}, Color(1, 0, 1, 1), "Front", 50)->object()->SetActive(false);
    auto* culled = MakeSprite("culled", square, {0, 0, 0}, Color(1, 0, 1, 1), "Front", 50);
    culled->object()->SetLayer(5);
    SceneObject::Create("Main Camera");  // a camera-less namesake changes nothing
    engine.Find("Main Camera")->GetComponent<Camera>()->SetCullingMask(~(1u << 5));

    PixelBuffer screen(64, 48);
    SceneRenderer::Render(engine, &screen);
    ExpectMatchesGolden(screen, "sorting_order");
}

TEST_P(SceneTest, RecognisableHouse) {
    Camera* cam = MakeCamera(3.0f);  // 160 x 120: 20 pixels a unit
    cam->SetBackgroundColor(Color(0.55f, 0.78f, 0.95f, 1));
    auto makeMesh = [&](const char* name, std::vector<Vector3> v, std::vector<int32_t> tris, Color32 c, int order) {
        SceneObject* o = SceneObject::Create(name);
        auto mesh = Mesh::Create(name);
        mesh->vertices = std::move(v);
        mesh->triangles = std::move(tris);
        mesh->colors.assign(mesh->vertices.size(), c);
        mesh->uv.assign(mesh->vertices.size(), {0, 0});
        o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        o->AddComponent<MeshRenderer>()->SetSortingOrder(order);
        return o;
    };
    const std::vector<int32_t> quad = {0, 1, 2, 2, 3, 0};
    makeMesh("ground", {{-4, -3, 0}, {4, -3, 0}, {4, -1.2f, 0}, {-4, -1.2f, 0}}, quad, {90, 160, 70, 255}, 0);
    makeMesh("wall", {{-1.6f, -1.6f, 0}, {1.2f, -1.6f, 0}, {1.2f, 0.6f, 0}, {-1.6f, 0.6f, 0}}, quad,
             {230, 200, 150, 255}, 1);
    makeMesh("roof", {{-1.9f, 0.6f, 0}, {1.5f, 0.6f, 0}, {-0.2f, 1.9f, 0}}, {0, 1, 2}, {170, 50, 40, 255}, 1);
    makeMesh("door", {{-0.5f, -1.6f, 0}, {0.1f, -1.6f, 0}, {0.1f, -0.4f, 0}, {-0.5f, -0.4f, 0}}, quad,
             {110, 70, 40, 255}, 2);
    makeMesh("window", {{0.4f, -0.6f, 0}, {0.9f, -0.6f, 0}, {0.9f, -0.1f, 0}, {0.4f, -0.1f, 0}}, quad,
             {120, 190, 240, 255}, 2);
    makeMesh("trunk", {{2.5f, -1.6f, 0}, {2.8f, -1.6f, 0}, {2.8f, -0.4f, 0}, {2.5f, -0.4f, 0}}, quad,
             {110, 75, 45, 255}, 1);
    auto disc = DiscTexture(32, 13, 16);
    auto round = Sprite::Create(disc, {0, 0, 32, 32}, {0.5f, 0.5f}, 20.0f);  // 1.6 units wide
    MakeSprite("sun", round, {-3.0f, 2.0f, 0}, Color(1, 0.9f, 0.2f, 1), "Default", 0);
    auto* crown = MakeSprite("crown", round, {2.65f, 0.1f, 0}, Color(0.2f, 0.55f, 0.2f, 1), "Default", 2);
    crown->object()->transform()->SetLocalScale({0.8f, 0.8f, 1});

    PixelBuffer screen(160, 120);
    SceneRenderer::Render(engine, &screen);
    ExpectMatchesGolden(screen, "house");
}

INSTANTIATE_TEST_SUITE_P(Paths, GoldenScene, ::testing::Values(RasterPath::Sse2, RasterPath::Avx2), PathName);
INSTANTIATE_TEST_SUITE_P(Paths, SceneTest, ::testing::Values(RasterPath::Sse2, RasterPath::Avx2), PathName);

}  // namespace
