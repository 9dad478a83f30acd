/*
 * Builds small scenes of cameras, sprites and meshes, draws them into pixel buffers and checks
 * single pixels or whole pictures. A picture comes about in two ways: SceneRenderer draws the
 * scene at once into a buffer the test owns, while FrameOutput draws into its own screen as the
 * engine steps. The first tests check projection, order, culling, masks and materials against
 * colours worked out by hand. The later ones use a direct drawing as the reference, and require
 * the bytes FrameOutput reaches by redrawing part of a frame, or none of it, to equal it. Their
 * counters of rows and frames show that work was really skipped.
 */
#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "SceneFixtures.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/FrameOutput.h"
#include "engine/render/ImageCodec.h"

namespace {

// Gives each test a new engine, a plain sprite and helpers for cameras and sprites. The helpers
// return raw pointers to components that belong to their scene object, so a test ends one through
// object()->Destroy() and must not use the pointer afterwards.
class SceneRendererTest : public ::testing::Test {
protected:
    // Declared before the sprite, so it is constructed first and destroyed last.
    Engine engine;
    // 10 x 10 texels at 10 pixels a unit make a 1 x 1 unit square around its pivot. With a camera
    // of size 1 on a 20 x 20 screen a unit is 10 pixels, so at the origin it covers pixels 5 to 14
    // both ways.
    AssetRef<Sprite> square =
        Sprite::Create(SolidTexture(10, 10, {255, 255, 255, 255}), {0, 0, 10, 10}, {0.5f, 0.5f}, 10.0f);

    // The camera stands at z -10 and looks towards +z, which puts sprites at z 0 ten units ahead.
    // The size is half the visible height in units, so size 1 shows 2 units from bottom to top.
    // The black background makes an empty pixel read {0, 0, 0, 255}.
    Camera* MakeCamera(const char* name, float size, float depth) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetLocalPosition({0, 0, -10});
        Camera* cam = o->AddComponent<Camera>();
        cam->SetOrthographicSize(size);
        cam->SetDepth(depth);
        cam->SetBackgroundColor(Color::black());
        return cam;
    }
    // The square's texels are white, so the colour given here is the colour that reaches the
    // screen, blended by its alpha. The layer is a bit number that a camera's culling mask is
    // tested against.
    SpriteRenderer* MakeSprite(Vector3 pos, Color c, int layer = 0) {
        SceneObject* o = SceneObject::Create("sprite");
        o->transform()->SetLocalPosition(pos);
        o->SetLayer(layer);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(square);
        sr->SetColor(c);
        return sr;
    }
};

TEST_F(SceneRendererTest, CameraPointConversionsRoundTrip) {
    Camera* ortho = MakeCamera("ortho", 2.0f, 0);
    ortho->object()->transform()->SetLocalPosition({1, 1, -10});
    // Size 2 on 40 rows gives 10 pixels a unit. The returned z is the distance ahead of the
    // camera, here 10, and not a world coordinate.
    Vector3 s = ortho->WorldToScreenPoint({1, 1, 0}, 80, 40);
    EXPECT_FLOAT_EQ(s.x, 40);  // the camera's centre is the screen's
    EXPECT_FLOAT_EQ(s.y, 20);
    EXPECT_FLOAT_EQ(s.z, 10);
    Vector3 corner = ortho->WorldToScreenPoint({1 + 4, 1 + 2, 0}, 80, 40);  // aspect 2: 4 units right
    EXPECT_FLOAT_EQ(corner.x, 80);
    EXPECT_FLOAT_EQ(corner.y, 40);
    // The way back by hand: x is 1 + (20 - 40) / 10 = -1, y is 1 + (30 - 20) / 10 = 2, and z is
    // -10 + 10 = 0.
    Vector3 back = ortho->ScreenToWorldPoint({20, 30, 10}, 80, 40);
    EXPECT_NEAR(back.x, -1, 1e-5);
    EXPECT_NEAR(back.y, 2, 1e-5);
    EXPECT_NEAR(back.z, 0, 1e-5);

    Camera* persp = MakeCamera("persp", 1, 0);
    persp->SetOrthographic(false);
    persp->SetFieldOfView(60);
    // Under perspective one pixel stands for a whole line of points, so the round trip works only
    // because the screen point carries its depth, here 13 and 30. Two depths show that the scale
    // follows the distance.
    for (Vector3 p : {Vector3{0.5f, -0.25f, 3}, Vector3{-2, 1, 20}}) {
        Vector3 sp = persp->WorldToScreenPoint(p, 100, 50);
        Vector3 wp = persp->ScreenToWorldPoint(sp, 100, 50);
        EXPECT_NEAR(wp.x, p.x, 1e-4);
        EXPECT_NEAR(wp.y, p.y, 1e-4);
        EXPECT_NEAR(wp.z, p.z, 1e-4);
    }
    Vector3 origin, dir;
    persp->ScreenPointToRay({50, 25}, 100, 50, origin, dir);
    EXPECT_NEAR(dir.z, 1, 1e-5);  // straight ahead through the centre
    EXPECT_NEAR(origin.z, -10, 1e-5);
    // The rect is in fractions of the screen as x, y, width and height, so the right half of 80 x
    // 40 starts at column 40 and is 40 wide.
    ortho->SetRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(ortho->pixelRect(80, 40), (RectInt{40, 0, 40, 40}));
}

