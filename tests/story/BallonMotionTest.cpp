// The self-contained icon balloon: names to icons, fades, callbacks.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "story/select/BallonMotion.h"

namespace {

using T = BallonMotion::BallonType;

class BallonMotionTest : public ::testing::Test {
protected:
    Engine engine;
    TweenManager tweens{engine};
    SceneObject* root = nullptr;
    BallonMotion* balloon = nullptr;
    void SetUp() override {
        BallonMotion::RegisterTemplate(engine.templates());
        root = SceneObject::CreateRect("Root");
        root->AddComponent<Canvas>();
        balloon = engine.templates().Instantiate(BallonMotion::kTemplatePath, root)->GetComponent<BallonMotion>();
        ASSERT_NE(balloon, nullptr);
        balloon->Initialize();
    }
    void TearDown() override {
        root->Destroy();
        Run(0.02f);
    }
    void Run(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60 + 0.5f), 1.0 / 60); }
    float Alpha() const { return balloon->ResultCanvasGroup.Get()->alpha(); }
};

TEST_F(BallonMotionTest, NamesChooseTheIconAndOthersKeepIt) {
    struct Case {
        const char* name;
        T shown;
    } cases[] = {{"silence", T::TypePoint}, {"gold", T::TypeGmark},    {"troubled", T::TypeTrouble},
                 {"heart", T::TypeHeart},   {"garbage", T::TypeHeart}, {"", T::TypeHeart}};
    for (const Case& c : cases) {
        balloon->ShowBalloon(c.name, 3, {});
        ASSERT_EQ(balloon->activeIcons().size(), 1u) << c.name;
        EXPECT_EQ(balloon->activeIcons()[0], c.shown) << c.name;
    }
    balloon->SetBallonType(T::TypeAll);
    balloon->ExecuteMotion();
    EXPECT_EQ(balloon->activeIcons().size(), 10u);
}

TEST_F(BallonMotionTest, FadesInOverEightTenthsAndOutOverHalfASecond) {
    bool shown = false;
    balloon->ShowBalloon("question", 9, [&] { shown = true; });
    EXPECT_TRUE(shown);  // right after starting, not after the fade
    Run(0.4f);
    EXPECT_GT(Alpha(), 0.2f);
    EXPECT_LT(Alpha(), 0.8f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    bool hidden = false;
    balloon->HideBalloon(0.01f, [&] { hidden = true; });
    Run(0.4f);
    EXPECT_FALSE(hidden);
    Run(0.2f);
    EXPECT_TRUE(hidden);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(BallonMotionTest, TheCoinSparklesOnceEveryCycle) {
    balloon->ShowBalloon("gold", 1, {});
    Run(0.5f);
    EXPECT_EQ(balloon->gmarkSparkles, 1);
    Run(1.6f);
    EXPECT_EQ(balloon->gmarkSparkles, 2);
}

}  // namespace
