// Image fills, the mesh effect chain, and what the canvas draws.

#include <array>
#include <cmath>

#include "UiFixture.h"
#include "engine/render/Camera.h"

namespace {

// Builds images and canvases under the fixture's canvas and checks two outputs: the vertex stream
// a graphic returns from GetMesh, and the draw items Canvas::Emit gathers from the tree. Fill and
// effect tests set a property and read GetMesh again without running a frame. Tests that emit or
// raycast call Frame first, with the canvas on an 800 x 600 screen centred at (400, 300). A second
// suite at the end covers camera canvases and sprite masks.
class GraphicTest : public UiFixture {};

// Treats the stream as a plain triangle list and sums the absolute cross product halves, so
// winding does not matter but overlapping triangles count twice. A 100 x 100 quad gives 5000 +
// 5000. An empty stream gives 0, which the zero fill case relies on.
float MeshArea(const std::vector<UIVertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector3 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

TEST_F(GraphicTest, FilledImagesCoverTheFilledShareOfTheRect) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // Expected part of the rect's area, from 0 to 1.
        float share;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.3f, 0.3f},    {Image::FillMethod::Vertical, 1, true, 0.75f, 0.75f},
        {Image::FillMethod::Radial360, 0, true, 0.125f, 0.125f}, {Image::FillMethod::Radial360, 2, false, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, 1, true, 0.75f, 0.75f},   {Image::FillMethod::Radial360, 3, true, 1.0f, 1.0f},
        {Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f},     {Image::FillMethod::Radial180, 3, false, 1.0f, 1.0f},
        {Image::FillMethod::Radial90, 2, true, 0.5f, 0.5f},      {Image::FillMethod::Radial90, 0, false, 1.0f, 1.0f},
        {Image::FillMethod::Radial360, 0, true, 0.0f, 0.0f},
    };
    Image* img = ImageAt("img", nullptr, {0, 0}, {100, 100});
    img->SetType(Image::Type::Filled);
    // One image serves all cases, so every case sets all four fill properties; one left out would
    // carry over from the case before.
    for (const Case& c : cases) {
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        // The rect is 100 x 100, so a share of 0.3 means an area of 3000. The tolerance of 1
        // allows for rounding in the radial cuts.
        EXPECT_NEAR(MeshArea(img->GetMesh()), c.share * 10000, 1.0f)
            << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
}

TEST_F(GraphicTest, FillsGrowFromTheirOrigin) {
    Image* img = ImageAt("img", nullptr, {0, 0}, {100, 100});
    img->SetType(Image::Type::Filled);
    // Reads the mesh afresh on each call, so it reflects the setters called just before. An empty
    // mesh would return the starting extremes of 1e9 and -1e9.
    auto bounds = [&] {
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const UIVertex& v : img->GetMesh())
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x), y0 = std::min(y0, v.position.y),
            y1 = std::max(y1, v.position.y);
        return std::array<float, 4>{x0, y0, x1, y1};
    };
    img->SetFillMethod(Image::FillMethod::Horizontal);
    img->SetFillOrigin(1);  // right
    img->SetFillAmount(0.25f);
    // The rect spans -50 to 50 around its centre. A quarter from the right keeps x from 50 - 25 =
    // 25 to 50, at full height.
    EXPECT_EQ(bounds(), (std::array<float, 4>{25, -50, 50, 50}));
    // A quarter clockwise from the top: the upper right quadrant.
    img->SetFillMethod(Image::FillMethod::Radial360);
    img->SetFillOrigin(2);
    img->SetFillClockwise(true);
    // The fill amount is still 0.25 from the horizontal step above.
    auto b = bounds();
    EXPECT_NEAR(b[0], 0, 1e-3f);
    EXPECT_NEAR(b[1], 0, 1e-3f);
    EXPECT_NEAR(b[2], 50, 1e-3f);
    EXPECT_NEAR(b[3], 50, 1e-3f);
    // The fill amount is clamped.
    img->SetFillAmount(3);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->SetFillAmount(-1);
    EXPECT_EQ(img->fillAmount(), 0.0f);
    // A zero fill yields no vertices at all, rather than triangles of no area.
    EXPECT_TRUE(img->GetMesh().empty());
}

