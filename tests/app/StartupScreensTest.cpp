// The shell's screens in the wired client against the stand-in server: a
// maintenance answer leads to the maintenance page with the server's words,
// its buttons confirm before opening the web site and restart at the title;
// the curtain's three kinds hold, fade and close as their callers expect.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "app/ClientRuntime.h"
#include "app/Startup.h"
#include "base/AppError.h"
#include "data/kvs/AppKvsOption.h"
#include "data/define/DefineAppFile.h"
#include "engine/frame/Clock.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/AppPreferences.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/FrameServices.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/nav/PageMonoManager.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppAccess.h"
#include "net/access/NetServices.h"
#include "net/access/ServerAccess.h"
#include "net/file/FileManager.h"
#include "net/image/GameImageView.h"
#include "net/resource/ResourceDataPack.h"
#include "shell/ShellServices.h"
#include "shell/services/OutsideSettings.h"
#include "shell/startup/AgreementModal.h"
#include "shell/startup/CurtainModal.h"
#include "shell/startup/MaintenancePage.h"
#include "shell/startup/MoviePlayPage.h"
#include "net/movie/CriManaMovieWraper.h"
#include "shell/startup/NameEditPage.h"
#include "engine/ui/TextControls.h"
#include "engine/platform/ScreenSleep.h"
#include "data/tree/AppData.h"
#include "model/user/UserDataPack.h"
#include "shell/startup/TitleMenuModal.h"
#include "shell/startup/TitlePage.h"
#include "shell/transfer/TransferPanels.h"
#include "data/prefs/UserPrefs.h"
#include "frame/options/ShellOptions.h"
#include "frame/core/SceneMonoManager.h"
#include "ui/basic/MenuButtons.h"
#include "engine/render/FrameOutput.h"
#include "tests/data/kvs/KvsTestSupport.h"
#include "tools/standin/StandinServer.h"
#include "engine/movie/MoviePlayer.h"
#include "engine/ui/Graphic.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/DoTweenGroup.h"

namespace {

// Each test boots a whole client against a local StandinServer and drives it frame by frame. SetUp
// builds the server first, then the runtime, points the client at the server's addresses and boots
// the application. A test then opens a page or dialog, steps the engine through RunUntil or
// Frames, presses buttons directly, and reads the result from AppMgrs, the server's world or the
// opener's record of URLs. Stores and managers shared by the process are reset at both ends of a
// test. The movie scale test at the end uses none of this.
class StartupScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps parallel runs apart and the counter keeps tests within one process
        // apart, so no two tests share files. The remove_all below clears what an earlier process
        // with the same id may have left.
        dir_ = std::filesystem::temp_directory_path() /
               ("startup-screens-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        AppPaths::Configure(dir_.string());
        ResetProcessState();
        StandinServer::Options options;
        options.fixedTime = "2026-03-01 03:00:00";
        server_ = std::make_unique<StandinServer>(options);
        server_->Start();
        // With a manual clock, time passes through the 1/60 second given to each Step and not
        // through the wall clock, so fade lengths can be checked by counting frames.
        runtime_ = std::make_unique<ClientRuntime>(std::make_unique<ManualClock>());
        UIScreen::SetSize(ClientRuntime::kScreenWidth, ClientRuntime::kScreenHeight);
        Startup::WireSubsystems();
        // The addresses come from the started server and must be in place before Boot, whose first
        // screens may already send requests.
        DEFINE_APP::ACCESS::ConfigureProduction(server_->apiBase(), server_->resourceBaseFormat());
        opener_ = &ownOpener_;  // fresh for each test
        // Only a pointer is handed over. The opener is a member of the fixture, so it outlives the
        // service scope that TearDown releases.
        FrameServices::Get().urlOpener = opener_;
        AppMonoManager::Boot(AppMonoManager::BootOptions{});
        // Boot alone does not give a usable screen; the first panel appears some frames later. If
        // it never does, the fatal failure skips the test body, though TearDown still runs.
        ASSERT_TRUE(RunUntil([] { return AppMgrs::page() != nullptr && AppMgrs::page()->hasCurrentPanel(); }));
    }

    void TearDown() override {
        // The test body's locals are already destroyed here, while login callbacks capture some of
        // them by reference. A body that stopped at a failed ASSERT can leave such a request
        // pending, so the queue is cancelled before anything else is taken down.
        if (AccessMonoManager* queue = AppMgrs::access()) queue->CancelAll();
        AppMgrs::setScene(nullptr);
        // The client goes before the server it talks to, and the service scopes go after both,
        // because objects in the runtime may still use the services while they are destroyed.
        runtime_.reset();
        server_.reset();
        frame_.reset();
        net_.reset();
        shell_.reset();
        DEFINE_APP::ACCESS::ResetServerPathList();
        ResetProcessState();
        AppPaths::Reset();
        std::error_code ec;
        // The error_code overload does not throw, so a file that cannot be deleted does not turn a
        // passed test into a failed one.
        std::filesystem::remove_all(dir_, ec);
    }

