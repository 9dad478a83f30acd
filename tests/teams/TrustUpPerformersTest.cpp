// The rank-up effects end once, at their own time, and leave the icon or
// the object as they should.

#include "teams/TrustUpPerformers.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "tests/ui/basic/BasicFixture.h"

namespace {

// Runs the two rank-up effects in fixed steps of simulated time and checks where the icon is, when
// the end is signalled and what is left of the object. Make builds the small object tree an effect
// needs, with the group and icon bound before Run is called. One test samples the gauge effect at
// chosen moments, the other steps the icon effect until its end signal arrives.
class TrustUpPerformersTest : public BasicFixture {
protected:
    template <class P>
    P* Make() {
        SceneObject* root = Box("Effect", nullptr, {0, 0}, {100, 100});
        auto* p = root->AddComponent<P>();
        SceneObject* group = Box("Group", root, {0, 0}, {100, 100});
        p->effectGroup = group;
        p->imgLvUpIcon = Box("Icon", group, {0, 0}, {40, 40})->AddComponent<Image>();
        return p;
    }
    // Steps until the effect ends; the time it took.
    template <class P>
    double RunToEnd(P* p, bool autoDestroy, int* ends) {
        p->Run(autoDestroy).Subscribe([ends] { ++*ends; });
        double t = 0;
        // The five second limit makes an effect that never ends fail its test instead of looping
        // forever.
        while (*ends == 0 && t < 5) {
            Step(1, 0.05);
            t += 0.05;
        }
        return t;
    }
};

TEST_F(TrustUpPerformersTest, GaugeEffectLiftsAwayAndHidesItsGroup) {
    auto* p = Make<Performances::TrustUpCharaGaugePerformer>();
    Image* icon = p->imgLvUpIcon.Get();
    int ends = 0;
    p->Run(false).Subscribe([&ends] { ++ends; });
    Step(1, 0.05);
    EXPECT_LT(icon->object()->transform()->localPosition().y, 0);  // rising from below
    Step(15, 0.05);                                                // 0.8 s: in place
    EXPECT_NEAR(icon->object()->transform()->localPosition().y, 0, 0.5);
    EXPECT_NEAR(icon->color().a, 1, 1e-3);
    Step(20, 0.05);  // 1.8 s: lifting away
    EXPECT_GT(icon->object()->transform()->localPosition().y, 10);
    EXPECT_EQ(ends, 0);
    Step(5, 0.05);  // past 2.0 s
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(p->effectGroup.Get()->activeSelf());
    EXPECT_TRUE(p->object()->activeSelf());
}

TEST_F(TrustUpPerformersTest, IconEffectEndsAtOneSecondAndCanDestroyItself) {
    auto* p = Make<Performances::TrustUpCharaIconPerformer>();
    // Handles are kept because the effect destroys its own object here, after which the raw
    // pointer must not be used.
    Handle<Image> icon = p->imgLvUpIcon;
    Handle<SceneObject> obj(p->object());
    int ends = 0;
    const double t = RunToEnd(p, true, &ends);
    // Time is counted in whole steps of 0.05, so the end may be seen up to one step late.
    EXPECT_NEAR(t, 1.0, 0.06);
    EXPECT_EQ(ends, 1);
    Step();
    EXPECT_EQ(obj.Get(), nullptr);
}

}  // namespace