TEST_F(GraphicTest, OutlineMakesFourShiftedCopiesUnderTheOriginal) {
    Image* img = ImageAt("img", nullptr, {0, 0}, {10, 10});
    img->SetColor({1, 1, 1, 0.5f});
    auto* o = img->object()->AddComponent<Outline>();
    o->SetEffectColor({1, 0, 0, 1});
    o->SetEffectDistance({2, 3});
    const auto& m = img->GetMesh();
    // A plain image is one quad of 6 vertices: four copies and the original make 30.
    ASSERT_EQ(m.size(), 30u);
    const float shifts[4][2] = {{2, 3}, {2, -3}, {-2, 3}, {-2, -3}};
    for (int k = 0; k < 4; ++k) {
        // The first vertex of each quad is its lower left corner, (-5, -5) before the shift. Copy
        // 1 therefore starts at (-5 + 2, -5 - 3) = (-3, -8).
        EXPECT_FLOAT_EQ(m[k * 6].position.x, -5 + shifts[k][0]) << k;
        EXPECT_FLOAT_EQ(m[k * 6].position.y, -5 + shifts[k][1]) << k;
        // Effect alpha 1 times graphic alpha 0.5 gives 127.5, stored as 128.
        EXPECT_EQ(m[k * 6].color, (Color32{255, 0, 0, 128}));  // the graphic's alpha carried
    }
    // Vertices 24 to 29 are the original, which comes last so that it is drawn over the copies.
    EXPECT_FLOAT_EQ(m[24].position.x, -5);
    EXPECT_EQ(m[24].color, (Color32{255, 255, 255, 128}));

    // Effects run in component order: a shadow first doubles, the outline
    // then makes five of each.
    o->SetEnabled(false);
    // With the outline disabled only the shadow acts: 6 vertices become 12.
    img->object()->AddComponent<Shadow>();
    EXPECT_EQ(img->GetMesh().size(), 12u);
    o->SetEnabled(true);
    // 6 x 2 x 5 = 60, the same product whichever effect runs first.
    EXPECT_EQ(img->GetMesh().size(), 60u);
}

TEST_F(GraphicTest, GradientOutlineColoursCopiesByHeight) {
    Image* img = ImageAt("img", nullptr, {0, 0}, {40, 20});
    img->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* g = img->object()->AddComponent<GradientOutline>();
    g->SetEffectDistance({1, -1});
    img->SetVerticesDirty();
    const auto& m = img->GetMesh();
    const size_t n = 6;
    ASSERT_EQ(m.size(), 5 * n);
    for (size_t i = 0; i < 4 * n; ++i) {
        const UIVertex& v = m[i];
        // The image spans y -10 to 10 and the copies are shifted by 1, so their corners lie at
        // -11, -9, 9 and 11. Not every corner sits at the very end of the gradient, so a range is
        // checked instead of exact black or white.
        if (v.position.y < -5) {
            EXPECT_LT(v.color.r, 40) << i;  // near colorBottom (black)
        }
        if (v.position.y > 5) {
            EXPECT_GT(v.color.r, 215) << i;  // near colorTop (white)
        }
    }
    // Converted the same way as the graphic's colour, so rounding cannot make the comparison fail.
    const Color32 own = Color{0.2f, 0.4f, 0.6f, 1}.ToColor32();
    for (size_t i = 4 * n; i < 5 * n; ++i) EXPECT_EQ(m[i].color, own);
    // The unshifted copy is last and in place.
    EXPECT_FLOAT_EQ(m[4 * n].position.x, -20);
    EXPECT_FLOAT_EQ(m[4 * n].position.y, -10);

    // A flat stream has no height to spread the gradient over.
    img->object()->rect()->SetSizeDelta({40, 0});
    // Only the alpha is pinned down here; which gradient colour a flat stream takes is left open.
    for (const UIVertex& v : img->GetMesh()) EXPECT_EQ(v.color.a, 255);
}

