#pragma once
// The whole client wired as it starts (every real part in its slot) against
// the stand-in server on loopback, logged in and idle: the fixture of the
// end-to-end tests that drive screens by injected touches.

#include "gacha/GachaServices.h"
#include <gtest/gtest.h>

#include "shell/ShellServices.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <source_location>
#include <thread>

#include "BuildPaths.h"
#include "app/ClientRuntime.h"
#include "app/Startup.h"
#include "cards/CardsServices.h"
#include "engine/frame/Clock.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/AppPreferences.h"
#include "engine/render/FrameOutput.h"
#include "engine/ui/Canvas.h"
#include "frame/cache/Cache.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/sound/AppAudioManager.h"
#include "frame/sound/AppCriAtomSourse.h"
#include "frame/core/SceneDisplayOption.h"
#include "data/master/MasterDataPack.h"
#include "net/download/ResourceDownLoad.h"
#include "net/download/ResourceDownLoad.h"
#include "data/master/MasterDataPack.h"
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

namespace wired_test {

class WiredClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("wired-client-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        AppPaths::Configure(dir_.string());
        ResetProcessState();
        StandinServer::Options options;
        options.fixedTime = "2026-03-01 03:00:00";
        if (!ExtraResources().empty()) options.fixturesDir = ScratchFixtures().string();
        server_ = std::make_unique<StandinServer>(options);
        // A plain command to fail and retry.
        server_->SetCommandHandler("user/home", [](StandinCommand&) { return StandinAnswer{}; });
        server_->Start();
        runtime_ = std::make_unique<ClientRuntime>(std::make_unique<ManualClock>());
        UIScreen::SetSize(ClientRuntime::kScreenWidth, ClientRuntime::kScreenHeight);
        Startup::WireSubsystems();
        DEFINE_APP::ACCESS::ConfigureProduction(server_->apiBase(), server_->resourceBaseFormat());
        AppMonoManager::Boot(AppMonoManager::BootOptions{});
        // The splash moves on to the title by itself after its note and logo;
        // wait for that, or its late page change would replace whatever page a
        // test opened in the meantime. The title then waits for a tap.
        ASSERT_TRUE(RunUntil([] {
            PageMonoManager* page = AppMgrs::page();
            return page != nullptr && page->currentPanelId() == DEFINE_APP::PANEL_ID::TITLE_TOP &&
                   !page->isNavigating();
        }));
        // Log in as the title's tap would, without the title's own next steps.
        std::optional<bool> loggedIn;
        LoginAccess::PreLogin([&loggedIn](bool ok) { loggedIn = ok; });
        ASSERT_TRUE(RunUntil([&] { return loggedIn.has_value(); }));
        ASSERT_TRUE(*loggedIn);
        ASSERT_TRUE(RunUntil([] { return !AppMgrs::access()->isAccessProcess(); }));
    }

    void TearDown() override {
        if (AccessMonoManager* queue = AppMgrs::access()) queue->CancelAll();
        AppMgrs::setScene(nullptr);
        runtime_.reset();
        server_.reset();
        frame_.reset();
        net_.reset();
        DEFINE_APP::ACCESS::ResetServerPathList();
        ResetProcessState();
        AppPaths::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        std::filesystem::remove_all(FixturesCopy(), ec);
    }

    // What a fresh process would start without: open databases, the file
    // store, the error queue, the stored preferences and the player's data
    // held in memory (whose tables would otherwise count as loaded, so that
    // a screen asking for them shows an earlier test's counts).
    static void ResetProcessState() {
        kvs_test::ResetStores();
        UserDataPack::Reset();
        ResourceDataPack::Reset();
        FileManager::ResetFileManager();
        DEFINE_APP::FILE::ResetTempPath();
        AppException::ResetAppErrorAll();
        AppPreferences::ResetInstance();
    }

    // Resource files the server publishes beside the sample world's, as
    // (relative name, size in bytes); made at test time in a scratch copy.
    virtual std::vector<std::pair<std::string, size_t>> ExtraResources() const { return {}; }

