/*
 * Opens pages and panels through a real page manager and checks what the panel controllers ask of
 * a fake host, which logs its calls as strings. The fixture feeds header data through the
 * FrameServices singleton, and its Open helper settles the navigation and empties the log, so a
 * test compares just the calls its own actions cause. Callbacks the host or a fake holds back,
 * such as a dialog's or a hide animation's, are run by the test to let the flow go on. The
 * tutorial pointer in FrameServices is shared state and is put back to null after each test.
 */
#include "frame/nav/PanelController.h"
#include "frame/core/FrameServices.h"

#include <gtest/gtest.h>

#include "frame/core/ITutorial.h"
#include "frame/options/ShellOptions.h"
#include "tests/frame/nav/NavTestSupport.h"

namespace nav_test {
namespace {

using DEFINE_APP::PAGE_ID;
using DEFINE_APP::PANEL_ID;

class TutorialOn : public ITutorialState {
public:
    bool isTutorial() override { return true; }
};

// The normal profile panel with the high frame rate turned on, so that opening it must move the
// engine's target from 30 to 60.
class HighRateProfile : public HomeUserProfilePanelDisplayOption {
public:
    bool isHighFrameRate() const override { return true; }
};

// Stands in for a panel's show and hide animation. It logs each SetActive and keeps the callback
// of a hide, so the test decides when the hide ends. The callback of a show is dropped without
// being run, so a navigation step that waited for it would never settle.
class FakeAppearGroup : public Component, public IPanelAppearGroup {
public:
    std::vector<bool> shown;
    std::function<void()> hideDone;
    void SetActive(bool active, std::function<void()> done) override {
        shown.push_back(active);
        if (!active) hideDone = std::move(done);
    }
};

class PanelTest : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        // Panels with a header have a back button.
        FrameServices::Get().frontPanelLookup = [this](const std::string& key) -> std::shared_ptr<MstFrontPanelData> {
            // Read at each lookup, not when the lambda is installed, so a test can turn the header
            // off after SetUp as long as it does so before Open.
            if (!withHeader) return nullptr;
            auto row = std::make_shared<MstFrontPanelData>(PANEL_ID::NONE);
            row->front_panel_name = key;
            row->header_type = 1;
            return row;
        };
    }
    void TearDown() override {
        // The pointer may refer to a local of the test body, which is already destroyed here. It
        // is cleared before the base teardown so that nothing there can reach it.
        FrameServices::Get().tutorial = nullptr;
        NavTest::TearDown();
    }
    // Navigates, runs the frames until the navigation has ended, then empties the log. Tests that
    // check calls made during the navigation itself must not use it.
    void Open(std::shared_ptr<PageDisplayOption> page, std::vector<std::shared_ptr<PanelDisplayOption>> panels) {
        mgr->NextMulti(std::move(page), std::move(panels), false);
        ASSERT_TRUE(Settle());
        host.Clear();
    }
    bool withHeader = true;
};

TEST_F(PanelTest, BackOnTheHomeOrTitleTopAsksWhetherToQuit) {
    // The second round opens the title page over the home page of the first. Open empties the log,
    // so the "quit" of round one does not disturb the exact comparison in round two.
    for (bool title : {false, true}) {
        SCOPED_TRACE(title ? "title" : "home");
        if (title) Open(std::make_shared<TitlePageDisplayOption>(), {});
        else Open(std::make_shared<HomePageDisplayOption>(), {});
        EXPECT_TRUE(mgr->OnBackPanel());
        ASSERT_EQ(host.calls, (std::vector<std::string>{"modal:終了確認|アプリを終了します。\nよろしいですか？"}));
        ASSERT_TRUE(host.lastModalDone);
        // Quitting hangs on the dialog's callback: until it runs, the log holds the dialog alone.
        host.lastModalDone();
        EXPECT_EQ(host.calls.back(), "quit");
    }
}

