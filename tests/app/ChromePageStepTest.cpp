// The page steps of the footer, the sidebar and the main menu in the running
// client, for the page and panel already shown: the footer and the sidebar
// only close the open dialogs, and nothing at all while a notice is on
// screen; the main menu leaves everything as it is. The sidebar's menu
// button and its close button take turns while the menu is open.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "frame/nav/AppDisplayOptions.h"
#include "frame/nav/PageMonoManager.h"
#include "net/notice/NoticeManager.h"
#include "shell/footer/FooterController.h"
#include "shell/menu/MenuModal.h"
#include "shell/sidebar/SidebarController.h"
#include "tests/app/RewardsScreenFixture.h"

namespace {

class ChromePageStepTest : public wired_test::RewardsScreenTest {
protected:
    void SetUp() override {
        RewardsScreenTest::SetUp();
        AppMgrs::page()->Next(MissionPage(), false);
        ASSERT_TRUE(RunUntil([] { return Idle(); }));
    }
    void TearDown() override {
        NoticeManager::instance().isDoing = false;
        RewardsScreenTest::TearDown();
    }
    static std::shared_ptr<PageDisplayOption> MissionPage() {
        return AppDisplayOptions::GetPageDisplayOption(DEFINE_APP::PAGE_ID::MISSION, std::nullopt);
    }
    static bool Idle() {
        PageMonoManager* page = AppMgrs::page();
        return page->currentPanelId() == DEFINE_APP::PANEL_ID::MISSION_TOP && !page->isNavigating() &&
               !AppMgrs::access()->isAccessProcess();
    }
};

TEST_F(ChromePageStepTest, OnThePageShownTheFooterAndSidebarOnlyCloseDialogsUnlessANoticeShows) {
    SceneMonoManager* scene = AppMgrs::scene();
    auto* footer = dynamic_cast<FooterController*>(scene->footerCtrl());
    auto* sidebar = dynamic_cast<SidebarController*>(scene->sidebarCtrl());
    ASSERT_NE(footer, nullptr);
    ASSERT_NE(sidebar, nullptr);
    // The main menu's own step, from the menu the sidebar opens.
    auto menuStep = [&](std::shared_ptr<PageDisplayOption> page) {
        sidebar->OnMenu();
        MenuModalController* menu = Top<MenuModalController>();
        ASSERT_NE(menu, nullptr);
        AppMgrs::modal()->ShowOneBtnModal("確認", "over the menu", std::function<void()>());
        ASSERT_NE(Top<ModalController>(), nullptr);
        menu->NextPage(std::move(page));
    };
    auto dialogThen = [&](std::function<void(std::shared_ptr<PageDisplayOption>)> step) {
        return [this, step](std::shared_ptr<PageDisplayOption> page) {
            AppMgrs::modal()->ShowOneBtnModal("確認", "open", std::function<void()>());
            ASSERT_NE(Top<ModalController>(), nullptr);
            step(std::move(page));
        };
    };
    struct Case {
        const char* who;
        std::function<void(std::shared_ptr<PageDisplayOption>)> step;
        bool closesDialogs;
    } cases[] = {
        {"footer", dialogThen([&](auto page) { footer->NextPage(std::move(page)); }), true},
        {"sidebar", dialogThen([&](auto page) { sidebar->NextPage(std::move(page)); }), true},
        {"menu", menuStep, false},
    };
    for (const Case& c : cases) {
        for (bool notice : {false, true}) {
            SCOPED_TRACE(std::string(c.who) + (notice ? " during a notice" : ""));
            NoticeManager::instance().isDoing = notice;
            c.step(MissionPage());
            Frames(60);
            const bool stayOpen = !c.closesDialogs || notice;
            EXPECT_EQ(AppMgrs::modal()->topModal() != nullptr, stayOpen);
            EXPECT_TRUE(Idle()) << "navigated";
            NoticeManager::instance().isDoing = false;
            AppMgrs::modal()->HideModalAll([] {});
            ASSERT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; }));
            // The sidebar's menu button back for the next round.
            sidebar->UpdateSidebar(AppMgrs::page()->currentPanelOpt());
        }
    }
}

TEST_F(ChromePageStepTest, TheSidebarsMenuButtonGivesWayToItsCloseButtonWhileTheMenuIsOpen) {
    auto* sidebar = dynamic_cast<SidebarController*>(AppMgrs::scene()->sidebarCtrl());
    ASSERT_NE(sidebar, nullptr);
    auto menuShown = [&] { return sidebar->btnParamMenu.objRoot.Get()->activeSelf(); };
    auto closeShown = [&] { return sidebar->btnParamMenuClose.objRoot.Get()->activeSelf(); };
    // Closed by the sidebar's close button (an open modal does not block it)
    // and by the menu's own close button, which runs the cancel action.
    for (bool byMenu : {false, true}) {
        SCOPED_TRACE(byMenu ? "the menu's close button" : "the sidebar's close button");
        sidebar->OnMenu();
        MenuModalController* menu = Top<MenuModalController>();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menuShown());
        EXPECT_TRUE(closeShown());
        if (byMenu) menu->OnModalClose();
        else sidebar->OnMenuClose();
        ASSERT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; }));
        EXPECT_TRUE(menuShown());
        EXPECT_FALSE(closeShown());
        EXPECT_EQ(sidebar->modalDisplayOption, nullptr);
    }
}

}  // namespace
