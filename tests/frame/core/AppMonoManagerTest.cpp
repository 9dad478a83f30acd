// The root object: start-up, one root across scene switches and reboots,
// the busy and leave-check guards, the memory reset, volumes, front
// transitions and the web-page confirmation.

#include <memory>
#include <string>
#include <vector>

#include "data/kvs/AppKvsOption.h"
#include "frame/core/FrameServices.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/SceneManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/transition/TransitionComponent.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace {

using frame_test::FrameTest;

// A page manager whose visible panel's leave check answers as told.
class FakePage : public ContentsBehaviour, public IPageMonoManager {
public:
    bool panel = true;
    bool navigating = false;
    int leaveChecks = 0;
    std::function<void(bool)> pending;  // set when the answer is deferred
    bool deferAnswer = false;
    bool answer = true;

    bool isNavigating() const override { return navigating; }
    bool hasCurrentPanel() const override { return panel; }
    // The call is counted before it is answered, so a test can see that the question was asked
    // even while the answer is held back.
    void CheckCurrentPanelLeave(std::function<void(bool)> a) override {
        ++leaveChecks;
        if (deferAnswer) pending = std::move(a);
        else a(answer);
    }
    void Next(std::shared_ptr<PageDisplayOption>, bool) override {}
    // Only this form and the tree form below are counted. The other Next overloads do nothing, so
    // a jump sent through one of them shows up as a missing count.
    void Next(std::shared_ptr<PageDisplayOption>, std::shared_ptr<PanelDisplayOption>, bool) override { ++pairNexts; }
    void NextMulti(std::shared_ptr<PageDisplayOption>, std::vector<std::shared_ptr<PanelDisplayOption>>,
                   bool) override {}
    void Next(DEFINE_APP::PAGE_ID, const std::string&, DEFINE_APP::PANEL_ID, const std::string&, bool) override {}
    void Next(std::shared_ptr<PanelDisplayOption>) override {}
    void Next(DEFINE_APP::PANEL_ID, const std::string&) override {}
    void Next(const std::shared_ptr<AppData>& tree) override {
        ++treeNexts;
        // The tree is kept so that a test can read back which page the jump named.
        lastTree = tree;
    }
    AppDataPtr lastTree;
    int pairNexts = 0;
    void BackPanel(DEFINE_APP::PANEL_ID) override {}
    bool OnBackPanel() override { return false; }
    int treeNexts = 0;
};

class AppMonoManagerTest : public FrameTest {
protected:
    // The base set-up must run first, since the device services are looked up in the slots it
    // prepares. A service of another type gives null from the cast and stops the test here.
    void SetUp() override {
        FrameTest::SetUp();
        notifications_ = dynamic_cast<RecordingLocalNotifications*>(FrameServices::Get().notifications);
        opener_ = dynamic_cast<LocalUrlOpener*>(FrameServices::Get().urlOpener);
        ASSERT_NE(notifications_, nullptr);
        ASSERT_NE(opener_, nullptr);
    }
    // The fake is a component of the current scene's object, so it belongs to that scene. After a
    // scene switch it has to be installed again.
    FakePage* InstallFakePage() {
        auto* page = AppMgrs::scene()->object()->AddComponent<FakePage>();
        AppMgrs::scene()->pageMgr = page;
        return page;
    }
    // Right after a request this can still be true for the old scene. Callers therefore also wait
    // for the old scene's handle to die, or for the switch to be seen starting.
    bool SwitchDone(AppMonoManager* app) { return !app->isSceneSwitching() && AppMgrs::scene() != nullptr; }
    // Waits until the top dialog has fully appeared and stopped moving, so that a tap reaches a
    // settled dialog. It uses EXPECT because gtest's ASSERT macros only work in functions that
    // return void.
    ModalController* OpenTopModal() {
        ModalMonoManager* modal = AppMgrs::modal();
        EXPECT_TRUE(StepUntil([modal] {
            ModalController* top = modal->topModal();
            return top != nullptr && top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation();
        }));
        return modal->topModal();
    }
    RecordingLocalNotifications* notifications_ = nullptr;
    LocalUrlOpener* opener_ = nullptr;
};

