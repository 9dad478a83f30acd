// The error alert poster against a loopback endpoint that plays the chat
// service's posting method: the form fields in order, the code-block fences,
// one node for every use, and no post at all without a usable setting.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/web/WebRequest.h"
#include "shell/alert/ErrorAlertToSlack.h"

namespace {

struct ChatEndpoint {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::vector<std::string> bodies;

    ChatEndpoint() {
        server.Post("/api/chat.postMessage", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            bodies.push_back(req.body);
            res.set_content("{\"ok\":true}", "application/json");
        });
        server.set_keep_alive_timeout(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the listen loop starts would be lost.
        for (int i = 0; i < 2000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ChatEndpoint() {
        server.stop();
        thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/api/chat.postMessage"; }
    size_t count() {
        std::lock_guard lock(mutex);
        return bodies.size();
    }
};

class ErrorAlertTest : public ::testing::Test {
protected:
    void TearDown() override { ErrorAlertToSlack::ResetSettings(); }
    // Frames until `n` posts have arrived (bounded).
    bool RunUntil(ChatEndpoint& chat, size_t n) {
        for (int i = 0; i < 2000 && chat.count() < n; ++i) {
            WebRequestManager::Default().Poll();
            engine.StepFrames(1, 1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return chat.count() >= n;
    }
    Engine engine;
};

TEST_F(ErrorAlertTest, PostsTheFormInOrderWithFencesForTheTextArea) {
    ChatEndpoint chat;
    ErrorAlertToSlack::UseSettings(ErrorAlertToSlack::Settings{chat.url(), "test-token"});
    ErrorAlertToSlack::Send("#alerts", "boom & bust", "bot", true);
    ErrorAlertToSlack::Send("#alerts", "plain", "bot", false);
    ASSERT_TRUE(RunUntil(chat, 2));
    std::vector<std::string> got = chat.bodies;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got[0], "token=test-token&channel=%23alerts&text=%60%60%60boom+%26+bust%60%60%60&username=bot");
    EXPECT_EQ(got[1], "token=test-token&channel=%23alerts&text=plain&username=bot");
}

TEST_F(ErrorAlertTest, OneNodeForEveryUse) {
    ErrorAlertToSlack* a = ErrorAlertToSlack::instance();
    ErrorAlertToSlack* b = ErrorAlertToSlack::instance();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->object()->name(), "errorAlertToSlack");
    EXPECT_TRUE(a->object()->keepAcrossScenes());
}

TEST_F(ErrorAlertTest, WithoutAUsableSettingNothingIsPosted) {
    ChatEndpoint chat;
    struct Case {
        const char* name;
        std::optional<ErrorAlertToSlack::Settings> settings;
    } cases[] = {
        {"no setting", std::nullopt},
        {"no token", ErrorAlertToSlack::Settings{chat.url(), ""}},
        {"plain http off loopback", ErrorAlertToSlack::Settings{"http://example.com/api/chat.postMessage", "t"}},
        {"not a web address", ErrorAlertToSlack::Settings{"file:///etc/passwd", "t"}}};
    for (const Case& c : cases) {
        ErrorAlertToSlack::UseSettings(c.settings);
        EXPECT_EQ(ErrorAlertToSlack::settings().has_value(), false) << c.name;
        ErrorAlertToSlack::Send("#alerts", "x", "bot", false);
    }
    for (int i = 0; i < 30; ++i) {
        WebRequestManager::Default().Poll();
        engine.StepFrames(1, 1.0 / 60);
    }
    EXPECT_EQ(chat.count(), 0u);
    EXPECT_EQ(ErrorAlertToSlack::BuildForm("t", "c", "m", "b", true).fields()[2].second, "```m```");
}

}  // namespace