// A sprite whose gathering rewrites a texture the pass's items point into,
// as a text does when it clears the glyph atlas to make room.
class RewritingSprite : public SpriteRenderer {
public:
    // How many of the coming Emit calls still invalidate the gathering. Each call takes one off,
    // so a large number outlasts the pass's limit.
    int rewrites = 0;
    int emits = 0;
    void Emit(const RenderView& view, std::vector<DrawItem>& out) override {
        ++emits;
        // Invalidates before this sprite's own items are added, so the items at stake are those
        // already gathered. The base call still follows, and the sprite is therefore present in
        // whichever gathering gets drawn.
        if (rewrites > 0) {
            --rewrites;
            SceneRenderer::InvalidateGathered();
        }
        SpriteRenderer::Emit(view, out);
    }
};

TEST_F(SceneRendererTest, APassGathersAgainWhenATextureWasRewrittenMeanwhile) {
    struct Case {
        int rewrites;
        int gatherings;  // the pass gathers at most three times, then draws what it has
    };
    // With 0 rewrites the first gathering stands. With 1 the first is spoiled and the second
    // stands. With 99 each one is spoiled, and the limit of three ends the loop.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{99, 3}}) {
        Camera* cam = MakeCamera("cam", 1, 0);
        SpriteRenderer* first = MakeSprite({-0.5f, 0, 0}, Color(1, 0, 0, 0.5f));
        SceneObject* o = SceneObject::Create("rewriting");
        o->transform()->SetLocalPosition({0.5f, 0, 0});
        auto* rewriting = o->AddComponent<RewritingSprite>();
        rewriting->SetSprite(square);
        rewriting->SetColor(Color(0, 0, 1, 0.5f));
        rewriting->rewrites = c.rewrites;
        // Ten rows for 2 units make 5 pixels a unit, so the red sprite covers columns 5 to 9 and
        // the blue one 10 to 14. Half alpha over black gives 128. Items left over from an earlier
        // gathering would blend a second time and give about 192.
        PixelBuffer screen(20, 10);
        SceneRenderer::Render(engine, &screen);
        EXPECT_EQ(rewriting->emits, c.gatherings) << c.rewrites;
        // Each translucent sprite is blended once, whatever was gathered before.
        EXPECT_EQ(screen.at(7, 5), (Color32{128, 0, 0, 255})) << c.rewrites;
        EXPECT_EQ(screen.at(12, 5), (Color32{0, 0, 128, 255})) << c.rewrites;
        // The cases share one engine, so each takes its objects away, or the next would draw them
        // as well.
        cam->object()->Destroy();
        first->object()->Destroy();
        o->Destroy();
    }
}

