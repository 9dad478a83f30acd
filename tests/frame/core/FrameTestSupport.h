/*
 * Builds a complete frame around a headless engine for each test and takes it down again, so that
 * tests share no stores, errors or services. The fixture hands the addresses of its fakes to the
 * frame's service registry, and code under test then reaches them through that registry while the
 * test reads their counters and logs directly. Time moves only when a test steps the engine, in
 * fixed slices, so waiting means stepping until a condition holds. A derived fixture has to run
 * the base SetUp before it creates scene objects, because the engine does not exist earlier.
 */
#pragma once
// A headless engine with the frame's built-in scenes and templates, a
// scratch data directory with preset stores, and recording fakes for the
// services of higher layers.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/AppError.h"
#include "data/define/DefineAppFile.h"
#include "engine/frame/Engine.h"
#include "engine/platform/AppPaths.h"
#include "frame/cache/Cache.h"
#include "frame/clock/GameDateTimeCheck.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/FrameServices.h"
#include "frame/core/ITutorial.h"
#include "frame/core/SceneMonoManager.h"
#include "tests/data/kvs/KvsTestSupport.h"

namespace frame_test {

// Seconds per frame. Timed waits follow from it: 0.1 s takes 6 frames, as 6 / 60 = 0.1.
constexpr double kDt = 1.0 / 60;

class FakeFileStore : public IAppFileStore {
public:
    // Both flags are plain answers for the test to set. StartInit does not change them, so with
    // these defaults the store reads as ready from the start.
    bool ready = true;
    bool error = false;
    int inits = 0;
    int resets = 0;
    int md5Saves = 0;
    std::string root;
    // Relative paths in the order of the requests; the files themselves are not touched.
    std::vector<std::string> deleted;
    void StartInit(ContentsBehaviour*) override { ++inits; }
    bool isReady() const override { return ready; }
    bool isError() const override { return error; }
    std::string tempRoot() const override { return root; }
    bool DeleteAdminResource() override { return false; }
    void SaveMd5Value() override { ++md5Saves; }
    void ResetFileManager() override { ++resets; }
    void LocalFileDelete(const std::string& rel) override { deleted.push_back(rel); }
};

class FakeAudio : public IAppAudio {
public:
    // One list for all kinds of call, so the order between them can be checked. The prefix tells
    // them apart, for example "se:3" for the id with value 3.
    std::vector<std::string> calls;
    // -1 remains until SetSourceVolumes runs, which keeps a volume that was never set distinct
    // from one set to 0.
    float bgm = -1, se = -1, voice = -1;
    void PlaySe(DEFINE_APP::SE_ID id) override { calls.push_back("se:" + std::to_string(static_cast<int>(id))); }
    void PlaySeName(const std::string& cue) override { calls.push_back("seName:" + cue); }
    void PlayVoice(const std::string& cue) override { calls.push_back("voice:" + cue); }
    void StopVoice() override { calls.push_back("stopVoice"); }
    void SetSourceVolumes(float b, float s, float v) override {
        bgm = b;
        se = s;
        voice = v;
    }
};

class FakeNotices : public IAppNotices {
public:
    bool active = false;
    int resets = 0;
    bool IsActiveNotice() override { return active; }
    void UpdateCheckNotice() override {}
    void Reset() override { ++resets; }
};

class FakePurchase : public IAppPurchase {
public:
    int shown = 0;
    int resets = 0;
    int restores = 0;
    // Counts the request and drops both callbacks, so a caller that waits for either of them does
    // not continue.
    void ShowPurchaseItemListModal(std::function<void()>, std::function<void()>) override { ++shown; }
    void CheckRestore(std::function<void()> done) override {
        // Completes within the call, so the caller's continuation runs before CheckRestore
        // returns. The test on done is needed because calling an empty std::function throws.
        ++restores;
        if (done) done();
    }
    void Reset() override { ++resets; }
};

class FakePlayer : public IAppPlayer {
public:
    bool logined = false;
    bool tutorial = false;
    int64_t staminaSeconds = 0;
    DateTime staminaAt = DateTime::MinValue;
    int resets = 0;
    bool isLogined() override { return logined; }
    bool isTutorial() override { return tutorial; }
    int64_t staminaLimitSeconds() override { return staminaSeconds; }
    DateTime staminaMaxDate() override { return staminaAt; }
    void Reset() override { ++resets; }
};

class RecordingToast : public IAppToast {
public:
    // Keeps a reference to the caller's list, which therefore has to outlive the toast. The texts
    // remain readable there after the toast is gone.
    explicit RecordingToast(std::vector<std::string>& shown) : shown_(shown) {}
    void ShowToast(const std::string& text) override { shown_.push_back(text); }

private:
    std::vector<std::string>& shown_;
};

class FakeMemory : public IAppMemory {
public:
    std::vector<std::string> calls;
    void CleanCache() override { calls.push_back("clean"); }
    void UnloadUnusedAssets() override { calls.push_back("unload"); }
    void GCCollect() override { calls.push_back("gc"); }
};

class FrameTest : public ::testing::Test {
protected:
    // The frame's services start from the stand-ins for each test.
    ScopedServices<FrameServices> frameServices_;
    // The order matters: the scratch directory is configured before TEMP_PATH() is reset and read,
    // and both preset databases are in place before the engine is built.
    void SetUp() override {
        kvs_test::ResetStores();
        AppException::ResetAppErrorAll();
        dir_ = sqlite_test::ScratchDir("frame");
        AppPaths::Configure(dir_.string());
        DEFINE_APP::FILE::ResetTempPath();
        sqlite_test::CopyPreset("local.db", std::filesystem::path(DEFINE_APP::FILE::TEMP_PATH()) / "db/local.db");
        sqlite_test::CopyPreset("user.db", std::filesystem::path(DEFINE_APP::FILE::TEMP_PATH()) / "db/user.db");
        file_.root = DEFINE_APP::FILE::TEMP_PATH();
        frameServices_->file = &file_;
        frameServices_->audio = &audio_;
        frameServices_->notices = &notices_;
        frameServices_->purchase = &purchase_;
        frameServices_->player = &player_;
        // Set through the global accessor, like the context, lookup and tutorial pointers that
        // tests may set; TearDown clears these by hand.
        FrameServices::Get().memory = &memory_;
        engine_ = std::make_unique<Engine>();
        AppMonoManager::RegisterBuiltins();
        Cache::ResetCacheAll();
    }
    void TearDown() override {
        // Drops the global scene pointer before the engine goes, so it cannot refer to a destroyed
        // scene root. The engine in turn goes while the fakes still exist, since they are members
        // of the fixture.
        AppMgrs::setScene(nullptr);
        engine_.reset();
        GameDateTimeCheck::SetContext(nullptr);
        FrameServices::Get().memory = nullptr;
        FrameServices::Get().frontTransitionLookup = nullptr;
        FrameServices::Get().tutorial = nullptr;
        kvs_test::ResetStores();
        AppPaths::Reset();
        DEFINE_APP::FILE::ResetTempPath();
        std::error_code ec;
        // The overload with an error code does not throw, so a directory that cannot be removed
        // does not fail the test.
        std::filesystem::remove_all(dir_, ec);
        AppException::ResetAppErrorAll();
    }

