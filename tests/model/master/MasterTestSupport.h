#pragma once
// A scratch file store for master tables: the stand-in server's fixture
// tables (fixtures/master/) or small tables written by a test, read in the
// clear, a fresh master-data pack around each test, an application clock
// the test sets, and the "Develop" log lines collected.

#include "BuildPaths.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/AppDebug.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefineAppServerType.h"
#include "data/master/DataPack.h"
#include "data/master/MasterDataPack.h"
#include "engine/platform/AppFile.h"
#include "engine/platform/AppPaths.h"
#include "frame/clock/AppDateTime.h"
#include "model/master/MasterTables.h"

namespace mst_test {

inline std::string FixtureText(const std::string& table) {
    std::ifstream in(std::filesystem::path(APP_SOURCE_DIR) / "fixtures/master" / (table + ".json"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class MstTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("model-master-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        AppPaths::Configure(dir_.string());
        DEFINE_APP::FILE::ResetTempPath();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = false;
            return s;
        });
        MasterDataPack::Reset();
        AppDateTime::ResetForTest();
        SetNow("2026/06/15 12:00:00");
        AppDebug::SetSwitches({true, false});
        AppDebug::SetConsoleSink([this](const AppDebug::ConsoleLine& l) { lines_.push_back(l.text); });
    }
    void TearDown() override {
        MasterDataPack::Reset();
        AppDebug::Reset();
        AppDateTime::ResetForTest();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource(nullptr);
        AppPaths::Reset();
        DEFINE_APP::FILE::ResetTempPath();
        std::filesystem::remove_all(dir_);
    }

    // The application clock reads this time (no server time is set).
    void SetNow(const std::string& text) {
        const DateTime now = DateTime::Parse(text);
        AppDateTime::SetDeviceTimeSource([now] { return now; });
    }
    void WriteTable(const std::string& table, const std::string& json) {
        const std::string path = DataPack::TablePath(table);
        AppFile::CreateDirectories(std::filesystem::path(path).parent_path().string());
        AppFile::WriteAllText(path, json);
    }
    void UseFixture(const std::string& table) { WriteTable(table, FixtureText(table)); }
    void UseFixtures(const std::vector<std::string>& tables) {
        for (const std::string& t : tables) UseFixture(t);
    }
    // Lines logged since the last call that contain the text.
    int TakeLines(const std::string& text) {
        int n = 0;
        for (const std::string& l : lines_) n += l.find(text) != std::string::npos;
        lines_.clear();
        return n;
    }
    size_t LineCount() const { return lines_.size(); }
    void ClearLines() { lines_.clear(); }

    MasterTables& mst() { return MasterTables::instance(); }

    std::filesystem::path dir_;
    std::vector<std::string> lines_;
};

}  // namespace mst_test
