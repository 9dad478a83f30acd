// The client's own start-up, headless, against the stand-in server: what the
// built parts raise (dialogs, the retry countdown, reboots) reaches the
// player through the wired client, and the slots that still hold stand-ins
// are the ones the architecture document lists.

#include "gacha/GachaServices.h"
#include <gtest/gtest.h>

#include "shell/ShellServices.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

#include "BuildPaths.h"
#include "app/ClientRuntime.h"
#include "app/Startup.h"
#include "base/util/AppRandom.h"
#include "cards/CardsServices.h"
#include "teams/TeamsServices.h"
#include "engine/frame/Clock.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/AppPreferences.h"
#include "engine/render/FrameOutput.h"
#include "engine/ui/Canvas.h"
#include "data/tree/AppData.h"
#include "frame/cache/Cache.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/sound/AppAudioManager.h"
#include "frame/sound/AppVoiceManager.h"
#include "frame/sound/AppCriAtomSourse.h"
#include "frame/core/SceneDisplayOption.h"
#include "net/download/ResourceDownLoad.h"
#include "model/user/UserDataPack.h"
#include <atomic>
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppAccess.h"
#include "net/access/NetServices.h"
#include "net/access/SceneAccessModals.h"
#include "net/access/ServerAccess.h"
#include "data/kvs/AppKvsLocal.h"
#include "engine/ui/Controls.h"
#include "net/download/DownloadViews.h"
#include "net/download/FileSizeModal.h"
#include "net/file/FileManager.h"
#include "net/file/FileStoreService.h"
#include "net/resource/ResourceDataPack.h"
#include "tests/data/kvs/KvsTestSupport.h"
#include "data/define/DefineAppFile.h"
#include "base/AppError.h"
#include "tools/standin/StandinServer.h"

#include "tests/app/WiredClientFixture.h"

