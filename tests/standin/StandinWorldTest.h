#pragma once
// A user-store test with the sample world's master tables written as the
// master download leaves them and the stand-in server running in-process
// (StandinServerCalls).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AppFile.h"
#include "standin/StandinTestSupport.h"
#include "tests/standin/StandinCommandTest.h"
#include "tests/model/user/UserTestSupport.h"

namespace standin_test {

class StandinWorldTest : public user_test::UserTest, protected StandinServerCalls {
protected:
    void SetUp() override {
        UserTest::SetUp();
        for (const auto& f : std::filesystem::directory_iterator(Fixtures() + "/master")) {
            if (f.path().extension() != ".json") continue;
            WriteTable(f.path().stem().string(), AppFile::ReadAllText(f.path().string()));
        }
        StartServer();
    }
    void TearDown() override {
        StopServer();
        UserTest::TearDown();
    }
    // The answer, or null when the call did not come back.
    AppDataPtr Call(const std::string& command, AppValue params, std::vector<std::string> tables,
                    const std::string& key) {
        httplib::Result r = http_->Call(Request(command, std::move(params), std::move(tables)), key);
        EXPECT_TRUE(r);
        return r ? MiniJsonData::Deserialize(r->body) : nullptr;
    }
};

}  // namespace standin_test
