// The splash's timing on the real-time clock: untouched it takes both waits
// and five fades; on the first start only the logo's wait can be cut short;
// on later starts every wait and fade gives way to a tap on the splash, and
// a tap that a dialog above it takes is not one.

#include <gtest/gtest.h>

#include "data/kvs/AppKvsLocal.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "data/define/DefinePrefab.h"
#include "shell/startup/SplashPage.h"
#include "tests/data/kvs/KvsTestSupport.h"

namespace {

class SplashTest : public kvs_test::StoreTest {
protected:
    static constexpr double kDt = 1.0 / 60;
    std::unique_ptr<Engine> engine;
    SceneObject* canvas = nullptr;
    SplashTopPanelController* splash = nullptr;

    void SetUp() override {
        kvs_test::StoreTest::SetUp();
        Input::Reset();
        engine = std::make_unique<Engine>();
        UIScreen::SetSize(1200, 750);
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = SceneObject::CreateRect("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        RegisterSplashTemplates();
        SceneObject* root =
            engine->templates().Instantiate(DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::SPLASH_TOP), canvas);
        ASSERT_NE(root, nullptr);
        splash = root->GetComponent<SplashTopPanelController>();
        ASSERT_NE(splash, nullptr);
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
        bool dialogAbove;  // a dialog over the middle of the screen takes the taps
        double min, max;   // seconds until the title
    } cases[] = {
        // The notice holds its 4 s; the first tap on the logo ends its wait.
        {"first start", false, false, 4.0 + 0.3, 4.0 + 1.2},
        // Every wait gives way at once; only the fades' 0.1 s steps remain.
        {"later start", true, false, 0.5, 1.2},
        {"taps on a dialog", true, true, 4.0 + 2.0 + 5 * 0.1, 4.0 + 2.0 + 5 * 0.1 + 0.5},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.dialogAbove) {
            SceneObject* dialog = SceneObject::CreateRect("Dialog", canvas);
            dialog->rect()->SetSizeDelta({400, 300});
            dialog->AddComponent<Image>();
        }
        AppKvsUser::instance().setIsStartUp(c.startedBefore);
        const double t = Run(0.05, 0.1);
        EXPECT_GE(t, c.min) << c.name;
        EXPECT_LE(t, c.max) << c.name;
        TearDown();
    }
}

}  // namespace