    // Called before and after each test: the first call removes what other suites in the process
    // left, the second keeps this test's data from reaching them.
    static void ResetProcessState() {
        kvs_test::ResetStores();
        ResourceDataPack::Reset();
        FileManager::ResetFileManager();
        DEFINE_APP::FILE::ResetTempPath();
        AppException::ResetAppErrorAll();
        AppPreferences::ResetInstance();
    }

    // Steps the engine until pred holds. The predicate is tested before each step, so a condition
    // that is already true costs no frame and the caller sees the state exactly as pred saw it.
    // The default limit of 3000 frames is 50 seconds of client time. Since pred may run up to 3001
    // times, it has to tolerate repetition.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& pred, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            runtime_->engine().Step(1.0 / 60);
            // Client time is simulated, but the server and other threads need real time to answer.
            // Without this pause the frame limit could run out before a reply arrives.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // The last step may have been the one that fulfilled the condition, so it is tested once
        // more.
        return pred();
    }
    // Steps without any real pause, which suits animations and exact frame counts. Waiting for a
    // server answer needs RunUntil.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->engine().Step(1.0 / 60);
    }

    // The top modal once it has opened (another than `below`).
    ModalController* OpenTop(ModalController* below = nullptr) {
        // The lambda writes the modal found here, so the one returned is the one that met all
        // conditions. Status and animation are both tested, so a dialog still moving into place is
        // not returned.
        ModalController* top = nullptr;
        const bool opened = RunUntil([&] {
            ModalMonoManager* modals = AppMgrs::modal();
            top = modals ? modals->topModal() : nullptr;
            return top != nullptr && top != below && top->baseStatus == BASE_STATUS::DID_APPEAR &&
                   !top->isDoingAnimation();
        });
        // ASSERT macros return void and cannot be used in a function with a result. The failure is
        // only recorded here, and callers must test for null before using the dialog.
        EXPECT_TRUE(opened) << "no dialog finished opening";
        return opened ? top : nullptr;
    }
    // Gives the first button of the type, or null when the dialog has no entry for it or the
    // entry's list is empty.
    static ModalButton* ButtonOf(ModalController* dialog, BTN_TYPE type) {
        auto it = dialog->BtnCompTable.find(type);
        return it == dialog->BtnCompTable.end() || it->second.empty() ? nullptr : it->second[0].Get();
    }
    // Also true while there is no modal manager at all, so it can be used as a predicate during a
    // scene change.
    static bool NoModal() {
        ModalMonoManager* modals = AppMgrs::modal();
        return modals == nullptr || modals->topModal() == nullptr;
    }

    std::filesystem::path dir_;
    std::unique_ptr<StandinServer> server_;
    std::unique_ptr<ClientRuntime> runtime_;
    LocalUrlOpener* opener_ = nullptr;
    std::optional<ScopedServices<FrameServices>> frame_{std::in_place};
    LocalUrlOpener ownOpener_;
    std::optional<ScopedServices<NetServices>> net_{std::in_place};
    std::optional<ScopedServices<ShellServices>> shell_{std::in_place};
};

