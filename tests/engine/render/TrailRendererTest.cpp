// A trail records where its object was over `time` seconds and draws a
// strip through those points.
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/SceneRenderer.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class TrailRendererTest : public ::testing::Test {
protected:
    Engine engine;
    SceneObject* mover = nullptr;
    TrailRenderer* trail = nullptr;

    // 10 pixels a unit on a 200x100 screen; the origin at pixel (100, 50).
    void SetUp() override {
        SceneObject* cam = SceneObject::Create("cam");
        cam->transform()->SetLocalPosition({0, 0, -10});
        Camera* c = cam->AddComponent<Camera>();
        c->SetOrthographicSize(5);
        c->SetBackgroundColor(Color::black());
        mover = SceneObject::Create("mover");
        trail = mover->AddComponent<TrailRenderer>();
        trail->minVertexDistance = 0.01f;
    }
    // Moves along x at `speed` units a second for `frames` frames.
    void Move(float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            Vector3 p = mover->transform()->localPosition();
            mover->transform()->SetLocalPosition({p.x + speed * static_cast<float>(kFrame), p.y, p.z});
            engine.Step(kFrame);
        }
    }
    PixelBuffer Render() {
        PixelBuffer screen(200, 100);
        SceneRenderer::Render(engine, &screen);
        return screen;
    }
    static bool Lit(const PixelBuffer& s, int x, int y) { return s.at(x, y).r > 0; }
    // Lit pixels on a row / in a column.
    static int Row(const PixelBuffer& s, int y, int& first, int& last) {
        int n = 0;
        first = -1, last = -1;
        for (int x = 0; x < s.width; ++x)
            if (Lit(s, x, y)) {
                if (first < 0) first = x;
                last = x;
                ++n;
            }
        return n;
    }
    static int Column(const PixelBuffer& s, int x) {
        int n = 0;
        for (int y = 0; y < s.height; ++y) n += Lit(s, x, y);
        return n;
    }
    std::vector<DrawItem> Items() {
        RenderView view;
        view.project = [](Vector3 w, Vector3& out) {
            out = {w.x * 10 + 100, w.y * 10 + 50, 10};
            return true;
        };
        std::vector<DrawItem> items;
        trail->Emit(view, items);
        return items;
    }
};

TEST_F(TrailRendererTest, AMovingObjectLeavesAStripAsLongAsTimeAndOldPointsGo) {
    trail->time = 1;
    trail->startWidth = trail->endWidth = 1;
    mover->transform()->SetLocalPosition({-8, 0, 0});
    Move(4, 150);  // 2.5 s at 4 units a second: 10 units on, a trail of 4
    const double now = engine.time().timeAsDouble();
    ASSERT_GT(trail->positionCount(), 0);
    for (const TrailRenderer::Point& p : trail->points()) EXPECT_LE(now - p.birth, 1.0 + 1e-9);
    EXPECT_NEAR(trail->points().front().position.x, 2 - 4, 0.1);  // one second back

    PixelBuffer s = Render();
    int first, last;
    Row(s, 50, first, last);
    EXPECT_NEAR(last, 120, 1);         // the head at x = 2
    EXPECT_NEAR(last - first, 40, 2);  // 4 units behind it
    EXPECT_EQ(Column(s, 110), 10);     // 1 unit wide
    EXPECT_EQ(Column(s, 70), 0);       // nothing older than a second

    // Stopping: the trail shrinks to its head as its points age out.
    Move(0, 70);
    EXPECT_LE(trail->positionCount(), 1);
    EXPECT_TRUE(Items().empty());
    Row(Render(), 50, first, last);
    EXPECT_EQ(first, -1);
}

TEST_F(TrailRendererTest, WidthAndColourGoFromStartToEndAlongTheAge) {
    trail->time = 1;
    trail->startWidth = 2;
    trail->endWidth = 0;
    trail->startColor = {1, 0, 0, 1};
    trail->endColor = {0, 0, 1, 1};
    trail->SetSortingOrder(4);
    mover->transform()->SetLocalPosition({-8, 0, 0});
    Move(4, 120);  // head at x = 0, tail at x = -4
    PixelBuffer s = Render();
    EXPECT_NEAR(Column(s, 99), 20, 1);  // full start width at the head
    EXPECT_NEAR(Column(s, 80), 10, 1);  // half way: half the width
    EXPECT_LE(Column(s, 62), 2);        // nearly nothing at the tail
    EXPECT_GT(s.at(98, 50).r, 200);     // head red
    EXPECT_LT(s.at(98, 50).b, 30);
    EXPECT_GT(s.at(80, 50).b, 100);  // half way: blending to blue
    EXPECT_GT(s.at(80, 50).r, 100);
    std::vector<DrawItem> items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].sortingOrder, 4);
    for (const RasterVertex& v : items[0].vertices) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    }
}

TEST_F(TrailRendererTest, StillOrEmptyTrailsDrawNothingAndNeverDivideByZero) {
    struct Case {
        const char* name;
        float time, minDistance, speed;
    };
    const Case cases[] = {
        {"still object", 1, 0.01f, 0},   {"still, no minimum distance", 1, 0, 0},        {"zero time", 0, 0.01f, 4},
        {"negative time", -1, 0.01f, 4}, {"time not a number", std::nanf(""), 0.01f, 4},
    };
    for (const Case& c : cases) {
        trail->Clear();
        trail->time = c.time;
        trail->minVertexDistance = c.minDistance;
        mover->transform()->SetLocalPosition({0, 0, 0});
        Move(c.speed, 30);
        EXPECT_LE(trail->positionCount(), 1) << c.name;
        EXPECT_TRUE(Items().empty()) << c.name;
    }

    // Clear forgets the points; not emitting adds none.
    trail->time = 1;
    trail->minVertexDistance = 0.01f;
    Move(4, 30);
    EXPECT_EQ(Items().size(), 1u);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(Items().empty());
    trail->emitting = false;
    Move(4, 30);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(Items().empty());
}

TEST_F(TrailRendererTest, ACloneKeepsTheSettingsAndStartsWithoutPoints) {
    trail->time = 0.75f;
    trail->startWidth = 0.3f;
    trail->endWidth = 0.1f;
    trail->emitting = false;
    trail->endColor = {0, 0, 1, 0};
    trail->SetSortingOrder(9);
    trail->emitting = true;
    Move(4, 10);
    ASSERT_GT(trail->positionCount(), 1);
    trail->emitting = false;
    SceneObject* copy = ObjectCloner::Clone(mover);
    auto* t = copy->GetComponent<TrailRenderer>();
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->time, 0.75f);
    EXPECT_FLOAT_EQ(t->startWidth, 0.3f);
    EXPECT_FLOAT_EQ(t->endWidth, 0.1f);
    EXPECT_FALSE(t->emitting);
    EXPECT_EQ(t->endColor.ToColor32(), (Color32{0, 0, 255, 0}));
    EXPECT_EQ(t->sortingOrder(), 9);
    EXPECT_EQ(t->positionCount(), 0);
}

}  // namespace
