// The cache-clear dialog: each button asks first, and each clear deletes
// exactly its side of the store root before the file store is replaced and
// the client reboots.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/root/FrameHosts.h"
#include "net/download/CacheClearModal.h"
#include "tests/data/sqlite/SqliteTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Writes down the name of each host call, so the tests can check which steps ran and in what
// order, without a real reboot.
class RecordingHost : public FrameCacheClearHost {
public:
    std::string root;
    std::vector<std::string> calls;
    void ResetAppCache() override { calls.push_back("resetAppCache"); }
    std::string TemporaryRoot() override { return root; }
    void ResetFileManager() override { calls.push_back("resetFileManager"); }
    void RebootSplash() override { calls.push_back("rebootSplash"); }
};

class CacheClearModalTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = sqlite_test::ScratchDir("cacheclear");
        // Lays out files for both sides of the store root, plus root_file.txt, which lies in no
        // folder and has to survive either clear.
        for (const char* f : {"db/local.db", "db/user.db", "csv/dev.csv", "mst/m_card.json", "user_temp/x",
                              "debug/log/Develop.log", "image/card/a.png", "json/admin_resource.json",
                              "asset/android/bundle", "cri_acb/se.acb", "root_file.txt"}) {
            // An output stream does not create folders, so the parent has to exist first.
            fs::create_directories((root / f).parent_path());
            std::ofstream(root / f) << "x";
        }
        host.root = root.string();
        CacheClearModalController::RegisterTemplate();
        SceneObject* o = engine.templates().Instantiate(CacheClearModalController::TEMPLATE, nullptr);
        ctrl = o->GetComponent<CacheClearModalController>();
        // The host and the confirm hook are replaced before ViewActionInstantiate, so the dialog
        // already works with the test's versions when it is set up.
        ctrl->host = &host;
        ctrl->confirm = [this](const std::string& title, const std::string& message,
                               std::function<void(const std::shared_ptr<ModalDisplayOption>&)> onYes) {
            // Only the question is recorded. The answer is kept in yes, and a test plays the
            // confirming press by calling it.
            asked.push_back(title + "|" + message);
            yes = std::move(onYes);
        };
        ctrl->ViewActionInstantiate();
    }
    void TearDown() override {
        std::error_code ec;
        // The error code form does not throw when something is already gone, so the cleanup cannot
        // fail the test.
        fs::remove_all(root, ec);
    }
    // Lists regular files only, so empty folders left after a clear do not count. The generic form
    // writes paths with forward slashes on every platform.
    std::set<std::string> Files() const {
        std::set<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).generic_string());
        return out;
    }

    Engine engine;
    fs::path root;
    RecordingHost host;
    CacheClearModalController* ctrl = nullptr;
    std::vector<std::string> asked;
    std::function<void(const std::shared_ptr<ModalDisplayOption>&)> yes;
};

TEST_F(CacheClearModalTest, ResourceClearAsksThenKeepsTheLocalDataAndRootFiles) {
    ctrl->btnClearResource->Tap();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "リソースクリア|リソースをクリアしますか？\n\n※画像や音声情報等のリソースが削除されます。");
    EXPECT_TRUE(host.calls.empty());  // nothing happens before the answer
    EXPECT_TRUE(fs::exists(root / "image/card/a.png"));
    yes(nullptr);
    // The image, json, asset and cri_acb folders are emptied, while databases, tables, logs and
    // the root file stay.
    EXPECT_EQ(Files(), (std::set<std::string>{"db/local.db", "db/user.db", "csv/dev.csv", "mst/m_card.json",
                                              "user_temp/x", "debug/log/Develop.log", "root_file.txt"}));
    // The order is part of the check: the app cache first, then the file manager, and the reboot
    // last.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"resetAppCache", "resetFileManager", "rebootSplash"}));
}

TEST_F(CacheClearModalTest, LocalDataClearKeepsTheResourcesAndSkipsMissingFolders) {
    // Takes away one of the folders this clear would delete. The others must still be cleared and
    // the host calls must still follow.
    fs::remove_all(root / "debug");
    ctrl->btnClearLocalData->Tap();
    ASSERT_EQ(asked.size(), 1u);
    // Cuts the recorded text at the first bar, so only the title is compared.
    EXPECT_EQ(asked[0].substr(0, asked[0].find('|')), "キャッシュクリア");
    yes(nullptr);
    // The mirror image of the resource clear: exactly the files it removes are the ones left here,
    // together with the root file.
    EXPECT_EQ(Files(), (std::set<std::string>{"image/card/a.png", "json/admin_resource.json", "asset/android/bundle",
                                              "cri_acb/se.acb", "root_file.txt"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"resetAppCache", "resetFileManager", "rebootSplash"}));
}

}  // namespace
