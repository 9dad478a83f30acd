/*
 * Fits panels and canvases to simulated screens. The fixture feeds a pixel size and a safe area
 * through replaceable sources, and the components read them when they are activated or on a later
 * frame. The tests then compare the resulting anchors, sizes and scales with values worked out
 * from the screen's shape.
 */
#include "ui/basic/ScreenFitting.h"

#include "engine/core/Transform.h"
#include "frame/screen/AppScreenManager.h"
#include "tests/ui/basic/BasicFixture.h"

class ScreenFittingTest : public BasicFixture {
protected:
    void SetUp() override {
        BasicFixture::SetUp();
        SetScreen(1920, 1080, {1920, 1080});
    }
    // The sources are static and their lambdas capture this fixture, so they have to be removed
    // before it is destroyed; otherwise the next reader would call into a dead object.
    void TearDown() override {
        AppScreenManager::SetScreenSizeSource({});
        AppScreenManager::Reset();
        SafeAreaBounds::SetSafeAreaSource({});
        BasicFixture::TearDown();
    }
    // The sources return the current members whenever they are asked, so a later call here acts
    // like a resize for components that already exist.
    void SetScreen(int32_t w, int32_t h, Vector2 safe) {
        px = {w, h};
        safeArea = safe;
        AppScreenManager::SetScreenSizeSource([this] { return px; });
        SafeAreaBounds::SetSafeAreaSource([this] { return safeArea; });
    }
    SafeAreaBounds* Panel(SafeAreaBounds::BOUNDS_TYPE type) {
        SceneObject* o = Box("Safe", nullptr, {30, 40}, {200, 100});
        o->SetActive(false);  // as on a template: set up, then shown
        auto* b = o->AddComponent<SafeAreaBounds>();
        b->boundsType = type;
        // The fit runs on activation, and callers read the rect without stepping a frame, so the
        // bounds type has to be set before this line.
        o->SetActive(true);
        return b;
    }

    ScreenPixels px;
    Vector2 safeArea;
};

TEST_F(ScreenFittingTest, SafeAreaOnWideScreens) {
    using B = SafeAreaBounds::BOUNDS_TYPE;
    struct Case {
        int32_t w, h;
        Vector2 safe;
        B type;
        bool hangs;  // hangs from the top centre, else stretches
        float width, scale;
    };
    // The panel hangs from a width to height ratio of 65/36 (about 1.806) upwards; 1920x1080 has
    // 1.778 and stretches unscaled even with a smaller safe area. When hanging, the scale is safe
    // height over screen height. The native width is the 750-high layout's width cut to the safe
    // share: 750 * 2436 / 1125 = 1624, times 2172 / 2436 = 1448.
    const Case cases[] = {
        {2436, 1125, {2172, 1062}, B::BASE_16_9, true, 1334, 1062.0f / 1125},
        {2436, 1125, {2172, 1062}, B::NATIVE, true, 1624.0f * 2172 / 2436, 1062.0f / 1125},
        {1300, 720, {1300, 700}, B::BASE_16_9, true, 1334, 700.0f / 720},  // exactly 65/36
        {1920, 1080, {1900, 1000}, B::BASE_16_9, false, 0, 1},
        {2048, 1536, {2048, 1536}, B::NATIVE, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SetScreen(c.w, c.h, c.safe);
        SafeAreaBounds* b = Panel(c.type);
        RectLayout* r = b->object()->rect();
        if (c.hangs) {
            EXPECT_EQ(r->pivot(), (Vector2{0.5f, 1}));
            EXPECT_EQ(r->anchorMin(), (Vector2{0.5f, 1}));
            EXPECT_EQ(r->anchorMax(), (Vector2{0.5f, 1}));
            EXPECT_NEAR(r->sizeDelta().x, c.width, 1e-2);
            EXPECT_FLOAT_EQ(r->sizeDelta().y, 750);
            EXPECT_EQ(r->anchoredPosition(), (Vector2{0, 0}));
        } else {
            EXPECT_EQ(r->anchorMin(), (Vector2{0, 0}));
            EXPECT_EQ(r->anchorMax(), (Vector2{1, 1}));
            EXPECT_EQ(r->offsetMin(), (Vector2{0, 0}));
            EXPECT_EQ(r->offsetMax(), (Vector2{0, 0}));
        }
        EXPECT_NEAR(b->transform()->localScale().x, c.scale, 1e-5);
        EXPECT_NEAR(b->transform()->localScale().y, c.scale, 1e-5);
        EXPECT_FLOAT_EQ(b->transform()->localScale().z, 1);
        b->object()->Destroy();
        Step();
    }
}

TEST_F(ScreenFittingTest, SafeAreaActsOnlyWhenThePixelSizeChanges) {
    SetScreen(2436, 1125, {2172, 1062});
    SafeAreaBounds* b = Panel(SafeAreaBounds::BOUNDS_TYPE::BASE_16_9);
    RectLayout* r = b->object()->rect();
    // A wrong size is planted as a marker: if re-enabling at the same pixel size ran the fit
    // again, it would be overwritten.
    r->SetSizeDelta({10, 10});
    b->SetEnabled(false);
    b->SetEnabled(true);
    Step();
    EXPECT_EQ(r->sizeDelta(), (Vector2{10, 10}));
    SetScreen(1920, 1080, {1920, 1080});  // a resize is picked up next frame
    Step();
    EXPECT_EQ(r->anchorMax(), (Vector2{1, 1}));
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1);
}

TEST_F(ScreenFittingTest, ScalerFollowsTheLayoutSize) {
    SetScreen(2048, 1536, {2048, 1536});
    auto* s = canvasObject->AddComponent<UGUIScreenScaler>();
    EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->screenMatchMode, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 1200);
    // A 4:3 screen keeps the base width of 1200 and grows in height: 1200 * 1536 / 2048 = 900. The
    // wide screen below keeps the height of 750 and grows in width to 1624.
    EXPECT_NEAR(scaler->referenceResolution.y, 900, 1e-3);
    SetScreen(2436, 1125, {2436, 1125});
    Step();
    EXPECT_NEAR(scaler->referenceResolution.x, 1624, 1e-2);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 750);
    EXPECT_EQ(s->canvasScaler.Get(), scaler);
}

TEST_F(ScreenFittingTest, ChildCanvasGetsItsFixedRect) {
    SceneObject* child = Box("Child", nullptr, {5, 5}, {10, 10});
    Canvas* c = child->AddComponent<Canvas>();
    SceneObject* holder = SceneObject::Create("Holder");
    // The scaler sits on a different object from the canvas, so the checks on the child show that
    // it changes its target and not its own object.
    auto* cs = holder->AddComponent<ChildCanvasScaler>();
    cs->targetCanvas = c;
    cs->pivot = {0, 1};
    cs->Apply();
    // The size stays 1200 by 750 although the simulated screen is 1920 by 1080, which has another
    // shape.
    EXPECT_EQ(child->rect()->sizeDelta(), (Vector2{1200, 750}));
    EXPECT_EQ(child->rect()->pivot(), (Vector2{0, 1}));
    EXPECT_EQ(child->rect()->anchoredPosition(), (Vector2{0, 0}));
}