TEST_F(AppMonoManagerTest, StartUpWaitsForTheFileStoreThenOpensTheStartPage) {
    // With the store not ready, start-up has to wait. The frames below show that it asks for
    // initialisation once and creates no scene meanwhile.
    file_.ready = false;
    AppMonoManager* app = AppMonoManager::Boot({});
    ASSERT_NE(app, nullptr);
    Step(5);
    EXPECT_EQ(file_.inits, 1);
    EXPECT_EQ(AppMgrs::scene(), nullptr);
    file_.ready = true;
    ASSERT_TRUE(StepUntil([] { return AppMgrs::scene() != nullptr; }));
    // By the time the scene root exists, start-up has made exactly one notification call, the
    // cancelling of notice 1.
    EXPECT_EQ(notifications_->calls().size(), 1u);
    EXPECT_EQ(notifications_->calls()[0].kind, RecordingLocalNotifications::Call::Kind::Cancel);
    EXPECT_EQ(notifications_->calls()[0].notice.id, 1);
    // The scene root exists some frames before its first panel, so the page needs a wait of its
    // own.
    ASSERT_TRUE(StepUntil([] { return AppMgrs::page() != nullptr && AppMgrs::page()->currentPanelCtrl() != nullptr; }));
    EXPECT_EQ(AppMgrs::page()->currentPageId(), DEFINE_APP::PAGE_ID::SPLASH);
    EXPECT_NE(AppMgrs::sceneMain(), nullptr);
    EXPECT_TRUE(AppException::GetAppErrorList().empty());
}

// The device services are slots like any other: a reset starts from fresh
// recorders (nothing carried over), and a scoped filling is undone at its end.
TEST_F(AppMonoManagerTest, DeviceServicesAreFreshAfterAResetAndRestoredAfterAScope) {
    EXPECT_TRUE(AppMonoManager::OpenExternalUrl("https://example.org/a"));
    EXPECT_EQ(opener_->opened(), std::vector<std::string>{"https://example.org/a"});
    {
        // The scope fills the slots with new services while it lives. Both pointers differ from
        // the fixture's inside the block and are the fixture's again after it.
        ScopedServices<FrameServices> inner;
        auto* fresh = dynamic_cast<LocalUrlOpener*>(inner->urlOpener);
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, opener_);
        EXPECT_TRUE(fresh->opened().empty());
        auto* recorder = dynamic_cast<RecordingLocalNotifications*>(inner->notifications);
        ASSERT_NE(recorder, nullptr);
        EXPECT_NE(recorder, notifications_);
    }
    EXPECT_EQ(FrameServices::Get().urlOpener, opener_);
    EXPECT_EQ(FrameServices::Get().notifications, notifications_);
}

// An empty component with a type of its own, so the test can recognise exactly what the extender
// added.
class RootPart : public Component {};

TEST_F(AppMonoManagerTest, ExtendersAddTheirManagersBeforeStartUpRuns) {
    // Starts at -1 so that an extender that was never called cannot be mistaken for one that ran
    // before any initialisation.
    int inits = -1;
    AppMonoManager::AddRootExtender([&](AppMonoManager& app, SceneObject* root) {
        // Extenders run while the root is still inactive, so the managers they add are in place
        // before start-up begins.
        EXPECT_FALSE(root->activeSelf());
        inits = file_.inits;
        app.appAudioMgr = root->AddComponent<RootPart>();
    });
    AppMonoManager* app = AppMonoManager::Boot({});
    // Extenders are kept statically and this one refers to a local variable, so it is removed
    // before the test returns.
    AppMonoManager::ClearRootExtenders();
    EXPECT_EQ(inits, 0);  // before the start-up routine
    ASSERT_NE(app->appAudioMgr.Get(), nullptr);
    EXPECT_NE(dynamic_cast<RootPart*>(app->appAudioMgr.Get()), nullptr);
}

