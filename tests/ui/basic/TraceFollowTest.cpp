// The finger trace, the delayed follower and the trail factors.
#include <cmath>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/TraceFinger.h"
#include "ui/basic/TrailRenderer.h"

namespace {

class TraceFollowTest : public BasicFixture {};

TEST_F(TraceFollowTest, TraceFingerFollowsTheFirstFingerAndFadesOutAfterTheLongestTrail) {
    SceneObject* camObj = SceneObject::Create("Cam");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);  // 60 pixels a unit
    SceneObject* o = SceneObject::Create("Trace");
    o->transform()->SetLocalPosition({-2, -2, 7});
    SceneObject* sprite = SceneObject::Create("Dot", o);
    auto* shortTrail = o->AddComponent<TrailRenderer>();
    shortTrail->time = 0.25f;
    auto* longTrail = SceneObject::Create("Tail", o)->AddComponent<TrailRenderer>();
    longTrail->time = 0.5f;
    o->SetActive(false);  // wired first, created at activation
    auto* trace = o->AddComponent<TraceFinger>();
    trace->_camera = cam;
    trace->mySprites = {sprite};
    trace->trails = {shortTrail, longTrail};
    o->SetActive(true);
    EXPECT_FLOAT_EQ(trace->worldDepth, 7);
    EXPECT_FLOAT_EQ(trace->endTime, 0.5f);

    auto at = [&] {
        const Vector3 p = o->transform()->position();
        return Vector3{std::round(p.x * 100) / 100, std::round(p.y * 100) / 100, p.z};
    };
    Step();
    EXPECT_EQ(at(), (Vector3{-2, -2, 7}));  // no finger: stays
    Press({460, 300}, 0);
    Step();
    EXPECT_TRUE(trace->isTouching);
    EXPECT_EQ(at(), (Vector3{1, 0, 7}));
    Press({100, 100}, 1);  // a second finger changes nothing
    Move({400, 360}, 0);
    Step();
    EXPECT_EQ(at(), (Vector3{0, 1, 7}));
    EXPECT_TRUE(sprite->activeSelf());
    Release({100, 100}, 1);
    Release({400, 360}, 0);
    Step();
    EXPECT_TRUE(trace->isEnding);
    Step();
    EXPECT_FALSE(trace->isTouching);
    Step(25, 1.0 / 60);  // 27 frames since the end: 0.45 s
    EXPECT_TRUE(sprite->activeSelf());
    EXPECT_TRUE(longTrail->enabled());
    Step(4);  // 0.52 s: past the longest trail
    EXPECT_FALSE(trace->isEnding);
    EXPECT_FALSE(sprite->activeSelf());
    EXPECT_FALSE(shortTrail->enabled());
    EXPECT_FALSE(longTrail->enabled());
    EXPECT_EQ(at(), (Vector3{0, 1, 7}));  // stays where the finger lifted

    // A finger that lands during the ending stops it.
    Press({400, 300}, 0);
    Step();
    Release({400, 300}, 0);
    Step(10);
    Press({400, 300}, 0);
    Step();
    EXPECT_FALSE(trace->isEnding);
    Step(60);
    EXPECT_TRUE(sprite->activeSelf());
}

TEST_F(TraceFollowTest, TraceItemLagsOnItsOwnSampleClock) {
    // Frames of 1/8 s, a sample every 2 frames; the sample clock advances by
    // 1/8 per sample, so a wait of 1/4 is two samples (four frames).
    struct Case {
        const char* name;
        bool moving;
        bool stopTargetIsStoping;
        bool updateScale;
        float wantX;
        int wantCount;
        float wantScale;
    };
    const Case cases[] = {
        {"moving target", true, false, true, 6, 2, 2},
        {"moving target, time only while it moves", true, true, true, 6, 2, 2},
        {"still target", false, false, true, 5, 2, 2},
        {"still target, time only while it moves", false, true, true, 0, 0, 1},
        {"position only", true, false, false, 6, 2, 1},
    };
    for (const Case& c : cases) {
        SceneObject* target = SceneObject::Create("Target");
        target->transform()->SetLocalScale({2, 2, 2});
        SceneObject* follower = SceneObject::Create("Follower");
        auto* item = follower->AddComponent<TraceItem>();
        item->target = target->transform();
        item->checkInterval = 0.25f;
        item->waitTime = 0.25f;
        item->stopTargetIsStoping = c.stopTargetIsStoping;
        item->updateScale = c.updateScale;
        std::vector<float> xs;
        for (int f = 1; f <= 10; ++f) {
            target->transform()->SetLocalPosition({c.moving ? static_cast<float>(f) : 5.0f, 0, 0});
            Step(1, 0.125);
            xs.push_back(follower->transform()->position().x);
        }
        EXPECT_FLOAT_EQ(follower->transform()->position().x, c.wantX) << c.name;
        EXPECT_EQ(item->itemCount, c.wantCount) << c.name;
        EXPECT_FLOAT_EQ(follower->transform()->localScale().x, c.wantScale) << c.name;
        if (c.moving) {
            EXPECT_EQ(xs, (std::vector<float>{0, 0, 0, 0, 0, 2, 2, 4, 4, 6})) << c.name;
        }
        target->Destroy();
        follower->Destroy();
    }
}