    std::filesystem::path ScratchFixtures() {
        const std::filesystem::path copy = FixturesCopy();
        std::filesystem::remove_all(copy);
        std::filesystem::copy(std::filesystem::path(APP_SOURCE_DIR) / "fixtures", copy,
                              std::filesystem::copy_options::recursive);
        for (const auto& [name, size] : ExtraResources()) {
            const std::filesystem::path file = copy / "resources" / name;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream out(file, std::ios::binary);
            std::string block(4096, '\0');
            for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31 + 7);
            for (size_t left = size; left > 0;) {
                const size_t n = std::min(left, block.size());
                out.write(block.data(), static_cast<std::streamsize>(n));
                left -= n;
            }
        }
        return copy;
    }

    std::filesystem::path FixturesCopy() const { return dir_.string() + "-fixtures"; }

    // Steps frames until `pred` holds. The stand-in answers on its own
    // thread, so on a loaded machine a frame budget alone can run out before
    // a reply arrives: the wait also lasts at least 2 ms of wall time per
    // allowed frame.
    // Its answer says whether `pred` came to hold: a caller that goes on
    // regardless waits with WaitUntil instead.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& pred, int maxFrames = 3000) {
        const auto floor = std::chrono::steady_clock::now() + std::chrono::milliseconds(2 * maxFrames);
        for (int i = 0; i < maxFrames || std::chrono::steady_clock::now() < floor; ++i) {
            if (pred()) return true;
            runtime_->engine().Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return pred();
    }
    // RunUntil for a wait the test then relies on: one that runs out fails
    // the test at the caller's line, so a screen that never settles is not
    // passed over after a silent time-out.
    bool WaitUntil(const std::function<bool()>& pred, int maxFrames = 3000,
                   std::source_location where = std::source_location::current()) {
        if (RunUntil(pred, maxFrames)) return true;
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "the wait timed out";
        return false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->engine().Step(1.0 / 60);
    }
    // Master tables beyond the first-need set, fetched through a download
    // set as the preparation page does, then read afresh.
    bool FetchMasters(std::initializer_list<const char*> names) {
        bool fetched = false;
        auto tables =
            ResourceDownLoad::Create([&](const std::shared_ptr<ResourceDownLoad>&) { fetched = true; }, false);
        for (const char* t : names) tables->AddMaster(t);
        AppMgrs::access()->AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(tables),
                                           DEFINE_APP::ACCESS::LOADER_TYPE::None, false, nullptr);
        if (!RunUntil([&] { return fetched; })) return false;
        MasterDataPack::Reset();
        return true;
    }

    // The player's tables, brought by an answer of "quest/list" (any request
    // with a user-table list would do).
    bool FetchUserTables(const std::string& tables) {
        bool answered = false;
        auto call =
            ApiAccess::Create("quest/list", AppValue(),
                              [&](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { answered = true; });
        call->SetUserTableData(tables);
        AppMgrs::access()->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        return RunUntil([&] { return answered; });
    }

    // No request is on its way: every line is idle or holds a failed
    // request whose dialog waits for the player (the queue as a whole stays
    // busy until that dialog is answered).
    static bool RequestsAnswered() {
        AccessMonoManager* queue = AppMgrs::access();
        if (queue == nullptr) return true;
        for (const AccessComponent* line : queue->accessComponentArray()) {
            if (line->loaderType == DEFINE_APP::ACCESS::LOADER_TYPE::BackGound ||
                line->loaderType == DEFINE_APP::ACCESS::LOADER_TYPE::None)
                continue;
            if (line->doingAccess) {
                if (line->doingAccess->status != Access::Status::Errror) return false;
            } else if (line->isProcess()) {
                return false;
            }
        }
        return true;
    }

    // The top modal once it has finished opening.
    ModalController* OpenTop() {
        ModalController* top = nullptr;
        WaitUntil([&] {
            ModalMonoManager* modals = AppMgrs::modal();
            top = modals ? modals->topModal() : nullptr;
            return top != nullptr && top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation();
        });
        return top;
    }

    std::shared_ptr<ApiAccess> Call(const std::string& command, bool* answered) {
        auto call = ApiAccess::Create(
            command, AppValue(),
            [answered](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { *answered = true; });
        AppMgrs::access()->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        return call;
    }

    std::filesystem::path dir_;
    std::unique_ptr<StandinServer> server_;
    std::unique_ptr<ClientRuntime> runtime_;
    // The wiring fills the real slots; the scopes give the stand-ins back after.
    std::optional<ScopedServices<FrameServices>> frame_{std::in_place};
    std::optional<ScopedServices<NetServices>> net_{std::in_place};
    std::optional<ScopedServices<GachaServices>> gacha_{std::in_place};
};

}  // namespace wired_test
