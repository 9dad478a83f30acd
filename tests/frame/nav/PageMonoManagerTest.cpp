/*
 * Drives PageMonoManager through forward, multi-panel and back navigations and checks which views
 * survive, in what order their steps run and what the host is asked. A request first asks the
 * visible panel whether it may be left, then prepares and instantiates the new view while the old
 * one still stands, and only then swaps them. Failures and vetoes before the swap must therefore
 * leave the old page and its history as they were. Requests take frames to complete, so tests call
 * Settle before looking at the result, or Step to look in the middle of one.
 */
#include "frame/nav/PageMonoManager.h"
#include "frame/core/FrameServices.h"

#include <gtest/gtest.h>

#include "frame/options/CardOptions.h"
#include "frame/options/EventOptions.h"
#include "frame/options/QuestOptions.h"
#include "frame/options/ShellOptions.h"
#include "tests/frame/nav/NavTestSupport.h"

namespace nav_test {
namespace {

using DEFINE_APP::PAGE_ID;
using DEFINE_APP::PANEL_ID;
using Leave = PanelBehaviour::Leave;

// These helpers build a new option object on each call, so no two requests share one.
std::shared_ptr<PanelDisplayOption> Profile() { return std::make_shared<HomeUserProfilePanelDisplayOption>(); }
std::shared_ptr<PanelDisplayOption> Deck() { return std::make_shared<HomeUserFavoriteDeckPanelDisplayOption>(); }
std::shared_ptr<PanelDisplayOption> Shop() { return std::make_shared<ExchangeShopPanelDisplayOption>(); }
std::shared_ptr<PanelDisplayOption> Top() { return std::make_shared<HomeTopPanelDisplayOption>(); }

class PageNav : public NavTest {
protected:
    // Opens the home page with its top panel and forgets what that did.
    void OpenHome() {
        // The ASSERT macros need a function returning void, and a failed one ends this helper, not
        // the test that called it.
        mgr->Next(std::make_shared<HomePageDisplayOption>(), true);
        ASSERT_TRUE(Settle());
        ASSERT_EQ(History(), (std::vector<std::string>{"HOME_TOP"}));
        // With both traces empty, a test can compare the whole log or look at the first host call
        // without the opening getting in the way.
        host.Clear();
        world.log.clear();
    }
};

// The whole log is compared, which also proves what is absent: with nothing on show there is no
// leave check, no disappear and no destroy entry.
TEST_F(PageNav, FirstPageRunsTheLifecycleInOrderWithoutTransition) {
    mgr->Next(std::make_shared<HomePageDisplayOption>(), true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mgr->currentPageId(), PAGE_ID::HOME);
    EXPECT_EQ(mgr->currentPanelId(), PANEL_ID::HOME_TOP);
    EXPECT_EQ(world.log, (std::vector<std::string>{"prep:page", "prep:HOME_TOP", "inst:HOME_TOP", "appear:page",
                                                   "appear:HOME_TOP"}));
    // No page on show before: no transition even though one was asked for.
    EXPECT_FALSE(host.Has("open"));
    EXPECT_FALSE(host.Has("close"));
    // The cache level has to change before the host is asked for anything else.
    EXPECT_EQ(host.calls.front(), "switch:PAGE");
    EXPECT_TRUE(host.Has("header:0"));  // a page change hides the header
    EXPECT_TRUE(host.Has("updateHeader:HOME_TOP"));
    EXPECT_TRUE(host.Has("bg:HOME_TOP"));
    EXPECT_TRUE(host.Has("bgm:DEFAULT"));
    EXPECT_TRUE(host.Has("reset:PAGE"));
    EXPECT_EQ(host.Count("memory"), 1);
    EXPECT_TRUE(mgr->currentPanelCtrl()->object()->activeInHierarchy());
}

TEST_F(PageNav, SecondPageUsesTheTransitionAndDestroysTheOldPage) {
    OpenHome();
    PageController* oldPage = mgr->currentPageCtrl();
    // The handle reads as null once the page is destroyed; the raw pointer gives no sign of that
    // and must not be followed afterwards.
    Handle<PageController> old(oldPage);
    mgr->Next(std::make_shared<CardPageDisplayOption>(), true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mgr->currentPageId(), PAGE_ID::CARD);
    EXPECT_EQ(History(), (std::vector<std::string>{"CARD_TOP"}));
    EXPECT_TRUE(host.Has("open"));
    EXPECT_TRUE(host.Has("close"));
    EXPECT_TRUE(host.Has("front:1"));
    EXPECT_EQ(old.Get(), nullptr);
    // The old panel and page disappear after the new views are instantiated.
    EXPECT_LT(LogIndex("inst:CARD_TOP"), LogIndex("disappear:HOME_TOP"));
    // Together with the line above this fixes the swap: new panel instantiated, old one
    // disappears, new one appears.
    EXPECT_LT(LogIndex("disappear:HOME_TOP"), LogIndex("appear:CARD_TOP"));
    EXPECT_TRUE(LogHas("destroyed:HOME_TOP"));
    EXPECT_EQ(host.Count("memory"), 1);
    EXPECT_TRUE(host.Has("unbindTemp:"));  // a page change unbinds the TEMP cue sheets
}

// What decides is the identity of the option object, not its page id: both requests below name the
// home page.
TEST_F(PageNav, SameOptionObjectMeansThisPageANewObjectOpensItAnew) {
    OpenHome();
    PageController* page = mgr->currentPageCtrl();
    // Hands back the very object the page was opened with, so the profile is added on top of
    // HOME_TOP.
    mgr->Next(mgr->currentPageDispOpt(), Profile(), true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mgr->currentPageCtrl(), page);
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP", "HOME_USER_PROFILE"}));
    EXPECT_EQ(host.calls.front(), "switch:PANEL");
    // Going forward by one panel on the same page resets no cache level; a PANEL reset belongs to
    // the back step.
    EXPECT_FALSE(host.Has("reset:PANEL"));
    EXPECT_FALSE(host.Has("reset:PAGE"));
    EXPECT_FALSE(host.Has("unbindTemp:"));  // a panel change leaves the TEMP cue sheets alone
    EXPECT_TRUE(host.Has("header:1"));
    EXPECT_EQ(host.Count("memory"), 1);
    // The panel left behind stays in the history, deactivated.
    EXPECT_FALSE(mgr->panelCtrlList().front()->object()->activeSelf());

    host.Clear();
    mgr->Next(std::make_shared<HomePageDisplayOption>(), Profile(), true);
    ASSERT_TRUE(Settle());
    // The old page is still alive while the new one is built, so the new one cannot have reused
    // its address and comparing pointers is enough.
    EXPECT_NE(mgr->currentPageCtrl(), page);
    // A new page starts its own history; the two panels of the old page are not carried over.
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_USER_PROFILE"}));
    EXPECT_EQ(host.calls.front(), "switch:PAGE");
}

TEST_F(PageNav, ThreePanelPageShowsTheLastThenBackPreparesTheMiddle) {
    // The list becomes the history in this order and its last entry is the one shown.
    mgr->NextMulti(std::make_shared<HomePageDisplayOption>(), {Top(), Profile(), Deck()}, true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP", "HOME_USER_PROFILE", "HOME_USER_FAVORITE_DECK"}));
    EXPECT_TRUE(LogHas("appear:HOME_USER_FAVORITE_DECK"));
    EXPECT_FALSE(LogHas("prep:HOME_USER_PROFILE"));  // only created
    EXPECT_FALSE(LogHas("prep:HOME_TOP"));
    EXPECT_FALSE(mgr->panelCtrlList()[1]->object()->activeSelf());
    EXPECT_EQ(host.calls.front(), "switch:PAGE");
    EXPECT_FALSE(host.Has("reset:PAGE"));  // several panels reset nothing
    EXPECT_EQ(host.Count("memory"), 1);
    // The entry directly before the visible one, index 1 of 3 here, even though it has never been
    // shown.
    EXPECT_EQ(mgr->beforePanelCtrl()->panelId, PANEL_ID::HOME_USER_PROFILE);

    host.Clear();
    world.log.clear();
    // NONE means one step back, to whichever panel comes before the visible one.
    mgr->BackPanel(PANEL_ID::NONE);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP", "HOME_USER_PROFILE"}));
    // The full order of a back step: the leave check comes first, the target is prepared and
    // instantiated while the deck is still there, and the deck is destroyed only after the target
    // has appeared.
    EXPECT_EQ(world.log, (std::vector<std::string>{"leave?:HOME_USER_FAVORITE_DECK", "prep:HOME_USER_PROFILE",
                                                   "inst:HOME_USER_PROFILE", "disappear:HOME_USER_FAVORITE_DECK",
                                                   "appear:HOME_USER_PROFILE", "destroyed:HOME_USER_FAVORITE_DECK"}));
    EXPECT_TRUE(mgr->currentPanelCtrl()->object()->activeInHierarchy());
    // A back step resets the PANEL level without a switch to it first.
    EXPECT_FALSE(host.Has("switch:PANEL"));
    EXPECT_TRUE(host.Has("reset:PANEL"));
    EXPECT_FALSE(host.Has("memory"));  // no memory reset on back
    EXPECT_TRUE(host.Has("bg:HOME_USER_PROFILE"));
}

TEST_F(PageNav, BackToAnIdTwoStepsBackDestroysTheVisiblePanelAtOnce) {
    mgr->NextMulti(std::make_shared<HomePageDisplayOption>(), {Top(), Profile(), Deck(), Shop()}, true);
    ASSERT_TRUE(Settle());
    // The panels in between were only created, never shown.
    Handle<PanelController> deck(mgr->panelCtrlList()[2]);
    world.log.clear();
    // Goes from index 3 to index 1, so two panels have to leave the history.
    mgr->BackPanel(PANEL_ID::HOME_USER_PROFILE);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP", "HOME_USER_PROFILE"}));
    EXPECT_FALSE(LogHas("disappear:EXCHANGE_SHOP"));  // destroyed without a disappear step
    EXPECT_LT(LogIndex("destroyed:EXCHANGE_SHOP"), LogIndex("prep:HOME_USER_PROFILE"));
    // The panel right after the target gets the disappear step in place of the visible one,
    // although it was never shown itself.
    EXPECT_TRUE(LogHas("disappear:HOME_USER_FAVORITE_DECK"));
    EXPECT_EQ(deck.Get(), nullptr);
    EXPECT_EQ(mgr->currentPanelId(), PANEL_ID::HOME_USER_PROFILE);
}

TEST_F(PageNav, BackThatCannotGoAnywhereChangesNothing) {
    OpenHome();
    mgr->BackPanel(PANEL_ID::NONE);  // one panel in the history: asked, then refused
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP"}));
    // Even the only panel is asked whether it may be left; the refusal comes after its answer.
    EXPECT_EQ(world.log, (std::vector<std::string>{"leave?:HOME_TOP"}));
    EXPECT_FALSE(mgr->isNavigating());
    world.log.clear();

    mgr->Next(Profile());
    ASSERT_TRUE(Settle());
    world.log.clear();
    host.Clear();
    // CARD_TOP is not in the history at all, and HOME_USER_PROFILE is the visible panel itself.
    for (PANEL_ID id : {PANEL_ID::CARD_TOP, PANEL_ID::HOME_USER_PROFILE}) {  // not before the visible panel
        mgr->BackPanel(id);
        ASSERT_TRUE(Settle()) << DEFINE_APP::PanelKeyName(id);
        EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP", "HOME_USER_PROFILE"}));
    }
    // Unlike the NONE case above, an id that cannot be reached is turned down before the leave
    // check, so the log stays empty.
    EXPECT_TRUE(world.log.empty());
    EXPECT_TRUE(host.calls.empty());
    // A reachable id still works afterwards, so the refused requests left no lock behind.
    mgr->BackPanel(PANEL_ID::HOME_TOP);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP"}));
}

TEST_F(PageNav, PrepareFailureKeepsTheOldPage) {
    OpenHome();
    PageController* home = mgr->currentPageCtrl();
    // Set before the panel exists; TestPanel looks it up when it is prepared.
    world.behaviours[PANEL_ID::CARD_TOP].failPrep = true;
    mgr->Next(std::make_shared<CardPageDisplayOption>(), true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mgr->currentPageCtrl(), home);
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP"}));
    EXPECT_TRUE(LogHas("prep:CARD_TOP"));
    // Preparation comes before instantiation, so a failure there stops the new panel before it is
    // built up.
    EXPECT_FALSE(LogHas("inst:CARD_TOP"));
    EXPECT_EQ(mgr->pageParent->childCount(), 1u);  // the new page is gone
    EXPECT_FALSE(LogHas("disappear:HOME_TOP"));
    EXPECT_TRUE(mgr->currentPanelCtrl()->object()->activeInHierarchy());
    EXPECT_FALSE(host.Has("memory"));
    // The failure must not stay flagged, or it would carry over into the next request.
    EXPECT_FALSE(mgr->isError);

    // The same on the current page, for one panel and for several.
    world.behaviours[PANEL_ID::HOME_USER_FAVORITE_DECK].failPrep = true;
    mgr->Next(Deck());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP"}));
    // The deck is last in the list and so the one that gets prepared; when it fails, the profile
    // created along with it has to go as well.
    mgr->NextMulti(mgr->currentPageDispOpt(), {Profile(), Deck()}, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP"}));
    EXPECT_EQ(mgr->currentPageCtrl(), home);

    // And for several panels on a new page: the history of the old page stays.
    mgr->NextMulti(std::make_shared<HomePageDisplayOption>(), {Profile(), Deck()}, true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mgr->currentPageCtrl(), home);
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP"}));
    // The failed navigations leave the manager usable.
    world.behaviours[PANEL_ID::HOME_USER_FAVORITE_DECK].failPrep = false;
    mgr->Next(Deck());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP", "HOME_USER_FAVORITE_DECK"}));
}

// A status error differs from a plain failure in that the navigation stays open until the dialog's
// callback runs.
TEST_F(PageNav, StatusErrorAbandonsTheNavigationOnlyWhenItsDialogCloses) {
    OpenHome();
    PageController* home = mgr->currentPageCtrl();
    std::function<void()> closeDialog;
    // Stands in for the dialog: it keeps the continuation instead of running it, so the test
    // decides when the dialog closes.
    FrameServices::Get().statusErrorDialog = [&](const std::shared_ptr<ServerAccess>&, std::function<void()> after) {
        closeDialog = std::move(after);
    };
    world.behaviours[PANEL_ID::CARD_TOP].statusErrorPrep = true;
    mgr->Next(std::make_shared<CardPageDisplayOption>(), true);
    // A fixed number of frames instead of Settle, which would report failure here because the
    // manager stays busy.
    Step(30);
    ASSERT_TRUE(closeDialog);
    EXPECT_TRUE(mgr->isProcess());  // the dialog holds the navigation
    closeDialog();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mgr->currentPageCtrl(), home);
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP"}));

    // Without a dialog wired the panel fails at once.
    FrameServices::Get().statusErrorDialog = nullptr;
    mgr->Next(std::make_shared<CardPageDisplayOption>(), true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mgr->currentPageCtrl(), home);
}

// Uses three separate sources of being busy. In each case the release undoes exactly what made it
// busy, so the next case starts from an idle manager.
TEST_F(PageNav, RequestsWhileBusyAreDroppedNotQueued) {
    OpenHome();
    struct Case {
        const char* name;
        std::function<void()> makeBusy;
        std::function<void()> release;
    };
    const Case cases[] = {
        {"request queue", [this] { host.accessBusy = true; }, [this] { host.accessBusy = false; }},
        {"visible panel", [this] { mgr->currentPanelCtrl()->ProcessIncrement(); },
         [this] { mgr->currentPanelCtrl()->ProcessDecrement(); }},
        {"page manager", [this] { mgr->ProcessIncrement(); }, [this] { mgr->ProcessDecrement(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.makeBusy();
        mgr->Next(Profile());
        mgr->BackPanel(PANEL_ID::NONE);
        Step(5);
        EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP"}));
        // Releasing and settling gives a wrongly kept request the chance to run and show up in the
        // history.
        c.release();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP"}));  // nothing was queued
    }
    mgr->ProcessIncrement();
    // The back button's entry point reports through its result that it did nothing.
    EXPECT_FALSE(mgr->OnBackPanel());
    mgr->ProcessDecrement();
    // The same request as in the loop now goes through, so it was the busy state that stopped it.
    mgr->Next(Profile());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP", "HOME_USER_PROFILE"}));
}

TEST_F(PageNav, BackStepIsGuardedByThePageManagerAlone) {
    OpenHome();
    mgr->Next(Profile());
    ASSERT_TRUE(Settle());
    host.accessBusy = true;  // forward requests wait for the queue; a back step does not
    // Has to be dropped because the host reports a busy queue. The back step then takes [HOME_TOP,
    // HOME_USER_PROFILE] to [HOME_TOP].
    mgr->Next(Deck());
    mgr->BackPanel(PANEL_ID::NONE);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP"}));
    host.accessBusy = false;
}

TEST_F(PageNav, SecondRequestDuringASlowLeaveCheckIsDropped) {
    OpenHome();
    world.behaviours[PANEL_ID::HOME_TOP].leave = Leave::Later;
    mgr->Next(Profile());
    Step(3);
    // The check has been asked and its answer is parked; from here on the first request is waiting
    // for the test.
    ASSERT_TRUE(world.pendingLeave);
    // The leave check's own dialog must keep working: the lock stays open.
    EXPECT_FALSE(mgr->isNavigating());
    EXPECT_TRUE(mgr->isNavigationPending());
    // One request of each kind, a panel, a page, a back step and the back button, arrives while
    // the first is undecided.
    mgr->Next(Shop());
    mgr->Next(std::make_shared<CardPageDisplayOption>(), true);
    mgr->BackPanel(PANEL_ID::NONE);
    EXPECT_FALSE(mgr->OnBackPanel());
    Step(3);
    // The answer resumes the first request, so the profile is opened and neither the shop nor the
    // card page is.
    world.pendingLeave(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP", "HOME_USER_PROFILE"}));
    EXPECT_EQ(mgr->currentPageId(), PAGE_ID::HOME);
    EXPECT_FALSE(mgr->isNavigationPending());
}

TEST_F(PageNav, SceneSwitchLeaveCheckHoldsPageRequestsUntilAnswered) {
    OpenHome();
    world.behaviours[PANEL_ID::HOME_TOP].leave = Leave::Later;
    std::vector<bool> answers;
    // Asks the visible panel without starting a navigation; the caller just gets the answer. The
    // pending flag is set at once, without a frame being stepped.
    mgr->CheckCurrentPanelLeave([&answers](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(mgr->isNavigationPending());
    EXPECT_FALSE(mgr->isNavigating());
    mgr->Next(Profile());
    Step(3);
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP"}));
    ASSERT_TRUE(world.pendingLeave);
    // A copy, so that the same answer can be given twice.
    auto answer = world.pendingLeave;
    answer(true);
    answer(false);  // a second answer changes nothing
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_FALSE(mgr->isNavigationPending());
    // Without this the next request would ask the panel again and wait for another late answer.
    world.behaviours[PANEL_ID::HOME_TOP].leave = Leave::Yes;
    mgr->Next(Profile());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP", "HOME_USER_PROFILE"}));
}

TEST_F(PageNav, LeaveCheckVetoChangesNothing) {
    OpenHome();
    world.behaviours[PANEL_ID::HOME_TOP].leave = Leave::No;
    mgr->Next(std::make_shared<CardPageDisplayOption>(), true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mgr->currentPageId(), PAGE_ID::HOME);
    // No host call at all, not even a cache switch, so the leave check comes before the navigation
    // touches anything outside.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(mgr->isNavigationPending());

    // A veto later in time, and on a back step.
    world.behaviours[PANEL_ID::HOME_TOP].leave = Leave::Yes;
    mgr->Next(Profile());
    ASSERT_TRUE(Settle());
    world.behaviours[PANEL_ID::HOME_USER_PROFILE].leave = Leave::Later;
    mgr->BackPanel(PANEL_ID::NONE);
    Step(2);
    ASSERT_TRUE(world.pendingLeave);
    // A late refusal ends the request just as an immediate one does: Settle finds the manager idle
    // and both panels are still in the history.
    world.pendingLeave(false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP", "HOME_USER_PROFILE"}));
}

// A page that names no first panel.
class NoPanelPage : public PageDisplayOption {
public:
    PAGE_ID pageId() const override { return PAGE_ID::MISSION; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override { return nullptr; }
};

// Requests that lack a page or a panel must end with the manager idle again, which the Settle
// after each of them checks.
TEST_F(PageNav, NothingToShowEndsCleanly) {
    mgr->Next(std::make_shared<NoPanelPage>(), true);  // a page without a first panel
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mgr->currentPageCtrl(), nullptr);
    mgr->NextMulti(std::make_shared<NoPanelPage>(), {}, true);
    ASSERT_TRUE(Settle());
    // The typed empty pointer selects the overload that takes a panel.
    mgr->Next(std::shared_ptr<PanelDisplayOption>());  // a panel request without a panel
    ASSERT_TRUE(Settle());
    // The panel itself is valid, but there is no current page to add it to.
    mgr->Next(Profile());  // a panel change without a page
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mgr->currentPageCtrl(), nullptr);
    // The memory reset belongs to a navigation that has shown something.
    EXPECT_FALSE(host.Has("memory"));

    // An empty list falls back on the page's own first panel.
    mgr->NextMulti(std::make_shared<HomePageDisplayOption>(), {}, true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP"}));
}

TEST_F(PageNav, DataDrivenRequestsGoThroughTheFactory) {
    OpenHome();
    mgr->Next(PANEL_ID::QUEST_AREA, "quest_id=4");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(), (std::vector<std::string>{"HOME_TOP", "QUEST_AREA"}));
    // The number in the parameter string arrives as the option's questId.
    EXPECT_EQ(mgr->GetCurrentPanelOpt<QuestAreaSelectPanelDisplayOption>()->questId, 4);
    // HOME_TOP is the panel before QUEST_AREA; the template argument asks for it as the concrete
    // test type.
    EXPECT_NE(mgr->GetBeforePanelCtrl<TestPanel>(), nullptr);

    AppDataPtr tree = MiniJsonData::Deserialize(std::string_view(R"({"panels": [{"id": 1101}, {"id": 1102}]})"));
    // The tree names panels but no page, so both are added to the current page in list order. As
    // the history below shows, 1101 is the profile and 1102 the favorite deck.
    mgr->Next(tree);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History(),
              (std::vector<std::string>{"HOME_TOP", "QUEST_AREA", "HOME_USER_PROFILE", "HOME_USER_FAVORITE_DECK"}));
    // Page and panel are both given by id, each followed by its own parameter string.
    mgr->Next(PAGE_ID::CARD, "", PANEL_ID::CARD_TOP, "", false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mgr->currentPageId(), PAGE_ID::CARD);
}

TEST_F(PageNav, PanelMusicVoiceAndCueSheetsFollowTheRow) {
    // Only the profile has a row. For other keys the lookup returns null, and HOME_TOP then gets
    // the DEFAULT music.
    FrameServices::Get().frontPanelLookup = [](const std::string& key) -> std::shared_ptr<MstFrontPanelData> {
        if (key != "HOME_USER_PROFILE") return nullptr;
        auto row = std::make_shared<MstFrontPanelData>(PANEL_ID::HOME_USER_PROFILE);
        row->bgm_name = "bgm_profile";
        row->voice_name = "voice_hello";
        return row;
    };
    OpenHome();
    mgr->Next(Profile());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(host.Has("bgm:bgm_profile"));
    EXPECT_TRUE(host.Has("voice:voice_hello"));
    // The volume is set before the new music starts. If "volume" were missing, find would return
    // end() and the comparison would fail.
    EXPECT_LT(std::find(host.calls.begin(), host.calls.end(), "volume"),
              std::find(host.calls.begin(), host.calls.end(), "bgm:bgm_profile"));
    // Back gathers the cue sheets that the remaining panels bind.
    auto* set = dynamic_cast<LocalPreDownload*>(mgr->panelCtrlList()[0]->panelDispOpt()->preDownload().get());
    ASSERT_NE(set, nullptr);
    // Added to the set of HOME_TOP, the panel that remains after the back step. The host later
    // receives the file name without its folder.
    set->AddAcb("sound/keep_me.acb", IPreDownload::BIND_TEMP, true);
    host.Clear();
    mgr->BackPanel(PANEL_ID::NONE);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(host.Has("unbindTemp:keep_me.acb;"));
    EXPECT_TRUE(host.Has("bgm:DEFAULT"));
    // The voice belongs to the profile's row, so going back to HOME_TOP must not play it again.
    EXPECT_FALSE(host.Has("voice:voice_hello"));
}

TEST_F(PageNav, HeaderFooterAndSidebarFollowTheNewPanelBeforeItAppears) {
    OpenHome();
    mgr->Next(Profile());
    ASSERT_TRUE(Settle());
    auto header = std::find(host.calls.begin(), host.calls.end(), "updateHeader:HOME_USER_PROFILE");
    // Checked first because end() would make the order comparison below meaningless.
    ASSERT_NE(header, host.calls.end());
    EXPECT_TRUE(host.Has("updateFooter:HOME_USER_PROFILE"));
    EXPECT_TRUE(host.Has("updateSidebar:HOME_USER_PROFILE"));
    // The views log to a different list, so the music request serves as the later mark in the
    // host's own list.
    EXPECT_LT(header, std::find(host.calls.begin(), host.calls.end(), "bgm:DEFAULT"));
}

TEST_F(PageNav, WaitsWhileTheTransitionMoves) {
    OpenHome();
    // The host reports movement for ten queries after the transition opens.
    host.transitionFrames = 10;
    mgr->Next(std::make_shared<CardPageDisplayOption>(), true);
    // Stops while the transition is still moving, so the navigation can be seen half done.
    Step(5);
    EXPECT_TRUE(mgr->isNavigating());
    // Both entries together would mean that the swap had finished behind a moving transition.
    EXPECT_FALSE(LogHas("disappear:HOME_TOP") && LogHas("appear:CARD_TOP"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mgr->currentPageId(), PAGE_ID::CARD);
}

}  // namespace
}  // namespace nav_test