    void Step(int frames = 1) { engine_->StepFrames(frames, kDt); }
    // Steps until `done` holds (at most `limit` frames); answers whether it did.
    template <class F>
    bool StepUntil(F done, int limit = 600) {
        // The condition is checked before each step, so one that already holds costs no frame. The
        // default limit of 600 frames is 10 seconds of engine time.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        // The loop ends on a step, so the result of the last frame still needs this check.
        return done();
    }
    // Boots and runs until the start-up scene root is registered and idle.
    AppMonoManager* BootToScene() {
        AppMonoManager* app = AppMonoManager::Boot({});
        // EXPECT does not stop the function: if a wait runs out, the test is marked as failed but
        // still gets the app pointer back.
        EXPECT_TRUE(StepUntil([] { return AppMgrs::scene() != nullptr; }));
        // The navigation is tested for null first because the scene root alone does not tell that
        // it is registered. Once it is there, the first page change has to finish as well.
        EXPECT_TRUE(StepUntil([] { return AppMgrs::pageNav() != nullptr && !AppMgrs::pageNav()->isNavigating(); }));
        return app;
    }
    // Codes in queue order. Reading leaves the queue as it is, so tests that check several cases
    // reset it themselves.
    std::vector<std::string> QueuedCodes() const {
        std::vector<std::string> codes;
        for (const AppError& e : AppException::GetAppErrorList()) codes.push_back(e.code);
        return codes;
    }

    std::filesystem::path dir_;
    FakeFileStore file_;
    FakeAudio audio_;
    FakeNotices notices_;
    FakePurchase purchase_;
    FakePlayer player_;
    FakeMemory memory_;
    // Null until SetUp builds it, and reset explicitly in TearDown so that its end does not depend
    // on member order.
    std::unique_ptr<Engine> engine_;
};

}  // namespace frame_test