TEST_F(StartupScreensTest, MaintenanceAnswerOpensThePageWithTheServersWords) {
    // The fault has to be registered before PreLogin sends its request. The message carries a line
    // feed and a tag on purpose, to show later that neither is interpreted.
    StandinFault fault;
    fault.status = 210;
    fault.message = "本日 12:00 まで\nメンテナンスを行っています。<b>ご迷惑</b>をおかけします。";
    fault.remaining = 1;
    server_->faults().Set("auth/login", fault);
    LoginAccess::PreLogin([](bool) {});

    ModalController* dialog = OpenTop();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtMessage->text(), "只今、メンテナンス中です。\nタイトルにもどります。");
    ASSERT_NE(ButtonOf(dialog, BTN_TYPE::CANCEL), nullptr);
    ButtonOf(dialog, BTN_TYPE::CANCEL)->Tap();
    // The panel id can change while the scene is still switching, so both are awaited before the
    // panel is used.
    ASSERT_TRUE(RunUntil([] {
        PageMonoManager* page = AppMgrs::page();
        return page && page->currentPanelId() == DEFINE_APP::PANEL_ID::MAINTENANCE &&
               !AppMgrs::app()->isSceneSwitching();
    }));
    auto* panel = AppMgrs::page()->GetCurrentPanelCtrl<MaintenanceTopPanelController>();
    ASSERT_NE(panel, nullptr);

    // Exactly as received: line feed kept, no markup read.
    Text* message = nullptr;
    // The last active child decides. If that child holds no text, message ends as null and the
    // ASSERT below stops the test.
    for (SceneObject* child : panel->parent->children())
        if (child->activeSelf()) message = child->GetComponentInChildren<Text>(true);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), *fault.message);
    EXPECT_FALSE(message->supportRichText());
    // Nothing downloaded yet: no character, the default card's picture.
    EXPECT_EQ(panel->charaId, 0);
    auto* picture = panel->charaStandParent->GetComponentInChildren<GameImageView>();
    ASSERT_NE(picture, nullptr);
    // The picture may still be loading or may already be shown, depending on timing. The loading
    // name is taken first, then the current one, so both states give the same answer.
    EXPECT_EQ(picture->loadingFileName.value_or(picture->currentFileName.value_or("")),
              "card/card_10011001_stand_1.png");

    // The web site only after "開く".
    panel->btnOfficialWebSite->Done();
    ModalController* confirm = OpenTop();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->txtMessage->text(), "公式サイトを開きます。\nよろしいですか？");
    EXPECT_EQ(ButtonOf(confirm, BTN_TYPE::CANCEL)->label(), "キャンセル");
    ButtonOf(confirm, BTN_TYPE::CANCEL)->Tap();
    // The cancelled dialog must be gone first; otherwise the next OpenTop, which is given no
    // dialog to ignore, could pick it up again.
    ASSERT_TRUE(RunUntil(NoModal));
    EXPECT_TRUE(opener_->opened().empty());
    panel->btnOfficialWebSite->Done();
    confirm = OpenTop();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(ButtonOf(confirm, BTN_TYPE::DONE)->label(), "開く");
    ButtonOf(confirm, BTN_TYPE::DONE)->Tap();
    ASSERT_TRUE(RunUntil([&] { return !opener_->opened().empty(); }));
    // Comparing the whole list also proves that the site was opened exactly once, so the cancelled
    // attempt added nothing.
    EXPECT_EQ(opener_->opened(), std::vector<std::string>{OutsideSettings::Get().officialSiteUrl});

    ASSERT_TRUE(RunUntil(NoModal));
    panel->btnReboot->Done();
    EXPECT_TRUE(RunUntil([] {
        PageMonoManager* page = AppMgrs::page();
        return page && page->currentPanelId() == DEFINE_APP::PANEL_ID::TITLE_TOP;
    }));
}

// A refused policy request: the server's error dialog, and closing it goes
// straight back to the splash (no second dialog on the way).
TEST_F(StartupScreensTest, AgreementRefusedByTheServerRebootsToTheSplash) {
    StandinFault fault;
    fault.status = 500;
    fault.code = "1000";
    fault.message = "規約を取得できません";
    server_->faults().Set("util/policy/get", fault);
    AgreementModalController::Open(false, [] {});
    ModalController* error = OpenTop();
    ASSERT_NE(error, nullptr);
    // Position 0 means the dialog starts with the server's text; whatever follows it is left open.
    EXPECT_EQ(error->txtMessage.Get()->text().find("規約を取得できません"), 0u);
    ModalButton* close = ButtonOf(error, BTN_TYPE::CANCEL);
    ASSERT_NE(close, nullptr);
    close->Tap();
    // A second dialog could appear and vanish before the splash is reached, so the predicate looks
    // on every frame and remembers a sighting. The error dialog itself is excluded because it
    // remains on top while closing.
    bool otherDialog = false;
    EXPECT_TRUE(RunUntil([&] {
        ModalMonoManager* modals = AppMgrs::modal();
        ModalController* top = modals ? modals->topModal() : nullptr;
        if (top != nullptr && top != error && top->baseStatus == BASE_STATUS::DID_APPEAR) otherDialog = true;
        PageMonoManager* page = AppMgrs::page();
        return page && page->currentPanelId() == DEFINE_APP::PANEL_ID::SPLASH_TOP;
    }));
    EXPECT_FALSE(otherDialog);
}

// Seconds until the curtain modal has gone, and what its callbacks saw.
struct CurtainRun {
    int openedCalls = 0;
    bool closed = false;
    // The action received by the opened callback, kept so that the test decides when the curtain
    // may go on.
    std::function<void()> open;
};