TEST_F(AppMonoManagerTest, AFileStoreErrorEndsStartUpWithoutASceneRoot) {
    // The error ends start-up early: the root object remains, but no scene root is created.
    file_.error = true;
    AppMonoManager::Boot({});
    Step(10);
    EXPECT_EQ(AppMgrs::scene(), nullptr);
    EXPECT_NE(AppMgrs::app(), nullptr);
    // The cancel call of a normal start-up is missing, so the error stops the routine before that
    // step.
    EXPECT_TRUE(notifications_->calls().empty());
}

TEST_F(AppMonoManagerTest, ASecondRootObjectDestroysItself) {
    AppMonoManager* app = BootToScene();
    SceneObject* copy = SceneObject::Create("SecondRoot");
    copy->AddComponent<AppMonoManager>();
    // The second root is marked destroyed as soon as the component is added, before any frame has
    // run.
    EXPECT_TRUE(copy->isDestroyed());
    Step(3);
    EXPECT_EQ(AppMonoManager::instance(), app);
    EXPECT_EQ(AppMgrs::app(), app);
    EXPECT_FALSE(app->isDestroyed());
}

TEST_F(AppMonoManagerTest, OneRootAcrossASceneSwitchAndAReboot) {
    AppMonoManager* app = BootToScene();
    // A handle, unlike a plain pointer, can be asked whether the old scene is gone after its
    // object has been destroyed.
    Handle<SceneMonoManager> first(AppMgrs::scene());

    app->LoadLevel(std::make_shared<MainSceneDisplayOption>(), false);
    // The second condition matters: before the switch gets going the first one can hold for the
    // old scene.
    ASSERT_TRUE(StepUntil([&] { return SwitchDone(app) && !first.IsAlive(); }));
    EXPECT_EQ(AppMonoManager::instance(), app);
    EXPECT_EQ(engine_->scenes().currentName(), "SceneMain");
    EXPECT_EQ(purchase_.resets, 0);  // no full reset for a plain switch
    ASSERT_TRUE(StepUntil([] { return AppMgrs::page()->currentPanelCtrl() != nullptr; }));
    EXPECT_EQ(AppMgrs::page()->currentPageId(), DEFINE_APP::PAGE_ID::PREPARE);

    Handle<SceneMonoManager> second(AppMgrs::scene());
    // A login date is set so that the reboot's cache reset can be seen to return it to MinValue.
    Cache::lastLoginDate = DateTime(2026, 1, 1, 0, 0, 0);
    app->Reboot();
    ASSERT_TRUE(StepUntil([&] { return SwitchDone(app) && !second.IsAlive(); }));
    EXPECT_EQ(AppMonoManager::instance(), app);
    EXPECT_EQ(Cache::lastLoginDate, DateTime::MinValue);
    EXPECT_EQ(purchase_.resets, 1);
    EXPECT_EQ(notices_.resets, 1);
    ASSERT_TRUE(StepUntil([] { return AppMgrs::page()->currentPanelCtrl() != nullptr; }));
    // The start page tells the routes apart: the plain switch opened PREPARE, a reboot opens
    // TITLE, and a splash reboot opens SPLASH.
    EXPECT_EQ(AppMgrs::page()->currentPageId(), DEFINE_APP::PAGE_ID::TITLE);
    // Once the switch is over the transition's wrapper must be inactive again and the transition
    // closed.
    EXPECT_FALSE(app->wrapTransition->activeSelf());
    EXPECT_EQ(app->transition->status(), TransitionComponent::Status::CLOSED);
}

