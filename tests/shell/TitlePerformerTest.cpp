// The title's particles: every run starts both effects afresh in the frame
// after it begins and completes at once; a run replaced before its frame
// reports nothing.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenManager.h"
#include "shell/performers/TitlePerformer.h"

namespace {

// Counts how often its object was switched on.
class EnableCounter : public Component {
public:
    int enabled = 0;
    void OnEnabled() override { ++enabled; }
};

TEST(TitlePerformer, RestartsBothEffectsAndCompletesOncePerRun) {
    Engine engine;
    TweenManager tweens(engine);
    SceneObject* root = SceneObject::Create("Title");
    auto* performer = root->AddComponent<Performances::TitlePerformer>();
    SceneObject* bg = SceneObject::Create("BgParticle", root);
    SceneObject* logo = SceneObject::Create("LogoParticle", root);
    auto* stars = bg->AddComponent<EnableCounter>();
    bg->SetActive(false);
    logo->SetActive(false);
    performer->bgParticle = bg;
    performer->logoParticle = logo;

    int completed = 0;
    auto sub = performer->Initialize().Subscribe([&] { ++completed; });
    EXPECT_FALSE(bg->activeSelf());  // nothing before the next frame
    engine.Step(1.0 / 60);
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_TRUE(logo->activeSelf());
    EXPECT_EQ(completed, 1);

    const int before = stars->enabled;
    performer->Run();
    performer->Run();  // the first of the two is killed unreported
    engine.Step(1.0 / 60);
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_EQ(stars->enabled, before + 1);  // switched off and on: started afresh
}

}  // namespace