TEST_F(StartupScreensTest, CurtainKindsFadeAndHoldAsAsked) {
    using TYPE = CurtainModalDisplayOption::TYPE;
    // Null both when no modal is open and when the top one is of another kind, so it serves as the
    // test for "the curtain has gone".
    auto curtainOf = [] {
        ModalMonoManager* modals = AppMgrs::modal();
        return modals ? dynamic_cast<CurtainModalController*>(modals->topModal()) : nullptr;
    };
    struct Case {
        const char* name;
        TYPE type;
        bool holds;                // the caller takes the opened action and runs it later
        float startAlpha;          // once shown
        // At 60 frames a second, 25 to 60 frames is about 0.4 to 1 second for a single fade, and
        // 55 to 100 is about 0.9 to 1.7 seconds for a fade in followed by a fade out.
        int minFrames, maxFrames;  // until the modal is gone (without the hold)
        int openedCalls;
    } cases[] = {
        {"fade out: opaque, out at once", TYPE::FADE_OUT_COLOR, false, 1.0f, 25, 60, 0},
        {"fade in without an opened action: in and out", TYPE::FADE_IN_COLOR, false, 0.0f, 55, 100, 0},
        {"fade in held closed by the caller", TYPE::FADE_IN_COLOR, true, 0.0f, 55, 100, 1},
    };
    for (const Case& c : cases) {
        // The callbacks hold this by reference, so it must live until the curtain has closed. The
        // waits at the end of the loop body see to that.
        CurtainRun run;
        CurtainModalDisplayOption::OpenedCallback opened;
        // Without a hold the callback stays empty, and the curtain is expected to go on by itself.
        if (c.holds)
            opened = [&run](std::function<void()> open) {
                ++run.openedCalls;
                run.open = std::move(open);
            };
        CurtainModalController::Open(CurtainModalDisplayOption::Create(c.type, opened, [&run] { run.closed = true; }));
        ASSERT_TRUE(RunUntil([&] { return curtainOf() != nullptr; })) << c.name;
        // RunUntil tests before it steps, so no frame lies between finding the curtain and reading
        // its alpha. This is the starting value, before the fade has moved it.
        EXPECT_FLOAT_EQ(curtainOf()->curtainAlpha(), c.startAlpha) << c.name;
        if (c.holds) {
            ASSERT_TRUE(RunUntil([&] { return run.openedCalls > 0; })) << c.name;
            Frames(120);  // held: fully closed, still there
            ASSERT_NE(curtainOf(), nullptr) << c.name;
            EXPECT_FLOAT_EQ(curtainOf()->curtainAlpha(), 1.0f) << c.name;
            EXPECT_FALSE(run.closed);
            run.open();
            run.open();  // a second call changes nothing
        }
        // Counted one frame at a time so the length is exact. The limit of 400 ends the loop for a
        // curtain that never leaves, and as it lies above each maxFrames, the upper bound then
        // fails for the cases that are timed.
        int frames = 0;
        while (curtainOf() != nullptr && frames < 400) {
            Frames(1);
            ++frames;
        }
        EXPECT_TRUE(run.closed) << c.name;
        EXPECT_EQ(run.openedCalls, c.openedCalls) << c.name;
        // In the held case counting starts only after the release, so it covers the fade out alone
        // and the bounds for a whole run do not apply.
        if (!c.holds) {
            EXPECT_GE(frames, c.minFrames) << c.name;
            EXPECT_LE(frames, c.maxFrames) << c.name;
        }
        EXPECT_TRUE(RunUntil(NoModal)) << c.name;
    }
}

TEST_F(StartupScreensTest, CurtainMovieEndsOnWhiteTenFramesEarlyOrAtOnceWhenUnreadable) {
    using TYPE = CurtainModalDisplayOption::TYPE;
    // The file is placed where the client keeps downloaded movies, under the same name the option
    // gives below, so the first case finds it locally.
    const std::string movie = DEFINE_APP::FILE::GetTempPath(DEFINE_APP::FILE::RESOURCE_TYPE::CRI_USM, "curtain.usm");
    std::filesystem::create_directories(std::filesystem::path(movie).parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // curtain reads it. 60 frames at 30 a second make a two-second movie.
    std::ofstream(movie) << R"({"format": "movie", "version": 1, "frame_count": 60, "frame_rate": 30,
                              "width": 640, "height": 360})";
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {{"a 60-frame movie", "curtain.usm"}, {"a movie that cannot be read", "missing.usm"}};
    for (const Case& c : cases) {
        // Stays empty if the opened callback never runs, which no frame number could express.
        std::optional<int32_t> frameAtCurtain;
        bool closed = false;
        auto option = CurtainModalDisplayOption::Create(
            TYPE::FADE_IN_MOVIE,
            [&](std::function<void()> open) {
                auto* ctrl = dynamic_cast<CurtainModalController*>(AppMgrs::modal()->topModal());
                frameAtCurtain = ctrl ? ctrl->stoppedAtFrame : -2;
                EXPECT_FLOAT_EQ(ctrl->curtainAlpha(), 1.0f);
                EXPECT_EQ(ctrl->curtain->color().r, 1.0f);  // white
                // Released from inside the callback, so the curtain must accept the action before
                // the callback has returned.
                open();
            },
            [&] { closed = true; });
        // Create takes only the type and the callbacks; the movie has to be set before the option
        // is passed to Open.
        option->moviePath = c.file;
        CurtainModalController::Open(option);
        // 600 frames are ten seconds, well beyond the two-second movie and its fades. The
        // unreadable movie must get here too, so a missing file cannot leave the curtain standing.
        ASSERT_TRUE(RunUntil([&] { return closed; }, 600)) << c.name;
        ASSERT_TRUE(frameAtCurtain.has_value()) << c.name;
        if (c.file == "curtain.usm") {
            // The last ten frames are never shown.
            EXPECT_GE(*frameAtCurtain, 50) << c.name;
            // 60 frames less the last ten gives 50, and 50 to 54 are accepted, which leaves a
            // little room for the frame at which the stop is noticed.
            EXPECT_LT(*frameAtCurtain, 55) << c.name;
        }
        EXPECT_TRUE(RunUntil(NoModal)) << c.name;
    }
}