TEST_F(AppMonoManagerTest, ARebootDuringASwitchIsDroppedAndWorksAfterIt) {
    AppMonoManager* app = BootToScene();
    app->Reboot();
    // The first request has already started the reboot, so this one and the next are ignored and
    // not queued. The single purchase reset further down confirms it.
    app->Reboot();
    app->RebootSplash();
    // Later in the switch the old panel is gone, and a reboot is still dropped.
    ASSERT_TRUE(StepUntil([&] {
        // Waits for the stage where no panel is left to answer a leave check. From there on the
        // busy state alone has to turn a reboot away.
        IPageMonoManager* page = AppMgrs::pageNav();
        return page == nullptr || !page->hasCurrentPanel();
    }));
    ASSERT_TRUE(app->isProcess());
    app->Reboot();
    ASSERT_TRUE(StepUntil([&] { return SwitchDone(app); }));
    EXPECT_EQ(purchase_.resets, 1);
    // The same call that was dropped during the switch now works and brings the count of resets to
    // two.
    app->RebootSplash();
    ASSERT_TRUE(StepUntil([&] { return SwitchDone(app) && AppMgrs::page()->currentPanelCtrl() != nullptr; }));
    EXPECT_EQ(purchase_.resets, 2);
    EXPECT_EQ(AppMgrs::page()->currentPageId(), DEFINE_APP::PAGE_ID::SPLASH);
}

class UnknownSceneOption : public SceneDisplayOption {
public:
    // The page and the prefab path are ordinary, so the scene name is the only thing that can go
    // wrong.
    UnknownSceneOption() : SceneDisplayOption(StartPages::Make(DEFINE_APP::PAGE_ID::TITLE)) {}
    std::string loadSceneName() const override { return "NoSuchScene"; }
    std::string prefabPath() const override { return "Prefabs/Scenes/Scene_ugui"; }
};

TEST_F(AppMonoManagerTest, AnUnregisteredSceneDoesNotLeaveTheRootBusy) {
    AppMonoManager* app = BootToScene();
    Handle<SceneMonoManager> first(AppMgrs::scene());
    app->LoadLevel(std::make_shared<UnknownSceneOption>(), false);
    // The old scene root is still replaced although the named scene does not exist, and the
    // current scene name stays as it was.
    ASSERT_TRUE(StepUntil([&] { return SwitchDone(app) && !first.IsAlive(); }));
    EXPECT_FALSE(app->isProcess());
    EXPECT_EQ(engine_->scenes().currentName(), "SceneMain");
    Handle<SceneMonoManager> second(AppMgrs::scene());
    // A further reboot going through shows that the failed load released the busy state.
    app->Reboot();
    EXPECT_TRUE(StepUntil([&] { return SwitchDone(app) && !second.IsAlive(); }));
}

TEST_F(AppMonoManagerTest, TheLeaveCheckIsAskedAndCanVetoAReboot) {
    AppMonoManager* app = BootToScene();
    Handle<SceneMonoManager> scene(AppMgrs::scene());
    FakePage* page = InstallFakePage();
    // The panel refuses at once, which must stop the reboot before anything is reset.
    page->answer = false;
    Cache::lastLoginDate = DateTime(2026, 1, 1, 0, 0, 0);
    app->Reboot();
    // Several frames are run to show that the refused reboot does not start later either.
    Step(5);
    EXPECT_EQ(page->leaveChecks, 1);
    EXPECT_FALSE(app->isProcess());
    EXPECT_EQ(AppMgrs::scene(), scene.Get());
    EXPECT_EQ(purchase_.resets, 0);
    EXPECT_NE(Cache::lastLoginDate, DateTime::MinValue);  // nothing was reset

    // A later answer lets it go on.
    page->deferAnswer = true;
    app->Reboot();
    Step(3);
    // While the answer is outstanding the root is not busy. It becomes busy inside the callback
    // below, as soon as the answer is yes.
    EXPECT_FALSE(app->isProcess());
    ASSERT_TRUE(page->pending);
    page->pending(true);
    EXPECT_TRUE(app->isProcess());
    ASSERT_TRUE(StepUntil([&] { return SwitchDone(app) && !scene.IsAlive(); }));
    EXPECT_EQ(purchase_.resets, 1);
}