namespace {

using wired_test::WiredClientTest;

// Every slot of both layers' services and what still answers it.
std::vector<ServiceSlotInfo> AllSlots() {
    std::vector<ServiceSlotInfo> all = FrameServices::Get().Slots();
    for (auto& s : NetServices::Get().Slots()) all.push_back(s);
    for (auto& s : CardsServices::Get().Slots()) all.push_back(s);
    for (auto& s : ShellServices::Get().Slots()) all.push_back(s);
    for (auto& s : GachaServices::Get().Slots()) all.push_back(s);
    for (auto& s : TeamsServices::Get().Slots()) all.push_back(s);
    return all;
}

// The slot names of the table between the stand-in markers.
std::set<std::string> ListedStandins() {
    std::ifstream in(std::string(APP_SOURCE_DIR) + "/docs/ARCHITECTURE.md");
    std::set<std::string> listed;
    std::string line;
    bool inside = false;
    const std::regex row(R"(^\|\s*`([a-zA-Z.]+)`)");
    while (std::getline(in, line)) {
        if (line.find("standin-list:begin") != std::string::npos) inside = true;
        if (line.find("standin-list:end") != std::string::npos) inside = false;
        std::smatch m;
        if (inside && std::regex_search(line, m, row)) listed.insert(m[1]);
    }
    return listed;
}

TEST_F(WiredClientTest, EverySlotHoldsItsRealPartOrIsAListedStandin) {
    const std::set<std::string> listed = ListedStandins();
    std::set<std::string> standins;
    for (const ServiceSlotInfo& slot : AllSlots()) {
        if (slot.standinFor.empty()) continue;
        standins.insert(slot.name);
        EXPECT_TRUE(listed.count(slot.name)) << slot.name << " holds a stand-in for " << slot.standinFor
                                             << " and is not in the list of docs/ARCHITECTURE.md";
    }
    // And the list names no slot that now holds its real part.
    for (const std::string& name : listed) EXPECT_TRUE(standins.count(name)) << name << " is listed but wired";
    // The dialogs, the app control and the audio are the real ones.
    EXPECT_NE(dynamic_cast<SceneAccessModals*>(NetServices::Get().modals), nullptr);
    EXPECT_NE(dynamic_cast<RootAppControl*>(NetServices::Get().app), nullptr);
    EXPECT_EQ(FrameServices::Get().audio, static_cast<IAppAudio*>(AppMgrs::audio()));
}

TEST_F(WiredClientTest, AFailedCallShowsTheDrawnRetryDialogAndARetrySucceeds) {
    StandinFault fail;
    fail.httpStatus = 500;
    fail.remaining = 1;
    server_->faults().Set("user/home", fail);
    bool answered = false;
    Call("user/home", &answered);
    auto* dialog = dynamic_cast<AccessErrorRetryCancelModalView*>(OpenTop());
    ASSERT_NE(dialog, nullptr) << "the retry dialog is not on the frame's modal stack";
    ModalButton* retry = dialog->BtnCompTable[BTN_TYPE::DONE][0].Get();
    EXPECT_FALSE(retry->isEnable());  // the first failure waits 3 seconds
    EXPECT_EQ(dialog->txtCountDown->text(), "あと3秒");

    // What the player sees: the panel, its title bar, the labels and buttons.
    FrameOutput& output = runtime_->output();
    output.RenderNow(true);
    // Kept beside the scratch folders, to look at when this fails.
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / "wired-client-retry.png";
    WriteScreenshot(output.screen(), shot.string());
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    const PixelBuffer& screen = output.screen();
    // Screen coordinates from the top left (the buffer's rows run bottom up).
    auto at = [&](int x, int y) { return screen.at(x, screen.height - 1 - y); };
    // Centre of the panel: light; title bar: blue; retry button: red; outside: veiled.
    EXPECT_GT(at(600, 300).r, 200);
    EXPECT_GT(at(350, 185).b, at(350, 185).r);
    EXPECT_GT(at(720, 550).r, 150);
    EXPECT_LT(at(40, 40).r, 100);
    int inked = 0;  // the message's glyphs darken the panel
    for (int x = 300; x < 900; ++x)
        if (at(x, 340).r < 120) ++inked;
    EXPECT_GT(inked, 10);
    EXPECT_EQ(dialog->txtTitle->text().empty(), false);
    EXPECT_EQ(retry->label(), "リトライ");
    EXPECT_EQ(dialog->BtnCompTable[BTN_TYPE::CANCEL][0]->label(), "キャンセル");

    Frames(200);  // past the countdown
    EXPECT_TRUE(retry->isEnable());
    retry->Tap();
    EXPECT_TRUE(RunUntil([&] { return answered; })) << [&] {
        ModalController* top = OpenTop();
        return top ? top->object()->name() + ": " + top->txtMessage->text() : std::string("no dialog");
    }();
}

TEST_F(WiredClientTest, TheFourthFailureCancelledRebootsTheScene) {
    StandinFault fail;
    fail.httpStatus = 500;
    server_->faults().Set("user/home", fail);
    bool answered = false;
    Call("user/home", &answered);
    for (int round = 0; round < 3; ++round) {
        auto* dialog = dynamic_cast<AccessErrorRetryCancelModalView*>(OpenTop());
        ASSERT_NE(dialog, nullptr) << "round " << round;
        Frames(60 * 31);
        dialog->BtnCompTable[BTN_TYPE::DONE][0]->Tap();
        WaitUntil([&] { return AppMgrs::modal()->topModal() != dialog; });
    }
    ModalController* last = OpenTop();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(dynamic_cast<AccessErrorRetryCancelModalView*>(last), nullptr);  // the title dialog
    Handle<SceneMonoManager> before(AppMgrs::scene());
    last->BtnCompTable[BTN_TYPE::CANCEL][0]->Tap();
    EXPECT_TRUE(RunUntil(
        [&] { return !before.IsAlive() && AppMgrs::scene() != nullptr && !AppMgrs::app()->isSceneSwitching(); }));
    EXPECT_FALSE(answered);
}

// A version (211) or maintenance (210) answer: its dialog with the server's
// message is on the stack.
class ServerStatusTest : public WiredClientTest, public ::testing::WithParamInterface<int> {};

TEST_P(ServerStatusTest, ShowsItsDialog) {
    StandinFault fault;
    fault.status = GetParam();
    fault.message = GetParam() == 211 ? "新しいバージョンがあります" : "メンテナンス中です";
    fault.url = "https://example.com/store";
    fault.remaining = 1;
    server_->faults().Set("user/home", fault);
    bool answered = false;
    Call("user/home", &answered);
    ModalController* dialog = OpenTop();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->txtMessage.Get(), nullptr);
    EXPECT_NE(dialog->txtMessage->text().find(*fault.message), std::string::npos) << dialog->txtMessage->text();
    EXPECT_FALSE(answered);
}

