// The drawn overlay in a running scene: the parts follow the highest loader
// type, the shown slideshow starts, and the progress view shows counts,
// percentage, bar and dots only for two or more files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "net/access/NetServices.h"
#include "engine/anim/Animator.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "net/image/ImageComponent.h"
#include "tests/frame/core/FrameTestSupport.h"
#include "ui/basic/TimeMeasurement.h"
#include "ui/loading/LoadingOverlayView.h"
#include "ui/loading/LoadingSlideshows.h"

namespace {

using LOADER_TYPE = DEFINE_APP::ACCESS::LOADER_TYPE;

// Progress numbers as plain fields, which a test sets before it passes the address to Init. The
// overlay reads them through the interface, so a change shows up without further calls.
class FakeProgress : public IAccessProgress {
public:
    int32_t total = 0, finished = 0;
    float current = 0, overall = 0;
    int32_t totalCount() const override { return total; }
    int32_t finishCount() const override { return finished; }
    float progressCurrent() const override { return current; }
    float progressTotal() const override { return overall; }
};

// Runs the overlay in a booted scene with a hand-driven clock and a recorded image queue, so
// timing is exact and no picture is really fetched.
class LoadingOverlayViewTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Both systems are built on the engine that FrameTest::SetUp creates, so they come after
        // it and are released before its TearDown.
        tweens = std::make_unique<TweenManager>(*engine_);
        animators = std::make_unique<AnimatorSystem>(*engine_);
        // The stopwatch reads the fixture's own time, which Run moves forward. The lambda captures
        // this, so it has to be removed before the fixture goes.
        TimeMeasurement::SetClock([this] { return now; });
        NetServices::Get().imageQueue = [this](const std::shared_ptr<ImageAccess>& a) { loads.push_back(a->fileName); };
        // The scene comes up first because the overlay's view is placed under the scene manager's
        // object.
        BootToScene();
        overlay = LoadingOverlayView::MakeOverlay();
    }
    // The overlay goes first, while the systems it ran on still exist. Then the hooks that
    // captured this are cleared, and the base is torn down last.
    void TearDown() override {
        overlay.reset();
        NetServices::Get().imageQueue = nullptr;
        TimeMeasurement::SetClock({});
        animators.reset();
        tweens.reset();
        FrameTest::TearDown();
    }
    // Rounds to whole frames at 60 per second: 0.1 s gives 6 frames and 1.05 s gives 63. The clock
    // moves before each Step, so code in that frame already sees the new time.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            now += 1.0f / 60;
            Step();
        }
    }
    // Expects the overlay's view to be a LoadingOverlayView; the result of the cast is used at
    // once.
    LoadingViewController* View() const { return dynamic_cast<LoadingOverlayView*>(overlay->view())->view(); }
    // An empty handle counts as off. The test looks at the object's own flag, not at whether its
    // parents are active.
    static bool On(const Handle<SceneObject>& o) { return o.Get() != nullptr && o->activeSelf(); }
    // Returns the index of the first dot showing "dot_on", or -1 when no dot is lit.
    static int LitDotIndex(LoadingCharaDataView* v) {
        const auto& dots = v->pageDot->pageDotList;
        for (size_t i = 0; i < dots.size(); ++i)
            if (dots[i]->spriteName() == std::optional<std::string>("dot_on")) return static_cast<int>(i);
        return -1;
    }
    CustomLoadingProgressView* Progress() const {
        return dynamic_cast<CustomLoadingProgressView*>(View()->loadingProgressView[0].Get());
    }

    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<AnimatorSystem> animators;
    float now = 0;
    std::vector<std::string> loads;
    std::shared_ptr<LoadingController> overlay;
};

TEST_F(LoadingOverlayViewTest, PartsFollowTheHighestTypeAndTheCharacterShowStarts) {
    FakeProgress set;
    // Two loaders are open at the same time. CHARA ranks above Normal, so its background and
    // slideshow show while the Normal parts stay off.
    overlay->Init(LOADER_TYPE::Normal, nullptr);
    overlay->Init(LOADER_TYPE::CHARA, &set);
    LoadingViewController* v = View();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->object()->parent(), AppMgrs::scene()->object());
    EXPECT_TRUE(v->object()->activeSelf());
    EXPECT_TRUE(On(v->objCollider));
    EXPECT_FALSE(On(v->objLoaing));
    EXPECT_FALSE(On(v->objGlay));
    EXPECT_TRUE(On(v->loadingBg[0]));
    EXPECT_TRUE(v->loadingCharaDataView->object()->activeSelf());
    EXPECT_FALSE(v->loadingItemView->object()->activeSelf());
    // The eight entries are loaded by Init itself, and the first character's picture has been
    // requested before any frame runs.
    EXPECT_EQ(v->loadingCharaDataView->dataList->size(), 8u);
    EXPECT_EQ(loads.back(), "image/loading/chara_001_introduction.jpg");

    overlay->Hide(LOADER_TYPE::CHARA);  // back to the Normal parts
    EXPECT_TRUE(On(v->objLoaing));
    EXPECT_FALSE(v->loadingCharaDataView->object()->activeSelf());
    // With the last loader gone the view is switched off but kept, and the next Init shows the
    // same object again.
    overlay->Hide(LOADER_TYPE::Normal);
    EXPECT_FALSE(v->object()->activeSelf());
    overlay->Init(LOADER_TYPE::ITEM, nullptr);  // the same view, shown again
    EXPECT_EQ(View(), v);
    EXPECT_TRUE(v->loadingItemView->object()->activeSelf());
    EXPECT_EQ(v->loadingItemView->titleText->text(), "学園");
}