TEST_F(AppMonoManagerTest, StartOptionsKeptAcrossARestartAreUsedOnce) {
    AppMonoManager* app = BootToScene();
    auto page = std::make_shared<PlaceholderPageDisplayOption>(DEFINE_APP::PAGE_ID::HOME);
    // The restart takes a page option together with a panel option, here the page's own first
    // panel.
    app->RestartDisplayOption(page, page->firstPnlDispOpt());
    // The start of the switch is awaited first, because waiting only for its end could succeed
    // before it has begun.
    ASSERT_TRUE(StepUntil([&] { return app->isSceneSwitching(); }));
    ASSERT_TRUE(StepUntil([&] { return SwitchDone(app); }));
    EXPECT_EQ(app->startPageDispOpt, page);  // kept through the reboot
    // Installed only now, since the reboot replaced the scene along with its page manager.
    FakePage* fake = InstallFakePage();
    // The kept pair is handed to the navigation and cleared in the same call, so asking again
    // finds nothing.
    EXPECT_TRUE(app->CheckStartDisplayOption());
    EXPECT_EQ(fake->pairNexts, 1);
    EXPECT_EQ(app->startPageDispOpt, nullptr);
    EXPECT_FALSE(app->CheckStartDisplayOption());
    app->startPageDispOpt = page;  // only one of the two: nothing
    EXPECT_FALSE(app->CheckStartDisplayOption());
    EXPECT_EQ(fake->pairNexts, 1);
}

TEST_F(AppMonoManagerTest, MemoryResetsRunOnceAtTheEndOfTheFrameInOrder) {
    AppMonoManager* app = BootToScene();
    // Registering the scene root during the boot has asked for memory work, so a frame is run to
    // use it up before the list is cleared.
    Step();
    memory_.calls.clear();
    // The requests come out of order and one of them twice. They are gathered and run once each in
    // a fixed order: clean, unload, collect.
    app->MemoryGCCollect();
    app->MemoryReset();
    app->MemoryUnloadUnusedAssets();
    app->MemoryReset();
    EXPECT_TRUE(memory_.calls.empty());  // nothing at once
    Step();
    EXPECT_EQ(memory_.calls, (std::vector<std::string>{"clean", "unload", "gc"}));
    // A second frame adds nothing, so the requests are cleared once they have run.
    Step();
    EXPECT_EQ(memory_.calls.size(), 3u);

    // Registering a scene root asks for a clear and an unload, no collection.
    memory_.calls.clear();
    AppMgrs::SetSceneMonoManager(AppMgrs::scene());
    Step();
    EXPECT_EQ(memory_.calls, (std::vector<std::string>{"clean", "unload"}));
    memory_.calls.clear();
    // Unlike SetSceneMonoManager above, this only sets the scene and asks for no memory work.
    AppMgrs::setScene(AppMgrs::scene());
    Step();
    EXPECT_TRUE(memory_.calls.empty());
}

TEST_F(AppMonoManagerTest, VolumesFollowTheStoredSettingsAndMutes) {
    AppMonoManager* app = BootToScene();
    AppKvsOption& o = AppKvsOption::instance();
    o.setBgmVolume(0.8f);
    o.setSeVolume(0.5f);
    o.setVoiceVolume(0.25f);
    // Muting sets the output to 0 but keeps the stored volume, so unmuting below brings back 0.8
    // without setting it again.
    o.setIsBgmMute(true);
    app->ChangeSceneAudioVolume();
    EXPECT_FLOAT_EQ(audio_.bgm, 0.0f);
    EXPECT_FLOAT_EQ(audio_.se, 0.5f);
    EXPECT_FLOAT_EQ(audio_.voice, 0.25f);
    o.setIsBgmMute(false);
    o.setIsVoiceMute(true);
    // Changed settings are passed on to the audio by this call, so it is repeated after each group
    // of changes.
    app->ChangeSceneAudioVolume();
    EXPECT_FLOAT_EQ(audio_.bgm, 0.8f);
    EXPECT_FLOAT_EQ(audio_.voice, 0.0f);
}

