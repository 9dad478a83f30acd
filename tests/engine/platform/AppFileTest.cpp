/*
 * Tests the file helpers against real files, each test in a temporary directory of its own. It
 * covers whole-file reading and writing, listing, deleting, moving and copying, and two functions
 * that merely build paths. Failing file operations are expected to throw filesystem_error, whereas
 * a refused name gives invalid_argument. Deleting something that does not exist is no failure and
 * returns false.
 */
#include "engine/platform/AppFile.h"

#include "engine/platform/TempDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(AppFile, WholeFileWriteReadAppendAndAtomicReplace) {
    TempDir dir;
    const std::string f = dir / "a.bin";
    // Holds zero bytes and a line feed, so a read that ends at a terminator or alters line ends
    // would show.
    std::vector<uint8_t> data = {0, 1, 2, 255, 0, 10};
    AppFile::WriteAllBytes(f, data);
    EXPECT_EQ(AppFile::ReadAllBytes(f), data);
    // Five bytes over six: without truncation the old last byte would still follow the text.
    AppFile::WriteAllText(f, "short");  // truncates
    EXPECT_EQ(AppFile::ReadAllText(f), "short");

    const std::string log = dir / "log.txt";
    AppFile::AppendAllText(log, "one\n");  // creates
    AppFile::AppendAllText(log, "二\n");
    EXPECT_EQ(AppFile::ReadAllText(log), "one\n二\n");

    const std::string secret = dir / "secret";
    AppFile::WriteAtomicText(secret, "v1");
    AppFile::WriteAtomicText(secret, "v2");
    EXPECT_EQ(AppFile::ReadAllText(secret), "v2");
    // Without a mode argument the atomic write leaves a file that its owner alone can read and
    // write. A mode such as 0644 below is applied as given.
    EXPECT_EQ(ModeOf(secret), 0600u);
    AppFile::WriteAtomic(dir / "public", Bytes("x"), 0644);
    EXPECT_EQ(ModeOf(dir / "public"), 0644u);
    // The four are a.bin, log.txt, secret and public. A temporary file left by one of the atomic
    // writes would raise the count.
    EXPECT_EQ(AppFile::ListFiles(dir.path()).size(), 4u);  // no temporary left over
}

// A whole-file read takes what the file holds, not what it states: /proc
// files state no size. The text can be given spare room after it.
TEST(AppFile, WholeFileReadsTakeWhatTheFileHolds) {
    TempDir dir;
    std::string large;
    // Gives 11670 bytes: each run of 1000 values holds every number from 0 to 999 once, 2890
    // digits and 1000 commas. The digits vary, so a block lost or read twice would be noticed.
    for (int i = 0; i < 3000; ++i) large += std::to_string(i * 7919 % 1000) + ',';
    AppFile::WriteAllText(dir / "large", large);
    for (const std::string& path : {dir / "large", std::string("/proc/self/cmdline"), std::string("/proc/version")}) {
        SCOPED_TRACE(path);
        std::ifstream in(path, std::ios::binary);
        // Reads byte by byte to the end without asking for a size, which makes it an independent
        // measure for both AppFile readers.
        const std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(held.empty());
        EXPECT_EQ(AppFile::ReadAllBytes(path), Bytes(held));
        const std::string text = AppFile::ReadAllText(path, 64);
        EXPECT_EQ(text, held);
        // The spare room is capacity, not content: the text still compares equal to what the file
        // holds.
        EXPECT_GE(text.capacity() - text.size(), 64u);
    }
}

TEST(AppFile, FailuresNameThePath) {
    TempDir dir;
    // The parent directory is missing, so writing fails as well as reading: the write functions do
    // not create directories.
    const std::string missing = dir / "nope/file";
    try {
        AppFile::ReadAllBytes(missing);
        FAIL() << "no exception";
    } catch (const std::filesystem::filesystem_error& e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
        // The exception must carry the path as it was passed in, so a message can tell which file
        // it was.
        EXPECT_EQ(e.path1().string(), missing);
    }
    EXPECT_THROW(AppFile::WriteAllText(missing, "x"), std::filesystem::filesystem_error);
    EXPECT_THROW(AppFile::WriteAtomicText(missing, "x"), std::filesystem::filesystem_error);
    EXPECT_THROW(AppFile::ReadAllBytes(dir.path()), std::filesystem::filesystem_error);  // a directory
    EXPECT_THROW(AppFile::ListFilesRecursive(missing), std::filesystem::filesystem_error);
    // A file in the way of mkdir -p.
    AppFile::WriteAllText(dir / "plain", "x");
    // "plain" is a file and cannot become the parent of "sub".
    EXPECT_THROW(AppFile::CreateDirectories(dir / "plain/sub"), std::filesystem::filesystem_error);
}