TEST_F(StartupScreensTest, TitleMenuOffersCacheClearThenContactInThatOrder) {
    AppMgrs::scene()->Next(std::make_shared<TitlePageDisplayOption>(), false);
    // The panel id alone is not enough, as the page may still be at work after it changed; buttons
    // are pressed only once the application is idle.
    ASSERT_TRUE(RunUntil([] {
        return AppMgrs::page()->currentPanelId() == DEFINE_APP::PANEL_ID::TITLE_TOP &&
               !AppMgrs::app()->IsProcess(false, true, true);
    }));
    // The title has appeared: its logo and its call to tap faded in.
    auto* title = AppMgrs::page()->GetCurrentPanelCtrl<TitleTopPanelController>();
    // 90 frames are 1.5 seconds, time for the appearing elements to finish before their alpha is
    // read.
    Frames(90);
    ASSERT_EQ(title->titleAppearTween->appearElementList().size(), 2u);
    for (const Handle<DoTweenElement>& h : title->titleAppearTween->appearElementList()) {
        auto* fade = dynamic_cast<DoTweenElementAlpha*>(h.Get());
        ASSERT_NE(fade, nullptr);
        EXPECT_TRUE(fade->object()->activeInHierarchy());
        EXPECT_NEAR(fade->alpha(), 1, 1e-3);
    }
    title->btnTitleMenu->Done();
    // A null from OpenTop stays null through the cast, so the next check covers both a missing
    // dialog and one of the wrong type.
    auto* menu = dynamic_cast<TitleMenuModalController*>(OpenTop());
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> labels;
    std::vector<TitleMenuButtonComponent*> entries;
    // The children are read in their order under the parent, which is the order being tested.
    // Buttons and labels are added together, so an index means the same entry in both lists.
    for (SceneObject* child : menu->parent->children())
        if (auto* entry = child->GetComponent<TitleMenuButtonComponent>()) {
            entries.push_back(entry);
            labels.push_back(entry->buttonLabel->text());
        }
    EXPECT_EQ(labels, (std::vector<std::string>{"キャッシュクリア", "お問い合わせ"}));
    // Fatal, because entries[0] and entries[1] are used below.
    ASSERT_EQ(entries.size(), 2u);
    Frames(30);
    runtime_->output().RenderNow(true);
    // Written for looking at; nothing compares the picture. It lies outside dir_, so it survives
    // TearDown.
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / "startup-title-menu.png";
    WriteScreenshot(runtime_->output().screen(), shot.string());

    // Contact: the FAQ page after its confirmation, with the player's data.
    entries[1]->btnComponent->Done();
    // The menu stays open beneath its dialogs. Without naming it here, OpenTop would return the
    // menu itself at once.
    ModalController* faq = OpenTop(menu);
    ASSERT_NE(faq, nullptr);
    EXPECT_NE(faq->txtMessage->text().find("FAQページ"), std::string::npos);
    ButtonOf(faq, BTN_TYPE::DONE)->Tap();
    ASSERT_TRUE(RunUntil([&] { return !opener_->opened().empty(); }));
    // Searching backwards from position 0 tests for a prefix: the address and the first parameter
    // are fixed, while the nickname's value and what follows are free.
    EXPECT_EQ(opener_->opened()[0].rfind(OutsideSettings::Get().faqUrl + "?site_domain=default&biz_nickname=", 0), 0u)
        << opener_->opened()[0];

    // Cache clear: asks first; cancelling clears nothing.
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == menu; }));
    entries[0]->btnComponent->Done();
    ModalController* ask = OpenTop(menu);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->txtMessage->text(), TitleMenuModalController::kCacheClearMessage);
    EXPECT_EQ(ButtonOf(ask, BTN_TYPE::DONE)->label(), "決定");
    // The directory may or may not exist at this point, so the state before is compared with the
    // state after instead of expecting either one.
    const bool storeBefore = std::filesystem::exists(DEFINE_APP::FILE::TEMP_PATH());
    ButtonOf(ask, BTN_TYPE::CANCEL)->Tap();
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == menu; }));
    EXPECT_EQ(std::filesystem::exists(DEFINE_APP::FILE::TEMP_PATH()), storeBefore);
}