TEST_F(GraphicTest, CanvasDrawsWithGroupAlphaClipAndOrder) {
    SceneObject* panel = Box("panel", nullptr, {0, 0}, {200, 100});
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    panel->AddComponent<RectMask2D>();
    Image* inner = ImageAt("inner", panel, {0, 0}, {50, 50});
    inner->SetColor({1, 1, 1, 0.5f});
    SceneObject* sub = Box("sub", nullptr, {0, 0}, {10, 10});
    auto* nested = sub->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(7);
    ImageAt("top", sub, {0, 0}, {10, 10});
    Image* hidden = ImageAt("hidden", nullptr, {0, 0}, {10, 10});
    hidden->object()->SetActive(false);
    Frame();

    RenderView view;
    view.viewport = {0, 0, 800, 600};
    // Passes world positions through unchanged, since world units are already pixels under this
    // canvas.
    view.project = [](Vector3 w, Vector3& out) {
        out = w;
        return true;
    };
    std::vector<DrawItem> items;
    canvas->Emit(view, items);
    // The two items are "inner" and "top". The panel and "sub" carry no graphic of their own, and
    // "hidden" is inactive.
    ASSERT_EQ(items.size(), 2u);
    // 0.25 x 255 = 63.75, which rounds to 64.
    EXPECT_EQ(items[0].vertices[0].color.a, 64);  // 0.5 colour x 0.5 group
    ASSERT_TRUE(items[0].clip.has_value());
    // The mask on the panel clips its child. The panel is centred at (400, 300), so its left is
    // 400 - 100 = 300 and its bottom 300 - 50 = 250.
    EXPECT_EQ(*items[0].clip, (RectInt{300, 250, 200, 100}));
    EXPECT_EQ(items[0].sortingOrder, 0);
    // The overriding nested canvas gives its own order to the graphics below it, and they come
    // after those of order 0.
    EXPECT_EQ(items[1].sortingOrder, 7);
    // A nested canvas draws only through its root.
    std::vector<DrawItem> none;
    nested->Emit(view, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(GraphicTest, MeshIsRebuiltOnlyWhenSomethingChanged) {
    Image* img = ImageAt("img", nullptr, {0, 0}, {10, 10});
    // Gets the first build out of the way, so the count taken next is a steady baseline.
    img->GetMesh();
    const uint64_t built = img->meshBuilds();
    img->GetMesh();
    img->SetColor(img->color());
    // Neither a second read nor setting the colour it already has may raise the count.
    EXPECT_EQ(img->meshBuilds(), built);
    img->object()->rect()->SetSizeDelta({20, 10});
    img->GetMesh();
    EXPECT_EQ(img->meshBuilds(), built + 1);
}

TEST_F(GraphicTest, NativeSizeAndPreferredSizeFollowTheSprite) {
    auto tex = Texture2D::Create(64, 32);
    auto sprite = Sprite::Create(tex, {0, 0, 48, 24}, {0.5f, 0.5f}, 100);
    Image* img = ImageAt("img", nullptr, {0, 0}, {10, 10});
    img->SetSprite(sprite);
    img->SetNativeSize();
    // The size comes from the sprite's 48 x 24 rect, not from the 64 x 32 texture behind it.
    EXPECT_EQ(img->object()->rect()->rect().size(), (Vector2{48, 24}));
    auto* raw = Box("raw", nullptr, {0, 0}, {1, 1})->AddComponent<RawImage>();
    raw->SetTexture(tex);
    raw->SetUvRect({0, 0, 0.5f, 1});
    raw->SetNativeSize();
    // A raw image takes the share of the texture its UV rect shows: 64 x 0.5 by 32 x 1.
    EXPECT_EQ(raw->object()->rect()->rect().size(), (Vector2{32, 32}));
    // Vertex 2 is the corner opposite vertex 0, so its u is the right edge of the UV rect.
    EXPECT_FLOAT_EQ(raw->GetMesh()[2].uv0.x, 0.5f);
}

}  // namespace

namespace {

class CanvasModeTest : public UiFixture {};

TEST_F(CanvasModeTest, CameraCanvasCoversTheCameraViewAndTakesPointers) {
    SceneObject* camObj = SceneObject::Create("UICamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(3);
    // Away from the origin, so a canvas that ignored the camera's position would fail the checks
    // below.
    camObj->transform()->SetPosition({5, 2, -10});
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(4);
    Image* img = ImageAt("img", nullptr, {100, 0}, {50, 50});
    Frame();
    EXPECT_FALSE(canvas->isScreenOverlay());
    // The canvas spans the screen in canvas units and stands in front of the camera.
    EXPECT_NEAR(canvasObject->rect()->rect().width, 800, 1e-3f);
    // Camera z of -10 plus the plane distance of 4.
    EXPECT_NEAR(canvasObject->transform()->position().z, -6, 1e-4f);
    Vector3 c[4];
    img->object()->rect()->GetWorldCorners(c);
    // The corners are world positions in front of the camera here, not pixels, so their midpoint
    // has to go through the canvas. Offset 100 from the centre lands at x = 400 + 100.
    const Vector2 s = canvas->WorldToScreen({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, c[0].z});
    EXPECT_NEAR(s.x, 500, 0.01f);
    EXPECT_NEAR(s.y, 300, 0.01f);
    PointerEventData e;
    // 10 right of and 5 above the image's centre, well within its half size of 25.
    e.position = {510, 305};
    std::vector<RaycastResult> hits;
    events->RaycastAll(e, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject, img->object());
    EXPECT_EQ(hits[0].module->eventCamera(), cam);
}

TEST_F(CanvasModeTest, SpriteMaskMasksChildrenAndMayHideItsOwnGraphic) {
    auto tex = Texture2D::Create(8, 8);
    auto sprite = Sprite::Create(tex, {0, 0, 8, 8}, {0.5f, 0.5f});
    Image* maskImg = ImageAt("mask", nullptr, {0, 0}, {100, 100});
    maskImg->SetSprite(sprite);
    auto* mask = maskImg->object()->AddComponent<Mask>();
    // Larger than the mask on every side, so part of it lies outside.
    ImageAt("child", maskImg->object(), {0, 0}, {300, 300});
    Frame();
    RenderView view;
    view.viewport = {0, 0, 800, 600};
    view.project = [](Vector3 w, Vector3& out) {
        out = w;
        return true;
    };
    std::vector<DrawItem> items;
    canvas->Emit(view, items);
    ASSERT_EQ(items.size(), 2u);
    // The mask's own graphic is not masked by itself; only the child carries the mask.
    EXPECT_TRUE(items[0].masks.empty());
    ASSERT_EQ(items[1].masks.size(), 1u);
    // Centred at (400, 300) with a half size of 50.
    EXPECT_EQ(items[1].masks[0].targetRect, (RectF{350, 250, 100, 100}));
    mask->showMaskGraphic = false;
    // Emptied so that the count below covers the second Emit alone.
    items.clear();
    canvas->Emit(view, items);
    EXPECT_EQ(items.size(), 1u);
    // Pointers outside the mask do not reach the child.
    PointerEventData e;
    // 100 right of the centre: inside the child's half width of 150, outside the mask's 50.
    e.position = {500, 300};
    std::vector<RaycastResult> hits;
    events->RaycastAll(e, hits);
    EXPECT_TRUE(hits.empty());
}

}  // namespace