TEST(AppFile, ListingsAreSortedAndSeparateFilesFromDirectories) {
    TempDir dir;
    AppFile::CreateDirectories(dir / "b/deep/er");
    AppFile::CreateDirectories(dir / "a");
    AppFile::CreateDirectories(dir / "a");  // existing is fine
    AppFile::WriteAllText(dir / "top.txt", "");
    AppFile::WriteAllText(dir / "b/deep/er/x.png", "");
    AppFile::WriteAllText(dir / "a/2", "");
    AppFile::WriteAllText(dir / "a/1", "");
    // The link points back at the directory that holds it, so a listing that followed it would go
    // round in circles. It must not appear as a directory either.
    std::filesystem::create_directory_symlink(dir.path(), dir / "loop");  // not followed

    // The order is that of the full paths, so files of subdirectories come between others by name.
    // The two listings after this one stay on the first level.
    EXPECT_EQ(AppFile::ListFilesRecursive(dir.path()),
              (std::vector<std::string>{dir / "a/1", dir / "a/2", dir / "b/deep/er/x.png", dir / "top.txt"}));
    EXPECT_EQ(AppFile::ListFiles(dir.path()), (std::vector<std::string>{dir / "top.txt"}));
    EXPECT_EQ(AppFile::ListDirectories(dir.path()), (std::vector<std::string>{dir / "a", dir / "b"}));
    EXPECT_TRUE(AppFile::Exists(dir / "a"));
    // Exists accepts either kind, while FileExists and DirectoryExists each tell the kinds apart.
    EXPECT_FALSE(AppFile::FileExists(dir / "a"));
    EXPECT_TRUE(AppFile::DirectoryExists(dir / "a"));
    EXPECT_TRUE(AppFile::FileExists(dir / "a/1"));
    EXPECT_FALSE(AppFile::Exists(""));
}

TEST(AppFile, DeletesFilesAndTreesEvenReadOnlyOnes) {
    TempDir dir;
    EXPECT_FALSE(AppFile::DeleteFile(dir / "none"));
    AppFile::WriteAllText(dir / "f", "x");
    EXPECT_TRUE(AppFile::DeleteFile(dir / "f"));
    EXPECT_FALSE(AppFile::Exists(dir / "f"));
    // DeleteFile refuses a directory, so a wrong path cannot take a tree with it.
    EXPECT_THROW(AppFile::DeleteFile(dir.path()), std::filesystem::filesystem_error);

    AppFile::CreateDirectories(dir / "t/locked");
    AppFile::WriteAllText(dir / "t/locked/f", "x");
    ::chmod((dir / "t/locked/f").c_str(), 0400);
    ::chmod((dir / "t/locked").c_str(), 0500);  // its entries cannot be removed as it is
    // Works down the whole tree and adds the owner's write bit: 0500 becomes 0700 and 0400 becomes
    // 0600.
    AppFile::MakeWritable(dir / "t");
    EXPECT_EQ(ModeOf(dir / "t/locked"), 0700u);
    EXPECT_EQ(ModeOf(dir / "t/locked/f"), 0600u);
    ::chmod((dir / "t/locked/f").c_str(), 0400);
    ::chmod((dir / "t/locked").c_str(), 0500);
    // The tree was locked again, so DeleteDirectory has to get past the modes by itself, with no
    // MakeWritable before it.
    EXPECT_TRUE(AppFile::DeleteDirectory(dir / "t"));
    EXPECT_FALSE(AppFile::Exists(dir / "t"));
    EXPECT_FALSE(AppFile::DeleteDirectory(dir / "t"));
    // The root and the empty path are turned down with an exception, unlike a missing directory,
    // which returns false.
    EXPECT_THROW(AppFile::DeleteDirectory("/"), std::filesystem::filesystem_error);
    EXPECT_THROW(AppFile::DeleteDirectory(""), std::filesystem::filesystem_error);
    AppFile::WriteAllText(dir / "file", "x");
    // The reverse of DeleteFile on a directory: a plain file is refused and stays in place.
    EXPECT_THROW(AppFile::DeleteDirectory(dir / "file"), std::filesystem::filesystem_error);
    EXPECT_TRUE(AppFile::FileExists(dir / "file"));
}

