#pragma once
// The stand-in server running in-process on the sample world (plain files, a
// fixed clock), with call helpers that sign the envelope. It needs nothing of
// the client's user store, so the stand-in's own command tests build on it in
// every build tree, the thread-sanitizer one included.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "standin/StandinTestSupport.h"

namespace standin_test {

class StandinServerCalls {
protected:
    void StartServer(bool encrypted = false) {
        server_.reset();
        StandinServer::Options o;
        o.fixturesDir = Fixtures();
        o.secrets = secrets_;
        o.encrypted = encrypted;
        o.fixedTime = "2026-12-26 12:00:00";
        server_ = std::make_unique<StandinServer>(o);
        http_ = std::make_unique<Http>(server_->Start());
    }
    void StopServer() {
        http_.reset();
        server_.reset();
    }
    // A signed envelope, for tests that keep it (to send it again) or read
    // the answer as a plain value.
    Envelope Request(const std::string& command, AppValue params = AppValue::NewMap(),
                     std::vector<std::string> tables = {}) const {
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

// The server alone, for tests of its commands.
class StandinCommandTest : public ::testing::Test, protected StandinServerCalls {
protected:
    void SetUp() override { StartServer(); }
    void TearDown() override { StopServer(); }
};

}  // namespace standin_test