INSTANTIATE_TEST_SUITE_P(VersionAndMaintenance, ServerStatusTest, ::testing::Values(211, 210));

TEST_F(WiredClientTest, TheSizeQuestionUsesTheSizeDialogAndItsSkipBoxIsStored) {
    bool confirmed = false;
    ShowFileSizeQuestion(3u << 20, [&] { confirmed = true; });
    auto* dialog = dynamic_cast<FileSizeModalController*>(OpenTop());
    ASSERT_NE(dialog, nullptr) << "the size question is not the size dialog";
    EXPECT_NE(dialog->txtMessage->text().find("3MB"), std::string::npos) << dialog->txtMessage->text();
    EXPECT_EQ(dialog->txtIgnoreOptionMessage->text(), FileSizeModalText::IgnoreOptionMessage());
    ASSERT_NE(dialog->toggle.Get(), nullptr);
    EXPECT_FALSE(dialog->toggle->isOn());
    dialog->toggle->SetIsOn(true);  // stored at the tick, before any answer
    EXPECT_TRUE(AppKvsLocal::instance().isFileSizeModalHidden());
    EXPECT_TRUE(NetServices::Get().isFileSizeModalHidden());
    dialog->BtnCompTable[BTN_TYPE::DONE][0]->Tap();
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; }));
    // Shown again, the box starts ticked.
    ShowFileSizeQuestion(3u << 20, [] {});
    dialog = dynamic_cast<FileSizeModalController*>(OpenTop());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->toggle->isOn());
}

TEST_F(WiredClientTest, BytesKeptAtPanelLevelGoWhenThePanelLevelResets) {
    IAccessLocalStore* store = NetServices::Get().localStore;
    store->AddPreLoadResource("image/a.png", {1, 2, 3});
    EXPECT_EQ(store->GetPreLoadResource("image/a.png"), (AccessBytes{1, 2, 3}));
    // Leaving the panel: a fresh slot, then the old one is reset.
    Cache::SwitchCache(Cache::CACHE_TYPE::PANEL);
    Cache::ResetCache(Cache::CACHE_TYPE::PANEL);
    EXPECT_FALSE(store->GetPreLoadResource("image/a.png"));
}

// A panel that reads its presentation from its "m_front_panel" row, drawn
// with the placeholder view, with cue sheets in its pre-download.
class RowPanelOption : public PanelDisplayOption {
public:
    RowPanelOption(DEFINE_APP::PANEL_ID id, std::vector<std::string> acbs) : id_(id), acbs_(std::move(acbs)) {}
    DEFINE_APP::PANEL_ID panelId() const override { return id_; }
    std::string prefabPath() const override { return PlaceholderPageDisplayOption::kPanelPath; }
    void InitPreLoad() override {
        for (const std::string& acb : acbs_) preDownload()->AddAcb(acb, IPreDownload::BIND_TEMP, false);
    }
    PanelController* LoadPanelController(PageController* pageCtrl) override {
        PanelController* panel = PanelDisplayOption::LoadPanelController(pageCtrl);
        view = Handle<PanelController>(panel);
        return panel;
    }
    bool AllStored() {
        auto set = preDownload()->keeper();
        if (!set || set->accessList().empty()) return false;
        for (const auto& [name, access] : set->accessList())
            if (!NetServices::Get().localStore->LocalFileIsIn(access->localPath, access->fileName)) return false;
        return true;
    }
    Handle<PanelController> view;

private:
    DEFINE_APP::PANEL_ID id_;
    std::vector<std::string> acbs_;
};