TEST_F(AppMonoManagerTest, FrontTransitionsByType) {
    AppMonoManager* app = BootToScene();
    FakePage* page = InstallFakePage();
    // The second value is the row's type: 1 jumps to the page named in the parameter, 3 opens the
    // shop, and 9 is a type the code does not know.
    const FrontTransitionRow appPage{1, 1, R"({"page":{"id":1100}})", "", ""};
    const FrontTransitionRow shop{2, 3, "", "", ""};
    const FrontTransitionRow unknownType{3, 9, "", "", ""};
    // Stands in for the table of rows. An id it does not know gives no row, which is the case
    // tried with 99.
    FrameServices::Get().frontTransitionLookup = [&](int32_t id) -> std::optional<FrontTransitionRow> {
        if (id == 1) return appPage;
        if (id == 2) return shop;
        if (id == 3) return unknownType;
        return std::nullopt;
    };

    notices_.active = true;
    app->Transition(1);  // an open notice blocks a page jump...
    app->Transition(2);  // ...but not the shop
    EXPECT_EQ(page->treeNexts, 0);
    EXPECT_EQ(purchase_.shown, 1);
    notices_.active = false;
    app->Transition(1);
    EXPECT_EQ(page->treeNexts, 1);
    // The navigation reads the page it names.
    std::shared_ptr<PageDisplayOption> named = ParamPageDisplayOption::GetPageOptByParam(page->lastTree);
    ASSERT_NE(named, nullptr);
    // The id 1100 from the row's parameter has survived the trip through the tree and reads back
    // as HOME.
    EXPECT_EQ(named->pageId(), DEFINE_APP::PAGE_ID::HOME);
    app->Transition(3);
    app->Transition(99);  // no such row
    // A null pointer selects the overload that takes a row, the one also used below with &broken.
    // Like the unknown type and the missing row, it changes neither counter.
    app->Transition(nullptr);
    EXPECT_EQ(page->treeNexts, 1);
    EXPECT_EQ(purchase_.shown, 1);

    // A broken page parameter is reported, not thrown.
    const FrontTransitionRow broken{4, 1, "{not json", "", ""};
    app->Transition(&broken);
    // The count stays at one, so a parameter that cannot be parsed never reaches the navigation.
    EXPECT_EQ(page->treeNexts, 1);
}

TEST_F(AppMonoManagerTest, TheWebConfirmationOpensOnlyWebAddressesAndPrefersTheCallback) {
    AppMonoManager* app = BootToScene();
    struct Case {
        const char* url;
        bool withDone;
        size_t opened;
        int doneCalls;
    };
    // With a callback the dialog runs it and opens nothing itself. Without one it opens the
    // address, but only a web address: the other two schemes just close the dialog.
    const Case cases[] = {
        {"https://example.org/news", false, 1, 0},
        {"https://example.org/news", true, 0, 1},
        {"javascript:alert(1)", false, 0, 0},
        {"file:///etc/passwd", false, 0, 0},
    };
    for (const Case& c : cases) {
        // The opener's list grows from case to case, so each case compares the increase and not
        // the total.
        size_t before = opener_->opened().size();
        int done = 0;
        std::function<void()> cb;
        if (c.withDone) cb = [&done] { ++done; };
        app->OpenUrl(c.url, "お知らせ", cb);
        ModalController* modal = OpenTopModal();
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->txtTitle->text(), ModalController::DecorateTitle("WEB遷移"));
        // The name given to OpenUrl is put in front of the fixed text of the message.
        EXPECT_EQ(modal->txtMessage->text(), "お知らせに遷移します。\nよろしいですか？");
        modal->BtnCompTable[BTN_TYPE::DONE][0]->Tap();
        // The dialog must be gone before counting, and before the next case, whose wait for a top
        // dialog could otherwise find this one.
        ASSERT_TRUE(StepUntil([] { return AppMgrs::modal()->currentModalCtrl().empty(); }));
        EXPECT_EQ(opener_->opened().size() - before, c.opened) << c.url;
        EXPECT_EQ(done, c.doneCalls) << c.url;
    }
    // "いいえ" closes and opens nothing.
    app->OpenUrl("https://example.org/", "x", {});
    OpenTopModal()->BtnCompTable[BTN_TYPE::CANCEL][0]->Tap();
    ASSERT_TRUE(StepUntil([] { return AppMgrs::modal()->currentModalCtrl().empty(); }));
    // The one address comes from the first case. Neither the other cases nor the cancelled dialog
    // has added to it.
    EXPECT_EQ(opener_->opened().size(), 1u);
}

}  // namespace
