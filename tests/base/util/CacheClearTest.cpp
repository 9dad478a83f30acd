/*
 * Runs the cache clearing routine against a fake host that logs the calls it receives, then
 * compares the log with the full expected order. The button handler is kept by the fake and
 * pressed by the test, which separates what happens at once from what waits for the user.
 */
#include "base/util/CacheClear.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class FakeHost : public ICacheClearHost {
public:
    void ResetAppCache() override { calls.push_back("ResetAppCache"); }
    std::vector<std::string> DeleteLocalDataFolders() override { return {"user_temp", "db", "mst", "debug", "csv"}; }
    std::string TemporaryRoot() override { return "/tmp/root"; }
    bool DirDelete(const std::string& path) override {
        calls.push_back("DirDelete " + path);
        // Failing on the second of five folders shows that the remaining ones are still deleted
        // and the closing message still appears.
        return path.find("/db") == std::string::npos;  // the database folder fails
    }
    void ResetFileManager() override { calls.push_back("ResetFileManager"); }
    void ShowOneButtonModal(const std::string& title, const std::string& message,
                            std::function<void()> onButton) override {
        calls.push_back("Modal " + title + " " + message);
        // Stored, not run, so a reboot in the log can come only from a press.
        button = std::move(onButton);
    }
    void RebootSplash() override { calls.push_back("RebootSplash"); }

    std::vector<std::string> calls;
    std::function<void()> button;
};

TEST(CacheClear, RunsEveryStepInOrderAndRebootsOnlyFromTheButton) {
    FakeHost host;
    CacheClear(host);
    const std::vector<std::string> expected = {
        "ResetAppCache",
        "DirDelete /tmp/root/user_temp",
        "DirDelete /tmp/root/db",
        "DirDelete /tmp/root/mst",
        "DirDelete /tmp/root/debug",
        "DirDelete /tmp/root/csv",
        "ResetFileManager",
        "Modal キャッシュクリア キャッシュをクリアしました。",
    };
    // The list ends at the dialog: no reboot has been requested yet.
    EXPECT_EQ(host.calls, expected);
    // Calling an empty std::function would throw, so the test stops here if no handler was given.
    ASSERT_TRUE(host.button);
    host.button();
    EXPECT_EQ(host.calls.back(), "RebootSplash");
}

}  // namespace
