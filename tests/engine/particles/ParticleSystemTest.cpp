/*
 * Tests how particle systems start, pause, stop and run out, counting particles at exact times.
 * Make builds a system that emits one particle per engine step, each living four steps, so the
 * expected counts follow from the number of steps. The manager is attached to the engine and moves
 * the systems on with each step. The last test hands a small projection to the renderer and checks
 * the quads it emits.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/particles/ParticleSystem.h"

namespace {

class ParticleTest : public ::testing::Test {
protected:
    // Eight particles a second living half a second, one per 1/8 s frame.
    ParticleSystem* Make(const char* name, SceneObject* parent = nullptr, bool playOnAwake = false) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->SetActive(false);  // configured before it wakes
        auto* p = o->AddComponent<ParticleSystem>();
        p->main.playOnAwake = playOnAwake;
        p->main.startLifetime = 0.5f;
        p->main.duration = 1;
        p->emission.rateOverTime = 8;
        // playOnAwake takes effect here, so the settings must be complete by now. With the flag
        // set, the system is playing as soon as Make returns.
        o->SetActive(true);
        return p;
    }
    void Step(int n = 1) { engine.StepFrames(n, 0.125); }

    Engine engine;
    ParticleSystemManager manager{engine};
};

}  // namespace

TEST_F(ParticleTest, PlayEmitsStopLetsParticlesRunOutAndThenIsNotAlive) {
    ParticleSystem* p = Make("fx");
    EXPECT_FALSE(p->IsAlive());
    p->Play();
    Step(3);
    EXPECT_EQ(p->particleCount(), 3);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_TRUE(p->isEmitting());
    Step(5);
    // Eight were emitted by now, but those of the first four steps have lived out their half
    // second.
    EXPECT_EQ(p->particleCount(), 4);  // half a second of particles at any time
    p->Stop();
    // Stopped refers to emitting. The system stays alive until its last particle is gone: two of
    // the four after two steps, none after four.
    EXPECT_TRUE(p->isStopped());
    EXPECT_TRUE(p->IsAlive());
    Step(2);
    EXPECT_EQ(p->particleCount(), 2);
    Step(2);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
    // Stopping with clear empties at once.
    p->Play();
    Step(2);
    p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticleTest, PauseFreezesAndPlayResumes) {
    ParticleSystem* p = Make("fx");
    // 8 units a second is one unit per step, and with an angle of 0 all of it goes along y. The
    // long lifetime keeps particles()[0] the same particle throughout.
    p->main.startSpeed = 8;
    p->main.startLifetime = 5;
    p->shape.angle = 0;
    p->Play();
    Step(2);
    float y = p->particles()[0].position.y;
    p->Pause();
    Step(4);
    EXPECT_TRUE(p->isPaused());
    EXPECT_EQ(p->particleCount(), 2);
    EXPECT_FLOAT_EQ(p->particles()[0].position.y, y);
    p->Play();
    Step();
    EXPECT_EQ(p->particleCount(), 3);
    EXPECT_FLOAT_EQ(p->particles()[0].position.y, y + 1);
}

TEST_F(ParticleTest, NonLoopingSystemEndsAfterItsDurationAndLastParticle) {
    ParticleSystem* p = Make("once");
    p->main.loop = false;
    p->emission.bursts = {{0, 3}};
    p->Play();
    Step();
    EXPECT_EQ(p->particleCount(), 4);  // the burst and the first of the rate
    // Eight steps make the duration of 1 s, so emission ends here. The particle of the eighth step
    // lives four more, until step twelve.
    Step(7);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->IsAlive());
    Step(4);
    EXPECT_FALSE(p->IsAlive());
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, ChildrenFollowPlayStopAndSimulateAndSpeedScalesTime) {
    ParticleSystem* root = Make("root");
    ParticleSystem* child = Make("child", root->object());
    ParticleSystem* hidden = Make("hidden", child->object());
    hidden->object()->SetActive(false);
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(hidden->isPlaying());  // inactive ones are included
    root->Play(false);
    child->main.simulationSpeed = 2;
    Step(2);
    EXPECT_EQ(root->particleCount(), 2);
    // At double speed two steps are 0.5 s for the child, and 0.5 * 8 = 4 particles.
    EXPECT_EQ(child->particleCount(), 4);
    EXPECT_EQ(hidden->particleCount(), 0);  // not simulated while inactive
    root->Simulate(0, true, true);          // reset
    EXPECT_EQ(root->particleCount() + child->particleCount(), 0);
    EXPECT_TRUE(root->isPaused());
    EXPECT_FALSE(root->IsAlive());
    // Without the children and from a fresh start: 0.5 s in one call emits the same four particles
    // as four engine steps would.
    root->Simulate(0.5f, false, true);
    EXPECT_EQ(root->particleCount(), 4);
    root->Stop(true);
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleTest, StartColourAlphaSpeedAndEmissionSwitch) {
    ParticleSystem* p = Make("fx");
    p->main.startColor = Color(1, 0, 0, 0.5f);
    p->main.startSpeed = 2;
    p->Play();
    Step();
    ASSERT_EQ(p->particleCount(), 1);
    EXPECT_EQ(p->particles()[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_NEAR(p->particles()[0].velocity.magnitude(), 2, 1e-4f);
    p->emission.enabled = false;
    // One second is longer than the lifetime of 0.5 s, so the particle already out dies and no
    // other replaces it.
    Step(8);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->IsAlive());  // still playing, just not emitting
}

TEST_F(ParticleTest, PlayOnAwakeAndTheRendererDrawsOneQuadPerParticle) {
    ParticleSystem* p = Make("awake", nullptr, true);
    EXPECT_TRUE(p->isPlaying());
    auto* r = p->object()->AddComponent<ParticleSystemRenderer>();
    r->SetSortingOrder(7);
    p->main.startColor = Color(0, 1, 0, 1);
    Step(3);
    RenderView view;
    // Stands in for a camera: 10 pixels to a unit, shifted by 50, at a constant depth.
    view.project = [](Vector3 w, Vector3& out) {
        out = {w.x * 10 + 50, w.y * 10 + 50, 1};
        return true;
    };
    std::vector<DrawItem> items;
    r->Emit(view, items);
    // The whole system goes into one draw item: three particles give 3 * 4 = 12 vertices and 3 * 6
    // = 18 indices.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].vertices.size(), 12u);
    EXPECT_EQ(items[0].indices.size(), 18u);
    EXPECT_EQ(items[0].sortingOrder, 7);
    EXPECT_EQ(items[0].vertices[0].color, (Color32{0, 255, 0, 255}));
    // Each quad is the particle's size (1 unit = 10 pixels here).
    EXPECT_NEAR(items[0].vertices[1].x - items[0].vertices[0].x, 10, 1e-3f);
}
