// The scene root: back-key routing, notifications on pause and focus, the
// day-change check before a navigation, front views made once, and the
// busy counter around a modal's show.

#include <memory>
#include <string>
#include <vector>

#include "data/kvs/AppKvsOption.h"
#include "frame/core/FrameServices.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/DeviceKeys.h"
#include "frame/modal/ModalMonoManager.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace {

using frame_test::FrameTest;

class CountingPage : public ContentsBehaviour, public IPageMonoManager {
public:
    int backs = 0;
    int panelNexts = 0;
    bool isNavigating() const override { return false; }
    bool hasCurrentPanel() const override { return true; }
    void CheckCurrentPanelLeave(std::function<void(bool)> a) override { a(true); }
    void Next(std::shared_ptr<PageDisplayOption>, bool) override {}
    void Next(std::shared_ptr<PageDisplayOption>, std::shared_ptr<PanelDisplayOption>, bool) override {}
    void NextMulti(std::shared_ptr<PageDisplayOption>, std::vector<std::shared_ptr<PanelDisplayOption>>,
                   bool) override {}
    void Next(DEFINE_APP::PAGE_ID, const std::string&, DEFINE_APP::PANEL_ID, const std::string&, bool) override {}
    void Next(std::shared_ptr<PanelDisplayOption>) override { ++panelNexts; }
    void Next(DEFINE_APP::PANEL_ID, const std::string&) override {}
    void Next(const std::shared_ptr<AppData>&) override {}
    void BackPanel(DEFINE_APP::PANEL_ID) override {}
    bool OnBackPanel() override {
        ++backs;
        return true;
    }
};

class SceneTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        notifications_ = dynamic_cast<RecordingLocalNotifications*>(FrameServices::Get().notifications);
        ASSERT_NE(notifications_, nullptr);
        BootToScene();
        scene_ = AppMgrs::scene();
        page_ = scene_->object()->AddComponent<CountingPage>();
        scene_->pageMgr = page_;
        notifications_->ClearCalls();
    }
    SceneMonoManager* scene_ = nullptr;
    CountingPage* page_ = nullptr;
    RecordingLocalNotifications* notifications_ = nullptr;
};

TEST_F(SceneTest, TheBackKeyGoesToTheModalFirstThenToThePage) {
    QueuedDeviceKeys::Default().Release(DeviceKey::Back);
    Step();
    EXPECT_EQ(page_->backs, 1);

    AppMgrs::modal()->ShowOneBtnModal("t", "m", std::function<void()>{});
    QueuedDeviceKeys::Default().Release(DeviceKey::Back);
    Step();
    EXPECT_EQ(page_->backs, 1);  // the opening modal swallowed it
    ASSERT_TRUE(StepUntil([] { return !AppMgrs::modal()->topModal()->isDoingAnimation(); }));
    QueuedDeviceKeys::Default().Release(DeviceKey::Back);
    Step();
    EXPECT_EQ(page_->backs, 1);
    ASSERT_TRUE(StepUntil([] { return AppMgrs::modal()->currentModalCtrl().empty(); }));
    QueuedDeviceKeys::Default().Release(DeviceKey::Back);
    Step();
    EXPECT_EQ(page_->backs, 2);
}

