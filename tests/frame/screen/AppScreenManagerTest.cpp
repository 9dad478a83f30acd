/*
 * Checks how content laid out for 1200x750 is fitted to other screen sizes, and how scalers,
 * cameras and the background react. AppScreenManager is a singleton that asks a size source on
 * each read, so the fixture hands it a lambda over its own screen field, and a test changes the
 * screen by assigning to that field. Components take their first values when they are added and
 * follow later changes as the engine steps. The viewport and background tests do not use that
 * fixture.
 */
#include "frame/screen/AppScreenManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Camera.h"
#include "frame/nav/DisplayOption.h"
#include "frame/screen/BackGroundMonoManager.h"
#include "frame/screen/ScreenScalers.h"

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppScreenManager::Reset();
        AppScreenManager::SetScreenSizeSource([this] { return screen; });
    }
    void TearDown() override {
        // The source captures this fixture and must go before the fixture does. Reset alone would
        // not remove it: the size test calls Reset in its loop and still reads the screen field
        // afterwards.
        AppScreenManager::SetScreenSizeSource({});
        AppScreenManager::Reset();
    }
    ScreenPixels screen{1200, 750};
};

// Expected values for one screen. The ratio is the growth over the 1200x750 base, manual is the
// resulting content size and diff is manual minus base. For 2340x1080 the height stays 750, the
// width becomes 750 x 2340 / 1080 = 1625, the ratio is 1625 / 1200 = 1.3542 and the diff is 425.
struct SizeCase {
    int w, h;
    bool fitWidth;
    float ratioX, ratioY, manualX, manualY, diffX, diffY;
};

TEST_F(ScreenTest, ContentGrowsOnOneAxisOnly) {
    const SizeCase cases[] = {
        {2340, 1080, true, 1.3542f, 1, 1625, 750, 425, 0}, {2048, 1536, false, 1, 1.2f, 1200, 900, 0, 150},
        {1200, 750, false, 1, 1, 1200, 750, 0, 0},   // exactly the base aspect
        {1920, 1200, false, 1, 1, 1200, 750, 0, 0},  // 1.6 at another size
        {1000, 1000, false, 1, 1.6f, 1200, 1200, 0, 450},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        AppScreenManager::Reset();
        screen = {c.w, c.h};
        AppScreenManager& m = AppScreenManager::instance();
        Vector2 ratio = m.currentRatio();
        Vector2 manual = m.manualSize();
        Vector2 diff = m.diffSize();
        EXPECT_EQ(m.isFitWidth(), c.fitWidth);
        EXPECT_NEAR(ratio.x, c.ratioX, 1e-4);
        EXPECT_NEAR(ratio.y, c.ratioY, 1e-4);
        EXPECT_NEAR(manual.x, c.manualX, 0.5);
        EXPECT_NEAR(manual.y, c.manualY, 0.5);
        EXPECT_NEAR(diff.x, c.diffX, 0.5);
        EXPECT_NEAR(diff.y, c.diffY, 0.5);
        // Screen pixels per content unit, for example 2340 / 1625 = 1.44.
        EXPECT_FLOAT_EQ(m.screenUnitSize(), static_cast<float>(c.w) / manual.x);
    }
}

TEST_F(ScreenTest, ReadsFollowTheScreenAndComputeOncePerChange) {
    AppScreenManager& m = AppScreenManager::instance();
    screen = {2340, 1080};
    m.manualSize();
    m.manualSize();
    m.diffSize();
    // The reads themselves notice a new screen size; no event is sent. Three reads at one size
    // cost one computation, and the first read after the change below brings the count to two.
    EXPECT_EQ(m.updateCount(), 1);
    screen = {2048, 1536};
    EXPECT_NEAR(m.manualSize().y, 900, 0.5);
    EXPECT_EQ(m.updateCount(), 2);
    EXPECT_FALSE(m.isFitWidth());
}

TEST_F(ScreenTest, ZeroSizedScreenKeepsTheLastRatios) {
    AppScreenManager& m = AppScreenManager::instance();
    screen = {2340, 1080};
    float manualX = m.manualSize().x;
    // A size of zero has no aspect to divide by, so the ratios computed for 2340x1080 must stay
    // exactly as they were.
    screen = {0, 0};
    EXPECT_EQ(m.manualSize().x, manualX);
    EXPECT_TRUE(std::isfinite(m.currentRatio().x));
}

TEST_F(ScreenTest, ScaleAndExtendTouchOnlyTheAskedAxes) {
    screen = {2048, 1536};  // grows in height by 1.2 / 150
    AppScreenManager& m = AppScreenManager::instance();
    // Scaling multiplies by the ratio, 10 x 1.2 = 12, while extending adds the difference, 10 +
    // 150 = 160. The x axis is asked for too, but its ratio is 1 on this screen; z is never
    // changed.
    Vector3 s = m.GetScaleSize({10, 10, 7}, true, true);
    EXPECT_FLOAT_EQ(s.x, 10);
    EXPECT_NEAR(s.y, 12, 1e-4);
    EXPECT_FLOAT_EQ(s.z, 7);
    Vector3 e = m.GetExtendSize({10, 10, 7}, false, true);
    EXPECT_FLOAT_EQ(e.x, 10);
    EXPECT_NEAR(e.y, 160, 1e-3);
    Vector3 none = m.GetExtendSize({10, 10, 7}, false, false);
    EXPECT_FLOAT_EQ(none.y, 10);
}

