#pragma once
// A user-store test with the sample world's master tables written as the
// master download leaves them and the stand-in server running in-process
// (plain files, a fixed clock), with call helpers that sign the envelope.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AppFile.h"
#include "standin/StandinTestSupport.h"
#include "tests/model/user/UserTestSupport.h"

namespace standin_test {

class StandinWorldTest : public user_test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        for (const auto& f : std::filesystem::directory_iterator(Fixtures() + "/master")) {
            if (f.path().extension() != ".json") continue;
            WriteTable(f.path().stem().string(), AppFile::ReadAllText(f.path().string()));
        }
        StandinServer::Options o;
        o.fixturesDir = Fixtures();
        o.secrets = secrets_;
        o.encrypted = false;
        o.fixedTime = "2026-12-26 12:00:00";
        server_ = std::make_unique<StandinServer>(o);
        http_ = std::make_unique<Http>(server_->Start());
    }
    void TearDown() override {
        http_.reset();
        server_.reset();
        UserTest::TearDown();
    }
    // The answer, or null when the call did not come back.
    AppDataPtr Call(const std::string& command, AppValue params, std::vector<std::string> tables,
                    const std::string& key) {
        httplib::Result r = http_->Call(Request(command, std::move(params), std::move(tables)), key);
        EXPECT_TRUE(r);
        return r ? MiniJsonData::Deserialize(r->body) : nullptr;
    }
    // A signed envelope, for tests that keep it (to send it again) or read
    // the answer as a plain value.
    Envelope Request(const std::string& command, AppValue params, std::vector<std::string> tables = {}) const {
        Envelope e;
        e.command = command;
        e.salt = secrets_.signatureSalt;
        e.params = std::move(params);
        e.userTables = std::move(tables);
        return e;
    }
    // The answer as a value, or an empty value when the call did not come back.
    AppValue Send(const Envelope& e, const std::string& key) {
        httplib::Result r = http_->Call(e, key);
        EXPECT_TRUE(r);
        return r ? AppJson::Parse(r->body) : AppValue();
    }

    AppSecrets secrets_ = DevSecrets();
    std::unique_ptr<StandinServer> server_;
    std::unique_ptr<Http> http_;
};

}  // namespace standin_test
