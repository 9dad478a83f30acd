/*
 * Checks bars that turn a value within a range into the fill of an image, either at once or
 * through a tween. The straight bar also moves a marker to the end of its fill, the radial one
 * maps the rate into its own fill bounds, and the base class leaves the image alone. The tweener
 * field holds the running tween; it is cleared when that tween ends or an immediate Set replaces
 * it, and a new animated Set puts its own there.
 */
#include "ui/gauge/GaugeComponent.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/ui/basic/BasicFixture.h"

namespace {

class GaugeBarTest : public BasicFixture {
protected:
    // A 200-wide bar with a rect marker (or a plain transform marker).
    GaugeComponent* MakeBar(bool rectMarker) {
        SceneObject* o = Box("Gauge", nullptr, {0, 0}, {200, 20});
        Image* img = o->AddComponent<Image>();
        img->SetFillAmount(0);
        GaugeComponent* g = o->AddComponent<GaugeComponent>();
        g->imgGauge = img;
        SceneObject* m = rectMarker ? Box("Marker", o, {0, 7}, {10, 10}) : SceneObject::Create("Marker", o);
        // Values other than zero for y and z, so that the tests can tell whether moving the marker
        // along x disturbs them.
        if (!rectMarker) m->transform()->SetLocalPosition({0, 7, 3});
        g->trGaugeEffect = m->transform();
        return g;
    }
    static float MarkerX(GaugeComponent* g) {
        Transform* t = g->trGaugeEffect.Get();
        // A rect marker is moved by its anchored position and a plain one by its local position,
        // so the matching one has to be read.
        if (auto* r = dynamic_cast<RectLayout*>(t)) return r->anchoredPosition().x;
        return t->localPosition().x;
    }
    static float Fill(GaugeComponentBase* g) { return g->imgGauge.Get()->fillAmount(); }
};

TEST_F(GaugeBarTest, ImmediateSetClampsTheValueAndPutsTheMarkerAtTheFillsEnd) {
    struct Case {
        float current, min, max;
        float fill;
    };
    // The fill is (current - min) / (max - min), kept within 0 and 1: 30 in 20 to 60 gives 10 / 40
    // = 0.25, which puts the marker at x 50 of the 200 wide bar.
    const Case cases[] = {
        {150, 0, 100, 1},                          // above the range: full
        {-5, 0, 100, 0},                           // below: empty
        {25, 0, 100, 0.25f}, {30, 20, 60, 0.25f},  // a range that does not start at 0
        {5, 5, 5, 0},                              // max equal to min: empty, not 0/0
        {5, 10, 0, 0},                             // max below min: empty
    };
    for (bool rectMarker : {true, false}) {
        GaugeComponent* g = MakeBar(rectMarker);
        for (const Case& c : cases) {
            g->Set(c.current, c.min, c.max, true);
            EXPECT_FLOAT_EQ(Fill(g), c.fill) << c.current << " in " << c.min << ".." << c.max;
            EXPECT_FLOAT_EQ(MarkerX(g), 200 * c.fill) << c.current;
        }
        // The marker keeps its other coordinates.
        Transform* t = g->trGaugeEffect.Get();
        if (auto* r = dynamic_cast<RectLayout*>(t)) {
            EXPECT_FLOAT_EQ(r->anchoredPosition().y, 7);
        } else {
            EXPECT_FLOAT_EQ(t->localPosition().y, 7);
            EXPECT_FLOAT_EQ(t->localPosition().z, 3);
        }
    }
}

TEST_F(GaugeBarTest, AnimatedSetMovesTheFillAndTheMarkerOverTheDuration) {
    GaugeComponent* g = MakeBar(true);
    g->SetDuration(0.5f);
    g->Set(80, 0, 100, false);
    ASSERT_NE(g->tweener, nullptr);
    Step(15);  // half the time
    const float mid = Fill(g);
    // The bounds are loose because the easing of the tween is not fixed here. What must hold
    // exactly is that the marker matches the fill in the same frame.
    EXPECT_GT(mid, 0.1f);
    EXPECT_LT(mid, 0.8f);
    EXPECT_FLOAT_EQ(MarkerX(g), 200 * mid);
    // 35 frames in all, past the 30 that 0.5 s takes.
    Step(20);
    EXPECT_FLOAT_EQ(Fill(g), 0.8f);
    EXPECT_FLOAT_EQ(MarkerX(g), 160);
    EXPECT_EQ(g->tweener, nullptr);
}

TEST_F(GaugeBarTest, ANewSetStopsTheRunningTween) {
    // Animated after animated: the first tween no longer writes, and its end
    // does not forget the second one.
    GaugeComponent* g = MakeBar(false);
    g->Set(100, 0, 100, false);
    Step(10);
    // A pointer of its own, so that the first tween can still be asked for its state after the
    // gauge has let go of it.
    TweenPtr first = g->tweener;
    g->Set(20, 0, 100, false);
    TweenPtr second = g->tweener;
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->IsActive());
    // Now 35 frames after the first Set and 25 after the second. This only works while the default
    // duration lies between the two, so changing that default means changing these steps.
    Step(25);  // past the first tween's own end, before the second's
    EXPECT_EQ(g->tweener, second);
    EXPECT_TRUE(second->IsActive());
    Step(20);
    EXPECT_FLOAT_EQ(Fill(g), 0.2f);
    EXPECT_FLOAT_EQ(MarkerX(g), 40);
    EXPECT_EQ(g->tweener, nullptr);

