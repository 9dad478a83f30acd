// The tap effects under landing fingers: the pool, the reuse of the oldest
// effect, the busy counter that shows the tap camera, and the finger guard.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateRegistry.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/ScreenTouch.h"

namespace {

class ScreenTouchTest : public BasicFixture {
protected:
    void SetUp() override {
        BasicFixture::SetUp();
        particles = std::make_unique<ParticleSystemManager>(engine);
        ScreenTouchManager::RegisterTemplate(engine.templates());
        SceneObject* host = SceneObject::Create("TapManager");
        SceneObject* camObj = SceneObject::Create("TapCamera", host);
        camera = camObj->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);  // 60 pixels a unit on the 600-pixel screen
        camObj->SetActive(false);
        manager = host->AddComponent<ScreenTouchManager>();
        manager->tapTargetCamera = camera;
    }
    void TearDown() override {
        particles.reset();
        BasicFixture::TearDown();
    }
    size_t EffectCount() const { return camera->object()->childCount(); }
    // Wall-clock seconds in frames of 1/60.
    void Seconds(float s) { Step(static_cast<int>(std::lround(s * 60))); }
    // Where the effect sits in world units, to a thousandth.
    static Vector2 At(ScreenTouchComponent* fx) {
        const Vector3 p = fx->transform()->position();
        return {std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000};
    }
    std::unique_ptr<ParticleSystemManager> particles;
    Camera* camera = nullptr;
    ScreenTouchManager* manager = nullptr;
};

TEST_F(ScreenTouchTest, SixFingersFillThePoolAndTheSixthReusesTheOldest) {
    for (int f = 0; f < 6; ++f) Press({400.0f + 60 * f, 300}, f);
    Step();
    EXPECT_TRUE(camera->object()->activeSelf());
    EXPECT_EQ(manager->processCount, 6);
    ASSERT_EQ(EffectCount(), 5u);  // five loaded
    ASSERT_EQ(manager->playingScreenTap.size(), 6u);
    ScreenTouchComponent* oldest = manager->playingScreenTap.front().Get();
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(manager->playingScreenTap.back(), oldest);  // listed twice
    EXPECT_EQ(oldest->object()->name(), "TapPerformer_tap");
    EXPECT_EQ(At(oldest), (Vector2{5, 0}));  // restarted under the sixth finger
    EXPECT_EQ(At(std::next(manager->playingScreenTap.begin())->Get()), (Vector2{1, 0}));  // finger 1 stays put
    EXPECT_TRUE(manager->screenTouchList.empty());  // each routine let its finger go at once
    for (const auto& h : manager->playingScreenTap) EXPECT_FALSE(h.Get()->particle.Get()->main.loop);

    for (int f = 0; f < 6; ++f) Release({400.0f + 60 * f, 300}, f);
    Seconds(0.8f);
    EXPECT_EQ(manager->processCount, 6);
    Seconds(0.2f);
    EXPECT_EQ(manager->processCount, 0);
    EXPECT_FALSE(camera->object()->activeSelf());
    EXPECT_TRUE(manager->playingScreenTap.empty());
    ASSERT_EQ(manager->screenTapPool.size(), 5u);
    for (const auto& h : manager->screenTapPool) EXPECT_FALSE(h.Get()->object()->activeSelf());
    EXPECT_EQ(manager->screenTapPool.back(), oldest);  // given back by the last routine

    // The next finger takes the pool's first effect; nothing new is loaded.
    ScreenTouchComponent* first = manager->screenTapPool.front().Get();
    Press({430, 300}, 2);
    Step();
    EXPECT_EQ(EffectCount(), 5u);
    ASSERT_EQ(manager->playingScreenTap.size(), 1u);
    EXPECT_EQ(manager->playingScreenTap.front(), first);
    EXPECT_TRUE(first->object()->activeSelf());
    EXPECT_EQ(At(first), (Vector2{0.5f, 0}));
    // Shown again, its particles start over.
    EXPECT_TRUE(first->particle.Get()->isPlaying());
    EXPECT_LT(first->particle.Get()->time(), 0.05f);
}

TEST_F(ScreenTouchTest, CameraStaysShownWhileAnyRoutineRuns) {
    Press({400, 300}, 0);
    Step();
    Release({400, 300}, 0);
    Seconds(0.5f);
    Press({400, 300}, 1);
    Step();
    Release({400, 300}, 1);
    Seconds(0.4f);  // the first routine is over, the second is not
    EXPECT_EQ(manager->processCount, 1);
    EXPECT_TRUE(camera->object()->activeSelf());
    ASSERT_EQ(manager->playingScreenTap.size(), 1u);
    EXPECT_EQ(manager->screenTapPool.size(), 1u);
    Seconds(0.6f);
    EXPECT_EQ(manager->processCount, 0);
    EXPECT_FALSE(camera->object()->activeSelf());
    EXPECT_EQ(manager->screenTapPool.size(), 2u);
}

TEST_F(ScreenTouchTest, FingerAlreadyListedShowsNoSecondEffect) {
    manager->screenTouchList[3] = Handle<ScreenTouchComponent>();
    Press({400, 300}, 3);
    Step();
    EXPECT_EQ(EffectCount(), 0u);
    EXPECT_TRUE(manager->playingScreenTap.empty());
    EXPECT_EQ(manager->processCount, 0);
    Release({400, 300}, 3);  // its end takes the id off the list
    Step();
    EXPECT_TRUE(manager->screenTouchList.empty());
    Press({400, 300}, 3);
    Step();
    EXPECT_EQ(EffectCount(), 1u);
}

TEST_F(ScreenTouchTest, EffectOperations) {
    ScreenTouchComponent* fx =
        PrefabBehaviour::Load<ScreenTouchComponent>(ScreenTouchManager::TAP_PREFAB_PATH, nullptr);
    ASSERT_NE(fx, nullptr);
    SceneObject* wave = fx->tapWave.Get()->object();
    fx->TouchStart();
    EXPECT_TRUE(fx->particle.Get()->main.loop);
    EXPECT_FALSE(wave->activeSelf());
    fx->TapStart();
    EXPECT_TRUE(wave->activeSelf());
    fx->DragStart();
    EXPECT_FALSE(wave->activeSelf());
    fx->TouchEnd();
    EXPECT_FALSE(fx->particle.Get()->main.loop);
    fx->UpdatePosition({460, 360});  // without a camera it stays
    EXPECT_EQ(At(fx), (Vector2{0, 0}));
    fx->Init(camera);
    fx->UpdatePosition({460, 360});
    EXPECT_EQ(At(fx), (Vector2{1, 1}));

    Input::instance().MouseMove({12, 34});
    Press({56, 78}, 4);
    Step();
    EXPECT_EQ(ScreenTouchManager::GetCurrentPosition(4, true), (Vector2{12, 34}));
    EXPECT_EQ(ScreenTouchManager::GetCurrentPosition(4, false), (Vector2{56, 78}));
}

}  // namespace
