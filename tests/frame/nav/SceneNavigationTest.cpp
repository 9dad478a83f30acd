// Navigation through the scene root with the frame's own host: the request
// queue, caches, memory reset, local store and page cover it reaches.

#include <gtest/gtest.h>

#include "frame/cache/Cache.h"
#include "frame/options/ShellOptions.h"
#include "frame/transition/TransitionComponent.h"
#include "tests/frame/core/FrameTestSupport.h"
#include "tests/frame/nav/NavTestSupport.h"

namespace {

using DEFINE_APP::PAGE_ID;
using DEFINE_APP::PANEL_ID;

class SceneNavigation : public frame_test::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        TemplateRegistry& templates = engine_->templates();
        nav_test::RegisterHomeViews(templates);
    }
    PageMonoManager* Pages() { return AppMgrs::page(); }
    // A missing manager counts as not idle, so StepUntil keeps stepping until there is one. A
    // pending request must be ruled out as well as a running one, or a wait could end before the
    // navigation starts.
    bool Idle() {
        PageMonoManager* p = Pages();
        return p != nullptr && !p->isNavigating() && !p->isNavigationPending();
    }
    int Cleans() const { return static_cast<int>(std::count(memory_.calls.begin(), memory_.calls.end(), "clean")); }
};

TEST_F(SceneNavigation, ForwardAndBackThroughTheSceneRoot) {
    BootToScene();
    ASSERT_NE(Pages(), nullptr);
    ASSERT_TRUE(StepUntil([this] { return Idle(); }));
    Step(3);
    // Booting has already cleaned memory and saved files, so the checks below compare with these
    // starting values instead of fixed totals.
    int cleans = Cleans();
    int pageSlot = Cache::currentCacheId(Cache::CACHE_TYPE::PAGE);
    int md5 = file_.md5Saves;

    AppMgrs::scene()->Next(std::make_shared<HomePageDisplayOption>(), true);
    // Next only queues the request, and Idle may still be true right after it. Without this step
    // StepUntil could return before anything has happened.
    Step();
    ASSERT_TRUE(StepUntil([this] { return Idle(); }));
    Step(2);
    EXPECT_EQ(Pages()->currentPageId(), PAGE_ID::HOME);
    EXPECT_EQ(Pages()->currentPanelId(), PANEL_ID::HOME_TOP);
    EXPECT_NE(Cache::currentCacheId(Cache::CACHE_TYPE::PAGE), pageSlot);
    EXPECT_EQ(Cleans(), cleans + 1);
    EXPECT_GT(file_.md5Saves, md5);
    // The cover opened over the old page has closed again.
    TransitionComponent* cover = AppMgrs::scene()->pageTransition.Get();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->isTween());

    AppMgrs::scene()->Next(std::make_shared<HomeUserProfilePanelDisplayOption>());
    Step();
    ASSERT_TRUE(StepUntil([this] { return Idle(); }));
    Step(2);
    // The new panel lies on top of HOME_TOP, which stays in the list; the back step below takes
    // the list from two to one.
    EXPECT_EQ(Pages()->panelCtrlList().size(), 2u);
    EXPECT_EQ(Cleans(), cleans + 2);

    AppMgrs::scene()->BackPanel();
    Step();
    ASSERT_TRUE(StepUntil([this] { return Idle(); }));
    Step(2);
    EXPECT_EQ(Pages()->currentPanelId(), PANEL_ID::HOME_TOP);
    EXPECT_EQ(Pages()->panelCtrlList().size(), 1u);
    EXPECT_EQ(Cleans(), cleans + 2);  // no memory reset for a back step
    EXPECT_TRUE(QueuedCodes().empty());
}

}  // namespace
