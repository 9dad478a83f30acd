// The error alert poster against a loopback endpoint that plays the chat
// service's posting method: the form fields in order, the code-block fences,
// one node for every use, and no post at all without a usable setting.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/web/WebRequest.h"
#include "net/access/CaptureServer.h"
#include "shell/alert/ErrorAlertToSlack.h"

namespace {

// The settings append this path to the loopback server's origin, and each captured request is
// checked against the same constant, so both sides of the comparison change together.
constexpr const char* kMethod = "/api/chat.postMessage";

class ErrorAlertTest : public ::testing::Test {
protected:
    // The settings are static and outlive the fixture. Without the reset, a later test would still
    // hold the address of a server that is already gone.
    void TearDown() override { ErrorAlertToSlack::ResetSettings(); }
    // Frames until `n` posts have arrived (bounded).
    bool RunUntil(CaptureServer& chat, size_t n) {
        // Each turn polls the transfers, steps one frame and then sleeps 2 ms, because the posts
        // cross a real socket and need real time. The 2000 turns allow at least four seconds;
        // after that the result is false and the caller's ASSERT stops the test.
        for (int i = 0; i < 2000 && chat.requests().size() < n; ++i) {
            WebRequestManager::Default().Poll();
            engine.StepFrames(1, 1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return chat.requests().size() >= n;
    }
    Engine engine;
    CaptureServer chat{{{200, "{\"ok\":true}"}}};
};

TEST_F(ErrorAlertTest, PostsTheFormInOrderWithFencesForTheTextArea) {
    ErrorAlertToSlack::UseSettings(ErrorAlertToSlack::Settings{chat.origin() + kMethod, "test-token"});
    ErrorAlertToSlack::Send("#alerts", "boom & bust", "bot", true);
    ErrorAlertToSlack::Send("#alerts", "plain", "bot", false);
    ASSERT_TRUE(RunUntil(chat, 2));
    std::vector<std::string> got;
    for (const CapturedRequest& r : chat.requests()) {
        EXPECT_EQ(r.path, kMethod);
        EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
        got.push_back(r.body);
    }
    // The two posts may arrive in either order. Both bodies are equal up to "text=", where '%'
    // sorts before 'p', so the fenced one becomes got[0].
    std::sort(got.begin(), got.end());
    // The message's own ampersand must arrive as %26, since a bare one would start a new field.
    // Spaces become '+', and three %60 on each side are the fences.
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
    struct Case {
        const char* name;
        std::optional<ErrorAlertToSlack::Settings> settings;
    } cases[] = {
        {"no setting", std::nullopt},
        {"no token", ErrorAlertToSlack::Settings{chat.origin() + kMethod, ""}},
        {"plain http off loopback", ErrorAlertToSlack::Settings{"http://example.com/api/chat.postMessage", "t"}},
        {"not a web address", ErrorAlertToSlack::Settings{"file:///etc/passwd", "t"}}};
    for (const Case& c : cases) {
        ErrorAlertToSlack::UseSettings(c.settings);
        // UseSettings drops an unusable setting instead of storing it, so the Send below finds
        // none. Plain http passes for the loopback server of the other test but not for a remote
        // host.
        EXPECT_FALSE(ErrorAlertToSlack::settings().has_value()) << c.name;
        ErrorAlertToSlack::Send("#alerts", "x", "bot", false);
    }
    // An empty request list straight after Send would prove nothing, as a post needs polling to
    // get out. These 30 turns give a wrongly started one the chance to show up.
    for (int i = 0; i < 30; ++i) {
        WebRequestManager::Default().Poll();
        engine.StepFrames(1, 1.0 / 60);
    }
    EXPECT_TRUE(chat.requests().empty());
    // BuildForm takes the token as an argument and so works without a setting. Index 2 is the
    // text, after token and channel.
    EXPECT_EQ(ErrorAlertToSlack::BuildForm("t", "c", "m", "b", true).fields()[2].second, "```m```");
}

}  // namespace