TEST_F(PanelTest, BackActionByPanelState) {
    Open(std::make_shared<HomePageDisplayOption>(), {std::make_shared<HomeUserProfilePanelDisplayOption>()});
    // The first panel of a page has nothing to go back to: a new home page.
    mgr->currentPanelCtrl()->OnBack();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"sceneNextPage:1100"}));
    host.Clear();

    mgr->Next(std::make_shared<HomeUserFavoriteDeckPanelDisplayOption>());
    ASSERT_TRUE(Settle());
    host.Clear();
    PanelController* panel = mgr->currentPanelCtrl();
    EXPECT_TRUE(panel->canBack());
    panel->OnBack();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"sceneBack"}));
    host.Clear();

    panel->ProcessIncrement();  // busy: nothing
    panel->OnBack();
    panel->NextPanel(std::make_shared<HomeUserProfilePanelDisplayOption>());
    EXPECT_TRUE(host.calls.empty());
    // Requests made while busy are dropped, not queued. Once the count is down again the log holds
    // one entry, from the NextPanel call made after this line.
    panel->ProcessDecrement();
    panel->NextPanel(std::make_shared<HomeUserProfilePanelDisplayOption>());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"sceneNextPanel:HOME_USER_PROFILE"}));
    host.Clear();

    // During the main tutorial there is no back button, whatever the header.
    TutorialOn tutorial;
    FrameServices::Get().tutorial = &tutorial;
    // The same panel could go back a moment ago, so the toast is due to the tutorial and not to
    // the header.
    panel->OnBack();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"toast:戻るボタンを使用できません。"}));
}

TEST_F(PanelTest, PanelWithoutHeaderHasNoBackButton) {
    withHeader = false;
    Open(std::make_shared<HomePageDisplayOption>(), {std::make_shared<HomeUserProfilePanelDisplayOption>()});
    // With a header this same setup asks for a new home page; without one the press ends in the
    // toast.
    mgr->currentPanelCtrl()->OnBack();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"toast:戻るボタンを使用できません。"}));
}

TEST_F(PanelTest, PrepAddsCueSheetsOrMustFilesAndSetsTheFrameRate) {
    Open(std::make_shared<SplashPageDisplayOption>(), {});
    auto* splash = dynamic_cast<LocalPreDownload*>(mgr->currentPanelOpt()->preDownload().get());
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->mustFilesCount, 0);
    EXPECT_EQ(splash->acbFiles,
              (std::vector<LocalPreDownload::AcbEntry>{{"preset_general.acb", IPreDownload::BIND_TEMP, true}}));
    EXPECT_EQ(engine->time().targetFrameRate(), 30);

    // Set between the two navigations, so the splash was prepared without it and the profile panel
    // is prepared with it.
    host.tutorial = true;
    mgr->Next(std::make_shared<HighRateProfile>());
    ASSERT_TRUE(Settle());
    auto* profile = dynamic_cast<LocalPreDownload*>(mgr->currentPanelOpt()->preDownload().get());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->mustFilesCount, 1);
    EXPECT_EQ(profile->acbFiles,
              (std::vector<LocalPreDownload::AcbEntry>{{"voice_chara_07.acb", IPreDownload::BIND_TEMP, true}}));
    EXPECT_EQ(profile->neetAcbFileList(), (std::vector<std::string>{"voice_chara_07.acb"}));
    EXPECT_EQ(engine->time().targetFrameRate(), 60);
}

