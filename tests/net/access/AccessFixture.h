#pragma once
// A scene with the request queue, the stand-in server on loopback as a
// development environment, and the request layer's stand-ins for its
// neighbours (modals, app control, user data) to observe.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <unistd.h>

#include "data/define/AppConfig.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/AppPreferences.h"
#include "engine/web/WebRequest.h"
#include "frame/clock/AppDateTime.h"
#include "net/access/AccessErrorModal.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/AppStackManager.h"
#include "net/access/DefineAppAccess.h"
#include "net/access/ServerAccess.h"
#include "tools/standin/StandinServer.h"

class AccessFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("net-access-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dataDir);
        AppPaths::Configure(dataDir.string());
        AppPreferences::ResetInstance();
        netServices.emplace();
        AppStackManager::Destory();
        DEFINE_APP::ACCESS::ResetServerPathList();
        engine = std::make_unique<Engine>();
        engine->AddPhaseHandler(FramePhase::Input, "web", [] { WebRequestManager::Default().Poll(); });
        AppDateTime::ResetForTest();
        AppDateTime::ResetAppDateTime(std::string_view("2026-03-01 12:00:00"));
        if (startServer) StartServer();
        root = SceneObject::Create("SceneRoot");
        queue = root->AddComponent<AccessMonoManager>();
    }

    void TearDown() override {
        if (queue) queue->CancelAll();
        root = nullptr;
        queue = nullptr;
        engine.reset();
        if (server) server->Stop();
        server.reset();
        netServices.reset();
        AppStackManager::Destory();
        APP_CONFIG::SERVER_TYPE = DEFINE_APP::ACCESS::SERVER_TYPE::PRODUCT;
        DEFINE_APP::ACCESS::ResetServerPathList();
        AppDateTime::ResetForTest();
        AppPreferences::ResetInstance();
        AppPaths::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    void StartServer() {
        StandinServer::Options options;
        options.encrypted = false;
        options.fixedTime = "2026-03-01 03:00:00";
        server = std::make_unique<StandinServer>(options);
        server->Start();
        UseApiBase(server->apiBase(), server->resourceBaseFormat());
    }

    // Points the development environment DEV01 at a loopback origin.
    void UseApiBase(const std::string& api, const std::string& resource = "http://127.0.0.1:1/cdn/{0}/{1}/") {
        DEFINE_APP::ACCESS::RegisterServerPathSetting(DEFINE_APP::ACCESS::ServerPathSetting::Development(
            DEFINE_APP::ACCESS::SERVER_TYPE::DEV01, "test", api, resource, std::string("dev-env")));
        APP_CONFIG::SERVER_TYPE = DEFINE_APP::ACCESS::SERVER_TYPE::DEV01;
    }

    // Steps frames (1/60 s of engine time each, a little real time for the
    // loopback server) until pred holds; bounded.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            engine->Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return pred();
    }

    // Polls the web requests without moving the engine's clock, until the
    // request of `access` has completed; bounded.
    bool WaitTransfer(const std::shared_ptr<Access>& access) {
        for (int i = 0; i < 4000; ++i) {
            if (access->www() && access->www()->isDone()) return true;
            WebRequestManager::Default().Poll();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }

    // The request layer's services start from the stand-ins for each test.
    std::optional<ScopedServices<NetServices>> netServices;
    StandinModals& modals() { return static_cast<StandinModals&>(*NetServices::Get().modals); }
    StandinAppControl& app() { return static_cast<StandinAppControl&>(*NetServices::Get().app); }
    StandinUserData& user() { return static_cast<StandinUserData&>(*NetServices::Get().user); }

    // Logs in through the queue; true on success.
    bool Login() {
        bool done = false, ok = false;
        LoginAccess::PreLogin([&](bool r) {
            done = true;
            ok = r;
        });
        RunUntil([&] { return done; });
        return ok;
    }

    static std::shared_ptr<ApiAccess> Call(const std::string& cmd, bool* succeeded = nullptr) {
        return ApiAccess::Create(cmd, AppValue(), [succeeded](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
            if (succeeded) *succeeded = true;
        });
    }

    bool startServer = true;
    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<StandinServer> server;
    SceneObject* root = nullptr;
    AccessMonoManager* queue = nullptr;
    static inline int counter = 0;
};