TEST(AppFile, MoveAndCopyRefuseToClobberUnlessAsked) {
    TempDir dir;
    AppFile::WriteAllText(dir / "log.txt", "new");
    AppFile::WriteAllText(dir / "old_log.txt", "old");
    // Without the third argument an existing target is an error, and both files keep their
    // content.
    EXPECT_THROW(AppFile::Move(dir / "log.txt", dir / "old_log.txt"), std::filesystem::filesystem_error);
    EXPECT_EQ(AppFile::ReadAllText(dir / "old_log.txt"), "old");  // nothing lost
    AppFile::Move(dir / "log.txt", dir / "old_log.txt", true);
    EXPECT_EQ(AppFile::ReadAllText(dir / "old_log.txt"), "new");
    EXPECT_FALSE(AppFile::Exists(dir / "log.txt"));
    // The source went away with the move before, so there is nothing left to move.
    EXPECT_THROW(AppFile::Move(dir / "log.txt", dir / "x"), std::filesystem::filesystem_error);

    // Directories: "master/json/" moved onto an existing "json/".
    AppFile::CreateDirectories(dir / "master/json");
    AppFile::WriteAllText(dir / "master/json/m_card.json", "[1]");
    AppFile::CreateDirectories(dir / "json");
    AppFile::WriteAllText(dir / "json/stale.json", "");
    // Replacing a directory is no merge: stale.json is gone afterwards and the moved file alone
    // remains.
    AppFile::Move(dir / "master/json", dir / "json", true);
    EXPECT_EQ(AppFile::ListFilesRecursive(dir / "json"), (std::vector<std::string>{dir / "json/m_card.json"}));

    AppFile::Copy(dir / "json", dir / "copy");
    EXPECT_EQ(AppFile::ReadAllText(dir / "copy/m_card.json"), "[1]");
    EXPECT_THROW(AppFile::Copy(dir / "json/m_card.json", dir / "copy/m_card.json"), std::filesystem::filesystem_error);
    // The source is changed first, so that "[2]" in the copy proves it was overwritten.
    AppFile::WriteAllText(dir / "json/m_card.json", "[2]");
    AppFile::Copy(dir / "json/m_card.json", dir / "copy/m_card.json", true);
    EXPECT_EQ(AppFile::ReadAllText(dir / "copy/m_card.json"), "[2]");
}

TEST(AppFile, ResolveUnderRefusesNamesThatLeaveTheRoot) {
    struct Case {
        const char* name;
        const char* resolved;  // null: refused
    } cases[] = {
        {"image/card/card_1.png", "/root/image/card/card_1.png"},
        {"a..b/c", "/root/a..b/c"},
        {"./x", "/root/./x"},
        {"..", nullptr},
        {"../etc/passwd", nullptr},
        {"image/../../x", nullptr},
        {"image/..", nullptr},
        {"a\\..\\..\\x", nullptr},
        {"/etc/passwd", nullptr},
        {"", nullptr},
    };
    // Only a whole ".." between separators counts, so "a..b/c" passes. It is refused wherever it
    // stands, even in "image/..", which would not climb above the root. A backslash separates
    // parts like a slash. Accepted names are appended as they are: "./x" keeps its dot.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.resolved) {
            EXPECT_EQ(AppFile::ResolveUnder("/root", c.name), c.resolved);
        } else {
            EXPECT_THROW(AppFile::ResolveUnder("/root", c.name), std::invalid_argument);
        }
    }
    // The length is given because a string made from the bare literal would end at the zero byte
    // and become the acceptable name "a".
    EXPECT_THROW(AppFile::ResolveUnder("/root", std::string("a\0b", 3)), std::invalid_argument);
}

TEST(AppFile, JoinPutsOneSlashBetween) {
    struct Case {
        const char *a, *b, *joined;
    } cases[] = {
        {"/r", "x", "/r/x"},  {"/r/", "x", "/r/x"}, {"/r/", "/x", "/r/x"},
        {"/r", "/x", "/r/x"}, {"", "x", "x"},       {"/r", "", "/r"},
    };
    // Slashes at the joint are reduced to one, whichever side brings them. If one side is empty,
    // the other comes back unchanged, with no slash added.
    for (const auto& c : cases) EXPECT_EQ(AppFile::Join(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

}  // namespace