struct ViewportCase {
    float w, h;
    float x, y, width, height;
    bool bars;
};

TEST(CameraViewport, BarsOutsideTheAllowedAspects) {
    const ViewportCase cases[] = {
        {1200, 900, 0, 0, 1, 1, false},                // 4:3, the narrowest allowed
        {1300, 1000, 0, 0.01250f, 1, 0.975f, true},    // 1.3: bars above and below
        {1624, 750, 0, 0, 1, 1, false},                // the widest allowed
        {2200, 1000, 0.00788f, 0, 0.98424f, 1, true},  // 2.2: bars left and right
        {1200, 750, 0, 0, 1, 1, false},
    };
    for (const ViewportCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        RectF r = CameraController::ViewportFor(c.w, c.h);
        EXPECT_NEAR(r.x, c.x, 1e-4);
        EXPECT_NEAR(r.y, c.y, 1e-4);
        EXPECT_NEAR(r.width, c.width, 1e-4);
        EXPECT_NEAR(r.height, c.height, 1e-4);
        EXPECT_EQ(FoundationCameraController::IsOutsideAllowedAspect(c.w, c.h), c.bars);
    }
}

TEST_F(ScreenTest, ScalersAndCamerasFollowTheScreenInTheWorld) {
    Engine engine;
    screen = {2200, 1000};
    SceneObject* scaled = SceneObject::Create("scaled");
    scaled->AddComponent<ScreenScaler>();
    // Read without a step in between: the scaler has to apply the scale as soon as it is added.
    Vector3 s = scaled->transform()->localScale();
    EXPECT_NEAR(s.x, 2.0f / 750, 1e-6);  // content height 750 spans two units
    EXPECT_NEAR(s.z, 2.0f / 750, 1e-6);

    SceneObject* cam = SceneObject::Create("cam");
    Camera* camera = cam->AddComponent<Camera>();
    cam->AddComponent<CameraController>();
    EXPECT_NEAR(camera->rect().width, 0.9841f, 1e-3);

    SceneObject* bars = SceneObject::Create("bars");
    bars->AddComponent<FoundationCameraController>();
    // The object that draws the bars stays active at an aspect of 2.2 and switches itself off at
    // 1200x900, which is exactly 4:3 and still allowed.
    EXPECT_TRUE(bars->activeSelf());

    // A taller screen: the scaler follows in the next frame.
    screen = {1200, 900};
    engine.Step(1.0 / 60);
    EXPECT_NEAR(scaled->transform()->localScale().y, 2.0f / 900, 1e-6);

    SceneObject* fits = SceneObject::Create("fits");
    fits->AddComponent<FoundationCameraController>();
    EXPECT_FALSE(fits->activeSelf());
}

TEST_F(ScreenTest, TransformScalerDividesByTheVerticalGrowth) {
    Engine engine;
    screen = {2048, 1536};  // vertical ratio 1.2
    SceneObject* o = SceneObject::Create("o");
    // Set before the component is added, because the scale found at that moment becomes the base.
    // Both axes are divided by the vertical ratio even though the width has not grown, giving
    // about 0.417 and 0.833.
    o->transform()->SetLocalScale({2, 4, 1});
    o->AddComponent<AppTransformScaler>();
    Vector3 s = o->transform()->localScale();
    // baseScale x 1 / (4 x 1.2)
    EXPECT_NEAR(s.x, 2 / 4.8f, 1e-5);
    EXPECT_NEAR(s.y, 4 / 4.8f, 1e-5);
}

// A panel whose background type is chosen by the test; its panel id is fixed and plays no part in
// the checks.
class BgPanel : public PanelDisplayOption {
public:
    explicit BgPanel(DEFINE_APP::BG_TYPE t) : type(t) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::HOME_TOP; }
    DEFINE_APP::BG_TYPE bgType() const override { return type; }
    DEFINE_APP::BG_TYPE type;
};

TEST(BackGround, FollowsThePanelWhateverThePage) {
    Engine engine;
    SceneObject* root = SceneObject::Create("bgMgr");
    auto* mgr = root->AddComponent<BackGroundMonoManager>();
    SceneObject* bg = SceneObject::Create("wrapBg", root);
    mgr->wrapBg = bg;
    mgr->SetBackground(nullptr, std::make_shared<BgPanel>(DEFINE_APP::BG_TYPE::NONE));
    EXPECT_FALSE(bg->activeSelf());
    mgr->SetBackground(nullptr, std::make_shared<BgPanel>(DEFINE_APP::BG_TYPE::DEFAULT));
    EXPECT_TRUE(bg->activeSelf());
    // Comes after DEFAULT on purpose: with the background visible, a null panel that wrongly hid
    // it would be noticed.
    mgr->SetBackground(nullptr, nullptr);  // no panel: unchanged
    EXPECT_TRUE(bg->activeSelf());
}

}  // namespace