    // Immediate during an animated one: the value holds.
    g->Set(100, 0, 100, false);
    Step(5);
    g->Set(50, 0, 100, true);
    EXPECT_EQ(g->tweener, nullptr);
    // Longer than the stopped tween would have needed, so a late write from it would show up as a
    // fill other than 0.5.
    Step(40);
    EXPECT_FLOAT_EQ(Fill(g), 0.5f);
    EXPECT_FLOAT_EQ(MarkerX(g), 100);
}

TEST_F(GaugeBarTest, RadialGaugeOrdersItsBoundsAndMapsTheRangeIntoThem) {
    SceneObject* o = Box("Radial", nullptr, {0, 0}, {100, 100});
    // Kept inactive while the fields are filled in, because the bounds are put in order and the
    // fill is brought inside them on activation.
    o->SetActive(false);
    Image* img = o->AddComponent<Image>();
    img->SetFillAmount(1);
    RadialGaugeComponent* g = o->AddComponent<RadialGaugeComponent>();
    g->imgGauge = img;
    g->minFillAmount = 0.75f;  // swapped on the template
    g->maxFillAmount = 0.25f;
    o->SetActive(true);
    EXPECT_FLOAT_EQ(g->minFillAmount, 0.25f);
    EXPECT_FLOAT_EQ(g->maxFillAmount, 0.75f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.75f);  // brought inside the bounds

    struct Case {
        float current, fill;
    };
    // The rate is spread over the bounds: 25 of 100 gives 0.25 + 0.25 * 0.5 = 0.375. An empty
    // gauge therefore shows 0.25, and 200 is clamped to the upper bound.
    for (const Case& c : {Case{50, 0.5f}, Case{0, 0.25f}, Case{100, 0.75f}, Case{200, 0.75f}, Case{25, 0.375f}}) {
        g->Set(c.current, 0, 100, true);
        EXPECT_FLOAT_EQ(img->fillAmount(), c.fill) << c.current;
    }

    g->SetDuration(0.25f);
    g->Set(100, 0, 100, false);
    Step(5);
    g->Set(0, 0, 100, false);  // replaces the first
    // 0.25 s is 15 frames, so both tweens would be over by now and only the second may decide the
    // result.
    Step(30);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
    EXPECT_EQ(g->tweener, nullptr);
}

TEST_F(GaugeBarTest, TheBaseIgnoresBothOperations) {
    Image* img = ImageAt("Base", nullptr, {0, 0}, {10, 10});
    img->SetFillAmount(0.3f);
    GaugeComponentBase* g = img->object()->AddComponent<GaugeComponentBase>();
    g->imgGauge = img;
    g->SetDuration(2);
    g->Set(100, 0, 100, true);
    g->Set(0, 0, 100, false);
    // Gives an animated change time to show itself, as the second Set asked for one.
    Step(5);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.3f);
}

TEST_F(GaugeBarTest, ADestroyedGaugeStopsItsTween) {
    GaugeComponent* g = MakeBar(true);
    g->Set(100, 0, 100, false);
    // Taken before the destroy, since the gauge's own field cannot be read afterwards.
    TweenPtr t = g->tweener;
    Step(2);
    g->object()->Destroy();
    Step(40);
    EXPECT_FALSE(t->IsActive());
}

}  // namespace
