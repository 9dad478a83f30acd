/*
 * Checks the two cache-clearing actions against real files, plus one fixed message text. A
 * recording host stands in for the application: it logs the cache, store and splash calls it gets,
 * but carries out directory deletions on disk, so the assertions can cover both the order of the
 * calls and what is left in the store.
 */
#include "net/download/DownloadViews.h"
#include "net/access/AccessMonoManager.h"
#include "tests/net/file/StoreFixture.h"

namespace {
class Recorder : public ICacheClearHost {
public:
    explicit Recorder(std::string root) : root_(std::move(root)) {}
    void ResetAppCache() override { calls.push_back("cache"); }
    std::vector<std::string> DeleteLocalDataFolders() override { return {}; }
    std::string TemporaryRoot() override { return root_; }
    bool DirDelete(const std::string& path) override { return AppFile::DeleteDirectory(path); }
    void ResetFileManager() override { calls.push_back("store"); }
    void ShowOneButtonModal(const std::string&, const std::string&, std::function<void()>) override {}
    void RebootSplash() override { calls.push_back("splash"); }
    std::vector<std::string> calls;
    std::string root_;
};

}  // namespace

TEST(DownloadViews, SizeNoteNamesTwentyMegabytes) {
    EXPECT_EQ(FileSizeModalText::IgnoreOptionMessage(), "20MB以下のダウンロードの場合は\nダウンロード確認を省略する。");
}

TEST_F(StoreFixture, ResourceClearKeepsLocalDataAndLocalClearKeepsResources) {
    for (const char* f :
         {"image/card/a.png", "cri_acb/a.acb", "json/m_card.json", "csv/m.csv", "user_temp/u.txt", "top.txt"})
        Put(f, "x");
    Recorder host(root);
    CacheClearModal::ClearResource(host);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"cache", "store", "splash"}));
    EXPECT_FALSE(Has("image/card/a.png"));
    EXPECT_FALSE(Has("json/m_card.json"));
    // Clearing resources goes by directory, so the databases, csv, user_temp and a loose file in
    // the root outlive it.
    for (const char* f : {"db/local.db", "db/user.db", "csv/m.csv", "user_temp/u.txt", "top.txt"})
        EXPECT_TRUE(Has(f)) << f;

    // Put back because the first clear removed it; otherwise its presence below would say nothing
    // about the second clear.
    Put("image/card/a.png", "x");
    CacheClearModal::ClearLocalData(host);
    EXPECT_TRUE(Has("image/card/a.png"));
    EXPECT_TRUE(Has("top.txt"));
    for (const char* f : {"db/local.db", "csv/m.csv", "user_temp/u.txt"}) EXPECT_FALSE(Has(f)) << f;
}