TEST_F(SceneRendererTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    Camera* left = MakeCamera("left", 1, 0);
    left->SetRect({0, 0, 0.5f, 1});
    left->SetBackgroundColor(Color(1, 0, 0, 1));
    Camera* over = MakeCamera("over", 1, 5);
    over->SetRect({0.25f, 0, 0.5f, 1});
    over->SetBackgroundColor(Color(0, 0, 1, 1));
    // Created last but lowest in depth, which shows that depth and not the order of creation
    // decides.
    Camera* under = MakeCamera("under", 1, -5);  // drawn first, then covered on the left
    under->SetBackgroundColor(Color(0, 1, 0, 1));
    PixelBuffer screen(40, 10);
    SceneRenderer::Render(engine, &screen);
    // On 40 columns the red viewport covers 0 to 19 and the blue one 10 to 29. Column 2 is red
    // only, column 15 lies in both and shows the higher depth, and column 35 is reached by the
    // green camera alone.
    EXPECT_EQ(screen.at(2, 5), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(screen.at(15, 5), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(screen.at(35, 5), (Color32{0, 255, 0, 255}));
}

TEST_F(SceneRendererTest, CullingMaskAndRenderTextureWithReadBack) {
    Camera* cam = MakeCamera("thumb", 1, 0);
    // One bit for each layer: sprites on layers 8 and 9 are drawn, the one on layer 5 is not.
    cam->SetCullingMask((1u << 8) | (1u << 9));
    auto rt = RenderTexture::Create(20, 20, 24);
    cam->SetTargetTexture(rt);
    MakeSprite({0, 0, 0}, Color(1, 0, 0, 1), 8);
    MakeSprite({0.5f, 0.5f, -1}, Color(0, 1, 0, 1), 5);  // not on a drawn layer
    AssetRef<Texture2D> copy;
    int calls = 0;
    // Runs once the camera has drawn, so the texture already holds the picture when it is read
    // back. Switching the camera's object off here makes the second Render pass it by, which is
    // why the count stays at 1.
    cam->onPostRender = [&](Camera& c) {
        ++calls;
        c.object()->SetActive(false);  // one picture per request
        copy = Texture2D::Create(20, 20);
        ReadPixels(rt->buffer(), {0, 0, 20, 20}, *copy.Get(), 0, 0);
    };
    SceneRenderer::Render(engine, nullptr);  // headless: render textures still draw
    SceneRenderer::Render(engine, nullptr);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(copy.IsAlive());
    EXPECT_EQ(copy->GetPixel32(10, 10), (Color32{255, 0, 0, 255}));  // the 1 x 1 unit sprite in the middle
    EXPECT_EQ(copy->GetPixel32(1, 1), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(copy->GetPixel32(17, 17), (Color32{0, 0, 0, 255}));  // the green one is culled
}

TEST_F(SceneRendererTest, FlipAndNegativeScaleMirror) {
    MakeCamera("cam", 1, 0);
    // Left half red, right half blue, drawn over a 2 x 2 unit area.
    auto tex = Texture2D::Create(2, 1);
    tex->SetPixel(0, 0, Color(1, 0, 0, 1));
    tex->SetPixel(1, 0, Color(0, 0, 1, 1));
    tex->setFilterMode(FilterMode::Point);
    // At one pixel a unit the sprite is 2 units wide and 1 high, which is columns 0 to 19 and rows
    // 5 to 14 of the screen. Pixel (5, 10) lies in its left half, so its colour tells which texel
    // ended up on the left.
    auto sprite = Sprite::Create(tex, {0, 0, 2, 1}, {0.5f, 0.5f}, 1.0f);
    SpriteRenderer* sr = MakeSprite({0, 0, 0}, Color::white());
    sr->SetSprite(sprite);
    PixelBuffer screen(20, 20);
    SceneRenderer::Render(engine, &screen);
    EXPECT_EQ(screen.at(5, 10).r, 255);
    sr->SetFlipX(true);
    SceneRenderer::Render(engine, &screen);
    EXPECT_EQ(screen.at(5, 10).b, 255);
    // The flip is taken back first, since a flip and a negative scale together would cancel out.
    // The scale also reverses the winding of the quad's triangles, which must not make the sprite
    // vanish.
    sr->SetFlipX(false);
    sr->object()->transform()->SetLocalScale({-1, 1, 1});
    SceneRenderer::Render(engine, &screen);
    EXPECT_EQ(screen.at(5, 10).b, 255);
}

TEST_F(SceneRendererTest, FrameOutputIsHeadlessUntilAsked) {
    MakeCamera("cam", 1, 0);
    MakeSprite({0, 0, 0}, Color(1, 1, 1, 1));
    FrameOutput out(engine, 20, 20);
    // Stepping the engine alone draws no screen frame, and the screen keeps the opaque black it
    // started with.
    engine.StepFrames(3, 1.0 / 60);
    EXPECT_EQ(out.screenFramesDrawn(), 0u);
    EXPECT_EQ(out.screen().at(10, 10), (Color32{0, 0, 0, 255}));
    // One request is worth one frame: of the two steps that follow, the first draws and the second
    // does not.
    out.RequestFrame();
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    EXPECT_EQ(out.screenFramesDrawn(), 1u);
    EXPECT_EQ(out.screen().at(10, 10), (Color32{255, 255, 255, 255}));

    int presented = 0;
    // Nothing in the scene moves during these two steps and the callback still runs twice, so it
    // reports frames played to the screen and not frames with new pixels.
    out.onScreenDrawn = [&](const PixelBuffer&) { ++presented; };
    out.SetDrawEveryFrame(true);
    engine.StepFrames(2, 1.0 / 60);
    EXPECT_EQ(presented, 2);

    // The process id keeps test processes running side by side from writing to the same file. PNG
    // is lossless, so the picture read back must match byte for byte.
    auto path = std::filesystem::temp_directory_path() / ("h8_shot_" + std::to_string(::getpid()) + ".png");
    WriteScreenshot(out.screen(), path.string());
    PixelBuffer back = ImageCodec::ReadFile(path.string());
    EXPECT_EQ(back.pixels, out.screen().pixels);
    std::filesystem::remove(path);
    EXPECT_ANY_THROW(WriteScreenshot(out.screen(), "/nonexistent-dir/x/shot.png"));
}

TEST_F(SceneRendererTest, FrameOutputClearsWhatNoCameraClearsEveryFrame) {
    Camera* cam = MakeCamera("cam", 1, 0);
    cam->SetClearFlags(CameraClearFlags::Depth);  // the camera keeps what lies under it
    SpriteRenderer* sr = MakeSprite({0, 0, 0}, Color(1, 1, 1, 1));
    FrameOutput out(engine, 20, 20);
    out.SetDrawEveryFrame(true);
    engine.Step(1.0 / 60);
    EXPECT_EQ(out.screen().at(10, 10), (Color32{255, 255, 255, 255}));
    // The view reaches 1 unit to each side, so at x 5 nothing of the sprite is left in it. With a
    // camera that clears only depth, the old white pixels go away only if the output itself clears
    // the screen.
    sr->object()->transform()->SetLocalPosition({5, 0, 0});  // out of the view
    engine.Step(1.0 / 60);
    EXPECT_EQ(out.screen().at(10, 10), (Color32{0, 0, 0, 255}));  // no trail
}

// A screen without rows or columns (a window shrunk to nothing) plays its
// frames without touching a pixel, and drawn at a real size again it shows
// the whole frame.
TEST_F(SceneRendererTest, AnEmptyScreenPlaysItsFramesAndGrowsBack) {
    Camera* cam = MakeCamera("cam", 1, 0);
    cam->SetClearFlags(CameraClearFlags::Depth);
    SpriteRenderer* sr = MakeSprite({0, 0, 0}, Color(1, 0, 0, 1));
    // Both ways of being empty are played: without rows the ratio of width to height has no finite
    // value, and without columns it is zero.
    for (auto [width, height] : {std::pair{16, 0}, std::pair{0, 16}}) {
        FrameOutput out(engine, width, height);
        out.SetDrawEveryFrame(true);
        for (int frame = 0; frame < 3; ++frame) {
            // Moving the sprite gives each frame something new to draw, so the empty screen is not
            // merely skipped as unchanged. The last position, 0.2, is the one seen after the
            // resize.
            sr->object()->transform()->SetLocalPosition({0.1f * static_cast<float>(frame), 0, 0});
            engine.Step(1.0 / 60);
            EXPECT_TRUE(out.screen().pixels.empty());
        }
        out.Resize(16, 16);
        engine.Step(1.0 / 60);
        // Filled with opaque black by hand, because the camera clears no colour and a direct
        // drawing keeps whatever the buffer holds.
        PixelBuffer full(16, 16, {0, 0, 0, 255});
        SceneRenderer::Render(engine, &full);
        EXPECT_EQ(out.screen().pixels, full.pixels) << width << " x " << height;
    }
}

TEST_F(SceneRendererTest, SpriteMaskUsesTheSpritesRectOnly) {
    // An atlas: left half opaque, right half clear; the mask sprite is the
    // left half, so the whole target rect shows.
    auto atlas = Texture2D::Create(4, 2);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            atlas->mutableBuffer().at(x, y) = {255, 255, 255, static_cast<uint8_t>(x < 2 ? 255 : 0)};
    auto left = Sprite::Create(atlas, {0, 0, 2, 2}, {0.5f, 0.5f}, 100.0f);
    DrawItem item;
    const Color32 red{255, 0, 0, 255};
    // The item is built by hand in target pixels, each vertex being x, y, u, v and colour. No
    // camera takes part, so the quad covers the whole 10 x 10 target and only the mask limits what
    // shows.
    item.vertices = {{0, 0, 0, 0, red}, {10, 0, 1, 0, red}, {10, 10, 1, 1, red}, {0, 10, 0, 1, red}};
    item.indices = {0, 1, 2, 2, 3, 0};
    // The rect covers pixels 2 to 7. Pixel 7 lies 5.5 / 6 of the way across, which is the second
    // of the sprite's two opaque columns. Stretching the whole atlas over the rect would land on
    // its fourth column, which is clear.
    AddSpriteMask(item, left, {2, 2, 6, 6});
    std::vector<DrawItem> items{item};
    PixelBuffer target(10, 10, {0, 0, 0, 255});
    SceneRenderer::DrawItems(items, target);
    EXPECT_EQ(target.at(1, 1), (Color32{0, 0, 0, 255}));  // outside the mask rect
    EXPECT_EQ(target.at(3, 3), red);
    EXPECT_EQ(target.at(7, 7), red);  // the clear half of the atlas is not used

    // A mask without a sprite hides the item completely instead of letting it through unmasked.
    // The first mask is removed along with its texture, so the black pixel can only come from the
    // missing sprite.
    DrawItem broken = item;
    broken.masks.clear();
    broken.maskTextures.clear();
    AddSpriteMask(broken, AssetRef<Sprite>(), {0, 0, 10, 10});
    std::vector<DrawItem> again{broken};
    PixelBuffer t2(10, 10, {0, 0, 0, 255});
    SceneRenderer::DrawItems(again, t2);
    EXPECT_EQ(t2.at(5, 5), (Color32{0, 0, 0, 255}));
}

TEST_F(SceneRendererTest, OwnMaterialCopiesAndMeshesDropBadTriangles) {
    MakeCamera("cam", 1, 0);  // 20 x 20 target: 10 pixels a unit
    auto shared = Material::Create("Default");
    SpriteRenderer* a = MakeSprite({-0.5f, 0, 0}, Color::white());
    SpriteRenderer* b = MakeSprite({0.5f, 0, 0}, Color::white());
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Asking for material() gives the renderer a copy of its own and puts it in place of the
    // shared one, so a->sharedMaterial() differs from shared from here on while b still points to
    // it.
    a->material()->SetColor("_Color", Color(0, 1, 0, 1));  // a's own copy only
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_TRUE(b->sharedMaterial() == shared);
    EXPECT_FALSE(a->sharedMaterial() == shared);

    SceneObject* o = SceneObject::Create("mesh");
    auto mesh = Mesh::Create("tri");
    mesh->vertices = {{-1, 0.6f, 0}, {1, 0.6f, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The mesh has four vertices, so index 7 and index -1 refer to nothing. Only the triangles
    // holding them are dropped. The first two still fill the strip from y 0.6 to 1, which is rows
    // 16 to 19.
    mesh->triangles = {0, 1, 2, 2, 3, 0, 0, 1, 7, -1, 0, 1};  // the last two are broken
    o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* mr = o->AddComponent<MeshRenderer>();
    auto blue = Material::Create("Default");
    blue->SetColor("_Color", Color(0, 0, 1, 1));
    mr->SetSharedMaterial(blue);

    PixelBuffer screen(20, 20);
    SceneRenderer::Render(engine, &screen);
    EXPECT_EQ(screen.at(7, 10), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(screen.at(12, 10), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(screen.at(10, 18), (Color32{0, 0, 255, 255}));  // the mesh's strip along the top
    EXPECT_EQ(screen.at(10, 2), (Color32{0, 0, 0, 255}));
}

TEST_F(SceneRendererTest, PostPassThroughAMaterial) {
    PixelBuffer target(8, 4, {200, 100, 50, 255});
    // A marker of another colour outside the region, which shows that the pass neither changes nor
    // shifts what lies there.
    target.at(0, 0) = {0, 0, 255, 255};
    auto grading = Material::Create("ColorGrading");
    grading->SetFloat("saturation", 0.0f);
    // The region asks for columns 4 to 13 of a target 8 wide, so only 4 to 7 can be written.
    SceneRenderer::BlitThroughMaterial(target, {4, 0, 10, 4}, *grading.Get());  // reaches past the edge
    EXPECT_EQ(target.at(1, 1), (Color32{200, 100, 50, 255}));                   // outside the region: untouched
    EXPECT_EQ(target.at(0, 0), (Color32{0, 0, 255, 255}));
    Color32 grey = target.at(5, 2);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // The grey is a weighted sum and not a plain mean: 0.299 * 200 + 0.587 * 100 + 0.114 * 50 is
    // about 124, where the mean would be 117.
    EXPECT_NEAR(grey.r, 124, 1);
}

// Both ends of a span count, so rows 3 to 5 make 3, and an empty list makes 0. Spans that
// overlapped would be counted twice.
int RowsIn(const std::vector<RowSpan>& rows) {
    int n = 0;
    for (const RowSpan& r : rows) n += r.hi - r.lo + 1;
    return n;
}

// A frame the output leaves undrawn holds the bytes a full drawing gives, and
// every change that reaches a pixel is drawn: each case changes one thing
// (and the picture), then a frame with no change is left undrawn. A change
// that leaves the cameras and the screen as they were redraws only the rows
// it reaches, with the bytes of a whole drawing.
TEST_F(SceneRendererTest, FrameOutputLeavesUndrawnOnlyFramesThatShowNothingNew) {
    // Size 1.5 on 30 rows gives 10 pixels a unit. The two sprites overlap and the second is
    // translucent, so a change of draw order shows in the pixels.
    Camera* cam = MakeCamera("cam", 1.5f, 0);
    auto checker = CheckerTexture(8, 2, {255, 0, 0, 255}, {0, 0, 255, 255});
    auto checkerSprite = Sprite::Create(checker, {0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f);
    SpriteRenderer* a = MakeSprite({-0.5f, 0, 0}, Color::white());
    a->SetSprite(checkerSprite);
    SpriteRenderer* b = MakeSprite({0.3f, 0.2f, 0}, Color(0, 1, 0, 0.5f));
    auto tinted = Material::Create("Default");
    b->SetSharedMaterial(tinted);
    SceneObject* meshObject = SceneObject::Create("mesh");
    auto mesh = Mesh::Create("strip");
    mesh->vertices = {{-1, 0.9f, 0}, {1, 0.9f, 0}, {1, 1.2f, 0}, {-1, 1.2f, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->triangles = {0, 1, 2, 2, 3, 0};
    meshObject->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* strip = meshObject->AddComponent<MeshRenderer>();
    auto stripMaterial = Material::Create("Default");
    stripMaterial->SetColor("_Color", Color(1, 1, 0, 1));
    strip->SetSharedMaterial(stripMaterial);

    FrameOutput out(engine, 40, 30);
    out.SetDrawEveryFrame(true);
    // The reference picture: a whole drawing into a fresh buffer of the output's current size,
    // black to begin with like the output's own screen. It reads the size at each call and so
    // follows the resize in the last case.
    auto fullDrawing = [&] {
        PixelBuffer full(out.width(), out.height(), {0, 0, 0, 255});
        SceneRenderer::Render(engine, &full);
        return full;
    };
    engine.Step(1.0 / 60);
    ASSERT_TRUE(out.lastFrameChanged());

    // in part: the frame is drawn on some rows only (else whole).
    struct Case {
        const char* what;
        std::function<void()> change;
        bool inPart;
    };
    // Set by the case that adds a sprite and destroyed by the next one. The cases run in order on
    // one scene and their changes pile up, so moving or removing one alters what the later ones
    // start from.
    SpriteRenderer* added = nullptr;
    const Case cases[] = {
        {"a move",
         [&] {
             a->object()->transform()->SetLocalPosition({-0.4f, 0.1f, 0});
         },
         true},
        {"a scale",
         [&] {
             b->object()->transform()->SetLocalScale({1.5f, 1, 1});
         },
         true},
        {"a colour", [&] { b->SetColor(Color(1, 0, 1, 0.5f)); }, true},
        {"a flip", [&] { a->SetFlipX(true); }, true},
        {"another sprite", [&] { b->SetSprite(checkerSprite); }, true},
        {"a texel written", [&] { checker->SetPixel(0, 0, Color(1, 1, 1, 1)); }, true},
        {"texels written in place",
         [&] {
             checker->mutableBuffer().at(1, 1) = {0, 255, 0, 255};
             checker->Apply();
         },
         true},
        {"the filter", [&] { checker->setFilterMode(FilterMode::Bilinear); }, true},
        {"a material colour", [&] { tinted->SetColor("_Color", Color(0.5f, 0.5f, 1, 1)); }, true},
        {"a material texture", [&] { stripMaterial->SetTexture("_MainTex", checker); }, true},
        {"a material effect",
         [&] {
             tinted->SetFloat("_GrayScale_Fade_1", 1);
             tinted->setEffectName("GrayScale");
         },
         true},
        {"a property block",
         [&] {
             // The block tints this renderer only and leaves its material as it was, so a record
             // of materials alone would miss the change.
             MaterialPropertyBlock block;
             block.SetColor("_Color", Color(0, 1, 1, 1));
             strip->SetPropertyBlock(block);
         },
         true},
        {"a mesh vertex", [&] { mesh->vertices[2].y = 1.4f; }, true},
        {"the render order", [&] { a->SetSortingOrder(5); }, true},
        {"a clip",
         [&] {
             // The clip is in screen pixels. The sprite now covers columns 11 to 20, and a clip 14
             // wide leaves 11 to 13 of it.
             a->SetClip(RectInt{0, 0, 14, 30});
         },
         true},
        {"a renderer turned off", [&] { b->SetEnabled(false); }, true},
        {"an object turned off", [&] { meshObject->SetActive(false); }, true},
        {"a new sprite",
         [&] {
             added = MakeSprite({0.8f, -0.6f, 0}, Color(1, 1, 1, 1));
         },
         true},
        {"an object destroyed", [&] { added->object()->Destroy(); }, true},
        {"the camera moved",
         [&] {
             // By now the checkered sprite is the only one still showing, on about 10 of the 30
             // rows. The background is one flat colour, so even a camera move changes just the
             // rows the sprite had or gets.
             cam->object()->transform()->SetLocalPosition({0.2f, 0, -10});
         },
         true},
        {"the camera zoomed", [&] { cam->SetOrthographicSize(1.2f); }, true},
        {"the background", [&] { cam->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f, 1)); }, false},
        {"the viewport",
         [&] {
             cam->SetRect({0.1f, 0, 0.9f, 1});
         },
         false},
        {"the clear", [&] { cam->SetClearFlags(CameraClearFlags::Nothing); }, false},
        {"the screen size", [&] { out.Resize(36, 30); }, false},
    };
    for (const Case& c : cases) {
        // A copy, since the step below draws over the output's own buffer.
        const PixelBuffer before = out.screen();
        c.change();
        engine.Step(1.0 / 60);
        EXPECT_TRUE(out.lastFrameChanged()) << c.what;
        const PixelBuffer full = fullDrawing();
        EXPECT_NE(full.pixels, before.pixels) << c.what << ": the case changes no pixel";
        EXPECT_EQ(out.screen().pixels, full.pixels) << c.what;
        const int rows = RowsIn(out.lastRowsDrawn());
        if (c.inPart) EXPECT_LT(rows, out.height()) << c.what << ": drawn whole";
        else EXPECT_EQ(rows, out.height()) << c.what;
        // A second step without a change must be recognised as such and still leave the full
        // picture on the screen.
        engine.Step(1.0 / 60);
        EXPECT_FALSE(out.lastFrameChanged()) << c.what;
        EXPECT_EQ(out.screen().pixels, full.pixels) << c.what;
    }
    // An undrawn frame still counts as a screen frame: one to begin with and two for each of the
    // 25 cases make 51. Only the first frame and one for each case changed anything, which makes
    // 26.
    EXPECT_EQ(out.screenFramesDrawn(), 1 + 2 * std::size(cases));
    EXPECT_EQ(out.screenFramesChanged(), 1 + std::size(cases));
}

// Random scenes played over frames with random changes: each frame the
// output draws (in part where it can, or from the pixels kept after a
// backdrop that holds still) holds the bytes of a whole drawing. Sprites
// overlap, share their state (equal items), sit on two cameras' passes, and
// change in every way a frame's record holds; now and then the backdrop
// changes too.
TEST_F(SceneRendererTest, RandomChangesDrawnInPartGiveTheBytesOfWholeFrames) {
    // These totals keep the test from passing for nothing, since an output that drew each frame
    // whole would also match the reference. The 40 seeds with 23 counted frames of 48 rows give
    // 44160 rows, and fewer than 33120 may be drawn.
    int rowsDrawn = 0, rowsInFrames = 0, framesFromKept = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Engine& scene = engine;
        // Each seed fixes its whole scene and all its changes, so the seed and frame in a failure
        // message are enough to play it again with the same build.
        std::mt19937 rng(seed);
        auto num = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto make = [&](const char* name) { return SceneObject::Create(name); };
        std::vector<AssetRef<Sprite>> sprites{
            square,
            Sprite::Create(CheckerTexture(8, 2, {255, 0, 0, 200}, {0, 0, 255, 90}), {0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f),
            Sprite::Create(DiscTexture(16, 3, 7), {0, 0, 16, 16}, {0.5f, 0.5f}, 12.0f)};
        sprites[2]->texture()->setFilterMode(FilterMode::Bilinear);
        std::vector<AssetRef<Material>> materials{Material::Create("Default"), Material::Create("GrayScale")};
        materials[1]->SetFloat("_GrayScale_Fade_1", 0.7f);
        auto camera = [&](float depth, bool clears) {
            SceneObject* o = make("cam");
            o->transform()->SetLocalPosition({0, 0, -10});
            Camera* cam = o->AddComponent<Camera>();
            cam->SetOrthographicSize(2);
            cam->SetDepth(depth);
            cam->SetBackgroundColor(Color(0.1f, 0.2f, 0.3f, 1));
            cam->SetClearFlags(clears ? CameraClearFlags::SolidColor : CameraClearFlags::Depth);
            return cam;
        };
        // The first camera draws layer 0 only. Where no second camera is made, sprites on layer 1
        // change without showing, and the output must still match.
        camera(0, pick(0, 1))->SetCullingMask(1u << 0);
        if (pick(0, 1)) {
            Camera* second = camera(1, pick(0, 1));
            second->SetCullingMask(1u << 1);
            second->SetRect({0.25f, 0.2f, 0.6f, 0.7f});
        }
        // Holds plain pointers to the sprites still in the scene. An entry is erased together with
        // the destruction of its object, so a later pick cannot reach a dead one.
        std::vector<SpriteRenderer*> live;
        auto add = [&] {
            SceneObject* o = make("sprite");
            o->SetLayer(pick(0, 1));
            auto* sr = o->AddComponent<SpriteRenderer>();
            live.push_back(sr);
            return sr;
        };
        // Kinds 0 to 8 have cases of their own and 9 falls to the default, a random clip. Kinds 10
        // to 13 are dealt with by the frame loop and do not come here.
        auto change = [&](SpriteRenderer* sr, int what) {
            Transform* t = sr->object()->transform();
            switch (what) {
                case 0: t->SetLocalPosition({num(-3, 3), num(-2.2f, 2.2f), num(-1, 1)}); break;
                case 1: t->SetLocalScale({num(0.3f, 3), num(0.3f, 3), 1}); break;
                case 2: t->SetLocalRotation(Quaternion::Euler(0, 0, num(-90, 90))); break;
                case 3: sr->SetColor(Color(num(0, 1), num(0, 1), num(0, 1), num(0.2f, 1))); break;
                case 4: sr->SetSprite(sprites[static_cast<size_t>(pick(0, 2))]); break;
                case 5: sr->SetSortingOrder(pick(-2, 2)); break;
                case 6: sr->SetSharedMaterial(materials[static_cast<size_t>(pick(0, 1))]); break;
                case 7: sr->SetEnabled(!sr->enabled()); break;
                case 8: {  // the same as another: equal items side by side
                    // May pick the sprite itself, which then changes nothing. It needs at least
                    // one entry, as the range would otherwise run from 0 to -1. Material, clip,
                    // layer and enabled state are not copied, so the items become equal only where
                    // those agree too.
                    SpriteRenderer* other = live[static_cast<size_t>(pick(0, static_cast<int>(live.size()) - 1))];
                    t->SetLocalPosition(other->object()->transform()->localPosition());
                    t->SetLocalScale(other->object()->transform()->localScale());
                    t->SetLocalRotation(other->object()->transform()->localRotation());
                    sr->SetColor(other->color());
                    sr->SetSprite(other->sprite());
                    sr->SetSortingOrder(other->sortingOrder());
                    break;
                }
                default: sr->SetClip(RectInt{pick(0, 40), pick(0, 30), pick(5, 60), pick(5, 40)}); break;
            }
        };
        for (int i = pick(3, 14); i > 0; --i) {
            SpriteRenderer* sr = add();
            sr->SetSprite(sprites[static_cast<size_t>(pick(0, 2))]);
            change(sr, 0);
            change(sr, 3);
            if (pick(0, 2) == 0) change(sr, 1);
        }
        std::vector<SpriteRenderer*> backdrop;
        // Even seeds get a backdrop at order -5, below the -2 to 2 that other sprites can take. It
        // is therefore drawn before them, and its pixels can be kept while they change.
        if (seed % 2 == 0)
            for (int i = pick(8, 30); i > 0; --i) {
                SceneObject* o = make("backdrop");
                auto* sr = o->AddComponent<SpriteRenderer>();
                sr->SetSprite(sprites[static_cast<size_t>(pick(0, 2))]);
                sr->SetSortingOrder(-5);
                o->transform()->SetLocalPosition({num(-3, 3), num(-2.2f, 2.2f), 0});
                o->transform()->SetLocalScale({num(0.5f, 4), num(0.5f, 4), 1});
                backdrop.push_back(sr);
            }
        FrameOutput out(scene, 64, 48);
        out.SetDrawEveryFrame(true);
        for (int frame = 0; frame < 24; ++frame) {
            // In about one frame of 16 a backdrop sprite changes. Kinds stop at 4, so its sorting
            // order stays at -5.
            if (!backdrop.empty() && pick(0, 15) == 0)
                change(backdrop[static_cast<size_t>(pick(0, static_cast<int>(backdrop.size()) - 1))], pick(0, 4));
            for (int k = pick(0, 3); k > 0; --k) {
                const int what = pick(0, 13);
                // With no sprites left a new one is added whatever was picked, because the other
                // branches may choose from the list.
                if (what == 10 || live.empty()) {
                    SpriteRenderer* sr = add();
                    sr->SetSprite(sprites[static_cast<size_t>(pick(0, 2))]);
                    change(sr, 0);
                } else if (what == 11) {
                    const size_t i = static_cast<size_t>(pick(0, static_cast<int>(live.size()) - 1));
                    live[i]->object()->Destroy();
                    live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
                } else if (what == 12) {
                    // The texture is shared, so one texel reaches each sprite that shows the
                    // checkers. No renderer is touched, and the change has to be noticed through
                    // the texture.
                    sprites[1]->texture()->SetPixel(pick(0, 7), pick(0, 7), Color(num(0, 1), 1, 0, 1));
                } else if (what == 13) {
                    materials[1]->SetFloat("_GrayScale_Fade_1", num(0, 1));
                } else {
                    change(live[static_cast<size_t>(pick(0, static_cast<int>(live.size()) - 1))], what);
                }
            }
            scene.Step(1.0 / 60);
            PixelBuffer full(out.width(), out.height(), {0, 0, 0, 255});
            SceneRenderer::Render(scene, &full);
            ASSERT_EQ(out.screen().pixels, full.pixels) << "seed " << seed << " frame " << frame;
            // The first frame is left out of the totals, as it has no earlier picture to build on.
            if (frame > 0) {
                rowsDrawn += RowsIn(out.lastRowsDrawn());
                rowsInFrames += out.height();
            }
            if (out.lastItemsKept() > 0) ++framesFromKept;
        }
        // Walks a copy of the root list, so the loop stays valid if destroying a root changes the
        // list itself. The step after it plays the emptied scene before the next seed builds its
        // own.
        for (SceneObject* root : std::vector<SceneObject*>(scene.roots())) root->Destroy();
        scene.Step(1.0 / 60);
    }
    // The frames were mostly drawn in part, and some from kept pixels.
    EXPECT_LT(rowsDrawn, rowsInFrames * 3 / 4);
    EXPECT_GT(framesFromKept, 8);
}

// Where something sees the screen between passes, every frame is drawn:
// a screen camera's post-render hook runs on its drawn pixels, and a camera
// drawing into a texture after a screen camera has drawn goes on after it.
TEST_F(SceneRendererTest, FramesWithAScreenHookOrALaterTextureCameraAreAlwaysDrawn) {
    Camera* cam = MakeCamera("cam", 1, 0);
    MakeSprite({0, 0, 0}, Color(1, 0, 0, 1));
    FrameOutput out(engine, 20, 20);
    out.SetDrawEveryFrame(true);
    int hooks = 0;
    // The hook reads the screen in the middle of a frame, so the camera's pixels have to be there
    // by then. Nothing moves in these three frames, and all three still count as changed.
    cam->onPostRender = [&](Camera&) {
        ++hooks;
        EXPECT_EQ(out.screen().at(10, 10), (Color32{255, 0, 0, 255}));
    };
    engine.StepFrames(3, 1.0 / 60);
    EXPECT_EQ(hooks, 3);
    EXPECT_EQ(out.screenFramesChanged(), 3u);
    cam->onPostRender = nullptr;
    // Depth 5 puts this camera after the screen camera, which is what makes the following frames
    // count as changed although the scene holds still.
    Camera* later = MakeCamera("thumb", 1, 5);
    later->SetTargetTexture(RenderTexture::Create(8, 8));
    engine.StepFrames(3, 1.0 / 60);
    EXPECT_EQ(out.screenFramesChanged(), 6u);
    // Without the later camera the first frame is drawn once more, because the set of cameras
    // changed, and the next two are left alone: 6 + 1 = 7.
    later->object()->Destroy();
    engine.StepFrames(3, 1.0 / 60);
    EXPECT_EQ(out.screenFramesChanged(), 7u);
}

// A texture camera that clears its whole texture draws it again only when
// its pass changed or the texture was written since; the screen showing the
// texture then stays undrawn too. One that keeps what lies under it draws
// every frame, since it draws over its own last picture.
TEST_F(SceneRendererTest, TextureCamerasDrawOnlyWhatChanged) {
    // Depth -1 lets this camera finish its texture before the screen camera shows it in the same
    // frame.
    Camera* thumb = MakeCamera("thumb", 1, -1);
    thumb->SetCullingMask(1u << 8);
    auto rt = RenderTexture::Create(20, 20);
    thumb->SetTargetTexture(rt);
    SpriteRenderer* inside = MakeSprite({0, 0, 0}, Color(1, 0, 0, 0.5f), 8);
    MakeSprite({0, 0.7f, 0}, Color(0, 1, 0, 1), 8);  // stays, above the one that moves
    Camera* cam = MakeCamera("cam", 1, 0);
    cam->SetCullingMask(1u << 0);
    SpriteRenderer* shows = MakeSprite({0, 0, 0}, Color::white());
    // 20 texels at 10 pixels a unit are 2 units, the whole view, so the texture covers the screen
    // pixel for pixel and the screen's centre is the texture's.
    shows->SetSprite(Sprite::Create(rt, {0, 0, 20, 20}, {0.5f, 0.5f}, 10.0f));
    FrameOutput out(engine, 20, 20);
    out.SetDrawEveryFrame(true);
    engine.StepFrames(2, 1.0 / 60);
    // The version goes up when the texture is written, so an unchanged number over three frames
    // shows that the camera left it alone.
    const uint64_t version = rt->version();
    engine.StepFrames(3, 1.0 / 60);
    EXPECT_EQ(rt->version(), version);
    EXPECT_EQ(out.screenFramesChanged(), 1u);
    EXPECT_EQ(out.screen().at(10, 10), (Color32{128, 0, 0, 255}));

    struct Case {
        const char* what;
        std::function<void()> change;
        Color32 middle;  // the screen's centre after it
    };
    // The changes build on each other: the red sprite is gone before the background turns blue.
    // The last case writes a green texel into the texture, which makes the camera draw again and
    // clear it, so the centre is blue once more.
    const Case cases[] = {
        {"a sprite in the texture moved",
         [&] {
             inside->object()->transform()->SetLocalPosition({5, 0, 0});
         },
         {0, 0, 0, 255}},
        {"the texture camera's background", [&] { thumb->SetBackgroundColor(Color(0, 0, 1, 1)); }, {0, 0, 255, 255}},
        {"the texture written", [&] { rt->SetPixel(10, 10, Color(0, 1, 0, 1)); }, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        const uint64_t before = out.screenFramesChanged();
        c.change();
        engine.Step(1.0 / 60);
        EXPECT_EQ(out.screenFramesChanged(), before + 1) << c.what;
        EXPECT_EQ(out.screen().at(10, 10), c.middle) << c.what;
        // Drawn again in part where it could be: the bytes of a whole drawing.
        PixelBuffer fresh(20, 20);
        // Draws the texture camera alone into a new buffer, as the whole drawing to hold the
        // texture against.
        SceneRenderer::RenderCamera(engine, *thumb, fresh);
        EXPECT_EQ(rt->buffer().pixels, fresh.pixels) << c.what;
        engine.StepFrames(2, 1.0 / 60);
        EXPECT_EQ(out.screenFramesChanged(), before + 1) << c.what;
    }

    // A post pass goes over what the camera drew afresh, never over its own
    // last result.
    auto halving = Material::Create("Default");
    halving->setColor(Color(0.5f, 0.5f, 0.5f, 1));
    thumb->onPostRender = [&](Camera&) {
        SceneRenderer::BlitThroughMaterial(rt->mutableBuffer(), {0, 0, 20, 20}, *halving.Get());
    };
    // One halving of blue gives 128. Applied to its own last result over four frames it would sink
    // to about 64, 32 and 16.
    engine.StepFrames(4, 1.0 / 60);
    EXPECT_EQ(rt->GetPixel32(10, 10), (Color32{0, 0, 128, 255}));
    thumb->onPostRender = nullptr;

    thumb->SetClearFlags(CameraClearFlags::Nothing);
    const uint64_t before = rt->version();
    engine.StepFrames(3, 1.0 / 60);
    // Without a clear each picture depends on the one before, so the camera draws in all three
    // frames and each raises the version by one.
    EXPECT_EQ(rt->version(), before + 3);
}

}  // namespace
