// The board's indicator performers on a stepped clock: the auto-play
// decoration switched on and off, the boss button's announcement, and the
// danger zone's particles.

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "quest/run/effects/QuestBoardIndicators.h"
#include "tests/quest/QuestEffectsTestSupport.h"

namespace quest_fx_test {
namespace {

using namespace Performances;

template <class T>
T* Make(Engine& engine, const char* path, SceneObject* parent) {
    return engine.templates().Instantiate<T>(path, parent);
}

TEST_F(QuestEffectsTest, TheAutoButtonOrbitsOnlyWhenLeftOnForItsFadeTime) {
    auto* deco = Make<QuestEffectAutoButtonPerformer>(engine, QuestEffectTemplates::AUTO_BUTTON_PATH, canvasObject);
    Transform* holder = deco->rootRect->transform();

    // Switched off again within 0.5 s: no orbit, and everything put away.
    deco->Run();
    Run(0.4f);
    deco->Run();
    Run(1.5f);
    EXPECT_EQ(deco->seqMove, nullptr);
    EXPECT_NEAR(holder->localScale().x, 0, 1e-4);
    EXPECT_FALSE(deco->imgDummyAutoButton->enabled());
    EXPECT_FALSE(deco->isPlay);

    // Left on: the holder grows for 1 s, then orbits by 50 a step, one step a second.
    deco->Run();
    Run(0.5f);
    EXPECT_TRUE(deco->imgDummyAutoButton->enabled());
    EXPECT_NEAR(deco->imgDummyAutoButton->color().a, 0.125f, 0.03f);  // InOutQuad over 2 s
    EXPECT_NEAR(TimeUntil([&] { return deco->seqMove != nullptr; }) + 0.5f, 1.0f, 2 * kFrame);
    EXPECT_NEAR(holder->localScale().x, 1, 1e-4);
    const Vector2 start = deco->rootRect->rect()->anchoredPosition();
    EXPECT_NEAR(start.x, 0, 1e-3);
    EXPECT_NEAR(start.y, 50, 1e-3);
    Run(1.0f);
    const Vector2 first = deco->rootRect->rect()->anchoredPosition();
    EXPECT_NEAR(first.x, -50, 1e-2);
    EXPECT_NEAR(first.y, 0, 1e-2);
    EXPECT_NEAR(holder->localEulerAngles().z, 180, 1e-2);
    Run(3.0f);  // a whole round of four steps comes back to the start
    const Vector2 round = deco->rootRect->rect()->anchoredPosition();
    EXPECT_NEAR(round.x, 0, 1e-2);
    EXPECT_NEAR(round.y, 50, 1e-2);
}

TEST_F(QuestEffectsTest, TheBossIconAnnouncesInFourSecondsAndRunsAgainBesideItself) {
    auto* icon = Make<BossIconPerformer>(engine, QuestEffectTemplates::BOSS_ICON_PATH, canvasObject);
    int ends = 0;
    Disposable sub = icon->Initialize().Subscribe([&](const Unit&) { ++ends; });
    EXPECT_EQ(Plays("se:se_main_0216"), 1);
    Run(1.05f);
    EXPECT_LT(icon->imgIconCanvasGroup->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(icon->imgAddIconCanvasGroup->alpha(), 1);
    Run(1.0f);  // a second announcement starts at 2.05 s
    icon->Initialize();
    EXPECT_EQ(Plays("se:se_main_0216"), 2);
    EXPECT_NEAR(TimeUntil([&] { return ends > 0; }) + 2.05f, 4.0f, 3 * kFrame);
    EXPECT_NEAR(TimeUntil([&] { return ends > 1; }) + 4.0f, 6.05f, 3 * kFrame);
}

TEST_F(QuestEffectsTest, TheDangerZoneParticlesFollowTheLastFlag) {
    auto* danger =
        Make<QuestEffectDangerZoneUpdatePerformer>(engine, QuestEffectTemplates::DANGER_UPDATE_PATH, canvasObject);
    danger->Run(true);
    EXPECT_TRUE(danger->rootParticle->isPlaying());
    danger->Run(false);
    EXPECT_FALSE(danger->rootParticle->isPlaying());
    EXPECT_FALSE(danger->isPlay);
}

}  // namespace
}  // namespace quest_fx_test
