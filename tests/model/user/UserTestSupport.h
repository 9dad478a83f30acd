#pragma once
// A scratch data directory with master tables written as the file store
// keeps them, the player's pack and preferences dropped around each test,
// and an app clock that only moves when the test says so.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/define/DefineAppFile.h"
#include "data/define/DefineAppServerType.h"
#include "data/master/MasterDataPack.h"
#include "data/tree/AppData.h"
#include "engine/platform/AppFile.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/AppPreferences.h"
#include "frame/clock/AppDateTime.h"
#include "model/user/UserDataPack.h"

namespace user_test {

inline AppDataPtr Json(const std::string& text) { return MiniJsonData::Deserialize(text); }

class UserTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("model-user-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        AppPaths::Configure(dir_.string());
        DEFINE_APP::FILE::ResetTempPath();
        // Tables are written in the clear.
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = false;
            return s;
        });
        DropAll();
        AppDateTime::SetRealTimeSource([this] { return realSeconds_; });
        SetNow(DateTime(2026, 12, 1, 0, 0, 0));
        WriteTable("m_config", R"({"list":[
            {"config_key":"CURE_SECOND_STAMINA","config_value":"180","custom_value":"","open_at":"","closed_at":""},
            {"config_key":"CURE_SECOND_BP","config_value":"600","custom_value":"","open_at":"","closed_at":""},
            {"config_key":"ROOM_STORAGE_INIT_COUNT","config_value":"100","custom_value":"","open_at":"","closed_at":""},
            {"config_key":"ROOM_STORAGE_EXTENSION_AMOUNT","config_value":"50","custom_value":"","open_at":"","closed_at":""}]})");
        WriteTable("m_item_consume",
                   R"({"list":[{"item_consume_id":5},{"item_consume_id":40},{"item_consume_id":41}]})");
        WriteTable("m_user_rank", R"({"list":[{"rank":1,"exp":0},{"rank":2,"exp":100},{"rank":3,"exp":250},
            {"rank":4,"exp":500},{"rank":5,"exp":1000}]})");
    }
    void TearDown() override {
        DropAll();
        AppDateTime::ResetForTest();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource(nullptr);
        AppPaths::Reset();
        DEFINE_APP::FILE::ResetTempPath();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    static void DropAll() {
        UserDataPack::Reset();
        UserDataPack::InitNewUuid();
        UserDataPack::onCreateUser = nullptr;
        UserParamViewHooks::Reset();
        MasterDataPack::Reset();
        AppPreferences::ResetInstance();
    }

public:
    void WriteTable(const std::string& table, const std::string& json) {
        const std::string path = DataPack::TablePath(table);
        AppFile::CreateDirectories(std::filesystem::path(path).parent_path().string());
        AppFile::WriteAllText(path, json);
        MasterDataPack::Reset();
    }

protected:
    // The app clock reads `t` now; Advance moves it.
    void SetNow(DateTime t) {
        realSeconds_ = 0;
        AppDateTime::ResetAppDateTime(t);
    }
    void Advance(double seconds) { realSeconds_ += seconds; }

    std::filesystem::path dir_;
    double realSeconds_ = 0;
};

}  // namespace user_test
