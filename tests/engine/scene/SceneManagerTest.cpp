/*
 * Checks how scenes registered by name replace one another, both through an immediate Load and
 * through LoadAsync. A registered builder runs inside Load itself, or during a later engine.Step
 * for a background load, and the objects it creates can then be found by name through the engine.
 * Objects of the old scene go away unless their root was marked to be kept. Every test shares the
 * engine member, which gtest builds afresh for each of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/scene/SceneManager.h"

namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(SceneManagerTest, ScenesReplaceTheCurrentOneExceptSurvivors) {
    engine.scenes().Register("SceneStartup", [](Engine&) { SceneObject::Create("startup-root"); });
    engine.scenes().Register("Loading", [](Engine&) { SceneObject::Create("loading-root"); });
    engine.scenes().Load("SceneStartup");
    SceneObject* app = SceneObject::Create("AppRoot");
    SceneObject* appChild = SceneObject::Create("child", app);
    appChild->SetKeepAcrossScenes(true);  // marks its root
    SceneObject* startup = engine.Find("startup-root");
    ASSERT_NE(startup, nullptr);

    engine.scenes().Load("Loading");
    // Load marks the old root at once, and the raw pointer is read only before the next Step.
    // After it the test looks the object up by name.
    EXPECT_TRUE(startup->isDestroyed());
    EXPECT_FALSE(app->isDestroyed());
    EXPECT_EQ(engine.scenes().currentName(), "Loading");
    engine.Step(0.1);
    EXPECT_EQ(engine.Find("AppRoot"), app);
    EXPECT_NE(engine.Find("loading-root"), nullptr);
    EXPECT_EQ(engine.Find("startup-root"), nullptr);

    EXPECT_THROW(engine.scenes().Load("Nope"), SceneNotFound);
    EXPECT_THROW(engine.scenes().LoadAsync("Nope"), SceneNotFound);
    EXPECT_EQ(engine.scenes().currentName(), "Loading");  // nothing changed
}

TEST_F(SceneManagerTest, BackgroundSceneLoadCompletesOnALaterFrame) {
    engine.scenes().Register("SceneMain", [](Engine&) { SceneObject::Create("main-root"); });
    // A handle, because the object is gone after the Step and IsAlive must still be answerable
    // then.
    Handle<SceneObject> old(SceneObject::Create("old"));
    auto load = engine.scenes().LoadAsync("SceneMain");
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(old.IsAlive());
    engine.Step(0.1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(old.IsAlive());
    EXPECT_NE(engine.Find("main-root"), nullptr);
}

TEST_F(SceneManagerTest, BackgroundLoadsRequestedTogetherCompleteInOrder) {
    std::vector<std::string> built;
    engine.scenes().Register("A", [&built](Engine&) { built.push_back("A"); });
    engine.scenes().Register("B", [&built](Engine&) { built.push_back("B"); });
    auto a = engine.scenes().LoadAsync("A");
    auto b = engine.scenes().LoadAsync("B");
    engine.Step(0.1);
    EXPECT_TRUE(a->isDone());
    EXPECT_TRUE(b->isDone());
    // Both builders run within one Step, so the earlier request is not dropped in favour of the
    // later one.
    EXPECT_EQ(built, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(engine.scenes().currentName(), "B");
}

}  // namespace