TEST_F(SceneTest, PausingSchedulesTheStaminaNoticeOnlyWhenEverythingHolds) {
    struct Case {
        const char* name;
        bool logined, tutorial, setting;
        int64_t seconds;
        bool scheduled;
    };
    const Case cases[] = {
        {"all hold", true, false, true, 600, true},        {"not logged in", false, false, true, 600, false},
        {"in the tutorial", true, true, true, 600, false}, {"setting off", true, false, false, 600, false},
        {"stamina full", true, false, true, 0, false},
    };
    for (const Case& c : cases) {
        notifications_->ClearCalls();
        player_.logined = c.logined;
        player_.tutorial = c.tutorial;
        player_.staminaSeconds = c.seconds;
        player_.staminaAt = AppDateTime::Now().AddSeconds(static_cast<double>(c.seconds));
        AppKvsOption::instance().setIsNoticeStamina(c.setting);
        engine_->NotifyPause(true);
        const bool scheduled = notifications_->scheduled().count(1) != 0;
        EXPECT_EQ(scheduled, c.scheduled) << c.name;
        if (scheduled) {
            const LocalNotice& n = notifications_->scheduled().at(1);
            EXPECT_EQ(n.title, "スタミナ全回復");
            EXPECT_EQ(n.channel, "スタミナ回復");
            EXPECT_EQ(n.message, n.ticker);
            EXPECT_NEAR(n.when, 600, 1);
        }
        engine_->NotifyPause(false);  // resuming always cancels notice 1
        EXPECT_EQ(notifications_->scheduled().count(1), 0u) << c.name;
        ASSERT_FALSE(notifications_->calls().empty());
        EXPECT_EQ(notifications_->calls().back().kind, RecordingLocalNotifications::Call::Kind::Cancel);
    }
    notifications_->ClearCalls();
    engine_->NotifyFocus(false);
    EXPECT_TRUE(notifications_->calls().empty());
    engine_->NotifyFocus(true);
    ASSERT_EQ(notifications_->calls().size(), 1u);
    EXPECT_EQ(notifications_->calls()[0].notice.id, 1);
}

TEST_F(SceneTest, ADayChangeBeforeANavigationShowsItsDialogInstead) {
    player_.logined = true;
    Cache::lastLoginDate = DateTime::MinValue;  // never logged in: no rule fires
    scene_->NextCheckDate(std::shared_ptr<PanelDisplayOption>());
    EXPECT_EQ(page_->panelNexts, 1);

    Cache::lastLoginDate = AppDateTime::Now().AddDays(-2);
    scene_->NextCheckDate(std::shared_ptr<PanelDisplayOption>());
    EXPECT_EQ(page_->panelNexts, 1);
    ModalController* dialog = AppMgrs::modal()->topModal();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(*dialog->modalDispOpt()->GetString("title"), GameDateTimeCheck::DAY_CHANGE_TITLE);
}

namespace {
// A header controller that does nothing: the scene root only has to find it.
class StubHeader : public Component, public IHeaderController {
public:
    void UpdateHeader(const std::shared_ptr<PanelDisplayOption>&) override {}
    void SetHeaderActive(bool, std::function<void()> done) override {
        if (done) done();
    }
    bool isProcess() const override { return false; }
};
}  // namespace

TEST_F(SceneTest, FrontViewsAreMadeOnceOnFirstRequest) {
    int built = 0;
    engine_->templates().Register("Prefabs/Test/Header", [&built](SceneObject* p) {
        ++built;
        SceneObject* o = SceneObject::CreateRect("Header", p);
        o->AddComponent<StubHeader>();
        return o;
    });
    SceneObject* parent = SceneObject::CreateRect("HeaderParent", scene_->object());
    scene_->headerPrefab = "Prefabs/Test/Header";
    scene_->headerParent = parent;
    EXPECT_EQ(built, 0);
    IHeaderController* first = scene_->headerCtrl();
    IHeaderController* second = scene_->headerCtrl();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(dynamic_cast<StubHeader*>(first)->object()->parent(), parent);
    EXPECT_EQ(scene_->footerCtrl(), nullptr);  // no template: nothing made
}

// A modal whose appear step ends when told.
class SlowModal : public ModalController {
public:
    void ViewActionWillAppear() override {}
    void Finish() { ViewDidAppear(); }
};

TEST_F(SceneTest, ShowingAModalHoldsTheSceneBusyUntilItHasAppeared) {
    engine_->templates().Register("Prefabs/Test/SlowModal", [](SceneObject* p) {
        SceneObject* o = SceneObject::CreateRect("SlowModal", p);
        o->AddComponent<SlowModal>();
        return o;
    });
    auto option = ModalDisplayOption::Make("Prefabs/Test/SlowModal");
    scene_->ShowModal(option);
    Step(3);
    EXPECT_TRUE(scene_->isProcess());
    EXPECT_TRUE(scene_->IsProcess(false, false, false));
    auto* modal = dynamic_cast<SlowModal*>(option->modalCtrl.Get());
    ASSERT_NE(modal, nullptr);
    modal->Finish();
    EXPECT_TRUE(StepUntil([this] { return !scene_->isProcess(); }, 3));
}

}  // namespace
