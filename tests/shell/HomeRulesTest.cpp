// The home screen's rules that need no server: moving through the team and
// the idle zoom's timer.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "shell/home/HomeBg.h"
#include "shell/home/HomeTopPanel.h"
#include "tests/ui/basic/BasicFixture.h"

namespace {

TEST(HomeRules, MovesWrapAroundTheTeam) {
    struct Case {
        int32_t index, add, count, expected;
    } cases[] = {
        {4, 1, 5, 0},                 // past the end: the first
        {0, -1, 5, 4},                // before the first: the last
        {2, 1, 5, 3},  {0, 1, 1, 0},  // a team of one never moves
        {0, -1, 1, 0}, {0, 1, 0, 0},  // no team
    };
    for (const Case& c : cases)
        EXPECT_EQ(HomeTopPanelController::WrapIndex(c.index, c.add, c.count), c.expected)
            << c.index << " " << c.add << " " << c.count;
}

class HomeIdleTest : public BasicFixture {
protected:
    HomeTopPanelController* home = nullptr;
    void SetUp() override {
        BasicFixture::SetUp();
        home = SceneObject::Create("Home")->AddComponent<HomeTopPanelController>();
    }
};

TEST_F(HomeIdleTest, ATouchResetsTheTimerAndItRunsOnlyWhileControllable) {
    home->IdleStep(false, 14.9f);
    EXPECT_NEAR(home->notTapTimeSeconds, 14.9f, 1e-4);
    home->IdleStep(true, 0.05f);  // a touch at 14.9 s starts the count again
    EXPECT_NEAR(home->notTapTimeSeconds, 0.05f, 1e-6);
    EXPECT_TRUE(home->isScreenTap);
    home->canControl = false;  // a zoom runs: the time does not count
    home->IdleStep(false, 20);
    EXPECT_NEAR(home->notTapTimeSeconds, 0.05f, 1e-6);
    home->IdleStep(true, 1);  // but a touch still resets it
    home->IdleStep(false, 0);
    EXPECT_FLOAT_EQ(home->notTapTimeSeconds, 0);
    home->canControl = true;
    // 15.0 s starts the zoom, which sets the timer back and takes control.
    home->IdleStep(false, 15.0f);
    EXPECT_FLOAT_EQ(home->notTapTimeSeconds, 0);
    EXPECT_FALSE(home->canControl);
}

// The idle zoom takes the home's own parts away with the chrome and brings
// them back on the way out.
TEST_F(HomeIdleTest, TheZoomSlidesTheBannersAndButtonsOutAndBackIn) {
    SceneObject* button = SceneObject::CreateRect("BtnInfo", home->object());
    button->rect()->SetAnchoredPosition({520, 190});
    auto* slide = button->AddComponent<DoTweenElementScreenPosition>();
    slide->appearType = DoTweenElementScreenPosition::APPEAR_TYPE::RIGHT;
    slide->duration = 0.3f;
    auto* group = home->object()->AddComponent<HomeAppearGroup>();
    group->appearElements = {Handle<DoTweenElement>(slide)};
    home->appearTweenGroup = group;
    auto* bg = SceneObject::Create("Bg")->AddComponent<Performances::HomeTopBgPerformer>();
    home->performer = bg;
    static_cast<IPanelAppearGroup*>(group)->SetActive(true, {});  // as the panel appears
    Step(30);
    EXPECT_TRUE(group->isActive);
    const float shownX = button->transform()->localPosition().x;

    home->OnZoomIn();
    Step(60);
    EXPECT_TRUE(bg->isZoom);
    EXPECT_FALSE(group->isActive);
    EXPECT_GT(button->transform()->localPosition().x, shownX + 100);  // off to the right

    home->OnZoomOut();
    Step(120);
    EXPECT_FALSE(bg->isZoom);
    EXPECT_TRUE(group->isActive);
    EXPECT_NEAR(button->transform()->localPosition().x, shownX, 1e-3);
}

}  // namespace