TEST_F(WiredClientTest, APanelRowsMusicPlaysThroughTheAudioManager) {
    // The game data's download plans are not built yet: fetch the panel
    // table through a download set, as they would.
    bool fetched = false;
    auto tables = ResourceDownLoad::Create([&](const std::shared_ptr<ResourceDownLoad>&) { fetched = true; }, false);
    tables->AddMaster("m_front_panel");
    AppMgrs::access()->AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(tables),
                                       DEFINE_APP::ACCESS::LOADER_TYPE::None, false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return fetched; }));
    // The story panel's row names its own music.
    auto option = std::make_shared<RowPanelOption>(DEFINE_APP::PANEL_ID::STORY_SELECT, std::vector<std::string>{});
    AppMgrs::page()->Next(option);
    ASSERT_TRUE(
        RunUntil([&] { return AppMgrs::page()->currentPanelOpt() == option && !AppMgrs::page()->isNavigating(); }));
    AppCriAtomSourse* bgm = AppMgrs::audio()->sourceBgm.Get();
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(bgm->source().cueName(), "bgm_general_0013");
}

TEST_F(WiredClientTest, AViewsPreDownloadStoresItsFileBeforeTheViewAppears) {
    auto option = std::make_shared<RowPanelOption>(DEFINE_APP::PANEL_ID::STORY_SELECT,
                                                   std::vector<std::string>{"bgm_general.acb"});
    ASSERT_FALSE(option->AllStored());
    AppMgrs::page()->Next(option);
    // Frame by frame: the first frame the view is past its preparation, its
    // files are in the store.
    std::optional<bool> storedAtAppear;
    ASSERT_TRUE(RunUntil([&] {
        PanelController* view = option->view.Get();
        if (view != nullptr && !storedAtAppear && view->baseStatus >= BASE_STATUS::INSTANTIATE)
            storedAtAppear = option->AllStored();
        return AppMgrs::page()->currentPanelOpt() == option && !AppMgrs::page()->isNavigating();
    }));
    ASSERT_TRUE(storedAtAppear.has_value()) << "the view never appeared";
    EXPECT_TRUE(*storedAtAppear) << "the view went on before its files were stored";
    EXPECT_EQ(option->view->baseStatus, BASE_STATUS::DID_APPEAR);
}

// A download set of about 3 MiB: over the size the player is asked about.
class LargeDownloadTest : public WiredClientTest {
protected:
    static constexpr const char* kBigFile = "image/event/event_bg_big.png";
    std::vector<std::pair<std::string, size_t>> ExtraResources() const override {
        return {{kBigFile, (3u << 20) + 12345}};
    }
    std::shared_ptr<ResourceDownLoad> Start(bool* finished) {
        auto row = ResourceDataPack::instance().GetResourceFileOne(kBigFile);
        EXPECT_TRUE(row) << "the server does not list the large file";
        rows_ = {row};
        auto set =
            ResourceDownLoad::Create([finished](const std::shared_ptr<ResourceDownLoad>&) { *finished = true; }, true);
        set->AddFileList(&rows_, false);
        AppMgrs::access()->AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(set),
                                           DEFINE_APP::ACCESS::LOADER_TYPE::None, false, nullptr);
        return set;
    }
    bool Stored() { return NetServices::Get().localStore->LocalFileIsIn(DEFINE_APP::FILE::TEMP_PATH(), kBigFile); }
    std::vector<std::shared_ptr<ResourceFileData>> rows_;
};

TEST_F(LargeDownloadTest, AsksThroughTheSizeDialogAndGoesOnWhenConfirmed) {
    bool finished = false;
    auto set = Start(&finished);
    auto* dialog = dynamic_cast<FileSizeModalController*>(OpenTop());
    ASSERT_NE(dialog, nullptr) << "the large set did not ask through the size dialog";
    EXPECT_NE(dialog->txtMessage->text().find("3MB"), std::string::npos) << dialog->txtMessage->text();
    EXPECT_FALSE(finished);
    EXPECT_FALSE(Stored());
    dialog->BtnCompTable[BTN_TYPE::DONE][0]->Tap();
    // Three megabytes over loopback: a loaded machine needs more frames.
    EXPECT_TRUE(RunUntil([&] { return finished; }, 20000));
    EXPECT_TRUE(Stored());
    // The dialog closes by its own animation, which a quick download can
    // outrun: it must be gone soon after, not at the same frame.
    EXPECT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; }, 2000))
        << "the size dialog stayed open after the download";
}

