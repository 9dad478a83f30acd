// The self-contained icon balloon: names to icons, fades, callbacks.

#include <gtest/gtest.h>

#include <functional>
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

// What each icon's own loop shows at chosen times of its first cycle (t in s
// from the show).
TEST_F(BallonMotionTest, EachIconPlaysItsOwnLoop) {
    struct Sample {
        const char* name;
        float t;
        std::function<float(BallonMotion&)> read;
        float expected;
    };
    auto scaleOf = [](Handle<SceneObject> BallonMotion::*part) {
        return [part](BallonMotion& b) { return (b.*part).Get()->transform()->localScale().x; };
    };
    auto alphaOf = [](std::vector<Handle<SceneObject>> BallonMotion::*parts, size_t i) {
        return [parts, i](BallonMotion& b) { return (b.*parts)[i].Get()->GetComponent<CanvasGroup>()->alpha(); };
    };
    auto yOf = [](Handle<SceneObject> BallonMotion::*part) {
        return [part](BallonMotion& b) { return (b.*part).Get()->transform()->localPosition().y; };
    };
    const Sample samples[] = {
        // The heart beats to 1, dips to 0.8, beats again, and rests at 0.65.
        {"heart", 0.3f, scaleOf(&BallonMotion::heart), 1},
        {"heart", 0.45f, scaleOf(&BallonMotion::heart), 0.8f},
        {"heart", 0.6f, scaleOf(&BallonMotion::heart), 1},
        {"heart", 1.4f, scaleOf(&BallonMotion::heart), 0.65f},
        // The drops fade in as they fall in, and out as they fall away.
        {"sweat", 0.1f, alphaOf(&BallonMotion::sweats, 1), 0},  // the second waits 0.2 s
        {"sweat", 0.5f, alphaOf(&BallonMotion::sweats, 0), 1},
        {"sweat", 2.2f, alphaOf(&BallonMotion::sweats, 0), 0},
        // The hint's glint: on, off, on, off, a tenth of a second each.
        {"inspiration", 0.1f, alphaOf(&BallonMotion::tipses, 1), 1},
        {"inspiration", 0.2f, alphaOf(&BallonMotion::tipses, 1), 0},
        {"inspiration", 0.3f, alphaOf(&BallonMotion::tipses, 1), 1},
        {"inspiration", 1.0f, alphaOf(&BallonMotion::tipses, 1), 0},
        // The note hops: up 30 a quarter second in, down again at half a second.
        {"note", 0.25f, yOf(&BallonMotion::note), 30},
        {"note", 0.5f, yOf(&BallonMotion::note), 0},
    };
    std::string shown;
    float at = 0;
    for (const Sample& s : samples) {
        if (shown != s.name) {
            balloon->ShowBalloon(s.name, 1, {});
            shown = s.name;
            at = 0;
        }
        Run(s.t - at);
        at = s.t;
        EXPECT_NEAR(s.read(*balloon), s.expected, 0.06f) << s.name << " at " << s.t << " s";
    }
}

}  // namespace