// The take-over button: a device without an account goes straight to the
// connect screen, one with an account to the top screen; both without the
// header, and the back action returns to the title.
TEST_F(StartupScreensTest, TakeOverOpensConnectWithoutAnAccountAndTheTopWithOne) {
    auto titleShown = [] {
        return AppMgrs::page()->currentPanelId() == DEFINE_APP::PANEL_ID::TITLE_TOP &&
               !AppMgrs::app()->IsProcess(false, true, true);
    };
    // Logged in, so the top screen's request is answered.
    std::optional<bool> loggedIn;
    LoginAccess::PreLogin([&](bool ok) { loggedIn = ok; });
    ASSERT_TRUE(RunUntil([&] { return loggedIn.has_value(); }));
    ASSERT_TRUE(*loggedIn);
    AppMgrs::scene()->Next(std::make_shared<TitlePageDisplayOption>(), false);
    ASSERT_TRUE(RunUntil(titleShown));
    for (const std::string gameId : {"", "123456789"}) {
        // Set before the button is pressed, since the stored id decides the target: "" leads to
        // TRANSFER_CONNECT, "123456789" to TRANSFER_TOP.
        UserPrefs::setGameId(gameId);
        const auto want = gameId.empty() ? DEFINE_APP::PANEL_ID::TRANSFER_CONNECT : DEFINE_APP::PANEL_ID::TRANSFER_TOP;
        // The title panel is fetched anew in each round, because the first round leaves the title
        // and comes back, and an earlier pointer might no longer be valid.
        AppMgrs::page()->GetCurrentPanelCtrl<TitleTopPanelController>()->btnTakeOver->Done();
        ASSERT_TRUE(RunUntil([&] {
            PanelController* panel = AppMgrs::page()->currentPanelCtrl();
            return AppMgrs::page()->currentPanelId() == want && panel && panel->baseStatus == BASE_STATUS::DID_APPEAR;
        })) << gameId;
        auto option = AppMgrs::page()->currentPanelCtrl()->GetOption<PanelDisplayOption>();
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->headerType(), PanelDisplayOption::headerTypeEnum::NONE) << gameId;
        ASSERT_TRUE(RunUntil(NoModal)) << gameId;
        // Going back is only tried once neither the page nor the application is busy, so the
        // action does not fall into a running transition.
        ASSERT_TRUE(
            RunUntil([] { return !AppMgrs::page()->isProcess() && !AppMgrs::app()->IsProcess(false, true, true); }));
        AppMgrs::page()->currentPanelCtrl()->OnBack();
        // This is the check for the back action and also the starting condition of the next round.
        ASSERT_TRUE(RunUntil(titleShown)) << gameId;
    }
}