TEST_F(LargeDownloadTest, GoesOnAtOnceWhenTheSkipBoxWasSetBefore) {
    AppKvsLocal::instance().setIsFileSizeModalHidden(true);
    bool finished = false;
    auto set = Start(&finished);
    EXPECT_TRUE(RunUntil([&] { return finished || AppMgrs::modal()->topModal() != nullptr; }, 20000));
    EXPECT_EQ(AppMgrs::modal()->topModal(), nullptr) << "asked although the skip box was set";
    EXPECT_TRUE(finished);
    EXPECT_TRUE(Stored());
}

TEST_F(WiredClientTest, ThePlayerIdTransitionsAndWorkerAreTheRealParts) {
    // The id the server gave at login.
    const std::string own = FrameServices::Get().ownUserId();
    EXPECT_FALSE(own.empty());
    EXPECT_EQ(own, UserDataPack::instance().param().userId());

    // Transitions by id from the fetched table; an id it lacks is none.
    bool fetched = false;
    auto tables = ResourceDownLoad::Create([&](const std::shared_ptr<ResourceDownLoad>&) { fetched = true; }, false);
    tables->AddMaster("m_front_transition");
    AppMgrs::access()->AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(tables),
                                       DEFINE_APP::ACCESS::LOADER_TYPE::None, false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return fetched; }));
    std::optional<FrontTransitionRow> news = FrameServices::Get().frontTransitionLookup(2);
    ASSERT_TRUE(news.has_value());
    EXPECT_EQ(news->webUrl, "http://127.0.0.1/news");
    EXPECT_EQ(news->webTitle, "お知らせ");
    // The quest jump's page parameter is one the navigation reads.
    const std::string questJump = FrameServices::Get().frontTransitionLookup(1)->page;
    std::shared_ptr<PageDisplayOption> quest =
        ParamPageDisplayOption::GetPageOptByParam(MiniJsonData::Deserialize(questJump));
    ASSERT_NE(quest, nullptr) << questJump;
    EXPECT_EQ(quest->pageId(), DEFINE_APP::PAGE_ID::QUEST);
    EXPECT_FALSE(FrameServices::Get().frontTransitionLookup(99).has_value());

    // The worker runs off the main thread; a job that throws still ends.
    const AccessWorker& worker = NetServices::Get().worker;
    ASSERT_TRUE(worker);
    std::atomic<bool> ranElsewhere{false}, done{false}, failedDone{false};
    const std::thread::id main = std::this_thread::get_id();
    worker([&] { ranElsewhere = std::this_thread::get_id() != main; }, [&] { done = true; });
    worker([] { throw std::runtime_error("unreadable"); }, [&] { failedDone = true; });
    EXPECT_TRUE(RunUntil([&] { return done && failedDone; }));
    EXPECT_TRUE(ranElsewhere);
}

TEST_F(WiredClientTest, VoicePicksDrawFromTheGamesOneRandomSource) {
    // Seeded, the game's source repeats: the voice picks follow its draws.
    std::vector<VoiceRecordPtr> lines;
    for (const char* id : {"a", "b", "c", "d"}) {
        auto v = std::make_shared<VoiceRecord>();
        v->chara_voice_id = id;
        lines.push_back(v);
    }
    AppRandom::InitState(41);
    std::vector<int32_t> expected;
    for (int i = 0; i < 12; ++i) expected.push_back(AppRandom::Range(0, 4));
    AppRandom::InitState(41);
    std::vector<int32_t> picked;
    for (int i = 0; i < 12; ++i) {
        VoiceRecordPtr v = AppVoiceManager::Random(&lines, nullptr);
        ASSERT_NE(v, nullptr);
        picked.push_back(v->chara_voice_id[0] - 'a');
    }
    EXPECT_EQ(picked, expected);
}

}  // namespace