TEST_F(PanelTest, ExplanationsShowInTurnAndOnceReadOnlyWhenAskedForAll) {
    Open(std::make_shared<HomePageDisplayOption>(), {});
    // Each row is an id and a release condition.
    host.explainRows = {{11, ""}, {12, ""}, {13, ""}};
    PanelController* panel = mgr->currentPanelCtrl();
    int done = 0;
    panel->CallSubTutorialOnce([&done] { ++done; });
    // A row is marked read as soon as it is shown, not when it is closed: "read:11" is logged
    // before any close has run.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"explain:11", "read:11"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(done, 0);
        // Copied out before the call, because closing one explanation opens the next, which adds
        // to this list and could move the stored function while it is running.
        auto close = host.openExplainCloses.back();
        close();
    }
    // Closing 11 shows 12, closing 12 shows 13, and closing 13 runs the callback, so it runs once
    // for the whole chain.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(host.Count("read:13"), 1);

    host.Clear();
    panel->CallSubTutorialOnce([&done] { ++done; });  // all read: straight to the callback
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(done, 2);
    panel->CallSubTutorial([&done] { ++done; });  // read or not
    EXPECT_EQ(host.calls.front(), "explain:11");

    host.Clear();
    host.tutorial = true;
    panel->CallSubTutorialOnce([&done] { ++done; });
    EXPECT_TRUE(host.calls.empty());
    // Two before, plus one from this call. The callback of the CallSubTutorial call above has not
    // run, since its explanation was never closed.
    EXPECT_EQ(done, 3);
}

// Treats the condition "locked" as not yet released and accepts the rest, the empty one included.
class ReleasedOnly : public TestPanel {
public:
    bool IsExplainReleased(const std::string& condition) override { return condition != "locked"; }
};

TEST_F(PanelTest, UnreleasedExplanationsAreSkippedAndTheirFilesNotFetched) {
    Open(std::make_shared<HomePageDisplayOption>(), {});
    host.explainRows = {{21, "locked"}, {22, ""}};
    SceneObject* o = SceneObject::Create("released");
    auto* panel = o->AddComponent<ReleasedOnly>();
    // This panel is not opened through the manager, so the test has to give it its display option
    // itself.
    panel->prefabDispOpt = std::make_shared<HomeTopPanelDisplayOption>();
    panel->PreloadSubTutorial();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"explainFiles:22"}));
    host.Clear();
    // The locked row 21 comes first but does not end the chain: 22 is shown in its place. An empty
    // callback is accepted.
    panel->CallSubTutorial(false, {});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"explain:22", "read:22"}));
}

TEST_F(PanelTest, DisappearWaitsForTheHideAnimationAppearDoesNot) {
    Open(std::make_shared<HomePageDisplayOption>(), {});
    PanelController* top = mgr->currentPanelCtrl();
    auto& group = *top->object()->AddComponent<FakeAppearGroup>();
    top->appearTweenGroup = &group;
    mgr->Next(std::make_shared<HomeUserProfilePanelDisplayOption>());
    // A fixed number of frames instead of Settle, because the navigation cannot end before
    // hideDone is called.
    Step(10);
    EXPECT_EQ(group.shown, (std::vector<bool>{false}));
    EXPECT_EQ(top->baseStatus, BASE_STATUS::DISAPPEAR);
    EXPECT_TRUE(mgr->isNavigating());
    ASSERT_TRUE(group.hideDone);
    group.hideDone();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mgr->currentPanelId(), PANEL_ID::HOME_USER_PROFILE);

    // Back to the top panel: its show animation starts and the step ends at once.
    mgr->BackPanel(PANEL_ID::NONE);
    ASSERT_TRUE(Settle());
    // The controller and its group are the ones from before: a panel covered by another is kept,
    // so top stays valid through the forward and back steps.
    EXPECT_EQ(group.shown, (std::vector<bool>{false, true}));
    EXPECT_EQ(top->baseStatus, BASE_STATUS::DID_APPEAR);
}

TEST_F(PanelTest, LoggedInAppearReportsAndOffersUnreadExplanations) {
    host.loggedIn = true;
    host.explainRows = {{31, ""}};
    // Called directly because Open would empty the log, and the calls checked here are made while
    // the navigation runs.
    mgr->Next(std::make_shared<HomePageDisplayOption>(), false);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(host.Has("explain:31"));
    EXPECT_TRUE(host.Has("analytics:HOME_TOP"));
    EXPECT_TRUE(host.Has("explainFiles:31"));  // fetched during prep
}

}  // namespace
}  // namespace nav_test