TEST_F(StartupScreensTest, NameEntryCutsFiltersConfirmsAndSendsTheNickname) {
    std::optional<bool> loggedIn;
    LoginAccess::PreLogin([&](bool ok) { loggedIn = ok; });
    ASSERT_TRUE(RunUntil([&] { return loggedIn.has_value(); }));
    ASSERT_TRUE(*loggedIn);
    AppMgrs::scene()->Next(std::make_shared<NameEditPageDisplayOption>(), false);
    ASSERT_TRUE(RunUntil([] {
        return AppMgrs::page()->currentPanelId() == DEFINE_APP::PANEL_ID::NAME_EDIT_TOP &&
               !AppMgrs::app()->IsProcess(false, true, true);
    }));
    auto* panel = AppMgrs::page()->GetCurrentPanelCtrl<NameEditTopPanelController>();
    ASSERT_NE(panel, nullptr);
    InputField* field = panel->inputNickNameField.Get();
    ASSERT_NE(field, nullptr);
    // Goes through the field as an edit does: clear, activate, append, end. Cutting and filtering
    // may happen at either of the last two steps, so the text is read after the edit has ended.
    auto typed = [&](const std::string& text) {
        field->SetTextWithoutNotify("");
        field->ActivateInputField();
        field->AppendText(text);
        field->DeactivateInputField();  // the end of the edit
        return field->text();
    };
    struct Case {
        const char* name;
        // The limit counts characters, not bytes: twelve kana are 36 bytes in UTF-8, and the ten
        // kept are 30. The ten letters show that the limit itself is still allowed.
        std::string input, kept;
    } cases[] = {
        {"twelve characters keep the first ten", "あいうえおかきくけこさし", "あいうえおかきくけこ"},
        {"an emoji never reaches the field", "\xF0\x9F\x98\x80", ""},
        {"ten letters stay", "abcdefghij", "abcdefghij"},
    };
    // The last case leaves "abcdefghij" in the field, which is what the screenshot below shows.
    for (const Case& c : cases) EXPECT_EQ(typed(c.input), c.kept) << c.name;
    Frames(10);
    runtime_->output().RenderNow(true);
    WriteScreenshot(runtime_->output().screen(),
                    (std::filesystem::temp_directory_path() / "startup-name-entry.png").string());

    // Empty: the notice, nothing sent.
    typed("");
    panel->btnDecision->Done();
    ModalController* notice = OpenTop();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->txtMessage->text(), "未入力です。");
    ButtonOf(notice, BTN_TYPE::CANCEL)->Tap();
    ASSERT_TRUE(RunUntil(NoModal));

    // Cancelling the confirmation keeps the name; "決定" sends it.
    typed("旅の一座");
    panel->btnDecision->Done();
    ModalController* confirm = OpenTop();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->txtMessage->text(), "旅の一座\nでよろしいですか？");
    ButtonOf(confirm, BTN_TYPE::CANCEL)->Tap();
    ASSERT_TRUE(RunUntil(NoModal));
    EXPECT_EQ(field->text(), "旅の一座");
    panel->btnDecision->Done();
    confirm = OpenTop();
    ASSERT_NE(confirm, nullptr);
    ButtonOf(confirm, BTN_TYPE::DONE)->Tap();
    std::string sent;
    // The name is read from the server's own data, which proves that it arrived. The request takes
    // some frames, so the lookup is repeated until the new value is there.
    ASSERT_TRUE(RunUntil([&] {
        server_->world().WithUser(UserDataPack::instance().authKey, [&](StandinUser& user) {
            if (const AppValue* v = user.param.map()->find("nickname"); v && v->text()) sent = *v->text();
        });
        return sent == "旅の一座";  // the sample player had another name before
    })) << sent;
}

// A character introduction in the tutorial, without a background download:
// the skip button shows at once, skipping ends the movie, and the page goes
// back to the panel it was pushed over, the screen sleep restored.
TEST_F(StartupScreensTest, TutorialMovieWithoutBackgroundDownloadCanBeSkippedAtOnce) {
    std::optional<bool> loggedIn;
    LoginAccess::PreLogin([&](bool ok) { loggedIn = ok; });
    ASSERT_TRUE(RunUntil([&] { return loggedIn.value_or(false); }));
    // Changes the step in the client's data only; the server's user is left as it was.
    UserDataPack::instance().param().ForceUpdateTutorialStep(1002);
    AppDataPtr param =
        MiniJsonData::Deserialize(R"({"movie_path": ["tutorial_op_01.usm"], "dl_movie": 1, "dl_skip": 1})");
    // Pushed over another panel, as the character profile pushes it.
    AppMgrs::scene()->Next(std::make_shared<NameEditPageDisplayOption>(), false);
    ASSERT_TRUE(RunUntil([] {
        return AppMgrs::page()->currentPanelId() == DEFINE_APP::PANEL_ID::NAME_EDIT_TOP &&
               !AppMgrs::app()->IsProcess(false, true, true);
    }));
    // Pushed from the current panel instead of changing the scene, so that there is a panel to
    // return to when the movie ends.
    AppMgrs::page()->currentPanelCtrl()->NextPanel(std::make_shared<MoviePlayTopPanelDisplayOption>(param));
    MoviePlayTopPanelController* panel = nullptr;
    // The panel is looked up again on each frame, as it does not exist until the push is done.
    // Both the ready movie and the visible button are required before the checks below.
    ASSERT_TRUE(RunUntil([&] {
        panel = AppMgrs::page()->GetCurrentPanelCtrl<MoviePlayTopPanelController>();
        return panel != nullptr && panel->isMovieReady && panel->btnEnd->object()->activeSelf();
    }));
    EXPECT_FALSE(panel->isBackgroundLoading);
    EXPECT_EQ(ScreenSleep::timeout(), ScreenSleep::NeverSleep);
    // Downloaded before the panel showed.
    EXPECT_TRUE(std::filesystem::exists(
        DEFINE_APP::FILE::GetTempPath(DEFINE_APP::FILE::RESOURCE_TYPE::CRI_USM, "tutorial_op_01.usm")));
    MoviePlayer* player = panel->criManaMovieWraper->criMovieCtrl();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->status(), MoviePlayer::Status::Playing);
    // The decoded picture is what the page's movie object shows.
    const RawImage* picture = panel->criManaMovieWraper->objMovie->GetComponent<RawImage>();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(player->texture());
    // Compares the objects, not their contents: the picture must show the player's own texture, so
    // that newly decoded frames reach the screen.
    EXPECT_EQ(picture->texture().Get(), player->texture().Get());
    EXPECT_EQ(player->texture()->width(), 320);
    runtime_->output().RenderNow(true);
    WriteScreenshot(runtime_->output().screen(),
                    (std::filesystem::temp_directory_path() / "startup-movie.png").string());
    // Copied before the button is pressed, since the panel may be destroyed on the way back.
    const float bgm = panel->volumeBgm;
    Handle<MoviePlayTopPanelController> movie(panel);
    panel->btnEnd->Done();
    // The page may have been destroyed or merely have hidden its movie; either counts as ended.
    // IsAlive must come first, because the second test uses the panel.
    EXPECT_TRUE(RunUntil([&] { return !movie.IsAlive() || !movie->objMovies->activeSelf(); }));
    EXPECT_TRUE(RunUntil([] { return AppMgrs::page()->currentPanelId() == DEFINE_APP::PANEL_ID::NAME_EDIT_TOP; }));
    EXPECT_FLOAT_EQ(bgm, AppKvsOption::instance().bgmVolume());  // saved before the movie muted it
    EXPECT_EQ(ScreenSleep::timeout(), ScreenSleep::SystemSetting);
}

