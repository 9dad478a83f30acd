// The bulk download's clearing: which entries under the temporary root go,
// and the content versions surviving the file manager's reset.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/define/DefineAppFile.h"
#include "net/file/FileManager.h"
#include "shell/menu/MenuModal.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace {

namespace fs = std::filesystem;

class BulkClearTest : public frame_test::FrameTest {
protected:
    static void Write(const fs::path& file) {
        // An ofstream doesn't create missing directories, so without this step the write would
        // silently produce no file.
        fs::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete on disk when Write returns.
        std::ofstream(file) << "x";
    }
};

TEST_F(BulkClearTest, OnlyResourceDirectoriesDirectlyUnderTheRootGo) {
    const fs::path root = fs::path(DEFINE_APP::FILE::TEMP_PATH());
    const fs::path outside = fs::path(dir_) / "outside-target";
    Write(outside / "keep.txt");
    struct Entry {
        const char* path;
        bool stays;
    } entries[] = {
        {"db/local.db", true},       {"user_temp/a.json", true}, {"mst/m_card.db", true},
        {"debug/log.txt", true},     {"csv/t.csv", true},        {"root_file.bin", true},
        {"image/card/1.png", false}, {"acb/bgm.acb", false},     {"image/deeper/db/x", false},
    };
    // The kept names count only directly under the root: the db directory inside image goes with
    // its parent. root_file.bin stays because it is a file and not a directory.
    for (const Entry& e : entries) Write(root / e.path);
    // The link leads out of the root, so a deletion that followed it would take keep.txt as well.
    fs::create_directory_symlink(outside, root / "linked");

    const std::vector<std::string> deleted = MenuBulkDownload::DeleteResourceDirectories(root);
    // Each deleted directory is named once, however many files it held, and in the order of the
    // names: acb comes first although image was written first.
    EXPECT_EQ(deleted, (std::vector<std::string>{"acb", "image"}));
    for (const Entry& e : entries) EXPECT_EQ(fs::exists(root / e.path), e.stays) << e.path;
    // A link is not followed: neither it nor what it points at is touched.
    EXPECT_TRUE(fs::is_symlink(root / "linked"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    // A root that cannot be listed deletes nothing.
    EXPECT_TRUE(MenuBulkDownload::DeleteResourceDirectories(root / "missing").empty());
}

TEST_F(BulkClearTest, TheVersionsAreTheSameAfterTheClearing) {
    const fs::path root = fs::path(DEFINE_APP::FILE::TEMP_PATH());
    Write(root / "image/a.png");
    // The file manager is one shared instance that the clearing resets, so the versions must be
    // carried across. Two different numbers would also show them being swapped.
    FileManager::instance().versionMaster = 41;
    FileManager::instance().versionResource = 17;
    MenuModalController::GraphicClear();
    EXPECT_EQ(FileManager::instance().versionMaster, 41);
    EXPECT_EQ(FileManager::instance().versionResource, 17);
    EXPECT_FALSE(fs::exists(root / "image"));
    // This test doesn't write the database itself; the file has to be in place once the clearing
    // is done.
    EXPECT_TRUE(fs::exists(root / "db/local.db"));
}

TEST_F(BulkClearTest, TheConfirmationShowsTheTotalSize) {
    // The size is given in bytes and divided by 1024 twice, so 3 * 1024 * 1024 reads as 3MB.
    const std::string message = MenuBulkDownload::ConfirmMessage(3u * 1024 * 1024);
    EXPECT_NE(message.find("ファイルサイズ："), std::string::npos);
    EXPECT_NE(message.find("ファイルサイズ：3MB"), std::string::npos);
    // Position 0 makes this a check that the message begins with the question, so the size has to
    // come after it.
    EXPECT_EQ(message.rfind("データを一括ダウンロードします。\nよろしいですか？", 0), 0u);
}

}  // namespace
