// The splash's timing on the real-time clock: untouched it takes both waits
// and five fades; on the first start only the logo's wait can be cut short;
// on later starts every wait and fade gives way to a tap.

#include <gtest/gtest.h>

#include "data/kvs/AppKvsLocal.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "shell/startup/SplashPage.h"
#include "tests/data/kvs/KvsTestSupport.h"

namespace {

class SplashTest : public kvs_test::StoreTest {
protected:
    static constexpr double kDt = 1.0 / 60;
    std::unique_ptr<Engine> engine;
    SplashTopPanelController* splash = nullptr;

    void SetUp() override {
        kvs_test::StoreTest::SetUp();
        Input::Reset();
        engine = std::make_unique<Engine>();
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();  // turns injected touches into frames
        SceneObject* root = SceneObject::CreateRect("SplashTopPanel");
        splash = root->AddComponent<SplashTopPanelController>();
        splash->objSplashes = {SceneObject::CreateRect("Note", root), SceneObject::CreateRect("Logo", root)};
    }
    void TearDown() override {
        engine.reset();
        Input::Reset();
        kvs_test::StoreTest::TearDown();
    }

    // Runs the splash, tapping every `tapEvery` seconds from `tapFrom` on
    // (never when `tapEvery` is 0); answers the seconds until it handed over.
    double Run(double tapFrom, double tapEvery) {
        splash->StartRoutine(splash->SplashAnim());
        double t = 0, nextTap = tapFrom;
        bool down = false;
        while (!splash->handedOver && t < 30) {
            if (down) {
                Input::instance().FingerUp(0, {600, 375});
                down = false;
            } else if (tapEvery > 0 && t >= nextTap) {
                Input::instance().FingerDown(0, {600, 375});
                down = true;
                nextTap += tapEvery;
            }
            engine->Step(kDt);
            t += kDt;
        }
        return t;
    }
};

TEST_F(SplashTest, UntouchedTakesBothWaitsAndFiveFades) {
    const double t = Run(0, 0);
    EXPECT_GE(t, 4.0 + 2.0 + 5 * 0.1);
    EXPECT_LT(t, 4.0 + 2.0 + 5 * 0.1 + 0.5);
    EXPECT_EQ(splash->step, SplashTopPanelController::STEP::END);
    EXPECT_TRUE(AppKvsUser::instance().isStartUp());
}

TEST_F(SplashTest, TapsByStart) {
    struct Case {
        const char* name;
        bool startedBefore;
        double min, max;  // seconds until the title
    } cases[] = {
        // The notice holds its 4 s; the first tap on the logo ends its wait.
        {"first start", false, 4.0 + 0.3, 4.0 + 1.2},
        // Every wait gives way at once; only the fades' 0.1 s steps remain.
        {"later start", true, 0.5, 1.2},
    };
    for (const Case& c : cases) {
        SetUp();
        AppKvsUser::instance().setIsStartUp(c.startedBefore);
        const double t = Run(0.05, 0.1);
        EXPECT_GE(t, c.min) << c.name;
        EXPECT_LE(t, c.max) << c.name;
        TearDown();
    }
}

}  // namespace