// A player at the tutorial's start: the prepare page posts one step update
// before its downloads (the sample world has no movie steps, so none after),
// then the tutorial's page opens.
TEST_F(StartupScreensTest, PrepareAtTheTutorialStartPostsOneStepUpdate) {
    // Atomic because the handler can run on a thread of the server while the test reads the
    // values. A step of -1 means that none was received.
    std::atomic<int> updates{0};
    std::atomic<int> sentStep{-1};
    server_->SetCommandHandler("tutorial/step/update", [&](StandinCommand& cmd) {
        ++updates;
        cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            if (const AppValue* v = user.param.map()->find("tutorial_step"); v && v->int32()) sentStep = *v->int32();
            // The server moves on to 1002 whatever was sent, so the client can only show 1002 at
            // the end by taking over the server's data.
            user.param.map()->set("tutorial_step", 1002);
        });
        return StandinAnswer{};
    });
    std::optional<bool> loggedIn;
    LoginAccess::PreLogin([&](bool ok) { loggedIn = ok; });
    ASSERT_TRUE(RunUntil([&] { return loggedIn.value_or(false); }));
    // Client and server are both put at 1001, after the login, because the user is found by the
    // key the login provided and a later login answer could replace the client's value.
    server_->world().WithUser(UserDataPack::instance().authKey,
                              [](StandinUser& user) { user.param.map()->set("tutorial_step", 1001); });
    UserDataPack::instance().param().ForceUpdateTutorialStep(1001);
    AppMgrs::scene()->Next(std::make_shared<PreparePageDisplayOption>(), false);
    // Then the page of the tutorial's step.
    ASSERT_TRUE(RunUntil(
        [] {
            // Success is any page beyond the ones passed on the way. NONE is excluded too, as it
            // stands for having no panel during a change.
            const auto id = AppMgrs::page()->currentPanelId();
            return id != DEFINE_APP::PANEL_ID::PREPARE_TOP && id != DEFINE_APP::PANEL_ID::SPLASH_TOP &&
                   id != DEFINE_APP::PANEL_ID::NONE;
        },
        30000))
        << "on " << static_cast<int>(AppMgrs::page()->currentPanelId()) << ", step updates " << updates << ", "
        << (AppMgrs::modal()->topModal() && AppMgrs::modal()->topModal()->txtMessage.Get()
                ? AppMgrs::modal()->topModal()->txtMessage->text()
                : std::string("no dialog"));
    // Exactly one: a repeated request, or another one after the downloads, would raise the count.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(sentStep, 1001);
    EXPECT_EQ(UserDataPack::instance().param().tutorialStep(), 1002);
}

TEST(MovieRules, ScaleFitsTheWorkingSize) {
    struct Case {
        // The working size is 1334 by 750. For 1000x700 the height decides, 700 / 750 = 0.9333,
        // although the width's ratio of about 0.75 is smaller. For 1200x750 the width decides,
        // 1200 / 1334 = 0.8996, although the height's ratio is 1. The result is therefore neither
        // simply the smaller nor simply the larger ratio.
        float w, h, scale;
    } cases[] = {{1334, 750, 1}, {2668, 1500, 2}, {1000, 700, 700.0f / 750}, {1200, 750, 1200.0f / 1334}};
    for (const Case& c : cases) EXPECT_NEAR(MovieRules::Scale(c.w, c.h), c.scale, 1e-5) << c.w << "x" << c.h;
    // The same case against a written number, so that the expectation does not rest on the formula
    // in the table alone.
    EXPECT_NEAR(MovieRules::Scale(1000, 700), 0.9333f, 1e-3);
}

}  // namespace