TEST_F(TraceFollowTest, AFingerTraceLeavesATrailOfPixelsThatFadesWithTheTrailTime) {
    SceneObject* camObj = SceneObject::Create("Cam");
    camObj->transform()->SetLocalPosition({0, 0, -10});
    Camera* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);  // 60 pixels a unit on the 800 x 600 screen
    cam->SetBackgroundColor(Color::black());
    SceneObject* o = SceneObject::Create("Trace");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->startWidth = trail->endWidth = 0.5f;  // 30 pixels
    auto* trace = o->AddComponent<TraceFinger>();
    trace->_camera = cam;
    trace->trails = {trail};
    auto lit = [&](int x, int y) {
        PixelBuffer screen(800, 600);
        SceneRenderer::RenderCamera(engine, *cam, screen);
        return screen.at(x, y).r > 0;
    };

    // The finger drags from the left of the centre line to the right of it.
    Press({200, 300}, 0);
    Step();
    for (int x = 220; x <= 600; x += 20) {
        Move({static_cast<float>(x), 300}, 0);
        Step();
    }
    EXPECT_TRUE(lit(590, 300));  // at the finger
    EXPECT_TRUE(lit(450, 300));  // behind it, within half a second
    EXPECT_TRUE(lit(450, 290));  // across the width
    EXPECT_FALSE(lit(450, 340));
    // Held still past the trail's time: only the head is left, drawing nothing.
    Step(40);
    EXPECT_FALSE(lit(450, 300));
    EXPECT_FALSE(lit(595, 300));
    Release({600, 300}, 0);
}

TEST_F(TraceFollowTest, TrailFactorsScaleTheStartValuesAndWriteOnlyChanges) {
    TrailAnimation::RegisterAnimationProperties();
    SceneObject* o = SceneObject::Create("Trail");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->startWidth = 0.4f;
    trail->endWidth = 0.2f;
    trail->time = 2;
    auto* anim = o->AddComponent<TrailAnimation>();
    anim->startWidth = 5;  // reset at start
    anim->time = 3;        // kept: only the widths are reset
    Step();
    EXPECT_FLOAT_EQ(anim->startWidthBase, 0.4f);
    EXPECT_FLOAT_EQ(anim->timeBase, 2);
    EXPECT_FLOAT_EQ(trail->startWidth, 0.4f);
    EXPECT_FLOAT_EQ(trail->endWidth, 0.2f);
    EXPECT_FLOAT_EQ(trail->time, 6);

    const AnimationProperties::Setter* endWidth = AnimationProperties::Find("TrailAnimation.endWidth");
    ASSERT_NE(endWidth, nullptr);
    (*endWidth)(o, 0.5f);
    anim->startWidth = 0.5f;
    Step();
    EXPECT_FLOAT_EQ(trail->startWidth, 0.2f);
    EXPECT_FLOAT_EQ(trail->endWidth, 0.1f);

    // A value changed elsewhere stays until the factor changes again.
    trail->startWidth = 9;
    Step();
    EXPECT_FLOAT_EQ(trail->startWidth, 9);
    anim->startWidth = 2;
    Step();
    EXPECT_FLOAT_EQ(trail->startWidth, 0.8f);

    // Without a trail the factors are left alone.
    auto* lone = SceneObject::Create("NoTrail")->AddComponent<TrailAnimation>();
    lone->startWidth = 3;
    Step();
    EXPECT_FLOAT_EQ(lone->startWidth, 3);
}

}  // namespace