TEST_F(LoadingOverlayViewTest, ProgressShowsCountsBarAndDotsOnlyForSeveralFiles) {
    FakeProgress one;
    // One file is not worth a count: the progress block stays hidden and the label has no dots
    // yet.
    one.total = 1;
    overlay->Init(LOADER_TYPE::Normal, &one);
    Step();
    // This pointer is used again after Hide and a second Init, which works because the view is
    // reused and not rebuilt.
    CustomLoadingProgressView* p = Progress();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->objAccessProgressWrap->activeSelf());
    EXPECT_EQ(p->txtNowLoading->text(), "データロード中");
    overlay->Hide(LOADER_TYPE::Normal);

    FakeProgress ten;
    ten.total = 10;
    // The count names the file in progress, finished plus one: 3 of 10 finished reads "4/10". The
    // overall value of 0.35 drives the percentage, the slider and the fill alike.
    ten.finished = 3;
    ten.overall = 0.35f;
    overlay->Init(LOADER_TYPE::Normal, &ten);
    Step();
    EXPECT_TRUE(p->objAccessProgressWrap->activeSelf());
    EXPECT_EQ(p->txtCount->text(), "4/10");
    EXPECT_EQ(p->txtPercentTotal->text(), "(35.0%)");
    EXPECT_FLOAT_EQ(p->sliderTotal->value(), 0.35f);
    EXPECT_FLOAT_EQ(p->fillTotal->fillAmount(), 0.35f);
    std::vector<std::string> dots;
    for (int s = 0; s < 4; ++s) {
        // Each pass lasts slightly over one second, long enough for one dot more. After three dots
        // the label starts again at one, and the 0.2 s gathered over four passes is too little to
        // skip a step.
        Run(1.05f);
        dots.push_back(p->nowLoadingDotTxt);
    }
    EXPECT_EQ(dots, (std::vector<std::string>{".", "..", "...", "."}));
    EXPECT_EQ(p->txtNowLoading->text(), "データロード中.");
}

// What a player sees during the item download: the backdrop, the tip's
// title and body, the arrows, the count and the bar.
TEST_F(LoadingOverlayViewTest, TheItemTipsOverlayIsDrawn) {
    // The screen size equals that of the buffer below, so the pixel coordinates used later are
    // screen coordinates.
    UIScreen::SetSize(1200, 750);
    FakeProgress set;
    set.total = 4;
    set.finished = 1;
    set.overall = 0.3f;
    overlay->Init(LOADER_TYPE::ITEM, &set);
    Run(0.1f);
    // Starts opaque black, so a bright or blue pixel must have been drawn by the render.
    PixelBuffer screen(1200, 750, {0, 0, 0, 255});
    SceneRenderer::Render(*engine_, &screen);
    // Saves the picture when APP_TEST_SHOTS names a directory; the checks do not depend on it.
    if (const char* dir = std::getenv("APP_TEST_SHOTS"))
        ImageCodec::WritePngFile(screen, std::string(dir) + "/loading_item.png");
    const Color32 corner = screen.at(5, 5);
    EXPECT_GT(corner.b, 0);  // the backdrop, not the black screen
    // Counts the pixels whose red and green both exceed 200. The right and bottom edges are
    // excluded, so (450, 50, 750, 170) covers 300 by 120 pixels.
    auto lit = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += screen.at(x, y).r > 200 && screen.at(x, y).g > 200;
        return n;
    };
    // The title sits above the picture, centred: white glyph pixels there.
    EXPECT_GT(lit(450, 50, 750, 170), 20);
    // One file of four is finished, so the second is in progress.
    EXPECT_EQ(Progress()->txtCount->text(), "2/4");
}

// The template's animator: taps wait for "LoadCharaWait"; the picture is
// swapped by the out-animation's event, once it has left.
TEST_F(LoadingOverlayViewTest, TheCharacterChangesBehindItsOutAnimation) {
    overlay->Init(LOADER_TYPE::CHARA, nullptr);
    // Gives the animator time to reach its waiting state. The assertion on isProcess below makes
    // sure of that, since a tap before then would be ignored.
    Run(0.1f);
    LoadingCharaDataView* chara = View()->loadingCharaDataView.Get();
    ASSERT_NE(chara->anim.Get(), nullptr);
    ASSERT_FALSE(chara->isProcess());
    // The number of requests so far; comparing against it shows when the new picture is asked for.
    const size_t before = loads.size();
    // The index moves to 1 at once, but the request for the picture follows later, from the
    // animation's event.
    chara->btnNext->Done();
    EXPECT_EQ(chara->currentIdx, 1);
    Run(0.1f);
    EXPECT_TRUE(chara->isProcess());
    EXPECT_EQ(loads.size(), before);  // the old picture is still leaving
    chara->btnNext->Done();           // ignored while the animation runs
    chara->swipeCard->prevAction();
    EXPECT_EQ(chara->currentIdx, 1);
    // Together with the 0.1 s above this makes 0.9 s, enough for the whole change to finish.
    Run(0.8f);
    EXPECT_FALSE(chara->isProcess());
    // One request more than before: the inputs made during the animation have not queued another
    // change.
    ASSERT_EQ(loads.size(), before + 1);
    EXPECT_EQ(loads.back(), "image/loading/chara_002_introduction.jpg");
    EXPECT_EQ(LitDotIndex(chara), 1);
}

}  // namespace
